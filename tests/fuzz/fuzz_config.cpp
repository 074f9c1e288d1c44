// A Config.ini with any content: read as an INI file, loaded into the
// settings (alone and with the fallback to the shipped defaults), looked up,
// copied and saved. Besides crashes it checks that
// - an INI file written back from what was read reads the same again,
// - a rejected file leaves exactly the defaults, nothing of its own,
// - saving keeps the replaced file as Config.bak, byte for byte, or a
//   rejected one aside under its own name,
// - a deep copy saves the same file as its original,
// - a saved file loads again, and settings loaded from a saved file save the
//   same file once more; settings whose texts an INI file can hold survive
//   saving and loading unchanged.

#include "FuzzSupport.h"
#include "config/SettingsData.h"
#include "shared/CommonThings.h"
#include "shared/FileUtils.h"
#include "shared/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

std::unique_ptr<QTemporaryDir> GDir;
QString GDefaults; // the settings of a new user, described

QString PathOf(const QString &AName) {
  return GDir->filePath(AName);
}

void WriteBytes(const QString &AFileName, const QByteArray &AData) {
  QFile LFile(AFileName);
  if (!LFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || LFile.write(AData) != AData.size())
    FuzzFail("write", __FILE__, __LINE__, QStringLiteral("cannot write %1").arg(AFileName));
}

QByteArray ReadBytes(const QString &AFileName) {
  QFile LFile(AFileName);
  if (!LFile.open(QIODevice::ReadOnly))
    return QByteArray();
  return LFile.readAll();
}

// Amounts and percentages exactly, or as the file holds them (two decimals).
QString Number(double AValue, bool AAsWritten) {
  return AAsWritten ? DoubleToString(AValue) : QString::number(AValue, 'g', 17);
}

QString Describe(const TCountryData::TCategoryMgr &AList, bool AAsWritten) {
  QStringList LParts;
  for (const auto &LCategory : AList.Categories())
    LParts.append(QStringLiteral("%1-%2:%3:%4:%5 %6")
                      .arg(LCategory->StartHour())
                      .arg(LCategory->EndHour())
                      .arg(LCategory->ValueType())
                      .arg(Number(LCategory->FeePercent(), AAsWritten),
                           Number(LCategory->Fee().Fee(), AAsWritten),
                           Shown(LCategory->Fee().Currency())));
  return LParts.join(QStringLiteral(", "));
}

QString Describe(const TSettingsData &ASettings, bool AAsWritten = false) {
  QStringList LLines;
  LLines.append(QStringLiteral("user %1, current %2")
                    .arg(Shown(ASettings.UserName()), Shown(ASettings.CurrentCountryPlateCode())));
  for (const auto &LCountry : ASettings.Countries()) {
    LLines.append(QStringLiteral("country %1 (%2, %3), wait %4")
                      .arg(Shown(LCountry->PlateCode()), LCountry->CountryCode(),
                           Shown(LCountry->DisplayName()))
                      .arg(LCountry->MaxAllowedWaitTime()));
    for (const auto &LFee : LCountry->Fees())
      LLines.append(QStringLiteral("  fee %1 (%2): %3 %4")
                        .arg(Shown(LFee->PlateCode()), Shown(LFee->DisplayName()),
                             Number(LFee->Fee().Fee(), AAsWritten), Shown(LFee->Fee().Currency())));
    LLines.append(
        QStringLiteral("  categories %1").arg(Describe(LCountry->Categories(), AAsWritten)));
    LLines.append(QStringLiteral("  domestic %1")
                      .arg(LCountry->IDCategories()
                               ? Describe(*LCountry->IDCategories(), AAsWritten)
                               : QStringLiteral("none")));
  }
  return LLines.join(u'\n');
}

// Texts that an INI file holds as they are: a key that is an entry's key
// when written, a currency that stays one field after the "/", no blanks
// around keys and values (the file drops them, the section names of the
// home countries keep them). Keys compare without regard to case, so one of
// two equal keys is written over the other.
bool IsPlainKey(const QString &AKey, QSet<QString> &AKeys) {
  const bool LNew = !AKeys.contains(AKey.toLower());
  AKeys.insert(AKey.toLower());
  return LNew && !AKey.isEmpty() && AKey == AKey.trimmed() && !AKey.contains(u'=') &&
         !AKey.startsWith(u'"') && !AKey.startsWith(u'[') && !AKey.startsWith(u';');
}

bool IsPlainCurrency(const QString &ACurrency) {
  return ACurrency == ACurrency.trimmed() && !ACurrency.contains(u'/') &&
         !ACurrency.contains(u'=') && !ACurrency.startsWith(u'"');
}

