/*
 * Tests TIniFile, which reads an ini file into memory, answers lookups and writes changes back.
 * Reading keeps the file's order of sections and keys, matches names without regard to case and
 * trims blanks. Writing keeps comments and blank lines and appends new sections and keys. Changes
 * reach the disk through UpdateFile, or when the object is released without an error unwinding.
 * The create and memory modes and the failure cases are tested too, including failed writes and
 * non-UTF-8 files. The fixture's Write puts raw bytes into a temporary folder and returns the path
 * to open.
 */
#include "shared/IniFile.h"
#include "common/TestUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

class TIniFileTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  QString Path(const QString &AName) const { return FDir.filePath(AName); }
  // Returns the path, so a test can write a file and open it in one expression.
  QString Write(const QString &AName, const QByteArray &AData) const {
    WriteFileBytes(Path(AName), AData);
    return Path(AName);
  }

  QTemporaryDir FDir;
};

TEST_F(TIniFileTest, SectionsAndEntriesKeepFileOrder) {
  const TIniFile LFile(Write("order.ini", "; leading comment\n"
                                          "[Zeta]\n"
                                          "z2=2\n"
                                          "; a=commented out\n"
                                          "z1=1\n"
                                          "\n"
                                          "[alpha]\n"
                                          "key=\n"
                                          "=no key\n"
                                          "[Mid]\n"
                                          "m=x=y\n"));
  // Sections come in file order, not sorted, so "alpha" stays between "Zeta" and "Mid".
  EXPECT_EQ(LFile.ReadSections(), QStringList({"Zeta", "alpha", "Mid"}));
  // Comments, blank lines and lines without a key are no entries.
  EXPECT_EQ(LFile.ReadSectionValues("Zeta"), QStringList({"z2=2", "z1=1"}));
  // A key with an empty value still counts as an entry, while "=no key" has no key and is dropped.
  EXPECT_EQ(LFile.ReadSectionValues("alpha"), QStringList({"key="}));
  // Only the first "=" separates key and value.
  EXPECT_EQ(LFile.ReadString("Mid", "m", "-"), "x=y");
}

TEST_F(TIniFileTest, NamesCompareWithoutCaseAndBlanksAreTrimmed) {
  const TIniFile LFile(Write("case.ini", "[  Base Section ]\n"
                                         "  User Name  =  Jan Novak \t\n"
                                         "\tVersion=\t7 \n"));
  EXPECT_EQ(LFile.ReadSections(), QStringList({"Base Section"}));
  // ReadSectionValues rebuilds each entry as trimmed key, "=", trimmed value; tabs are trimmed
  // like spaces.
  EXPECT_EQ(LFile.ReadSectionValues("base section"),
            QStringList({"User Name=Jan Novak", "Version=7"}));

  const struct {
    const char *Section;
    const char *Key;
  } LSpellings[] = {
      {"Base Section", "User Name"},
      {"BASE SECTION", "user name"},
      {"base section", "USER NAME"},
  };
  for (const auto &LCase : LSpellings) {
    SCOPED_TRACE(std::string(LCase.Section) + " / " + LCase.Key);
    EXPECT_TRUE(LFile.SectionExists(LCase.Section));
    EXPECT_TRUE(LFile.ValueExists(LCase.Section, LCase.Key));
    EXPECT_EQ(LFile.ReadString(LCase.Section, LCase.Key, "-"), "Jan Novak");
    // "VERSION" finds the key "Version", and the value "\t7 " reads as 7 once it is trimmed.
    EXPECT_EQ(LFile.ReadInteger(LCase.Section, "VERSION", -1), 7);
  }
  // Names must match as a whole: a prefix of a section or key name finds nothing.
  EXPECT_FALSE(LFile.SectionExists("Base"));
  EXPECT_FALSE(LFile.ValueExists("Base Section", "User"));
}

TEST_F(TIniFileTest, SectionValuesKeepDuplicateKeysAndNothingForMissingSection) {
  const TIniFile LFile(Write("dup.ini", "[CZ-FEE]\nD=50/EUR\nA=45/EUR\nd=51/EUR\n"));
  // Duplicate keys, also those that differ only in case, are all kept in file order.
  EXPECT_EQ(LFile.ReadSectionValues("CZ-FEE"), QStringList({"D=50/EUR", "A=45/EUR", "d=51/EUR"}));
  EXPECT_TRUE(LFile.ReadSectionValues("SK-FEE").isEmpty());
  EXPECT_TRUE(LFile.ReadSectionValues("").isEmpty());
}

