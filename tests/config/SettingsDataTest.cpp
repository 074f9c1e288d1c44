/*
 * Tests the whole configuration: where Config.ini lives, loading it with Defaults.ini as the
 * fallback, which files are accepted or rejected, and how saving keeps a backup and moves a
 * rejected file aside. Each fixture test gets a program folder for Defaults.ini, ServiceConfig.ini
 * and the country code table, and a user folder for Config.ini and Config.bak, both inside one
 * temporary folder. Settings builds a TSettingsData on those paths with a chosen computer country,
 * and Loaded also calls LoadConfig, which every load test goes through. Many checks read raw bytes
 * from disk, so they also catch changes that reloading alone would hide.
 */
#include "config/SettingsData.h"
#include "common/TestUtils.h"
#include "config/DescribeConfig.h"
#include "shared/CountryCodes.h"
#include "shared/IniFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <ctime>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using TCategoryMgr = TCountryData::TCategoryMgr;

// Everything the settings hold about their countries, in list order.
QString Describe(const TSettingsData &ASettings) {
  // Like the country Describe, but one line per country in list order and fees without display
  // names, so the country order and every value show in one string.
  QStringList LCountries;
  for (const auto &LCountry : ASettings.Countries()) {
    QStringList LFees;
    for (const auto &LFee : LCountry->Fees())
      LFees.append(QStringLiteral("%1=%2 %3")
                       .arg(LFee->PlateCode())
                       .arg(LFee->Fee().Fee())
                       .arg(LFee->Fee().Currency()));
    LCountries.append(
        QStringLiteral("%1|%2|%3|wait %4|fees %5|cat %6|intcat %7")
            .arg(LCountry->PlateCode(), LCountry->CountryCode(), LCountry->DisplayName())
            .arg(LCountry->MaxAllowedWaitTime())
            .arg(LFees.join(", "), Describe(LCountry->Categories()),
                 DescribeIDCategories(*LCountry)));
  }
  return LCountries.join("\n");
}

// The countries' plate codes in list order.
QStringList PlateCodes(const TSettingsData &ASettings) {
  QStringList LCodes;
  for (const auto &LCountry : ASettings.Countries())
    LCodes.append(LCountry->PlateCode());
  return LCodes;
}

// Three countries with different contents: CZ has every kind of section, SK has no internal
// categories, and D has only COMMON. CurrentCountry is present but empty, so a test can replace
// that one line.
const QByteArray DefaultsIni = "[Base]\n"
                               "ConfigVersion=1\n"
                               "CurrentCountry=\n"
                               "UserName=default-user\n"
                               "\n"
                               "[CZ-COMMON]\n"
                               "MaxAllowedWaitTime=8\n"
                               "[CZ-FEE]\n"
                               "D=50.00/EUR\n"
                               "EUR=45.00/EUR\n"
                               "[CZ-CAT]\n"
                               "0-12=50.00\n"
                               "12-24=100.00\n"
                               "[CZ-INTCAT]\n"
                               "5-12=155.00/CZK\n"
                               "\n"
                               "[SK-COMMON]\n"
                               "MaxAllowedWaitTime=6\n"
                               "[SK-FEE]\n"
                               "CZ=1200.00/CZK\n"
                               "[SK-CAT]\n"
                               "0-24=100.00\n"
                               "\n"
                               "[D-COMMON]\n"
                               "MaxAllowedWaitTime=4\n";

// The program's folder and the user's folder, both in a temporary place, and
// a small country code table.
class TSettingsDataTest : public ::testing::Test {
protected:
  // The table maps the ISO codes DE, AT and PL to the plate codes D, A and PL. It is written into
  // the program folder that the settings are also given.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    ASSERT_TRUE(QDir(FDir.path()).mkpath("program"));
    ASSERT_TRUE(QDir(FDir.path()).mkpath("user"));
    WriteFileBytes(ProgramFile("CountryCodes.ini"),
                   "[Currencies]\nCZ=CZK\n"
                   "[ConvertTable]\nCZ=CZ\nDE=D\nSK=SK\nAT=A\nPL=PL\n");
    LoadSupportedCountryCodes(ProgramFile("CountryCodes.ini"));
  }

  QString ProgramDir() const { return FDir.filePath("program"); }
  QString ProgramFile(const QString &AName) const { return QDir(ProgramDir()).filePath(AName); }
  QString ConfigFile() const { return FDir.filePath("user/Config.ini"); }
  QString BackupFile() const { return FDir.filePath("user/Config.bak"); }

  // An empty AConfigFile means the fixture's user Config.ini. The computer country is set before
  // any load, because LoadConfig uses it to choose the current country.
  std::unique_ptr<TSettingsData> Settings(const QString &AComputerCountry = QString(),
                                          const QString &AConfigFile = QString()) const {
    auto LSettings = std::make_unique<TSettingsData>(
        AConfigFile.isEmpty() ? ConfigFile() : AConfigFile, ProgramDir());
    LSettings->SetComputerCountry(AComputerCountry);
    return LSettings;
  }
  std::unique_ptr<TSettingsData> Loaded(const QString &AComputerCountry = QString()) const {
    auto LSettings = Settings(AComputerCountry);
    LSettings->LoadConfig();
    return LSettings;
  }

  QTemporaryDir FDir;
  TScopedLocale FLocale{QLocale::c()};
};

