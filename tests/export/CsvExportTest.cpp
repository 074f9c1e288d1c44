#include "export/CsvExport.h"
#include "calc/DaySplitting.h"
#include "calc/DriverReports.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "export/ExportData.h"
#include "service/UserData.h"
#include "shared/CodePage.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two days of a driver abroad from CZ: the Monday gives a domestic line and a
// foreign line, the Tuesday is spent in D alone.
TExportData MakeExampleData() {
  TExportData LData;
  LData.GlobalHeader = "Fleet Owner - 1AB 2345 (Truck)";
  LData.DriverName = "Driver A";
  LData.DriverID = "Driver ID: 4711";
  LData.Query.VehicleIndex = 0;
  LData.Query.IntervalStart = EncodeDate(2024, 3, 1);
  LData.Query.IntervalEnd = EncodeDate(2024, 3, 31);
  LData.TableCSVHeader = "Date;CZ;D;Fee;Currency";
  LData.CountryCount = 2;
  LData.DayCSVLines = QStringList{
      "2024-03-18 (Mon);05:00:00;19:00:00;200.00;CZK",
      "2024-03-18 (Mon);05:00:00;19:00:00;45.00;EUR",
      "2024-03-19 (Tue);;24:00:00;45.00;EUR",
  };
  LData.TotalFee = "200.00 CZK + 90.00 EUR";
  return LData;
}

QStringList SplitCSVLines(const QString &AText) {
  QStringList LLines = AText.split(QStringLiteral("\r\n"));
  // Every line ends with CR LF, the last one too.
  EXPECT_EQ(LLines.last(), QString());
  LLines.removeLast();
  return LLines;
}

TEST(CsvExport, WritesTheExampleFileByteForByte) {
  QTemporaryDir LDir;
  ASSERT_TRUE(LDir.isValid());

  const QString LFileName = ExportToCSV(MakeExampleData(), LDir.path());

  EXPECT_EQ(LFileName, LDir.path() + "/Driver A.csv");
  const QByteArray LExpected = "Fleet Owner - 1AB 2345 (Truck)\r\n"
                               ";;\r\n"
                               "Driver A;;Driver ID: 4711;;2024-03-01 - 2024-03-31\r\n"
                               "Date;CZ;D;Fee;Currency\r\n"
                               "2024-03-18 (Mon);\"=\"\"05:00:00\"\"\";\"=\"\"19:00:00\"\"\";"
                               "200.00;CZK;\r\n"
                               "2024-03-18 (Mon);\"=\"\"05:00:00\"\"\";\"=\"\"19:00:00\"\"\";"
                               "45.00;EUR;\r\n"
                               "2024-03-19 (Tue);;\"=\"\"24:00:00\"\"\";45.00;EUR;\r\n"
                               ";;\r\n"
                               ";;Total;200.00 CZK + 90.00 EUR\r\n"
                               ";;\r\n"
                               "................, ................;;........\r\n"
                               ";;Driver A\r\n";
  EXPECT_EQ(ReadFileBytes(LFileName), LExpected);
}

TEST(CsvExport, WithoutCountryColumnsNothingIsWrapped) {
  TExportData LData = MakeExampleData();
  LData.CountryCount = 0;
  LData.TableCSVHeader = "Date;Fee;Currency";
  LData.DayCSVLines = QStringList{"2024-03-18 (Mon);0.00;EUR"};
  LData.TotalFee = "0.00 EUR";

  EXPECT_EQ(BuildCSVText(LData), "Fleet Owner - 1AB 2345 (Truck)\r\n"
                                 "\r\n"
                                 "Driver A;;Driver ID: 4711;;2024-03-01 - 2024-03-31\r\n"
                                 "Date;Fee;Currency\r\n"
                                 "2024-03-18 (Mon);0.00;EUR;\r\n"
                                 "\r\n"
                                 "Total;0.00 EUR\r\n"
                                 "\r\n"
                                 "................, ................;;........\r\n"
                                 ";;Driver A\r\n");
}