// ReadString falls back to its default only when the key or section is missing, so an empty value
// gives "". ReadInteger falls back whenever the trimmed text is not a whole number that fits in
// qint32, so 99999999999 gives -1.
TEST_F(TIniFileTest, ReadDefaults) {
  const TIniFile LFile(Write("values.ini", "[S]\n"
                                           "number= 42 \n"
                                           "negative=-7\n"
                                           "text=abc\n"
                                           "mixed=12x\n"
                                           "decimal=1.5\n"
                                           "empty=\n"
                                           "huge=99999999999\n"));
  const struct {
    const char *Section;
    const char *Key;
    qint32 Integer;   // ReadInteger with default -1
    const char *Text; // ReadString with default "dflt"
  } LCases[] = {
      {"S", "number", 42, "42"},         {"S", "negative", -7, "-7"},
      {"S", "text", -1, "abc"},          {"S", "mixed", -1, "12x"},
      {"S", "decimal", -1, "1.5"},       {"S", "empty", -1, ""},
      {"S", "huge", -1, "99999999999"},  {"S", "missing", -1, "dflt"},
      {"Nowhere", "number", -1, "dflt"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(std::string(LCase.Section) + "/" + LCase.Key);
    EXPECT_EQ(LFile.ReadInteger(LCase.Section, LCase.Key, -1), LCase.Integer);
    EXPECT_EQ(LFile.ReadString(LCase.Section, LCase.Key, "dflt"), LCase.Text);
  }
}

TEST_F(TIniFileTest, MissingFileReadsEmptyAndFirstWriteCreatesIt) {
  const QString LName = Path("new.ini");
  {
    const TIniFile LFile(LName);
    EXPECT_TRUE(LFile.ReadSections().isEmpty());
    EXPECT_EQ(LFile.ReadString("Base", "UserName", "none"), "none");
  }
  // Only reading must not leave a file behind.
  EXPECT_FALSE(QFileInfo::exists(LName));

  {
    TIniFile LFile(LName);
    LFile.WriteString("Base", "UserName", "anna");
    LFile.WriteInteger("Base", "ConfigVersion", -15);
  } // released without UpdateFile: the writes must still reach the file
  ASSERT_TRUE(QFileInfo::exists(LName));
  // The reread shows that both writes reached the disk and that -15 reads back as a signed value.
  const TIniFile LReread(LName);
  EXPECT_EQ(LReread.ReadSectionValues("Base"), QStringList({"UserName=anna", "ConfigVersion=-15"}));
  EXPECT_EQ(LReread.ReadInteger("Base", "ConfigVersion", 0), -15);
}

TEST_F(TIniFileTest, NewSectionsAndKeysAreAppended) {
  const QString LName = Write("append.ini", "[First]\n"
                                            "a=1\n"
                                            "; about b\n"
                                            "b=2\n"
                                            "\n"
                                            "[Second]\n"
                                            "c=3\n");
  {
    TIniFile LFile(LName);
    LFile.WriteString("Third", "x", "new section");
    // The value is stored with its blanks, and reading it back trims them to "new key".
    LFile.WriteString("FIRST", "new", " new key ");
    LFile.WriteString("first", "A", "changed");
    LFile.WriteInteger("Second", "d", 4);
    LFile.UpdateFile();
  }
  const TIniFile LFile(LName);
  // The new section Third goes after the existing ones, and "FIRST" and "first" both reach the
  // existing section First.
  EXPECT_EQ(LFile.ReadSections(), QStringList({"First", "Second", "Third"}));
  // An existing key keeps its place (and its spelling); a new one follows the
  // last key of its section.
  EXPECT_EQ(LFile.ReadSectionValues("First"), QStringList({"a=changed", "b=2", "new=new key"}));
  EXPECT_EQ(LFile.ReadSectionValues("Second"), QStringList({"c=3", "d=4"}));
  EXPECT_EQ(LFile.ReadSectionValues("Third"), QStringList({"x=new section"}));
}

TEST_F(TIniFileTest, RewriteKeepsCommentsAndBlankLines) {
  const QByteArray LOriginal = "; Written by hand.\n"
                               "\n"
                               "[First]\n"
                               "; the first value\n"
                               "a=1\n"
                               "# not a key=either\n"
                               "\n"
                               "[Second]\n"
                               "b=2\n"
                               "; trailing comment\n";
  const QString LName = Write("comments.ini", LOriginal);
  {
    TIniFile LFile(LName);
    LFile.WriteString("First", "a", "9");
    LFile.WriteString("Second", "c", "3");
    LFile.UpdateFile();
  }
  // The whole file is compared byte for byte: only "a" changes in place, and "c" goes in after
  // "b", ahead of the trailing comment.
  EXPECT_EQ(ReadFileBytes(LName), QByteArray("; Written by hand.\n"
                                             "\n"
                                             "[First]\n"
                                             "; the first value\n"
                                             "a=9\n"
                                             "# not a key=either\n"
                                             "\n"
                                             "[Second]\n"
                                             "b=2\n"
                                             "c=3\n"
                                             "; trailing comment\n"));
}

TEST_F(TIniFileTest, LineEndingsAndByteOrderMark) {
  const struct {
    const char *Name;
    QByteArray Data;
  } LCases[] = {
      {"LF", "[S]\nk=v\nk2 = w \n[T]\nt=1"},
      {"CRLF", "[S]\r\nk=v\r\nk2 = w \r\n[T]\r\nt=1\r\n"},
      {"CR", "[S]\rk=v\rk2 = w \r[T]\rt=1\r"},
      {"BOM", "\xEF\xBB\xBF[S]\r\nk=v\r\nk2 = w \r\n\r\n[T]\r\nt=1\r\n"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TIniFile LFile(Write(QStringLiteral("%1.ini").arg(LCase.Name), LCase.Data));
    EXPECT_EQ(LFile.ReadSections(), QStringList({"S", "T"}));
    EXPECT_EQ(LFile.ReadSectionValues("S"), QStringList({"k=v", "k2=w"}));
    EXPECT_EQ(LFile.ReadString("T", "t", "-"), "1");
  }
}

TEST_F(TIniFileTest, CrlfFileSurvivesRewrite) {
  const QString LName = Write("crlf.ini", "[S]\r\nk=v\r\n; note\r\n");
  {
    TIniFile LFile(LName);
    LFile.WriteString("S", "n", "w");
  }
  const TIniFile LFile(LName);
  EXPECT_EQ(LFile.ReadSectionValues("S"), QStringList({"k=v", "n=w"}));
  // A rewrite must not double the carriage returns of a CRLF file.
  EXPECT_FALSE(ReadFileBytes(LName).contains("\r\r"));
}

TEST_F(TIniFileTest, CreateModeStartsEmptyAndReplacesTheFile) {
  const QString LName = Write("replace.ini", "; old\n[Old]\nkept=no\n[Base]\nUserName=old\n");
  {
    // The create mode ignores what the file holds and replaces all of it once the object is
    // released.
    TIniFile LFile(LName, TIniFile::omCreate);
    EXPECT_TRUE(LFile.ReadSections().isEmpty());
    EXPECT_EQ(LFile.ReadString("Base", "UserName", "none"), "none");
    LFile.WriteString("Base", "UserName", "new");
    LFile.UpdateFile();
  }
  const QByteArray LData = ReadFileBytes(LName);
  EXPECT_FALSE(LData.contains("old")) << LData.constData();
  EXPECT_EQ(TIniFile(LName).ReadSections(), QStringList({"Base"}));

  // Even with nothing written the old content goes.
  { TIniFile LFile(LName, TIniFile::omCreate); }
  EXPECT_TRUE(TIniFile(LName).ReadSections().isEmpty());
}

// The memory mode builds a text to look at and leaves the file alone, also
// one that exists: neither UpdateFile nor the destructor writes.
TEST_F(TIniFileTest, MemoryModeNeverTouchesTheFile) {
  const QString LExisting = Write("existing.ini", "[A]\nx=1\n");
  for (const QString &LName : {LExisting, Path("missing.ini")}) {
    SCOPED_TRACE(LName.toStdString());
    const QByteArray LBefore = QFileInfo::exists(LName) ? ReadFileBytes(LName) : QByteArray();
    {
      TIniFile LFile(LName, TIniFile::omMemory);
      EXPECT_TRUE(LFile.ReadSections().isEmpty());
      LFile.WriteString("B", "y", "2");
      // In memory mode ToBytes returns the text that a write would produce, here with LF line
      // ends.
      EXPECT_EQ(LFile.ToBytes(), "[B]\ny=2\n");
      LFile.UpdateFile();
    }
    // The existing file is not empty, so an empty LBefore means that this pass used the missing
    // file.
    if (LBefore.isEmpty())
      EXPECT_FALSE(QFileInfo::exists(LName));
    else
      EXPECT_EQ(ReadFileBytes(LName), LBefore);
  }
}

TEST_F(TIniFileTest, ImpossibleTargetThrowsAndLeavesFilesAlone) {
  const QByteArray LPlainData = "[Plain]\nvalue=1\n";
  const QString LPlain = Write("plain.ini", LPlainData);
  const QString LTargets[] = {
      Path("no-such-dir/Config.ini"),
      LPlain + "/Config.ini", // a regular file used as a folder
      FDir.path(),            // a folder used as the file
  };
  // The three targets are a missing folder, a regular file used as a folder, and a folder used as
  // the file. LFile is destroyed at the end of each pass with its write still pending, and the
  // test only goes on if no error leaves that destructor.
  for (const QString &LTarget : LTargets) {
    SCOPED_TRACE(LTarget.toStdString());
    TIniFile LFile(LTarget);
    LFile.WriteString("Base", "UserName", "anna");
    EXPECT_THROW(LFile.UpdateFile(), EIniFileError);
  }
  EXPECT_EQ(ReadFileBytes(LPlain), LPlainData);
  EXPECT_FALSE(QFileInfo::exists(Path("no-such-dir")));
}

TEST_F(TIniFileTest, WriteThatFailsHalfwayLeavesTheOldFile) {
  const QByteArray LOldData = "[Base]\nUserName=old\n";
  const QString LName = Write("Config.ini", LOldData);
  // Held on the heap, the object lives until the test ends, so the file is checked before its
  // destructor writes again.
  auto LFile = std::make_unique<TIniFile>(LName);
  LFile->WriteString("Base", "UserName", QString(4000, u'x'));
  // Nothing may print while the limit holds: the output may go to a file.
  bool LLimited = false, LThrew = false;
  {
    // The 4000-character value cannot be written under a 64-byte limit, so UpdateFile must fail
    // part way through.
    TScopedFileSizeLimit LLimit(64);
    LLimited = LLimit.Active();
    try {
      LFile->UpdateFile();
    } catch (const EIniFileError &) {
      LThrew = true;
    }
  }
  // If the limit could not be set, the test fails instead of passing without having tried a write
  // that fails.
  ASSERT_TRUE(LLimited);
  EXPECT_TRUE(LThrew);
  EXPECT_EQ(ReadFileBytes(LName), LOldData);
  // No temporary file is left behind either.
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"Config.ini"}));
}