// With no Config.ini the countries come from Defaults.ini in file order. With CurrentCountry empty
// and no computer country, the current country is CZ, the first one.
TEST_F(TSettingsDataTest, WithoutConfigTheDefaultsAreLoaded) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  WriteFileBytes(ProgramFile("ServiceConfig.ini"), "[Service]\nURL=http://127.0.0.1:9000\n");
  const auto LSettings = Loaded();
  EXPECT_EQ(PlateCodes(*LSettings), QStringList({"CZ", "SK", "D"}));
  EXPECT_EQ(LSettings->UserName(), "default-user");
  EXPECT_EQ(LSettings->CurrentCountryPlateCode(), "CZ");
  EXPECT_EQ(LSettings->ServiceURL(), "http://127.0.0.1:9000");
  EXPECT_EQ(Describe(*LSettings),
            "CZ|CZ|Czechia (CZ)|wait 8|fees D=50 EUR, EUR=45 EUR"
            "|cat 0-12:0:50:0 , 12-24:0:100:0 |intcat 5-12:1:0:155 CZK\n"
            "SK|SK|Slovakia (SK)|wait 6|fees CZ=1200 CZK|cat 0-24:0:100:0 |intcat none\n"
            "D|DE|Germany (D)|wait 4|fees |cat |intcat none");
  // Loading writes nothing.
  EXPECT_FALSE(QFileInfo::exists(ConfigFile()));
}

// The file's CurrentCountry wins when it is not empty, even when it names a country without
// sections, in which case GetCurrentCountry gives null. Otherwise the computer's ISO code is
// turned into a plate code through the table (DE to D), matched in exact case. Failing both, CZ is
// used.
TEST_F(TSettingsDataTest, CurrentCountryChoice) {
  const struct {
    const char *Name;
    const char *CurrentCountry; // nullptr: no such key in the file
    const char *ComputerCountry;
    const char *Expected;
  } LCases[] = {
      {"named in the file", "SK", "DE", "SK"},
      {"the computer's location, by ISO code", "", "DE", "D"},
      {"the computer's location without the key", nullptr, "SK", "SK"},
      {"a location without a country", "", "FR", "CZ"},
      {"a location compared exactly", "", "de", "CZ"},
      {"no location", "", "", "CZ"},
      {"named without sections", "PL", "DE", "PL"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Replacing the line with an empty array removes the key altogether, which is the nullptr
    // case.
    QByteArray LDefaults = DefaultsIni;
    LDefaults.replace("CurrentCountry=\n",
                      LCase.CurrentCountry
                          ? "CurrentCountry=" + QByteArray(LCase.CurrentCountry) + "\n"
                          : QByteArray());
    WriteFileBytes(ProgramFile("Defaults.ini"), LDefaults);
    const auto LSettings = Loaded(LCase.ComputerCountry);
    EXPECT_EQ(LSettings->CurrentCountryPlateCode(), LCase.Expected);
    const TCountryData *LCurrent = LSettings->GetCurrentCountry();
    if (QString(LCase.Expected) == "PL")
      EXPECT_EQ(LCurrent, nullptr);
    else
      EXPECT_TRUE(LCurrent && LCurrent->PlateCode() == LCase.Expected);
  }
}

// A Base section is found in any letter case, and its ConfigVersion must be an integer of at least
// 1. An accepted file replaces the defaults entirely, so only PL remains. A rejected one gives the
// defaults in full, the user name included, and ConfigRejection holds the reason. A file without a
// Base section is accepted.
TEST_F(TSettingsDataTest, OldOrForeignConfigFallsBackToTheDefaults) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QByteArray LPolish = "[PL-COMMON]\nMaxAllowedWaitTime=3\n[PL-FEE]\nD=49/EUR\n";
  const struct {
    const char *Name;
    QByteArray Config;
    bool Accepted;
    const char *UserName;
  } LCases[] = {
      {"version 1", "[Base]\nConfigVersion=1\nUserName=config-user\n" + LPolish, true,
       "config-user"},
      {"a newer version", "[Base]\nConfigVersion=2\nUserName=config-user\n" + LPolish, true,
       "config-user"},
      {"version 0", "[Base]\nConfigVersion=0\nUserName=config-user\n" + LPolish, false, ""},
      {"no version", "[Base]\nUserName=config-user\n" + LPolish, false, ""},
      {"version not a number", "[Base]\nConfigVersion=one\n" + LPolish, false, ""},
      {"base section in lower case", "[base]\nConfigVersion=0\n" + LPolish, false, ""},
      {"no base section", LPolish, true, ""},
      {"accepted base after the countries",
       LPolish + "[Base]\nConfigVersion=1\nUserName=config-user\n", true, "config-user"},
      // Countries read before a rejected base must not mix with the defaults.
      {"rejected base after the countries",
       LPolish + "[Base]\nConfigVersion=0\nUserName=config-user\n", false, ""},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    WriteFileBytes(ConfigFile(), LCase.Config);
    const auto LSettings = Loaded();
    EXPECT_EQ(LSettings->ConfigRejection().isEmpty(), LCase.Accepted)
        << LSettings->ConfigRejection().toStdString();
    if (LCase.Accepted) {
      EXPECT_EQ(PlateCodes(*LSettings), QStringList({"PL"}));
      EXPECT_EQ(LSettings->UserName(), LCase.UserName);
      EXPECT_EQ(LSettings->CurrentCountryPlateCode(), "PL");
    } else {
      EXPECT_EQ(PlateCodes(*LSettings), QStringList({"CZ", "SK", "D"}));
      EXPECT_EQ(LSettings->UserName(), "default-user");
      EXPECT_EQ(LSettings->CurrentCountryPlateCode(), "CZ");
    }
  }
}

// A section counts only when its whole name is a plate, a hyphen and a known kind in any letter
// case. Any other name is skipped. Even an empty section, like SK-COMMON, creates its country.
TEST_F(TSettingsDataTest, SectionNameSpellings) {
  const struct {
    const char *Section;
    bool Read;
  } LCases[] = {
      {"CZ-FEE", true},   {"cz-fee", true},    {"CZ-Fee", true}, {"cZ-fEE", true},
      {"CZ-FEES", false}, {"CZ-FEE-X", false}, {"CZFEE", false}, {"CZ_FEE", false},
      {"CZ-FEE-", false}, {"CZ-", false},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Section);
    WriteFileBytes(ProgramFile("Defaults.ini"), "[Base]\nConfigVersion=1\n[" +
                                                    QByteArray(LCase.Section) +
                                                    "]\nD=50/EUR\n[SK-COMMON]\n");
    const auto LSettings = Loaded();
    const TCountryData *LCzech = LSettings->FindCountryByPlateCode("CZ");
    if (LCase.Read) {
      EXPECT_EQ(PlateCodes(*LSettings), QStringList({"CZ", "SK"}));
      ASSERT_NE(LCzech, nullptr);
      EXPECT_EQ(LCzech->Fees().size(), 1u);
    } else {
      EXPECT_EQ(PlateCodes(*LSettings), QStringList({"SK"}));
    }
  }
}

