/*
 * Tests the language setup: a country code picks a program translation file and a Qt translation
 * file, SetLanguage looks for that exact file name in the given folders in order, and
 * ReleaseLanguage returns to English. The tests build tiny compiled translations on the fly, each
 * holding one message for the main window's signed-out caption, write them into temporary folders
 * and read the result back through QCoreApplication::translate. A final test checks the
 * translation files shipped in the program's data folder.
 */
#include "config/Language.h"
#include "app/MainFrm.h"
#include "common/TestUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// A translation file in Qt's compiled format, with one message: what
// lrelease writes for a single entry (a hash table and the message block).
QByteArray CompiledTranslation(const QByteArray &AContext, const QByteArray &ASource,
                               const QString &ATranslation) {
  // Every length and hash in the format is a 32-bit big-endian field, so all of them go through
  // this helper.
  const auto Append32 = [](QByteArray &AData, quint32 AValue) {
    const quint32 LBig = qToBigEndian(AValue);
    AData.append(reinterpret_cast<const char *>(&LBig), 4);
  };
  // Lookup hash of the source text: each byte is added after a 4-bit shift, and any bits reaching
  // the top nibble are folded back 24 places lower and then cleared, keeping the value within 28
  // bits. For the one-byte source "A" (0x41) the hash is simply 0x41.
  quint32 LHash = 0;
  for (const char LChar : ASource) {
    LHash = (LHash << 4) + static_cast<uchar>(LChar);
    const quint32 LHigh = LHash & 0xf0000000;
    if (LHigh)
      LHash ^= LHigh >> 24;
    LHash &= ~LHigh;
  }
  // A zero hash is replaced by 1, so the stored hash is never zero.
  if (!LHash)
    LHash = 1;

  QByteArray LMessage;
  LMessage.append(char(3)); // translation, UTF-16 big-endian
  // The length counts bytes, two per UTF-16 unit, so "cesky" is stored with length 10.
  Append32(LMessage, quint32(ATranslation.size() * 2));
  for (const QChar LChar : ATranslation) {
    LMessage.append(char(LChar.unicode() >> 8));
    LMessage.append(char(LChar.unicode() & 0xff));
  }
  LMessage.append(char(6)); // source text
  Append32(LMessage, quint32(ASource.size()));
  LMessage.append(ASource);
  LMessage.append(char(7)); // context
  Append32(LMessage, quint32(AContext.size()));
  LMessage.append(AContext);
  LMessage.append(char(1)); // end

  // Fixed header bytes, then the hash block and the message block, each one a tag byte followed by
  // a 32-bit length.
  QByteArray LFile = QByteArray::fromHex("3cb86418caef9c95cd211cbf60a1bddd");
  LFile.append(char(0x42)); // hashes: one (hash, offset) pair
  // Eight bytes hold one pair: the hash, and offset 0 because the message is the first and only
  // entry in the message block.
  Append32(LFile, 8);
  Append32(LFile, LHash);
  Append32(LFile, 0);
  LFile.append(char(0x69)); // messages
  Append32(LFile, quint32(LMessage.size()));
  LFile.append(LMessage);
  return LFile;
}

// Every generated file carries this single message, and Translated looks it up, so it returns
// Source unchanged whenever no program file is in force.
const char *const Context = "TMainForm";
// What the main window says while nobody is signed in.
const char *const Source = "Sign in to calculate";

QString Translated() {
  return QCoreApplication::translate(Context, Source);
}

// FCurrent and FBeside are searched in that order; FNoQt stays empty and serves as the Qt folder,
// so no Qt file loads unless a test names a real one.
class TLanguageTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FCurrent.isValid());
    ASSERT_TRUE(FBeside.isValid());
    ASSERT_TRUE(FNoQt.isValid());
  }
  // Returning to English here keeps one test's translation from leaking into the next.
  void TearDown() override { ReleaseLanguage(); }

  static void WriteLanguageFile(const QTemporaryDir &ADir, const char *AName,
                                const QString &ATranslation) {
    WriteFileBytes(ADir.filePath(AName), CompiledTranslation(Context, Source, ATranslation));
  }

  // An empty AQtDir falls back to the empty FNoQt folder.
  TLanguageFiles Set(const QString &ACountry, const QString &AQtDir = {}) {
    return SetLanguage(ACountry, {FCurrent.path(), FBeside.path()},
                       AQtDir.isEmpty() ? FNoQt.path() : AQtDir);
  }

  QTemporaryDir FCurrent;
  QTemporaryDir FBeside;
  QTemporaryDir FNoQt;
};

