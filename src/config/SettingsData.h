#pragma once
// The whole configuration: the home countries with their rules, which one is
// current, the last signed-in user name and the service address. It is read
// from the user's Config.ini (or, until the first save, from Defaults.ini
// beside the program) and from ServiceConfig.ini beside the program (or the
// environment variable MARVO_SERVICE_URL), and it is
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
  // The environment variable whose address, when set and not blank, is used
  // instead of ServiceConfig.ini's.
  static const char *const ServiceURLVariable;

  using TCountryList = std::vector<std::unique_ptr<TCountryData>>;

  // The user's Config.ini and the program's folder as the platform has them.
  TSettingsData();
  // Explicit places, for tools and tests.
  TSettingsData(const QString &AConfigFileName, const QString &AProgramDir);
  virtual ~TSettingsData() = default;

  TSettingsData(const TSettingsData &) = delete;
  TSettingsData &operator=(const TSettingsData &) = delete;

  // The user's file, or the defaults when it is missing or rejected; then the
  // service address. A rejected file is left where it is (ConfigRejection()).
  void LoadConfig();
  // Rewrites Config.ini. Throws EIniFileError when the file system fails; the
  // previous Config.ini is then left as it was. A Config.ini that was
  // rejected at load is moved aside first (KeepRejectedConfig), never
  // rotated into Config.bak; when that fails nothing is written.
  void SaveConfig() const;
  // Why the user's Config.ini was not used, as a clause ("it is not a regular file");
  // empty when it was used or there is none.
  const QString &ConfigRejection() const { return FConfigRejection; }
  // Moves a rejected Config.ini aside as "Config.rejected-<date>_<time>.ini"
  // beside it, so that nothing the program saves later can replace it.
  // True when it is kept there (RejectedConfigKeptAs()); false with AError
  // when it could not be moved. Does nothing when nothing was rejected.
  bool KeepRejectedConfig(QString *AError = nullptr) const;
  const QString &RejectedConfigKeptAs() const { return FRejectedConfigKeptAs; }
  // The fee rules as Config.ini holds them: the current home country and the
  // sections of every home country, without the user name. Equal texts
  // calculate equal amounts.
  QByteArray RulesText() const;
  // A deep copy of everything but the place of the configuration file (and
  // what was rejected there).
  void Assign(const TSettingsData &ASettings);

  TCountryData *GetCurrentCountry() const;
  TCountryData *FindCountryByPlateCode(const QString &APlateCode) const;
  // The current country's fee for the destination, else its "Other Countries" fee.
  bool GetCountryFee(const QString &APlateCode, TFeeWithCurrency &AFee) const;
  bool GetCategoryPercent(qint64 AStayInSec, double &APercent) const;
  bool IsForeignCountryPlate(const QString &ACountryPlate) const;

  void ClearLists() { FCountries.clear(); }
  // Reads one configuration file into this object; false when it cannot be
  // read or its base section is older than the oldest version accepted,
  // with the reason in AError.
  bool LoadConfigFile(const QString &AFileName, QString *AError = nullptr);
  void LoadDefaults();
  // The service address: $MARVO_SERVICE_URL when set and not blank, else the
  // URL in ServiceConfig.ini beside the program, else the default (an
  // address already set stays when there is neither).
  void LoadServiceConfig();

  // The kind and plate code of a home-country section name such as "CZ-FEE".
  static TCountryData::TSectionType ParseSectionName(const QString &AName, QString &APlateCode);
  // "<APPDATA or the XDG config home>/Zelvan/Config.ini"; creates the folder.
  static QString DetectConfigFilePlace();
  // The ISO-2 code of the computer's location: the territory of the system
  // time zone, else of the system locale; empty when neither names one.
  static QString DetectCurrentCountry();
  // Where DetectCurrentCountry() finds the location, for messages: "the time
  // zone Europe/Prague" or "the locale sk_SK"; empty when neither names one.
  static QString DescribeComputerLocation();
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

  // Where the current home country came from.
  enum TCountrySource {
    csConfigFile,  // named by the configuration file read
    csLocation,    // the computer's location (time zone, else locale)
    csFirstCountry // none named, the location matched none: the file's first
  };
  TCountrySource CurrentCountrySource() const { return FCurrentCountrySource; }

private:
  QString FUserName;
  TCountryList FCountries;
  QString FServiceURL;
  QString FConfigFileName;
  QString FCurrentCountryPlateCode;
  QString FProgramDir;
  QString FComputerCountry;
  QString FConfigRejection;
  // The rejected file's identity (device, inode), so that only that very file
  // is ever moved aside, never a good one saved in its place since.
  quint64 FRejectedDevice = 0;
  quint64 FRejectedInode = 0;
  TCountrySource FCurrentCountrySource = csConfigFile;
  mutable QString FRejectedConfigKeptAs;
};

// The process-wide settings, created and loaded at start-up.
extern std::unique_ptr<TSettingsData> GSettings;
// The computer's location (ISO-2), found once at start-up; empty for none.
extern QString GCurrentCountry;

// Finds the computer's location once; called at start-up before any settings exist.
void InitCurrentCountry();
