#include "export/CsvExport.h"
#include "calc/DaySplitting.h"
#include "calc/DriverReports.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "shared/CodePage.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
  const char *DriverName;
  const char *FileName;
  const char *SignatureLine;
};

TEST(CsvExport, DriverNameGivesFileNameAndSignatureLine) {
  const TNameCase LCases[] = {
      {"Novák J", "Novák J.csv", "................, ................;;......."},
      {"", ".csv", "................, ................;;"},
      {"A/B: C", "A-B- C.csv", "................, ................;;......"},
      {"a\\b*c?d\"e<f>g|h", "a-b-c-d-e-f-g-h.csv",
       "................, ................;;..............."},
  };
  for (const TNameCase &LCase : LCases) {
    SCOPED_TRACE(LCase.DriverName);
    QTemporaryDir LDir;
    ASSERT_TRUE(LDir.isValid());
    TExportData LData = MakeExampleData();
    LData.DriverName = QString::fromUtf8(LCase.DriverName);

    const QString LFileName = ExportToCSV(LData, LDir.path() + "/");

    EXPECT_EQ(LFileName, LDir.path() + "/" + QString::fromUtf8(LCase.FileName));
    EXPECT_EQ(QDir(LDir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromUtf8(LCase.FileName)});
    const QStringList LLines = SplitCSVLines(DecodeAnsi(ReadFileBytes(LFileName)));
    ASSERT_EQ(LLines.size(), 12);
    // The name inside the file is the name as it is.
    EXPECT_TRUE(LLines[2].startsWith(LData.DriverName + ";;Driver ID: 4711;;"));
    EXPECT_EQ(LLines[10], QString::fromUtf8(LCase.SignatureLine));
    EXPECT_EQ(LLines[11], ";;" + LData.DriverName);
  }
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