TEST_F(TLanguageTest, TheLocationChoosesTheFile) {
  struct TCase {
    const char *Country;
    const char *File;
    const char *QtFile;
  };
  // Only upper-case CZ and SK map to files, so "cz" finds nothing; the Czech Qt file uses the
  // language code "cs" rather than the country code.
  const TCase LCases[] = {
      {"CZ", "ZelvanMarvoCalculator_cz.lng", "qtbase_cs"},
      {"SK", "ZelvanMarvoCalculator_sk.lng", "qtbase_sk"},
      {"cz", "", ""},
      {"DE", "", ""},
      {"AT", "", ""},
      {"", "", ""},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Country);
    EXPECT_EQ(LanguageFileName(LCase.Country), LCase.File);
    EXPECT_EQ(QtTranslationName(LCase.Country), LCase.QtFile);
  }
}

TEST_F(TLanguageTest, TheFileIsLoadedAndTranslatesWindowsCreatedAfterwards) {
  WriteLanguageFile(FBeside, "ZelvanMarvoCalculator_cz.lng",
                    QString::fromUtf8("Nejdřív se přihlaste"));
  const TLanguageFiles LFiles = Set("CZ");
  EXPECT_EQ(LFiles.ProgramFile, FBeside.filePath("ZelvanMarvoCalculator_cz.lng"));
  EXPECT_EQ(Translated(), QString::fromUtf8("Nejdřív se přihlaste"));
  // The form is built after SetLanguage, so its caption comes out already translated.
  TMainForm LForm;
  EXPECT_EQ(LForm.findChild<QLabel *>("ReportPanelCaption")->text(),
            QString::fromUtf8("Nejdřív se přihlaste"));

  ReleaseLanguage();
  EXPECT_EQ(Translated(), Source);
}

TEST_F(TLanguageTest, TheCurrentFolderComesFirst) {
  WriteLanguageFile(FCurrent, "ZelvanMarvoCalculator_sk.lng", "z aktualneho");
  WriteLanguageFile(FBeside, "ZelvanMarvoCalculator_sk.lng", "z programu");
  // Both folders hold a Slovak file; the one listed first wins.
  EXPECT_EQ(Set("SK").ProgramFile, FCurrent.filePath("ZelvanMarvoCalculator_sk.lng"));
  EXPECT_EQ(Translated(), "z aktualneho");
}

// Qt would quietly take a similarly named file; only the exact name counts.
TEST_F(TLanguageTest, OnlyTheExactFileIsTaken) {
  struct TCase {
    const char *Name;
    const char *Country;
    std::vector<const char *> Files;
    const char *Expected; // translation in force, empty for English
  };
  // Each written file's translation is its own name, so Translated shows exactly which file was
  // loaded; an empty Expected means English.
  const TCase LCases[] = {
      {"the other language's file", "SK", {"ZelvanMarvoCalculator_cz.lng"}, ""},
      {"without the country", "CZ", {"ZelvanMarvoCalculator.qm", "ZelvanMarvoCalculator"}, ""},
      {"with .qm added", "CZ", {"ZelvanMarvoCalculator_cz.lng.qm"}, ""},
      {"with .qm added beside the right one",
       "CZ",
       {"ZelvanMarvoCalculator_cz.lng.qm", "ZelvanMarvoCalculator_cz.lng"},
       "ZelvanMarvoCalculator_cz.lng"},
      {"elsewhere", "DE", {"ZelvanMarvoCalculator_cz.lng", "ZelvanMarvoCalculator_sk.lng"}, ""},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QTemporaryDir LDir;
    for (const char *LFile : LCase.Files)
      WriteFileBytes(LDir.filePath(LFile), CompiledTranslation(Context, Source, LFile));
    const TLanguageFiles LFiles = SetLanguage(LCase.Country, {LDir.path()}, FNoQt.path());
    // Only the first character is tested: an empty Expected means no file should be taken.
    if (*LCase.Expected) {
      EXPECT_EQ(LFiles.ProgramFile, LDir.filePath(LCase.Expected));
      EXPECT_EQ(Translated(), LCase.Expected);
    } else {
      EXPECT_TRUE(LFiles.ProgramFile.isEmpty()) << LFiles.ProgramFile.toStdString();
      EXPECT_EQ(Translated(), Source);
    }
    ReleaseLanguage();
  }
}