bool IsPlain(const TCountryData::TCategoryMgr &AList) {
  QSet<QString> LKeys;
  for (const auto &LCategory : AList.Categories()) {
    const QString LKey =
        QStringLiteral("%1-%2").arg(LCategory->StartHour()).arg(LCategory->EndHour());
    if (!IsPlainKey(LKey, LKeys) || !IsPlainCurrency(LCategory->Fee().Currency()))
      return false;
  }
  return true;
}

bool IsPlain(const TSettingsData &ASettings) {
  for (const auto &LCountry : ASettings.Countries()) {
    if (LCountry->PlateCode() != LCountry->PlateCode().trimmed())
      return false;
    QSet<QString> LKeys;
    for (const auto &LFee : LCountry->Fees())
      if (!IsPlainKey(LFee->PlateCode(), LKeys) || !IsPlainCurrency(LFee->Fee().Currency()))
        return false;
    if (!IsPlain(LCountry->Categories()) ||
        (LCountry->IDCategories() && !IsPlain(*LCountry->IDCategories())))
      return false;
  }
  return true;
}

// An INI file written back from what was read reads the same. A text that
// begins with a byte-order mark written as a character is left out: on
// reading it again the mark is taken for the file's own.
void CheckIniFile(const QString &AFileName) {
  const TIniFile LFile(AFileName);
  const QByteArray LBytes = LFile.ToBytes();
  if (LBytes.startsWith("\xEF\xBB\xBF"))
    return;
  const QString LCopyName = PathOf(QStringLiteral("Copy.ini"));
  WriteBytes(LCopyName, LBytes);
  const TIniFile LCopy(LCopyName);
  const QStringList LSections = LFile.ReadSections();
  FUZZ_CHECK(LCopy.ReadSections() == LSections,
             QStringLiteral("sections %1 read again as %2")
                 .arg(Shown(LSections), Shown(LCopy.ReadSections())));
  for (const QString &LSection : LSections) {
    const QStringList LValues = LFile.ReadSectionValues(LSection);
    FUZZ_CHECK(LCopy.ReadSectionValues(LSection) == LValues,
               QStringLiteral("section %1: %2 read again as %3")
                   .arg(Shown(LSection), Shown(LValues), Shown(LCopy.ReadSectionValues(LSection))));
    FUZZ_CHECK(LFile.SectionExists(LSection), Shown(LSection));
    for (const QString &LEntry : LValues) {
      const QString LKey = LEntry.left(LEntry.indexOf(u'='));
      FUZZ_CHECK(LFile.ValueExists(LSection, LKey), Shown(LEntry));
      LFile.ReadInteger(LSection, LKey, 0);
    }
  }
  FUZZ_CHECK(LCopy.ToBytes() == LBytes, QStringLiteral("written again differently"));
}

void Lookups(const TSettingsData &ASettings) {
  TFeeWithCurrency LFee;
  double LPercent = 0;
  for (const auto &LCountry : ASettings.Countries()) {
    for (const auto &LCountryFee : LCountry->Fees()) {
      FUZZ_CHECK(LCountry->GetCountryFee(LCountryFee->PlateCode(), LFee) &&
                     LCountry->IsContainCountry(LCountryFee->PlateCode()),
                 Shown(LCountryFee->PlateCode()));
      ASettings.GetCountryFee(LCountryFee->PlateCode(), LFee);
      ASettings.IsForeignCountryPlate(LCountryFee->PlateCode());
    }
    const TCountryData::TCategoryMgr &LCategories = LCountry->Categories();
    LCategories.IsCoverDay();
    for (const auto &LCategory : LCategories.Categories())
      LCategories.IsOverLap(LCategory.get(), LCategory->StartHour(), LCategory->EndHour());
    for (qint64 LStay = -3600; LStay <= 26 * 3600; LStay += 1800) {
      LCategories.GetPercent(LStay, LPercent);
      if (LCountry->IDCategories())
        LCountry->IDCategories()->GetFee(LStay, LFee);
    }
    // The editors sort copies.
    TCountryData LCopy(*LCountry);
    LCopy.SortFees();
    LCopy.Categories().Sort();
  }
  ASettings.GetCountryFee(QStringLiteral("D"), LFee);
  ASettings.GetCountryFee(TCountryData::OtherCountriesCode, LFee);
  ASettings.GetCategoryPercent(12 * 3600, LPercent);
}