TEST(CsvExport, StayCellsAreWrappedOnlyInTheCountryColumns) {
  TExportData LData = MakeExampleData();
  LData.CountryCount = 3;
  // Fee and currency cells that look like stay times stay as they are, and
  // several amounts stay in one cell.
  LData.DayCSVLines = QStringList{"2024-03-20 (Wed);;01:00:00;;100.00 + 45.00;CZK + EUR",
                                  "2024-03-21 (Thu);;;;12:00:00;00:00:00"};

  const QStringList LLines = SplitCSVLines(BuildCSVText(LData));

  ASSERT_EQ(LLines.size(), 11);
  EXPECT_EQ(LLines[4], "2024-03-20 (Wed);;\"=\"\"01:00:00\"\"\";;100.00 + 45.00;CZK + EUR;");
  EXPECT_EQ(LLines[5], "2024-03-21 (Thu);;;;12:00:00;00:00:00;");
  EXPECT_EQ(LLines[6], ";;;");
  EXPECT_EQ(LLines[7], ";;;Total;200.00 CZK + 90.00 EUR");
}

TEST(CsvExport, IntervalEndWithATimeOfDayShowsTheTime) {
  TExportData LData = MakeExampleData();
  LData.Query.IntervalEnd = EncodeDateTime(2024, 3, 31, 13, 45, 10);

  EXPECT_EQ(SplitCSVLines(BuildCSVText(LData))[2],
            "Driver A;;Driver ID: 4711;;2024-03-01 - 2024-03-31 13:45:10");
}

struct TNameCase {
  QString DriverName;
  QString FileName;
  QString Cell; // the name as the CSV file holds it
};

