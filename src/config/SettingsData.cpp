#include "SettingsData.h"

#include "shared/CommonThings.h"
#include "shared/FileUtils.h"
#include "shared/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTimeZone>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

const QString TSettingsData::DefaultServiceURL = QStringLiteral("http://127.0.0.1:8765");
const char *const TSettingsData::ServiceURLVariable = "MARVO_SERVICE_URL";

std::unique_ptr<TSettingsData> GSettings;
QString GCurrentCountry;

namespace {

const QString BaseSection = QStringLiteral("Base");

QString TerritoryCode(QLocale::Territory ATerritory) {
  if (ATerritory == QLocale::AnyTerritory)
    return QString();
  const QString LCode = QLocale::territoryToCode(ATerritory);
  // Only real countries: "001" (the world) and the like are no location.
  if (LCode.size() != 2 || !LCode[0].isLetter() || !LCode[1].isLetter())
    return QString();
  return LCode;
}

QString BackupFileName(const QString &AConfigFileName) {
  const QFileInfo LInfo(AConfigFileName);
  return LInfo.dir().filePath(LInfo.completeBaseName() + QStringLiteral(".bak"));
}

// Renames the directory entry itself (a link stays a link, a FIFO is never
// opened) and never over an existing name.
bool RenameNoReplace(const QString &AFrom, const QString &ATo, int &AErrno) {
  const QByteArray LFrom = QFile::encodeName(AFrom);
  const QByteArray LTo = QFile::encodeName(ATo);
  if (::renameat2(AT_FDCWD, LFrom.constData(), AT_FDCWD, LTo.constData(), RENAME_NOREPLACE) == 0)
    return true;
  AErrno = errno;
  return false;
}

// The device and inode of the directory entry itself; false when there is none.
bool EntryIdentity(const QString &AFileName, quint64 &ADevice, quint64 &AInode) {
  struct stat LStat {};
  if (::lstat(QFile::encodeName(AFileName).constData(), &LStat) != 0)
    return false;
  ADevice = quint64(LStat.st_dev);
  AInode = quint64(LStat.st_ino);
  return true;
}

} // namespace

void InitCurrentCountry() {
  GCurrentCountry = TSettingsData::DetectCurrentCountry();
}

TSettingsData::TSettingsData() : TSettingsData(DetectConfigFilePlace(), ProgramDir()) {}

TSettingsData::TSettingsData(const QString &AConfigFileName, const QString &AProgramDir)
    : FConfigFileName(AConfigFileName), FProgramDir(AProgramDir),
      FComputerCountry(GCurrentCountry) {}

QString TSettingsData::ProgramDir() {
  return ProgramDataFolder();
}

QString TSettingsData::DetectConfigFilePlace() {
  QString LBase = qEnvironmentVariable("APPDATA");
  if (LBase.isEmpty())
    LBase = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QString LFolder = QDir(LBase).filePath(QStringLiteral("Zelvan"));
  QDir().mkpath(LFolder); // a failure shows later, when the file is saved
  return QDir(LFolder).filePath(QStringLiteral("Config.ini"));
}

QString TSettingsData::DetectCurrentCountry() {
  const QString LZoneCountry = TerritoryCode(QTimeZone::systemTimeZone().territory());
  if (!LZoneCountry.isEmpty())
    return LZoneCountry;
  return TerritoryCode(QLocale::system().territory());
}

QString TSettingsData::DescribeComputerLocation() {
  const QTimeZone LZone = QTimeZone::systemTimeZone();
  if (!TerritoryCode(LZone.territory()).isEmpty())
    return QCoreApplication::translate("TSettingsData", "the time zone %1")
        .arg(QString::fromUtf8(LZone.id()));
  if (!TerritoryCode(QLocale::system().territory()).isEmpty())
    return QCoreApplication::translate("TSettingsData", "the locale %1")
        .arg(QLocale::system().name());
  return QString();
}

void TSettingsData::LoadConfig() {
  FConfigRejection.clear();
  FRejectedConfigKeptAs.clear();
  // exists() is false for a dangling link, which is no configuration either.
  const bool LExists = QFileInfo::exists(FConfigFileName);
  const bool LAccepted = LExists && LoadConfigFile(FConfigFileName, &FConfigRejection);
  // A file that holds no home country at all (empty, garbled, or cut off
  // after its base section) would leave the program without any fee rules,
  // and every day would be worth nothing: the rules come from the defaults
  // then, while the user name and home country it names are kept.
  if (LAccepted && FCountries.empty())
    FConfigRejection =
        QCoreApplication::translate("TSettingsData", "it holds no fee rules of a home country");
  FRejectedDevice = FRejectedInode = 0;
  if (!FConfigRejection.isEmpty())
    EntryIdentity(FConfigFileName, FRejectedDevice, FRejectedInode);
  if (!LAccepted || FCountries.empty()) {
    const QString LUserName = LAccepted ? FUserName : QString();
    const QString LCurrentCountry = LAccepted ? FCurrentCountryPlateCode : QString();
    // A rejected file may have had home-country sections before its base
    // section; they must not mix with the defaults.
    ClearLists();
    FUserName.clear();
    FCurrentCountryPlateCode.clear();
    LoadDefaults();
    if (!LUserName.isEmpty())
      FUserName = LUserName;
    if (!LCurrentCountry.isEmpty() && FindCountryByPlateCode(LCurrentCountry)) {
      FCurrentCountryPlateCode = LCurrentCountry;
      FCurrentCountrySource = csConfigFile;
    }
  }
  LoadServiceConfig();
}