// The kind is matched in any letter case, and the plate part is upper-cased but not trimmed, so "
// cz" becomes " CZ". The plate output is checked only for known kinds.
TEST(TSettingsDataStaticTest, ParseSectionName) {
  const struct {
    const char *Name;
    TCountryData::TSectionType Type;
    const char *Plate; // for a known kind
  } LCases[] = {
      {"CZ-COMMON", TCountryData::stCommon, "CZ"},
      {"cz-common", TCountryData::stCommon, "CZ"},
      {"sk-Fee", TCountryData::stFees, "SK"},
      {"D-CAT", TCountryData::stCategories, "D"},
      {"pl-IntCat", TCountryData::stIDCategories, "PL"},
      {" cz-FEE", TCountryData::stFees, " CZ"}, // the plate part is not trimmed
      {"-FEE", TCountryData::stFees, ""},
      {"CZ-FEES", TCountryData::stUnknown, nullptr},
      {"CZ-FEE-X", TCountryData::stUnknown, nullptr},
      {"CZ-CURRENCY", TCountryData::stUnknown, nullptr},
      {"CZ-", TCountryData::stUnknown, nullptr},
      {"Base", TCountryData::stUnknown, nullptr},
      {"", TCountryData::stUnknown, nullptr},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QString LPlate = "unchanged";
    EXPECT_EQ(TSettingsData::ParseSectionName(LCase.Name, LPlate), LCase.Type);
    if (LCase.Plate) {
      EXPECT_EQ(LPlate, LCase.Plate);
    }
  }
}

// A country's sections need not be adjacent. CZ is created at CZ-CAT, and the later cz-Common and
// Cz-fee fill the same entry, so countries keep the order of their first section. Unrelated
// sections are skipped even when their keys look like fees.
TEST_F(TSettingsDataTest, CountryIsCreatedOnceAtItsFirstSection) {
  WriteFileBytes(ProgramFile("Defaults.ini"), "[Base]\nConfigVersion=1\n"
                                              "[CZ-CAT]\n0-24=100\n"
                                              "[SK-COMMON]\nMaxAllowedWaitTime=6\n"
                                              "[cz-Common]\nMaxAllowedWaitTime=3\n"
                                              "[Cz-fee]\nD=50/EUR\n"
                                              "[Unrelated]\nD=1/EUR\n");
  const auto LSettings = Loaded();
  EXPECT_EQ(Describe(*LSettings),
            "CZ|CZ|Czechia (CZ)|wait 3|fees D=50 EUR|cat 0-24:0:100:0 |intcat none\n"
            "SK|SK|Slovakia (SK)|wait 6|fees |cat |intcat none");
}

// The saved file starts with Base holding exactly three keys. Reloading from the file alone, with
// a computer country that would pick CZ, gives the same countries and SK as the current one, so a
// wait of 0 and the re-sorted fees survive the round trip.
TEST_F(TSettingsDataTest, SavedConfigReadsBackTheSame) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const auto LSettings = Loaded();
  LSettings->SetUserName("driver");
  LSettings->SetCurrentCountryPlateCode("SK");
  TCountryData *LSlovakia = LSettings->FindCountryByPlateCode("SK");
  LSlovakia->AddFee(std::make_unique<TCountryData::TFee>("EUR", 45, "EUR"));
  LSlovakia->AddFee(std::make_unique<TCountryData::TFee>("A", 63.5, "EUR"));
  LSlovakia->SortFees();
  LSlovakia->SetMaxAllowedWaitTime(0);
  LSettings->SaveConfig();

  const QByteArray LSaved = ReadFileBytes(ConfigFile());
  EXPECT_TRUE(LSaved.startsWith("[Base]\n")) << LSaved.constData();
  EXPECT_EQ(TIniFile(ConfigFile()).ReadSectionValues("Base"),
            QStringList({"ConfigVersion=1", "CurrentCountry=SK", "UserName=driver"}));

  // The defaults are gone: whatever loads now comes from the saved file.
  ASSERT_TRUE(QFile::remove(ProgramFile("Defaults.ini")));
  const auto LReloaded = Loaded("CZ");
  EXPECT_EQ(Describe(*LReloaded), Describe(*LSettings));
  EXPECT_EQ(LReloaded->CurrentCountryPlateCode(), "SK");
  EXPECT_EQ(LReloaded->UserName(), "driver");
}

// The first save, with no Config.ini yet, makes no backup. Each later save copies the file being
// replaced to Config.bak, overwriting any older backup. Afterwards the folder holds exactly these
// two files, hidden ones included, so no temporary file is left behind.
TEST_F(TSettingsDataTest, SaveKeepsThePreviousFileAsBackup) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const auto LSettings = Loaded();
  LSettings->SaveConfig();
  EXPECT_FALSE(QFileInfo::exists(BackupFile()));
  const QByteArray LFirst = ReadFileBytes(ConfigFile());

  LSettings->SetUserName("second");
  LSettings->SaveConfig();
  EXPECT_EQ(ReadFileBytes(BackupFile()), LFirst);
  EXPECT_TRUE(ReadFileBytes(ConfigFile()).contains("UserName=second"));

  // An older backup gives way to the file being replaced.
  WriteFileBytes(BackupFile(), "stale backup");
  const QByteArray LPrevious = ReadFileBytes(ConfigFile());
  LSettings->SetUserName("third");
  LSettings->SaveConfig();
  EXPECT_EQ(ReadFileBytes(BackupFile()), LPrevious);
  EXPECT_EQ(QDir(FDir.filePath("user")).entryList(QDir::Files | QDir::Hidden),
            QStringList({"Config.bak", "Config.ini"}));
}