TEST_F(TLanguageTest, AMissingOrBrokenFileLeavesEnglishSilently) {
  // The Czech file is unreadable and no Slovak file exists; either way no file is reported and
  // English stays.
  WriteFileBytes(FCurrent.filePath("ZelvanMarvoCalculator_cz.lng"), "not a translation file");
  EXPECT_TRUE(Set("CZ").ProgramFile.isEmpty());
  EXPECT_EQ(Translated(), Source);
  EXPECT_TRUE(Set("SK").ProgramFile.isEmpty());
  EXPECT_EQ(Translated(), Source);
}

// A second call replaces the first: the languages never mix.
TEST_F(TLanguageTest, ASecondChoiceReplacesTheFirst) {
  WriteLanguageFile(FBeside, "ZelvanMarvoCalculator_cz.lng", "cesky");
  WriteLanguageFile(FBeside, "ZelvanMarvoCalculator_sk.lng", "slovensky");
  Set("CZ");
  EXPECT_EQ(Translated(), "cesky");
  Set("SK");
  EXPECT_EQ(Translated(), "slovensky");
  // DE has no file, so the Slovak translation from before must be dropped, not kept.
  Set("DE");
  EXPECT_EQ(Translated(), Source);
}

// Qt's own texts (the standard buttons) follow the program's language. (The
// Slovak file that Debian ships predates Qt 6's button texts, so only the
// Czech one is checked for them.)
TEST_F(TLanguageTest, QtsOwnTranslationFollows) {
  const QString LQtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // The test is skipped rather than failed when the system lacks Qt's Czech file.
  if (!QFileInfo::exists(QDir(LQtDir).filePath("qtbase_cs.qm")))
    GTEST_SKIP() << "Qt's translations are not installed";
  EXPECT_EQ(QFileInfo(Set("SK", LQtDir).QtFile).fileName(), "qtbase_sk.qm");
  EXPECT_EQ(QFileInfo(Set("CZ", LQtDir).QtFile).fileName(), "qtbase_cs.qm");
  // The Czech Cancel comes from qtbase_cs.qm under Qt's own context, not from the program file.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Zrušit"));
  EXPECT_TRUE(Set("DE", LQtDir).QtFile.isEmpty());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

} // namespace

namespace {

// The shipped language files, built beside the program, translate the
// program's texts and the core's alike.
TEST(ShippedLanguageFilesTest, CzechAndSlovakTranslateTheProgram) {
  struct TCase {
    const char *Country;
    const char *Context;
    const char *Source;
    QString Expected;
  } LCases[] = {
      {"CZ", "TMainForm", "Print", QString::fromUtf8("Tisk")},
      {"SK", "TMainForm", "Print", QString::fromUtf8("Tlač")},
      {"CZ", "TReportTreeModel", "On the way", QString::fromUtf8("Jízda")},
      {"SK", "TCountryData", "Other Countries", QString::fromUtf8("Ostatné krajiny")},
      {"CZ", "TCalculateReportFrame", "No data available for the specified interval.",
       QString::fromUtf8("Pro zadané období nejsou k dispozici žádná data.")},
      {"DE", "TMainForm", "Print", "Print"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(std::string(LCase.Country) + " " + LCase.Source);
    // Only the program data folder is searched, and each case replaces the previous language, so
    // the final DE row also checks the return to English.
    SetLanguage(LCase.Country, {ProgramDataDir()}, QString());
    EXPECT_EQ(QCoreApplication::translate(LCase.Context, LCase.Source), LCase.Expected);
  }
  // Released once at the end so the last language does not outlive the test.
  ReleaseLanguage();
}

} // namespace
