#pragma once
// The whole configuration: the home countries with their rules, which one is
// current, the last signed-in user name and the service address. It is read
// from the user's Config.ini (or, until the first save, from Defaults.ini
// beside the program) and from ServiceConfig.ini beside the program, and it is
// written back only to Config.ini, through a temporary file and with the
// previous file kept as Config.bak.

#include "CountryData.h"

#include <QString>
#include <memory>
#include <vector>

constexpr qint32 CurrentConfigVersion = 1;
constexpr qint32 MinConfigFileVersionAllowed = 1;

class TSettingsData {
public:
  static const QString DefaultServiceURL;

  using TCountryList = std::vector<std::unique_ptr<TCountryData>>;

  // The user's Config.ini and the program's folder as the platform has them.
  TSettingsData();
  // Explicit places, for tools and tests.
  TSettingsData(const QString &AConfigFileName, const QString &AProgramDir);
  virtual ~TSettingsData() = default;

  TSettingsData(const TSettingsData &) = delete;
  TSettingsData &operator=(const TSettingsData &) = delete;

  // The user's file, or the defaults when it is missing or rejected; then the
  // service address.
  void LoadConfig();
  // Rewrites Config.ini. Throws EIniFileError when the file system fails; the
  // previous Config.ini is then left as it was.
  void SaveConfig() const;
  // A deep copy of everything but the place of the configuration file.
  void Assign(const TSettingsData &ASettings);

  TCountryData *GetCurrentCountry() const;
  TCountryData *FindCountryByPlateCode(const QString &APlateCode) const;
  // The current country's fee for the destination, else its "Other Countries" fee.
  bool GetCountryFee(const QString &APlateCode, TFeeWithCurrency &AFee) const;
  bool GetCategoryPercent(qint64 AStayInSec, double &APercent) const;
  bool IsForeignCountryPlate(const QString &ACountryPlate) const;

  void ClearLists() { FCountries.clear(); }
  // Reads one configuration file into this object; false when its base
  // section is older than the oldest version accepted.
  bool LoadConfigFile(const QString &AFileName);
  void LoadDefaults();
  void LoadServiceConfig();

  // The kind and plate code of a home-country section name such as "CZ-FEE".
  static TCountryData::TSectionType ParseSectionName(const QString &AName, QString &APlateCode);
  // "<APPDATA or the XDG config home>/Zelvan/Config.ini"; creates the folder.
  static QString DetectConfigFilePlace();
  // The ISO-2 code of the computer's location: the territory of the system
  // time zone, else of the system locale; empty when neither names one.
  static QString DetectCurrentCountry();
  // The folder of the program's data files (ProgramDataFolder()).
  static QString ProgramDir();

  const QString &UserName() const { return FUserName; }
  void SetUserName(const QString &AUserName) { FUserName = AUserName; }
  const TCountryList &Countries() const { return FCountries; }
  TCountryList &Countries() { return FCountries; }
  const QString &ServiceURL() const { return FServiceURL; }
  void SetServiceURL(const QString &AURL) { FServiceURL = AURL; }
  const QString &ConfigFileName() const { return FConfigFileName; }
  const QString &CurrentCountryPlateCode() const { return FCurrentCountryPlateCode; }
  void SetCurrentCountryPlateCode(const QString &APlateCode) {
    FCurrentCountryPlateCode = APlateCode;
  }
  // The computer's location used to choose a current country; GCurrentCountry
  // unless set otherwise.
  const QString &ComputerCountry() const { return FComputerCountry; }
  void SetComputerCountry(const QString &AISO2) { FComputerCountry = AISO2; }
  const QString &ProgramFolder() const { return FProgramDir; }

private:
  QString FUserName;
  TCountryList FCountries;
  QString FServiceURL;
  QString FConfigFileName;
  QString FCurrentCountryPlateCode;
  QString FProgramDir;
  QString FComputerCountry;
};

// The process-wide settings, created and loaded at start-up.
extern std::unique_ptr<TSettingsData> GSettings;
// The computer's location (ISO-2), found once at start-up; empty for none.
extern QString GCurrentCountry;

// Finds the computer's location once; called at start-up before any settings exist.
void InitCurrentCountry();