// Both failures throw EIniFileError and leave the existing file's bytes unchanged.
TEST_F(TSettingsDataTest, FailedSaveThrowsAndKeepsTheOldFile) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QByteArray LOld = "[Base]\nConfigVersion=1\nUserName=old\n[PL-FEE]\nD=49/EUR\n";

  // The folder of Config.ini is a regular file.
  const QString LBlocker = FDir.filePath("blocker");
  WriteFileBytes(LBlocker, LOld);
  auto LSettings = Settings(QString(), LBlocker + "/Config.ini");
  LSettings->LoadConfig();
  EXPECT_THROW(LSettings->SaveConfig(), EIniFileError);
  EXPECT_EQ(ReadFileBytes(LBlocker), LOld);

  // The backup cannot be written because a folder has its name.
  WriteFileBytes(ConfigFile(), LOld);
  // A folder named Config.bak makes the backup step fail. Config.ini still holding LOld afterwards
  // shows that the backup is attempted before the file is replaced.
  ASSERT_TRUE(QDir().mkpath(BackupFile()));
  LSettings = Loaded();
  LSettings->SetUserName("new");
  EXPECT_THROW(LSettings->SaveConfig(), EIniFileError);
  EXPECT_EQ(ReadFileBytes(ConfigFile()), LOld);
}