void TSettingsData::LoadDefaults() {
  LoadConfigFile(QDir(FProgramDir).filePath(QStringLiteral("Defaults.ini")));
}

TCountryData::TSectionType TSettingsData::ParseSectionName(const QString &AName,
                                                           QString &APlateCode) {
  const QStringList LParts = AName.split(u'-');
  if (LParts.size() != 2)
    return TCountryData::stUnknown;
  APlateCode = QLocale().toUpper(LParts[0]);
  const QString LKind = LParts[1].toLower();
  if (LKind == u"fee")
    return TCountryData::stFees;
  if (LKind == u"cat")
    return TCountryData::stCategories;
  if (LKind == u"intcat")
    return TCountryData::stIDCategories;
  if (LKind == u"common")
    return TCountryData::stCommon;
  return TCountryData::stUnknown;
}

bool TSettingsData::LoadConfigFile(const QString &AFileName, QString *AError) {
  const TIniFile LFile(AFileName);
  if (!LFile.ReadError().isEmpty()) {
    if (AError)
      *AError = LFile.ReadError();
    return false;
  }
  // The countries read so far by plate code: a file of many sections must
  // not cost the square of their number.
  QHash<QString, TCountryData *> LByPlate;
  for (const auto &LCountry : FCountries)
    LByPlate.insert(LCountry->PlateCode(), LCountry.get());
  for (const QString &LSection : LFile.ReadSections()) {
    if (LSection.toLower() == u"base") {
      const QString LVersion = LFile.ReadString(LSection, QStringLiteral("ConfigVersion"), {});
      if (StrToIntDef(LVersion, 0) < MinConfigFileVersionAllowed) {
        if (AError)
          *AError =
              QCoreApplication::translate(
                  "TSettingsData", "its ConfigVersion \"%1\" is not a version this program reads")
                  .arg(LVersion.left(40));
        return false;
      }
      FUserName = LFile.ReadString(LSection, QStringLiteral("UserName"), QString());
      FCurrentCountryPlateCode =
          LFile.ReadString(LSection, QStringLiteral("CurrentCountry"), QString());
      continue;
    }
    QString LPlateCode;
    const TCountryData::TSectionType LType = ParseSectionName(LSection, LPlateCode);
    if (LType == TCountryData::stUnknown)
      continue;
    TCountryData *&LCountry = LByPlate[LPlateCode];
    if (!LCountry) {
      FCountries.push_back(std::make_unique<TCountryData>(LPlateCode));
      LCountry = FCountries.back().get();
    }
    LCountry->LoadSection(LType, LSection, LFile);
  }

  if (!FCountries.empty() && !FCurrentCountryPlateCode.isEmpty())
    FCurrentCountrySource = csConfigFile;
  if (!FCountries.empty() && FCurrentCountryPlateCode.isEmpty()) {
    TCountryData *LChoice = nullptr;
    if (!FComputerCountry.isEmpty())
      for (const auto &LCountry : FCountries)
        if (LCountry->CountryCode() == FComputerCountry) {
          LChoice = LCountry.get();
          break;
        }
    FCurrentCountrySource = LChoice ? csLocation : csFirstCountry;
    if (!LChoice)
      LChoice = FCountries.front().get();
    FCurrentCountryPlateCode = LChoice->PlateCode();
  }
  return true;
}

bool TSettingsData::KeepRejectedConfig(QString *AError) const {
  if (FConfigRejection.isEmpty() || !FRejectedConfigKeptAs.isEmpty())
    return true;
  // Gone, or already replaced by a file saved since: nothing of the user's
  // is at stake any more.
  quint64 LDevice = 0, LInode = 0;
  if (!EntryIdentity(FConfigFileName, LDevice, LInode) || LDevice != FRejectedDevice ||
      LInode != FRejectedInode)
    return true;
  const QFileInfo LInfo(FConfigFileName);
  const QString LStamp =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  int LErrno = 0;
  for (int LNumber = 1; LNumber <= 100; ++LNumber) {
    const QString LName = LInfo.completeBaseName() + QStringLiteral(".rejected-") + LStamp +
                          (LNumber > 1 ? QStringLiteral("-%1").arg(LNumber) : QString()) +
                          QStringLiteral(".ini");
    const QString LTarget = LInfo.dir().filePath(LName);
    if (RenameNoReplace(FConfigFileName, LTarget, LErrno)) {
      FRejectedConfigKeptAs = LTarget;
      return true;
    }
    if (LErrno != EEXIST)
      break;
  }
  if (AError)
    *AError = QString::fromLocal8Bit(std::strerror(LErrno));
  return false;
}