// Saves and returns the file's bytes; a file-system failure is the fuzzer's
// machine, not the input.
QByteArray Save(const TSettingsData &ASettings) {
  try {
    ASettings.SaveConfig();
  } catch (const EIniFileError &E) {
    FuzzFail("SaveConfig", __FILE__, __LINE__, E.Message());
  }
  return ReadBytes(ASettings.ConfigFileName());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv) {
  InitFuzzing(AArgc, AArgv);
  // Every save syncs the file to disk; in memory that costs nothing.
  GDir = QDir(QStringLiteral("/dev/shm")).exists()
             ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/marvo-fuzz-config-XXXXXX"))
             : std::make_unique<QTemporaryDir>();
  if (!GDir->isValid())
    FuzzFail("QTemporaryDir", __FILE__, __LINE__, GDir->errorString());
  TSettingsData LDefaults(PathOf(QStringLiteral("absent/Config.ini")), ProgramDataFolder());
  LDefaults.LoadConfig();
  GDefaults = Describe(LDefaults);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  const QByteArray LInput(reinterpret_cast<const char *>(AData), qsizetype(ASize));
  const QString LConfigName = PathOf(QStringLiteral("Config.ini"));
  QFile::remove(PathOf(QStringLiteral("Config.bak")));
  WriteBytes(LConfigName, LInput);

  CheckIniFile(LConfigName);

  // As the program starts: the file, or the defaults when it is rejected.
  TSettingsData LSettings(LConfigName, ProgramDataFolder());
  LSettings.LoadConfig();
  const QString LLoaded = Describe(LSettings);
  Lookups(LSettings);
  {
    TSettingsData LFileOnly(LConfigName, ProgramDataFolder());
    if (LFileOnly.LoadConfigFile(LConfigName))
      Lookups(LFileOnly);
    else
      FUZZ_CHECK(LLoaded == GDefaults,
                 QStringLiteral("a rejected file gives\n%1\ninstead of the defaults\n%2")
                     .arg(LLoaded, GDefaults));
  }

  const bool LRejected = !LSettings.ConfigRejection().isEmpty();
  const QByteArray LSaved = Save(LSettings);
  if (!LRejected) {
    FUZZ_CHECK(ReadBytes(PathOf(QStringLiteral("Config.bak"))) == LInput,
               QStringLiteral("Config.bak is not the file that was replaced"));
  } else {
    // The user's file that could not be used is kept aside, untouched, and
    // never becomes the backup that the next save would drop.
    const QString LKept = LSettings.RejectedConfigKeptAs();
    FUZZ_CHECK(!LKept.isEmpty() && ReadBytes(LKept) == LInput,
               QStringLiteral("the rejected file was not kept aside as it was"));
    FUZZ_CHECK(!QFile::exists(PathOf(QStringLiteral("Config.bak"))),
               QStringLiteral("a rejected file became Config.bak"));
    QFile::remove(LKept);
  }

  QDir().mkpath(PathOf(QStringLiteral("copy")));
  TSettingsData LCopy(PathOf(QStringLiteral("copy/Config.ini")), QString());
  LCopy.Assign(LSettings);
  FUZZ_CHECK(Describe(LCopy) == LLoaded,
             QStringLiteral("copy\n%1\nof\n%2").arg(Describe(LCopy), LLoaded));
  FUZZ_CHECK(Save(LCopy) == LSaved, QStringLiteral("a copy saves differently"));

  TSettingsData LAgain(LConfigName, ProgramDataFolder());
  FUZZ_CHECK(LAgain.LoadConfigFile(LConfigName), QStringLiteral("a saved file is rejected"));
  Lookups(LAgain);
  if (IsPlain(LSettings))
    FUZZ_CHECK(
        Describe(LAgain, true) == Describe(LSettings, true),
        QStringLiteral("saved and loaded\n%1\nnot\n%2\nfile:\n%3")
            .arg(Describe(LAgain, true), Describe(LSettings, true), QString::fromUtf8(LSaved)));

  QDir().mkpath(PathOf(QStringLiteral("again")));
  const QString LAgainName = PathOf(QStringLiteral("again/Config.ini"));
  QFile::remove(LAgainName);
  TSettingsData LSavedAgain(LAgainName, QString());
  LSavedAgain.Assign(LAgain);
  const QByteArray LSecond = Save(LSavedAgain);
  TSettingsData LThird(LAgainName, QString());
  FUZZ_CHECK(LThird.LoadConfigFile(LAgainName), QStringLiteral("a saved file is rejected"));
  FUZZ_CHECK(Describe(LThird) == Describe(LAgain),
             QStringLiteral("loaded from a saved file\n%1\nthen saved and loaded\n%2\nfile:\n%3")
                 .arg(Describe(LAgain), Describe(LThird), QString::fromUtf8(LSecond)));
  return 0;
}