// A save that breaks off leaves the user's rules as they were: the old
// Config.ini byte for byte, loading to the same settings, and the backup the
// previous configuration, whether the disk fills up half way through the new
// file or the folder cannot be written at all.
TEST_F(TSettingsDataTest, FailedSaveLeavesThePreviousConfigurationReadable) {
  enum TFault { fkDiskFull, fkReadOnlyFolder };
  for (const TFault LFault : {fkDiskFull, fkReadOnlyFolder}) {
    SCOPED_TRACE(LFault == fkDiskFull ? "disk full half way" : "read-only folder");
    // Each pass starts with neither file, then saves twice, so both Config.ini and Config.bak
    // exist and differ.
    QFile::remove(ConfigFile());
    QFile::remove(BackupFile());
    WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
    auto LSettings = Loaded();
    LSettings->SetUserName("before");
    LSettings->SaveConfig();
    LSettings->SetUserName("previous");
    LSettings->SaveConfig();
    const QByteArray LPrevious = ReadFileBytes(ConfigFile());
    const QByteArray LBackup = ReadFileBytes(BackupFile());
    // Loaded builds a separate settings object from disk; it is the reference that the failed save
    // must not change.
    const QString LPreviousRules = Describe(*Loaded());

    // The new file is much longer than the old one, so a small limit lets
    // the backup through and stops the new file in the middle.
    LSettings->SetUserName(QString(4000, u'n'));
    LSettings->FindCountryByPlateCode("SK")->SetMaxAllowedWaitTime(12);
    bool LThrew = false;
    if (LFault == fkDiskFull) {
      // The limit is the previous file's size plus 100 bytes. Copying that file to the backup
      // fits, while the 4000-character user name alone pushes the new file past it.
      TScopedFileSizeLimit LLimit(LPrevious.size() + 100);
      ASSERT_TRUE(LLimit.Active());
      try {
        LSettings->SaveConfig();
      } catch (const EIniFileError &) {
        LThrew = true;
      }
    } else {
      TScopedReadOnlyFolder LReadOnly(FDir.filePath("user"));
      // GTEST_SKIP returns from the test body. The read-only pass is the second one, so the
      // disk-full pass has already run and its results stand.
      if (!LReadOnly.Active())
        GTEST_SKIP() << "this machine cannot make a folder read-only";
      try {
        LSettings->SaveConfig();
      } catch (const EIniFileError &) {
        LThrew = true;
      }
    }
    EXPECT_TRUE(LThrew);
    EXPECT_EQ(ReadFileBytes(ConfigFile()), LPrevious);
    const auto LReloaded = Loaded();
    EXPECT_EQ(LReloaded->UserName(), "previous");
    EXPECT_EQ(Describe(*LReloaded), LPreviousRules);
    // The backup holds the configuration before the one in place: the
    // previous one (written again just before the failing write) or the one
    // before it (when nothing could be written).
    const QByteArray LBackupNow = ReadFileBytes(BackupFile());
    EXPECT_TRUE(LBackupNow == LPrevious || LBackupNow == LBackup);
    EXPECT_EQ(QDir(FDir.filePath("user")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Config.bak", "Config.ini"}));
  }
}

// A Config.ini that holds no home country at all would leave the program
// without fee rules: empty, garbled, or cut off before its first country,
// its rules come from the defaults; what its base section says stays.
TEST_F(TSettingsDataTest, ConfigWithoutAnyHomeCountryLoadsTheDefaults) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QString LDefaultRules = Describe(*Loaded());
  auto LSaved = Loaded();
  LSaved->SetUserName("saved-user");
  LSaved->SetCurrentCountryPlateCode("SK");
  LSaved->SaveConfig();
  const QByteArray LWhole = ReadFileBytes(ConfigFile());
  // The offset just past the newline before the second header, which is where the first country
  // starts because Base is written first. Searching from 1 skips the "[" of [Base] at offset 0,
  // and a miss gives -1 + 1 = 0, which the assertion catches.
  const qsizetype LFirstCountry = LWhole.indexOf("\n[", 1) + 1;
  ASSERT_GT(LFirstCountry, 0);

  QByteArray LGarbage;
  // 600 bytes from a fixed formula, so every run feeds in the same bytes.
  for (int i = 0; i < 600; ++i)
    LGarbage.append(char((i * 73 + 11) % 256));
  // Rules from the defaults, or from the file; the user name and home
  // country from a base section that was accepted.
  const struct {
    const char *Name;
    QByteArray Config;
    bool DefaultRules;
    const char *UserName;
    const char *CurrentCountry;
  } LCases[] = {
      {"empty", "", true, "default-user", "CZ"},
      {"binary garbage", LGarbage, true, "default-user", "CZ"},
      {"text without sections", "this is not\na configuration\n", true, "default-user", "CZ"},
      {"cut inside the base section", LWhole.left(20), true, "default-user", "CZ"},
      {"cut after the base section", LWhole.left(LFirstCountry), true, "saved-user", "SK"},
      {"cut inside the first country", LWhole.left(LFirstCountry + 12), false, "saved-user", "SK"},
      {"whole", LWhole, false, "saved-user", "SK"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    WriteFileBytes(ConfigFile(), LCase.Config);
    const auto LSettings = Loaded();
    // Rules of its own or none: a file without them is not the user's
    // configuration, and must be kept aside before anything is saved.
    EXPECT_EQ(LSettings->ConfigRejection().isEmpty(), !LCase.DefaultRules);
    if (LCase.DefaultRules)
      EXPECT_EQ(Describe(*LSettings), LDefaultRules);
    else
      EXPECT_FALSE(LSettings->Countries().empty());
    EXPECT_EQ(LSettings->UserName(), LCase.UserName);
    EXPECT_EQ(LSettings->CurrentCountryPlateCode(), LCase.CurrentCountry);
    // Loading never touches the file.
    EXPECT_EQ(ReadFileBytes(ConfigFile()), LCase.Config);
  }
}

// The user's rules, which the program could not read, stay on disk: moved
// aside under a name that says so, never overwritten and never rotated out
// of Config.bak by later saves.
TEST_F(TSettingsDataTest, RejectedConfigIsKeptAsideAndNeverRotatedOut) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QByteArray LRules = "[PL-COMMON]\nMaxAllowedWaitTime=3\n[PL-FEE]\nD=49/EUR\n";
  const QByteArray LGood = "[Base]\nConfigVersion=1\nUserName=config-user\n" + LRules;
  // Each byte of the accepted text followed by a zero byte, i.e. UTF-16LE without a byte order
  // mark. The test expects it to be rejected as "no fee rules".
  QByteArray LUtf16;
  for (const char c : LGood) {
    LUtf16.append(c);
    LUtf16.append('\0');
  }
  const struct {
    const char *Name;
    QByteArray Config;
    const char *Reason;
  } LCases[] = {
      {"version written as a decimal", "[Base]\nConfigVersion=1.0\n" + LRules,
       "ConfigVersion \"1.0\""},
      {"a huge version", "[Base]\nConfigVersion=99999999999999999999\n" + LRules,
       "ConfigVersion \"99999999999999999999\""},
      {"UTF-16 without a byte order mark", LUtf16, "no fee rules"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Each case starts from a fresh user folder that holds only the rejected Config.ini and a good
    // Config.bak.
    QDir(FDir.filePath("user")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(FDir.filePath("user")));
    WriteFileBytes(ConfigFile(), LCase.Config);
    WriteFileBytes(BackupFile(), LGood);

    auto LSettings = Loaded();
    EXPECT_TRUE(LSettings->ConfigRejection().contains(LCase.Reason))
        << LSettings->ConfigRejection().toStdString();
    EXPECT_EQ(PlateCodes(*LSettings), QStringList({"CZ", "SK", "D"}));
    // Loading alone moves nothing: the exporter only reads.
    EXPECT_EQ(ReadFileBytes(ConfigFile()), LCase.Config);

    // Two sign-ins, each saving the user name.
    for (const char *LUser : {"first", "second"}) {
      LSettings->SetUserName(LUser);
      LSettings->SaveConfig();
    }
    const QStringList LRejected =
        QDir(FDir.filePath("user")).entryList({"Config.rejected-*.ini"}, QDir::Files);
    ASSERT_EQ(LRejected.size(), 1) << LRejected.join(", ").toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^Config\.rejected-\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.ini$)")
                    .match(LRejected.first())
                    .hasMatch())
        << LRejected.first().toStdString();
    const QString LKept = FDir.filePath("user/" + LRejected.first());
    EXPECT_EQ(LSettings->RejectedConfigKeptAs(), LKept);
    EXPECT_EQ(ReadFileBytes(LKept), LCase.Config);
    EXPECT_TRUE(ReadFileBytes(ConfigFile()).contains("UserName=second"));
    EXPECT_TRUE(ReadFileBytes(BackupFile()).contains("UserName=first"));
  }
}

// The window program moves the file aside at start-up; the settings dialog
// saves its own copy of the settings. Whichever saves first moves the
// rejected file; a good file saved since is never taken for it.
TEST_F(TSettingsDataTest, OnlyTheRejectedFileItselfIsMovedAside) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QByteArray LRejected = "[Base]\nConfigVersion=0\n[PL-FEE]\nD=49/EUR\n";
  WriteFileBytes(ConfigFile(), LRejected);
  const auto LProgram = Loaded();
  ASSERT_FALSE(LProgram->ConfigRejection().isEmpty());

  auto LDialog = Settings();
  // Assign carries the rejection over to the dialog's fresh copy, which is why that copy's first
  // save moves the rejected file aside.
  LDialog->Assign(*LProgram);
  LDialog->SetUserName("from-the-dialog");
  LDialog->SaveConfig();
  ASSERT_FALSE(LDialog->RejectedConfigKeptAs().isEmpty());
  EXPECT_EQ(ReadFileBytes(LDialog->RejectedConfigKeptAs()), LRejected);

  // The program's own copy saves later (a sign-in): the dialog's good file
  // becomes the backup as usual, and nothing more is called rejected.
  LProgram->SetUserName("signed-in");
  LProgram->SaveConfig();
  EXPECT_TRUE(ReadFileBytes(BackupFile()).contains("UserName=from-the-dialog"));
  EXPECT_TRUE(ReadFileBytes(ConfigFile()).contains("UserName=signed-in"));
  EXPECT_EQ(QDir(FDir.filePath("user")).entryList({"Config.rejected-*"}, QDir::Files).size(), 1);

  // Moved aside at start-up, then saved: the same single copy.
  WriteFileBytes(ConfigFile(), LRejected);
  // KeepRejectedConfig moves the file at once, leaving no Config.ini. The save after it makes no
  // copy of its own, so the count of two is the dialog's copy plus this one.
  const auto LStarted = Loaded();
  QString LError;
  ASSERT_TRUE(LStarted->KeepRejectedConfig(&LError)) << LError.toStdString();
  EXPECT_FALSE(QFileInfo::exists(ConfigFile()));
  EXPECT_EQ(ReadFileBytes(LStarted->RejectedConfigKeptAs()), LRejected);
  LStarted->SaveConfig();
  EXPECT_EQ(QDir(FDir.filePath("user")).entryList({"Config.rejected-*"}, QDir::Files).size(), 2);
}