TEST_F(TIniFileTest, NothingIsWrittenWhileAnErrorUnwinds) {
  const QString LPath = Write("unwind.ini", "[Base]\nConfigVersion=1\n");
  try {
    // In create mode a write on release would replace the file, so the unchanged bytes show that
    // nothing was written during the unwinding.
    TIniFile LFile(LPath, TIniFile::omCreate);
    LFile.WriteString("Base", "half", "built");
    throw std::runtime_error("the caller failed half way");
  } catch (const std::runtime_error &) {
  }
  EXPECT_EQ(ReadFileBytes(LPath), QByteArray("[Base]\nConfigVersion=1\n"));

  // Without an error the same object writes when it goes away.
  {
    TIniFile LFile(LPath, TIniFile::omCreate);
    LFile.WriteString("Base", "whole", "file");
  }
  // A normal release writes, and because of the create mode the old ConfigVersion entry is gone.
  EXPECT_EQ(ReadFileBytes(LPath), QByteArray("[Base]\nwhole=file\n"));
}

TEST_F(TIniFileTest, ReadsUtf8AndWindows1250Files) {
  // A file that is not UTF-8 is read in the desk's code page: these are the
  // files of a Czech desk, which has windows-1250.
  const TScopedLocale LCzech(QLocale(QLocale::Czech, QLocale::Czechia));
  const struct {
    const char *Name;
    QByteArray Data;
  } LCases[] = {
      {"UTF-8", "[Zem\xC4\x9B]\nM\xC4\x9Bsto=Plze\xC5\x88\n"},
      {"windows-1250", "[Zem\xEC]\nM\xECsto=Plze\xF2\n"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const QString LName = Write(QStringLiteral("%1.ini").arg(LCase.Name), LCase.Data);
    {
      TIniFile LFile(LName);
      // Both encodings must give the same section name; the upper-case spelling in the lookup
      // below must still match it.
      EXPECT_EQ(LFile.ReadSections(), QStringList({QStringLiteral("Zem\u011B")}));
      EXPECT_EQ(LFile.ReadString(QStringLiteral("ZEM\u011A"), QStringLiteral("m\u011Bsto"), "-"),
                QStringLiteral("Plze\u0148"));
      // The value is written back through the destructor, and the reread below must see it in the
      // same text as the original entries.
      LFile.WriteString(QStringLiteral("Zem\u011B"), "Kraj", QStringLiteral("Plze\u0148sk\u00FD"));
    }
    // What is written back reads the same.
    const TIniFile LFile(LName);
    EXPECT_EQ(LFile.ReadSectionValues(QStringLiteral("Zem\u011B")),
              QStringList({QStringLiteral("M\u011Bsto=Plze\u0148"),
                           QStringLiteral("Kraj=Plze\u0148sk\u00FD")}));
  }
}

} // namespace