TEST(CsvExport, DriverNameGivesFileNameAndSignatureLine) {
  const QString LCzech = QString::fromUtf8("ž");
  const QString LEmoji = QString::fromUtf8("😀");
  const TNameCase LCases[] = {
      {QString::fromUtf8("Novák J"), QString::fromUtf8("Novák J.csv"),
       QString::fromUtf8("Novák J")},
      {"A/B: C", "A-B- C.csv", "A/B: C"},
      {"a\\b*c?d\"e<f>g|h", "a-b-c-d-e-f-g-h.csv", "\"a\\b*c?d\"\"e<f>g|h\""},
      // Control characters, a NUL byte included, never reach the file system.
      {QStringLiteral("nul\0byte"), "nul-byte.csv", QStringLiteral("nul\0byte")},
      {"a\x1b[31mb\x07\t\x7f", "a-[31mb---.csv", "a\x1b[31mb\x07\t\x7f"},
      {QString::fromUtf8("c1\u009bx\u0085"), "c1-x-.csv", QString::fromUtf8("c1\u009bx\u0085")},
      // Nothing hidden, nothing empty.
      {"", "-.csv", ""},
      {".", "-.csv", "."},
      {"..", "-.csv", ".."},
      {"  ", "-.csv", "  "},
      {" . ", "-.csv", " . "},
      {".hidden", "-hidden.csv", ".hidden"},
      // Blanks and dots elsewhere stay.
      {" Jan. ", " Jan. .csv", " Jan. "},
      // Too long for a file name: cut to 255 bytes at most, at a character.
      {QString(300, u'x'), QString(251, u'x') + ".csv", QString(300, u'x')},
      {LCzech.repeated(200), LCzech.repeated(125) + ".csv", LCzech.repeated(200)},
      {LEmoji.repeated(100), LEmoji.repeated(62) + ".csv", LEmoji.repeated(100)},
  };
  for (const TNameCase &LCase : LCases) {
    SCOPED_TRACE(LCase.DriverName.left(40).toStdString());
    QTemporaryDir LDir;
    ASSERT_TRUE(LDir.isValid());
    TExportData LData = MakeExampleData();
    LData.DriverName = LCase.DriverName;

    QString LFileName;
    ASSERT_NO_THROW(LFileName = ExportToCSV(LData, LDir.path() + "/"));

    EXPECT_EQ(LFileName, LDir.path() + "/" + LCase.FileName);
    EXPECT_EQ(QDir(LDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{LCase.FileName});
    EXPECT_LE(QFile::encodeName(LCase.FileName).size(), 255);
    // The name inside the file is the name as it is (the code page allowing).
    const QString LCell = DecodeAnsi(EncodeAnsi(LCase.Cell));
    const QStringList LLines = SplitCSVLines(DecodeAnsi(ReadFileBytes(LFileName)));
    ASSERT_EQ(LLines.size(), 12);
    EXPECT_TRUE(LLines[2].startsWith(LCell + ";;Driver ID: 4711;;"));
    EXPECT_EQ(LLines[10],
              "................, ................;;" + QString(LData.DriverName.size(), u'.'));
    EXPECT_EQ(LLines[11], ";;" + LCell);
  }
}

// What stands under a document's name in the folder is replaced, never
// written through: a link gives way to the new file and the file it points
// to stays as it was; a folder or a pipe is an error for that document, and
// a pipe is never opened (that would wait for a reader for ever).
TEST(CsvExport, ALinkFolderOrPipeUnderTheNameIsNeverWrittenThrough) {
  enum TPlanted { ptLink, ptDanglingLink, ptFolder, ptPipe };
  const struct {
    const char *Name;
    TPlanted Planted;
    bool Written;
  } LCases[] = {
      {"link to a file outside", ptLink, true},
      {"link to nowhere", ptDanglingLink, true},
      {"folder", ptFolder, false},
      {"pipe", ptPipe, false},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QTemporaryDir LDir;
    ASSERT_TRUE(LDir.isValid());
    const QString LFolder = LDir.filePath("exports");
    ASSERT_TRUE(QDir().mkpath(LFolder));
    const QString LOutside = LDir.filePath("outside.txt");
    const QString LPlanted = LFolder + "/Driver A.csv";
    int LPipeReader = -1;
    switch (LCase.Planted) {
    case ptLink:
      WriteFileBytes(LOutside, "not the export's");
      ASSERT_TRUE(QFile::link(LOutside, LPlanted));
      break;
    case ptDanglingLink:
      ASSERT_TRUE(QFile::link(LOutside, LPlanted));
      break;
    case ptFolder:
      ASSERT_TRUE(QDir().mkpath(LPlanted));
      break;
    case ptPipe:
      ASSERT_EQ(mkfifo(QFile::encodeName(LPlanted).constData(), 0600), 0);
      // A reader, so that a writer that opens the pipe does not wait.
      LPipeReader = open(QFile::encodeName(LPlanted).constData(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(LPipeReader, 0);
      break;
    }

    QString LError;
    try {
      ExportToCSV(MakeExampleData(), LFolder);
    } catch (const EFileError &E) {
      LError = E.Message();
    }

    const QFileInfo LInfo(LPlanted);
    if (LCase.Written) {
      EXPECT_EQ(LError, QString());
      EXPECT_FALSE(LInfo.isSymLink());
      EXPECT_EQ(ReadFileBytes(LPlanted), EncodeAnsi(BuildCSVText(MakeExampleData())));
    } else {
      EXPECT_TRUE(LError.contains(LPlanted)) << LError.toStdString();
    }
    if (LCase.Planted == ptLink) {
      EXPECT_EQ(ReadFileBytes(LOutside), "not the export's");
    } else {
      EXPECT_FALSE(QFileInfo::exists(LOutside));
    }
    if (LCase.Planted == ptFolder) {
      EXPECT_TRUE(LInfo.isDir());
    }
    if (LCase.Planted == ptPipe) {
      char LByte = 0;
      EXPECT_LE(read(LPipeReader, &LByte, 1), 0) << "the pipe was written";
      close(LPipeReader);
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(LFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot),
              QStringList{"Driver A.csv"});
  }
}

// The cells of a CSV file as a spreadsheet reads them: lines end with CR LF
// outside quotes, cells are separated by ";", a quoted cell runs to the next
// lone quote and "" inside stands for one.
QList<QStringList> ReadCSVCells(const QString &AText) {
  QList<QStringList> LLines;
  QStringList LCells;
  QString LCell;
  bool LQuoted = false;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar LChar = AText[i];
    if (LQuoted) {
      if (LChar == u'"' && i + 1 < AText.size() && AText[i + 1] == u'"') {
        LCell += u'"';
        ++i;
      } else if (LChar == u'"') {
        LQuoted = false;
      } else {
        LCell += LChar;
      }
    } else if (LChar == u'"') {
      LQuoted = true;
    } else if (LChar == u';') {
      LCells.append(LCell);
      LCell.clear();
    } else if (LChar == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n') {
      LCells.append(LCell);
      LLines.append(LCells);
      LCells.clear();
      LCell.clear();
      ++i;
    } else {
      LCell += LChar;
    }
  }
  EXPECT_FALSE(LQuoted) << "a quote is never closed";
  EXPECT_TRUE(LCells.isEmpty() && LCell.isEmpty()) << "the last line has no CR LF";
  return LLines;
}

// Text from the service in every cell that can hold it: the owner and the
// vehicle, the driver's name and identifier, and plate codes.
TExportData MakeHostileData() {
  TExportData LData = MakeExampleData();
  LData.GlobalHeader = "@SUM(1+1);x - Truck";
  LData.DriverName = "=HYPERLINK(\"http://x\",\"pay\")";
  LData.DriverID = "Driver ID: 1;2\"3";
  LData.TableCSVHeader = TExportBuilder::BuildTableHeader({"=2+3", "X;Y", "-1", "+1", "\tT"});
  LData.CountryCount = 5;
  LData.DayCSVLines = QStringList{"2024-03-18 (Mon);;05:00:00;;;;-5.00;EUR"};
  LData.TotalFee = "-5.00 EUR";
  return LData;
}

// Read back cell by cell, every such text is one cell, those that a
// spreadsheet would run as a formula begin with an apostrophe, and every
// header stands over its column. The numbers the program writes stay as
// they are.
TEST(CsvExport, TextFromTheServiceStaysTextInItsOwnCell) {
  const TExportData LData = MakeHostileData();

  const QList<QStringList> LLines = ReadCSVCells(BuildCSVText(LData));

  ASSERT_EQ(LLines.size(), 10);
  EXPECT_EQ(LLines[0], QStringList{"'@SUM(1+1);x - Truck"});
  EXPECT_EQ(LLines[2], QStringList({"'=HYPERLINK(\"http://x\",\"pay\")", "", "Driver ID: 1;2\"3",
                                    "", "2024-03-01 - 2024-03-31"}));
  EXPECT_EQ(LLines[3],
            QStringList({"Date", "'=2+3", "X;Y", "'-1", "'+1", "'\tT", "Fee", "Currency"}));
  // The stay of the second country stands under "X;Y", the fee under "Fee".
  ASSERT_EQ(LLines[4].size(), LLines[3].size() + 1);
  EXPECT_EQ(LLines[4][2], "=\"05:00:00\"");
  EXPECT_EQ(LLines[4][6], "-5.00");
  EXPECT_EQ(LLines[4][7], "EUR");
  EXPECT_EQ(LLines[6], QStringList({"", "", "", "", "", "Total", "-5.00 EUR"}));
  EXPECT_EQ(LLines[8].last(), QString(LData.DriverName.size(), u'.'));
  EXPECT_EQ(LLines[9], QStringList({"", "", "'=HYPERLINK(\"http://x\",\"pay\")"}));
}

// The same file opened by a spreadsheet (LibreOffice, when installed): no
// text from the service is run as a formula, and the columns stay in place.
TEST(CsvExport, ASpreadsheetRunsNoFormulaFromTheService) {
  const QString LOffice = QStandardPaths::findExecutable("soffice");
  if (LOffice.isEmpty())
    GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  QTemporaryDir LDir;
  ASSERT_TRUE(LDir.isValid());
  ASSERT_TRUE(QDir().mkpath(LDir.filePath("in")));
  const QString LFileName = ExportToCSV(MakeHostileData(), LDir.filePath("in"));
  QProcess LProcess;
  QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
  LEnv.insert("HOME", LDir.filePath("home"));
  LProcess.setProcessEnvironment(LEnv);
  LProcess.setProcessChannelMode(QProcess::MergedChannels);
  // Read as the clerk's spreadsheet reads it: ";" between cells, quotes
  // around text; written back with "," in UTF-8.
  LProcess.start(
      LOffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(LDir.filePath("profile")).toString(),
                "--headless", "--infilter=CSV:59,34,76,1,,1033", "--convert-to",
                "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033", "--outdir",
                LDir.filePath("out"), LFileName});
  ASSERT_TRUE(LProcess.waitForFinished(180000));
  const QString LConverted =
      QString::fromUtf8(ReadFileBytes(LDir.filePath("out/" + QFileInfo(LFileName).fileName())));
  ASSERT_FALSE(LConverted.isEmpty()) << LProcess.readAll().toStdString();

  QList<QStringList> LLines;
  for (const QString &LLine : LConverted.split('\n', Qt::SkipEmptyParts))
    LLines.append(ParseResponseLine(LLine.trimmed(), u','));
  ASSERT_EQ(LLines.size(), 10);
  // A formula would have given "pay" and 5.
  EXPECT_EQ(LLines[2].value(0), "'=HYPERLINK(\"http://x\",\"pay\")");
  EXPECT_EQ(LLines[3].mid(0, 8),
            QStringList({"Date", "'=2+3", "X;Y", "'-1", "'+1", "'\tT", "Fee", "Currency"}));
  EXPECT_EQ(LLines[0].value(0), "'@SUM(1+1);x - Truck");
  EXPECT_EQ(LLines[9].value(2), "'=HYPERLINK(\"http://x\",\"pay\")");
  EXPECT_FALSE(LConverted.contains(",5,")) << LConverted.toStdString();
}

TEST(CsvExport, ExportingAgainReplacesTheFileWithIdenticalBytes) {
  QTemporaryDir LDir;
  ASSERT_TRUE(LDir.isValid());
  const TExportData LData = MakeExampleData();
  // A longer file of the same name is replaced, not overwritten in place.
  WriteFileBytes(LDir.filePath("Driver A.csv"), QByteArray(4096, 'x'));

  const QByteArray LFirst = ReadFileBytes(ExportToCSV(LData, LDir.path()));
  const QByteArray LSecond = ReadFileBytes(ExportToCSV(LData, LDir.path()));

  EXPECT_EQ(LFirst, EncodeAnsi(BuildCSVText(LData)));
  EXPECT_EQ(LFirst, LSecond);
}

TEST(CsvExport, CzechTextIsWrittenInWindows1250) {
  // The code page of a Czech desk, whatever locale the suite runs in.
  const TScopedLocale LCzech(QLocale(QLocale::Czech, QLocale::Czechia));
  QTemporaryDir LDir;
  ASSERT_TRUE(LDir.isValid());
  TExportData LData = MakeExampleData();
  LData.GlobalHeader = QString::fromUtf8("Doprava Šťastný - Tahač (1AB 2345)");
  LData.DriverName = QString::fromUtf8("Jiří Dvořák");
  // A character that windows-1250 cannot hold.
  LData.TotalFee = QString::fromUtf8("100.00 ЖЖЖ");

  const QByteArray LBytes = ReadFileBytes(ExportToCSV(LData, LDir.path()));

  ASSERT_TRUE(QFileInfo::exists(LDir.filePath(QString::fromUtf8("Jiří Dvořák.csv"))));
  EXPECT_TRUE(LBytes.startsWith("Doprava \x8a\x9d\x61stn\xfd - Tah\x61\xe8 (1AB 2345)\r\n"));
  EXPECT_TRUE(LBytes.contains("\r\nJi\xf8\xed Dvo\xf8\xe1k;;Driver ID: 4711;;"));
  EXPECT_TRUE(LBytes.contains("\r\n;;Total;100.00 ???\r\n"));
  EXPECT_TRUE(LBytes.endsWith("\r\n;;Ji\xf8\xed Dvo\xf8\xe1k\r\n"));
  EXPECT_FALSE(LBytes.startsWith("\xef\xbb\xbf"));
}

// Root may write anywhere; a read-only folder only stops an ordinary user,
// so the write runs as one.
class TScopedUnprivileged {
public:
  TScopedUnprivileged() : FWasRoot(geteuid() == 0) {
    if (FWasRoot) {
      EXPECT_EQ(seteuid(65534), 0);
    }
  }
  ~TScopedUnprivileged() {
    if (FWasRoot) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }

private:
  bool FWasRoot;
};

TEST(CsvExport, UnwritableFolderThrowsAndKeepsTheExistingFile) {
  QTemporaryDir LDir;
  ASSERT_TRUE(LDir.isValid());
  const QString LFolder = LDir.filePath("exports");
  ASSERT_TRUE(QDir().mkpath(LFolder));
  WriteFileBytes(LFolder + "/Driver A.csv", "earlier export");
  const auto LReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                         QFile::ReadOther | QFile::ExeOther;
  ASSERT_TRUE(QFile::setPermissions(LDir.path(), LReadOnly | QFile::WriteOwner));
  ASSERT_TRUE(QFile::setPermissions(LFolder, LReadOnly));

  bool LThrown = false;
  {
    TScopedUnprivileged LUnprivileged;
    try {
      ExportToCSV(MakeExampleData(), LFolder);
    } catch (const EFileError &AError) {
      LThrown = true;
      EXPECT_TRUE(AError.Message().contains("Driver A.csv")) << AError.what();
    }
  }
  QFile::setPermissions(LFolder, LReadOnly | QFile::WriteOwner);

  EXPECT_TRUE(LThrown);
  EXPECT_EQ(ReadFileBytes(LFolder + "/Driver A.csv"), "earlier export");
  EXPECT_EQ(QDir(LFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"Driver A.csv"});
}

TEST(CsvExport, MissingFolderThrows) {
  QTemporaryDir LDir;
  ASSERT_TRUE(LDir.isValid());
  EXPECT_THROW(ExportToCSV(MakeExampleData(), LDir.filePath("missing")), EFileError);
}

// From the service's lines to the file, with the shipped rules of the Czech
// Republic: D 50.00 EUR a day; abroad 12-18 h 66.67 %, 18-24 h 100 %; at
// home 5-12 h 155.00 CZK; a stop at home longer than 8 h is not counted.
TEST(CsvExport, ATourAbroadEndToEnd) {
  QTemporaryDir LDir;
  ASSERT_TRUE(LDir.isValid());
  TRecordingNotifier LNotifier;
  LoadSupportedCountryCodes(ProgramDataDir() + "/CountryCodes.ini");
  TSettingsData LSettings(LDir.filePath("Config.ini"), ProgramDataDir());
  ASSERT_TRUE(LSettings.LoadConfigFile(ProgramDataDir() + "/Defaults.ini"));
  LSettings.SetCurrentCountryPlateCode("CZ");
  const QStringList LLines = {
      "2024-03-17 20:00:00;2024-03-18 04:00:00;x;x;x;CZ,Praha;x;x;50.08;14.43;Jan Novák",
      "2024-03-18 06:00:00;border;x;x;x;D,Waidhaus;x;x;49.64;12.52;Jan Novák",
      "2024-03-18 10:00:00;2024-03-18 11:00:00;x;x;x;D,Nürnberg;x;x;49.45;11.08;Jan Novák",
      "2024-03-18 15:00:00;2024-03-19 07:00:00;x;x;x;D,München;x;x;48.14;11.58;Jan Novák",
      "2024-03-19 12:00:00;border;x;x;x;CZ,Rozvadov;x;x;49.67;12.55;Jan Novák",
      "2024-03-19 14:00:00;2024-03-19 18:00:00;x;x;x;CZ,Praha;x;x;50.08;14.43;Jan Novák",
  };
  TWayPathList LWayPaths;
  QStringList LDrivers;
  BuildWayPathList(LLines, LSettings, LWayPaths, LDrivers);
  TQueryData LQuery;
  LQuery.VehicleIndex = 0;
  LQuery.IntervalStart = EncodeDate(2024, 3, 18);
  LQuery.IntervalEnd = EncodeDate(2024, 3, 19);
  const TVehicle LVehicle("V1|1AB 2345|Truck|tahač N3|Fleet Owner");
  TReportList LReports;
  BuildReports(LVehicle.DisplayName(), LWayPaths, LDrivers, LQuery, LSettings, LReports);
  ASSERT_EQ(LReports.size(), 2u);
  const TExportBuilder LBuilder(LVehicle, LQuery, nullptr, LSettings);

  const TExportData LData = LBuilder.CreateExportData(*LReports[1]);

  // Monday 18 March (the stop from the evening before is cut at midnight, so
  // the day starts at 00:00):
  //   CZ: standing 00-04 (4 h) and on the way to the border 04-06 (2 h): 06:00:00
  //   D:  on the way 06-10 (4 h), standing 10-11 (1 h), on the way 11-15
  //       (4 h), standing 15-24 (9 h): 18:00:00
  //   18 h abroad: 100 % of 50.00 EUR = 50.00 EUR; 6 h at home: 155.00 CZK,
  //   so the home fee gets a line of its own.
  // Tuesday 19 March (the stop in München is cut at midnight):
  //   D:  standing 00-07 (7 h), on the way to the border 07-12 (5 h): 12:00:00
  //   CZ: on the way 12-14 (2 h), standing 14-18 (4 h): 06:00:00
  //   12 h abroad: 66.67 % of 50.00 EUR = 33.335 EUR, shown as 33.34 (halves
  //   round away from zero); 6 h at home: 155.00 CZK.
  // Total: 155.00 + 155.00 = 310.00 CZK; 50.00 + 33.335 = 83.335, 83.34 EUR;
  // the currency that arrived last (CZK, after each day's foreign fee) first.
  const QString LExpected = QString::fromUtf8(
      "Fleet Owner - Truck (1AB 2345)\r\n"
      ";;\r\n"
      "Jan Novák;;No Driver ID.;;2024-03-18 - 2024-03-19\r\n"
      "Date;CZ;D;Fee;Currency\r\n"
      "2024-03-18 (Mon);\"=\"\"06:00:00\"\"\";\"=\"\"18:00:00\"\"\";155.00;CZK;\r\n"
      "2024-03-18 (Mon);\"=\"\"06:00:00\"\"\";\"=\"\"18:00:00\"\"\";50.00;EUR;\r\n"
      "2024-03-19 (Tue);\"=\"\"06:00:00\"\"\";\"=\"\"12:00:00\"\"\";155.00;CZK;\r\n"
      "2024-03-19 (Tue);\"=\"\"06:00:00\"\"\";\"=\"\"12:00:00\"\"\";33.34;EUR;\r\n"
      ";;\r\n"
      ";;Total;310.00 CZK + 83.34 EUR\r\n"
      ";;\r\n"
      "................, ................;;.........\r\n"
      ";;Jan Novák\r\n");
  EXPECT_EQ(BuildCSVText(LData), InUserLocale(LExpected));
  // The only driver drove every way path: his table is the vehicle's.
  EXPECT_EQ(LBuilder.CreateExportData(*LReports[0]).DayCSVLines, LData.DayCSVLines);
  EXPECT_EQ(LNotifier.Messages, QStringList());
}

} // namespace