// With the folder read-only, KeepRejectedConfig fails with a message and SaveConfig throws instead
// of replacing a rejected file it could not move. Afterwards the rejected bytes are still in
// Config.ini, and no backup exists.
TEST_F(TSettingsDataTest, RejectedConfigThatCannotBeMovedIsNeverOverwritten) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QByteArray LRejected = "[Base]\nConfigVersion=1.0\n[PL-FEE]\nD=49/EUR\n";
  WriteFileBytes(ConfigFile(), LRejected);
  const auto LSettings = Loaded();
  {
    // The folder stays read-only only inside this block, so the checks after it read the files
    // normally.
    const TScopedReadOnlyFolder LReadOnly(FDir.filePath("user"));
    if (!LReadOnly.Active())
      GTEST_SKIP() << "the folder cannot be made read-only here";
    QString LError;
    EXPECT_FALSE(LSettings->KeepRejectedConfig(&LError));
    EXPECT_FALSE(LError.isEmpty());
    EXPECT_THROW(LSettings->SaveConfig(), EIniFileError);
  }
  EXPECT_EQ(ReadFileBytes(ConfigFile()), LRejected);
  EXPECT_FALSE(QFileInfo::exists(BackupFile()));
}

// Notepad's "Unicode" is UTF-16 with a byte order mark: still the user's rules.
TEST_F(TSettingsDataTest, Utf16ConfigWithByteOrderMarkIsRead) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QString LText = "[Base]\r\nConfigVersion=1\r\nUserName=Jiří\r\n[PL-FEE]\r\nD=49/EUR\r\n";
  // Both byte orders, each with a byte order mark and CRLF line ends, must be accepted, keeping
  // the non-ASCII user name.
  for (const auto LEncoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
    QStringEncoder LEncoder(LEncoding, QStringConverter::Flag::WriteBom);
    WriteFileBytes(ConfigFile(), LEncoder.encode(LText));
    const auto LSettings = Loaded();
    EXPECT_TRUE(LSettings->ConfigRejection().isEmpty())
        << LSettings->ConfigRejection().toStdString();
    EXPECT_EQ(PlateCodes(*LSettings), QStringList({"PL"}));
    EXPECT_EQ(LSettings->UserName(), "Jiří");
  }
}

// Whatever is planted as Config.ini, the start neither hangs nor runs out of
// memory; the defaults are used and the reason is given.
TEST_F(TSettingsDataTest, ConfigThatIsNoRegularFileIsRejectedWithoutReadingIt) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QByteArray LPath = QFile::encodeName(ConfigFile());
  const struct {
    const char *Name;
    std::function<void()> Plant;
    const char *Reason;
  } LCases[] = {
      {"a FIFO without a writer", [&] { ASSERT_EQ(::mkfifo(LPath.constData(), 0600), 0); },
       "not a regular file"},
      {"a link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", LPath.constData()), 0); },
       "not a regular file"},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(ConfigFile())); }, "not a regular file"},
      {"17 MB",
       [&] {
         WriteFileBytes(ConfigFile(), "[Base]\nConfigVersion=1\n");
         // truncate extends the small file with zero bytes to 17 MB, so the file begins with a
         // valid Base section but is over the size limit.
         ASSERT_EQ(::truncate(LPath.constData(), 17 * 1024 * 1024), 0);
       },
       "larger than 16 MB"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QDir(FDir.filePath("user")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(FDir.filePath("user")));
    LCase.Plant();
    // A hang fails the test instead of the whole run.
    ::alarm(60);
    const auto LSettings = Loaded();
    ::alarm(0);
    EXPECT_TRUE(LSettings->ConfigRejection().contains(LCase.Reason))
        << LSettings->ConfigRejection().toStdString();
    EXPECT_EQ(PlateCodes(*LSettings), QStringList({"CZ", "SK", "D"}));
    // Saving puts the entry aside as it is and writes a real file.
    if (QFileInfo(ConfigFile()).isDir())
      continue;
    // Saving moves whatever stands at Config.ini aside, for a link the link itself, and writes a
    // regular file there. QDir::System makes special entries such as a moved FIFO count too. The
    // folder case leaves this part out.
    LSettings->SaveConfig();
    EXPECT_TRUE(QFileInfo(ConfigFile()).isFile());
    EXPECT_FALSE(QFileInfo(ConfigFile()).isSymLink());
    EXPECT_EQ(QDir(FDir.filePath("user"))
                  .entryList({"Config.rejected-*"}, QDir::AllEntries | QDir::System)
                  .size(),
              1);
  }
}