void TSettingsData::LoadServiceConfig() {
  // The variable points one run at another service (scripts/run at a
  // simulator on a free port) without editing the file shared by every run.
  const QString LFromEnvironment = qEnvironmentVariable(ServiceURLVariable).trimmed();
  if (!LFromEnvironment.isEmpty()) {
    FServiceURL = LFromEnvironment;
    return;
  }
  const QString LFileName = QDir(FProgramDir).filePath(QStringLiteral("ServiceConfig.ini"));
  if (QFileInfo::exists(LFileName)) {
    const TIniFile LFile(LFileName);
    FServiceURL =
        LFile.ReadString(QStringLiteral("Service"), QStringLiteral("URL"), DefaultServiceURL);
  } else if (FServiceURL.isEmpty()) {
    FServiceURL = DefaultServiceURL;
  }
}

void TSettingsData::SaveConfig() const {
  QDir().mkpath(QFileInfo(FConfigFileName).absolutePath());

  // The user's own rules, which this program could not read, are never
  // replaced or rotated into Config.bak: they go aside first, or nothing
  // is written.
  QString LKeepError;
  if (!KeepRejectedConfig(&LKeepError))
    throw EIniFileError(QCoreApplication::translate(
                            "TSettingsData", "Cannot move the rejected configuration %1 aside: %2")
                            .arg(FConfigFileName, LKeepError));

  // Keep the configuration being replaced as the backup, replacing an older
  // one; when that fails nothing else is touched.
  QFile LOld(FConfigFileName);
  if (LOld.exists()) {
    if (!LOld.open(QIODevice::ReadOnly))
      throw EIniFileError(
          QStringLiteral("Cannot read %1: %2").arg(FConfigFileName, LOld.errorString()));
    const QByteArray LData = LOld.readAll();
    LOld.close();
    WriteFileAtomically(BackupFileName(FConfigFileName), LData);
  }

  // Config.ini itself stays in place until the new file is renamed over it.
  TIniFile LFile(FConfigFileName, TIniFile::omCreate);
  LFile.WriteInteger(BaseSection, QStringLiteral("ConfigVersion"), CurrentConfigVersion);
  LFile.WriteString(BaseSection, QStringLiteral("CurrentCountry"), FCurrentCountryPlateCode);
  LFile.WriteString(BaseSection, QStringLiteral("UserName"), FUserName);
  for (const auto &LCountry : FCountries)
    LCountry->WriteSections(LFile);
  LFile.UpdateFile();
}

QByteArray TSettingsData::RulesText() const {
  TIniFile LFile(FConfigFileName, TIniFile::omMemory);
  LFile.WriteString(BaseSection, QStringLiteral("CurrentCountry"), FCurrentCountryPlateCode);
  for (const auto &LCountry : FCountries)
    LCountry->WriteSections(LFile);
  return LFile.ToBytes();
}

void TSettingsData::Assign(const TSettingsData &ASettings) {
  if (&ASettings == this)
    return;
  FUserName = ASettings.FUserName;
  FServiceURL = ASettings.FServiceURL;
  FCurrentCountryPlateCode = ASettings.FCurrentCountryPlateCode;
  FCurrentCountrySource = ASettings.FCurrentCountrySource;
  if (FConfigFileName == ASettings.FConfigFileName) {
    FConfigRejection = ASettings.FConfigRejection;
    FRejectedConfigKeptAs = ASettings.FRejectedConfigKeptAs;
    FRejectedDevice = ASettings.FRejectedDevice;
    FRejectedInode = ASettings.FRejectedInode;
  }
  FCountries.clear();
  for (const auto &LCountry : ASettings.FCountries)
    FCountries.push_back(std::make_unique<TCountryData>(*LCountry));
}

TCountryData *TSettingsData::GetCurrentCountry() const {
  return FindCountryByPlateCode(FCurrentCountryPlateCode);
}

TCountryData *TSettingsData::FindCountryByPlateCode(const QString &APlateCode) const {
  for (const auto &LCountry : FCountries)
    if (LCountry->PlateCode() == APlateCode)
      return LCountry.get();
  return nullptr;
}

bool TSettingsData::GetCountryFee(const QString &APlateCode, TFeeWithCurrency &AFee) const {
  const TCountryData *LCountry = GetCurrentCountry();
  if (!LCountry)
    return false;
  return LCountry->GetCountryFee(APlateCode, AFee) ||
         LCountry->GetCountryFee(TCountryData::OtherCountriesCode, AFee);
}

bool TSettingsData::GetCategoryPercent(qint64 AStayInSec, double &APercent) const {
  const TCountryData *LCountry = GetCurrentCountry();
  return LCountry && LCountry->Categories().GetPercent(AStayInSec, APercent);
}

bool TSettingsData::IsForeignCountryPlate(const QString &ACountryPlate) const {
  return ACountryPlate != FCurrentCountryPlateCode;
}