// Many sections must not cost the square of their number: 100 000 took
// minutes when every section was looked up from the start of the file.
TEST_F(TSettingsDataTest, ManySectionsLoadInTimeLinearInTheFile) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  QByteArray LConfig = "[Base]\nConfigVersion=1\nCurrentCountry=CZ\n[CZ-FEE]\nD=50/EUR\n";
  constexpr int LSections = 100000;
  for (int i = 0; i < LSections; ++i)
    LConfig += "[X" + QByteArray::number(i) + "-COMMON]\nMaxAllowedWaitTime=3\n";
  WriteFileBytes(ConfigFile(), LConfig);
  QElapsedTimer LTimer;
  LTimer.start();
  const auto LSettings = Loaded();
  // Far above a linear load even under sanitizers, far below a quadratic one.
  EXPECT_LT(LTimer.elapsed(), 60000);
  EXPECT_EQ(LSettings->Countries().size(), size_t(LSections + 1));
  EXPECT_EQ(LSettings->CurrentCountryPlateCode(), "CZ");
}

// Saving keeps the file's permissions: a Config.ini the user made read-only
// (or private) stays so.
TEST_F(TSettingsDataTest, SaveKeepsThePermissionsOfTheFile) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const QByteArray LPath = QFile::encodeName(ConfigFile());
  for (const mode_t LMode : {mode_t(0444), mode_t(0600), mode_t(0640)}) {
    SCOPED_TRACE(LMode);
    QFile::remove(ConfigFile());
    // A fresh Config.ini from the defaults; its mode is then set before the save being tested.
    Loaded()->SaveConfig();
    ASSERT_EQ(::chmod(LPath.constData(), LMode), 0);
    auto LSettings = Loaded();
    LSettings->SetUserName("changed");
    // With mode 0444 a user other than root may be refused. Either way the mode afterwards has to
    // be the one that was set.
    try {
      LSettings->SaveConfig();
    } catch (const EIniFileError &) {
      // Only someone whom permissions stop; then nothing changed.
      EXPECT_NE(::geteuid(), 0u);
    }
    struct stat LStat {};
    ASSERT_EQ(::stat(LPath.constData(), &LStat), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file type bits.
    EXPECT_EQ(LStat.st_mode & 07777, LMode);
    ::chmod(LPath.constData(), 0644);
  }
}

// A plate is foreign when it differs from the current code in exact case. With no current country,
// CZ is foreign and an empty plate is not; with CZ current, both cz and an empty plate are
// foreign.
TEST_F(TSettingsDataTest, IsForeignCountryPlate) {
  const struct {
    const char *Current;
    const char *Plate;
    bool Foreign;
  } LCases[] = {
      {"", "CZ", true},   {"", "", false},    {"CZ", "CZ", false},
      {"CZ", "cz", true}, {"CZ", "SK", true}, {"CZ", "", true},
  };
  const auto LSettings = Settings();
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(testing::Message() << "'" << LCase.Current << "' / '" << LCase.Plate << "'");
    LSettings->SetCurrentCountryPlateCode(LCase.Current);
    EXPECT_EQ(LSettings->IsForeignCountryPlate(LCase.Plate), LCase.Foreign);
  }
}

// Fees come from the current country's list: an exact plate match first, otherwise its EUR entry
// for other countries, which CZ has and SK lacks. A current country without sections, or none at
// all, finds nothing. Percent lookups use the current country's categories with stays in seconds,
// so SK's 0-24 reaches 86400 s.
TEST_F(TSettingsDataTest, FeeAndCategoryOfTheCurrentCountry) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const auto LSettings = Loaded();
  const struct {
    const char *Current;
    const char *Plate;
    double Amount; // -1: no fee
    const char *Currency;
  } LFees[] = {
      {"CZ", "D", 50, "EUR"},    {"CZ", "PL", 45, "EUR"}, // Other Countries
      {"CZ", "d", 45, "EUR"},                             // codes compare exactly
      {"SK", "CZ", 1200, "CZK"}, {"SK", "PL", -1, ""},    // no Other Countries entry either
      {"", "D", -1, ""},         {"PL", "D", -1, ""},     // a current country without sections
  };
  for (const auto &LCase : LFees) {
    SCOPED_TRACE(testing::Message() << LCase.Current << " -> " << LCase.Plate);
    LSettings->SetCurrentCountryPlateCode(LCase.Current);
    TFeeWithCurrency LFee;
    ASSERT_EQ(LSettings->GetCountryFee(LCase.Plate, LFee), LCase.Amount >= 0);
    if (LCase.Amount >= 0) {
      EXPECT_DOUBLE_EQ(LFee.Fee(), LCase.Amount);
      EXPECT_EQ(LFee.Currency(), LCase.Currency);
    }
  }

  const struct {
    const char *Current;
    qint64 Stay;
    double Percent; // -1: none
  } LPercents[] = {
      {"CZ", 0, 50},     {"CZ", 43200, 100}, {"SK", 86400, 100},
      {"SK", 86401, -1}, {"", 3600, -1},     {"PL", 3600, -1},
  };
  for (const auto &LCase : LPercents) {
    SCOPED_TRACE(testing::Message() << LCase.Current << " " << LCase.Stay);
    LSettings->SetCurrentCountryPlateCode(LCase.Current);
    double LPercent = -1;
    EXPECT_EQ(LSettings->GetCategoryPercent(LCase.Stay, LPercent), LCase.Percent >= 0);
    // On a miss the percent keeps its starting -1, which is how the cases marked -1 compare equal.
    EXPECT_DOUBLE_EQ(LPercent, LCase.Percent);
  }
}

// The address comes from MARVO_SERVICE_URL when it holds one, else from
// ServiceConfig.ini, else it is the default (or the one already set).
TEST_F(TSettingsDataTest, ServiceAddress) {
  // With a file present but no URL key, the address set before is replaced by the default. With no
  // file, the earlier address stays.
  const char *const LFile9000 = "[Service]\nURL=http://127.0.0.1:9000\n";
  const struct {
    const char *Name;
    const char *Environment; // nullptr: MARVO_SERVICE_URL is not set
    const char *File;        // nullptr: no ServiceConfig.ini
    const char *Before;
    QString Expected;
  } LCases[] = {
      {"from the file", nullptr, LFile9000, "", "http://127.0.0.1:9000"},
      {"any letter case, blanks trimmed", nullptr, "[service]\nurl =  http://127.0.0.1:9001 \n", "",
       "http://127.0.0.1:9001"},
      {"key missing", nullptr, "[Service]\nHost=127.0.0.1\n", "http://127.0.0.1:1",
       TSettingsData::DefaultServiceURL},
      {"no file", nullptr, nullptr, "", TSettingsData::DefaultServiceURL},
      {"no file keeps an address already set", nullptr, nullptr, "http://127.0.0.1:1",
       "http://127.0.0.1:1"},
      {"variable before the file", "http://127.0.0.1:40123", LFile9000, "",
       "http://127.0.0.1:40123"},
      {"variable without a file", "http://127.0.0.1:40123", nullptr, "http://127.0.0.1:1",
       "http://127.0.0.1:40123"},
      {"variable trimmed", " http://127.0.0.1:40123\n", LFile9000, "", "http://127.0.0.1:40123"},
      {"empty variable: the file", "", LFile9000, "", "http://127.0.0.1:9000"},
      {"blank variable: the file", "  ", LFile9000, "", "http://127.0.0.1:9000"},
      {"empty variable, no file", "", nullptr, "", TSettingsData::DefaultServiceURL},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // The variable is set only for this case. ServiceConfig.ini is removed first so that no file
    // from an earlier case is read.
    const TScopedEnv LEnvironment("MARVO_SERVICE_URL", LCase.Environment);
    QFile::remove(ProgramFile("ServiceConfig.ini"));
    if (LCase.File)
      WriteFileBytes(ProgramFile("ServiceConfig.ini"), LCase.File);
    const auto LSettings = Settings();
    LSettings->SetServiceURL(LCase.Before);
    LSettings->LoadServiceConfig();
    EXPECT_EQ(LSettings->ServiceURL(), LCase.Expected);
  }
}

// Assign replaces the target's countries (the extra A is gone) and copies the user name, address
// and current country. The target keeps its own file path. Later changes to the source leave the
// target's text the same, so the countries are copied deeply.
TEST_F(TSettingsDataTest, AssignCopiesEverythingButThePlaceOfTheFile) {
  WriteFileBytes(ProgramFile("Defaults.ini"), DefaultsIni);
  const auto LSource = Loaded();
  LSource->SetUserName("driver");
  LSource->SetServiceURL("http://127.0.0.1:9000");
  LSource->SetCurrentCountryPlateCode("SK");
  const QString LExpected = Describe(*LSource);

  const QString LOwnFile = FDir.filePath("other/Config.ini");
  const auto LTarget = Settings(QString(), LOwnFile);
  LTarget->Countries().push_back(std::make_unique<TCountryData>("A"));
  LTarget->Assign(*LSource);
  EXPECT_EQ(Describe(*LTarget), LExpected);
  EXPECT_EQ(LTarget->UserName(), "driver");
  EXPECT_EQ(LTarget->ServiceURL(), "http://127.0.0.1:9000");
  EXPECT_EQ(LTarget->CurrentCountryPlateCode(), "SK");
  EXPECT_EQ(LTarget->ConfigFileName(), LOwnFile);

  LSource->FindCountryByPlateCode("CZ")->DeleteFeeByIndex(0);
  LSource->Countries().pop_back();
  EXPECT_EQ(Describe(*LTarget), LExpected);
}

// A non-empty APPDATA wins, with a trailing slash dropped, and otherwise XDG_CONFIG_HOME is used.
// The program's folder and Config.ini are appended to it, and the folder is created, which is why
// each case removes it first and checks afterwards that it exists.
TEST_F(TSettingsDataTest, ConfigFilePlace) {
  const QByteArray LAppData = FDir.filePath("appdata").toUtf8();
  const QByteArray LAppDataSlash = LAppData + "/";
  const QByteArray LXdg = FDir.filePath("xdg").toUtf8();
  const struct {
    const char *Name;
    const char *AppData; // nullptr: not set
    QString Folder;
  } LCases[] = {
      {"APPDATA", LAppData.constData(), FDir.filePath("appdata/Zelvan")},
      {"APPDATA with a trailing slash", LAppDataSlash.constData(), FDir.filePath("appdata/Zelvan")},
      {"APPDATA empty", "", FDir.filePath("xdg/Zelvan")},
      {"APPDATA not set", nullptr, FDir.filePath("xdg/Zelvan")},
  };
  const TScopedEnv LXdgHome("XDG_CONFIG_HOME", LXdg.constData());
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TScopedEnv LAppDataEnv("APPDATA", LCase.AppData);
    QDir(LCase.Folder).removeRecursively();
    EXPECT_EQ(TSettingsData::DetectConfigFilePlace(), LCase.Folder + "/Config.ini");
    EXPECT_TRUE(QFileInfo(LCase.Folder).isDir());
  }
}

// The zone's territory gives an ISO code, not a plate code, so Europe/Berlin gives DE rather than
// D.
TEST(TSettingsDataStaticTest, CurrentCountryFromTheTimeZone) {
  const struct {
    const char *Zone;
    const char *Country;
  } LCases[] = {
      {"Europe/Prague", "CZ"},
      {"Europe/Bratislava", "SK"},
      {"Europe/Berlin", "DE"},
      {"UTC", nullptr}, // no territory: the locale's ("cs_CZ" gives CZ, C none)
  };
  const QString LLocaleName = QLocale::system().name();
  // The part after the first underscore of the locale name, for example US from en_US, or empty
  // for C.
  const QString LLocaleCountry = LLocaleName.section(u'_', 1, 1);
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Zone);
    const TScopedEnv LZone("TZ", LCase.Zone);
    EXPECT_EQ(TSettingsData::DetectCurrentCountry(),
              LCase.Country ? QString::fromLatin1(LCase.Country) : LLocaleCountry);
  }
}

} // namespace
