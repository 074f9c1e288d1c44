/*
 * Tests how TExportBuilder turns calculated reports into export data: one or two CSV lines per
 * day, the table header, the order of the country columns, which days of the interval are taken,
 * and the driver ID looked up in the account. Hand-built settings make CZ home with a fixed
 * foreign fee and an optional home fee. MakeDay calculates a single day from back-to-back stops
 * before AddDayRow is called on it. The whole-report tests go through TBasicReport instead. The
 * driver ID tests log into a simulated service that a fixture starts from files written into a
 * temporary folder.
 */
#include "export/ExportData.h"
#include "calc/BasicReport.h"
#include "common/RecordingNotifier.h"
#include "common/SimulatorProcess.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "service/UserData.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace {

// The vehicle every builder here is made for; its owner and name make up the global header checked
// further down.
const TVehicle CTruck(QStringLiteral("V1|1AB 2345|Truck|tahač N3|Fleet Owner"));

// Home is CZ; a day abroad of 18 hours or more earns the whole daily fee of
// 45 EUR in D (40 EUR elsewhere). AHomeFee, when given, is due for 5 to 24
// hours at home.
std::unique_ptr<TSettingsData> MakeSettings(std::optional<TFeeWithCurrency> AHomeFee) {
  // Empty paths load nothing, so the only country, its fees and its categories are the ones added
  // below.
  auto LSettings = std::make_unique<TSettingsData>(QString(), QString());
  LSettings->Countries().push_back(std::make_unique<TCountryData>("CZ"));
  TCountryData &LHome = *LSettings->Countries().back();
  LHome.SetMaxAllowedWaitTime(24);
  LHome.AddFee(std::make_unique<TCountryData::TFee>("D", 45, "EUR"));
  LHome.AddFee(std::make_unique<TCountryData::TFee>("EUR", 40, "EUR"));
  // One category covers 0 to 24 hours at 100 %, so even two hours abroad earn the full 45.00, as
  // the locale test shows.
  LHome.Categories().Add(std::make_unique<TCountryData::TCategory>(0, 24, 100.0));
  if (AHomeFee) {
    // The home categories exist only when a home fee is given; without them a day spent at home
    // alone earns 0.00, like 1 March in the table test.
    LHome.CreateIDCategories();
    LHome.IDCategories()->Add(std::make_unique<TCountryData::TCategory>(5, 24, *AHomeFee));
  }
  LSettings->SetCurrentCountryPlateCode("CZ");
  return LSettings;
}

TQueryData MakeQuery(TDateTime AStart, TDateTime AEnd) {
  TQueryData LQuery;
  LQuery.VehicleIndex = 0;
  LQuery.IntervalStart = AStart;
  LQuery.IntervalEnd = AEnd;
  return LQuery;
}

// A stop in a country from one time of the day to another ("hh:mm:ss.zzz").
struct TStop {
  const char *Plate;
  const char *Begin;
  const char *End;
};

// Milliseconds are parsed so that a stop can end at 23:59:59.999, which the day shows as 24:00:00.
TDateTime TimeOn(TDateTime ADay, const char *ATime) {
  const QTime LTime = QTime::fromString(QString::fromUtf8(ATime), "hh:mm:ss.zzz");
  EXPECT_TRUE(LTime.isValid()) << ATime;
  return IncMilliSecond(ADay, LTime.msecsSinceStartOfDay());
}

// One calculated day of the vehicle report, made of stops that follow each
// other without a drive in between.
std::unique_ptr<TDayReport> MakeDay(TDateTime ADay, const std::vector<TStop> &AStops,
                                    const TSettingsData &ASettings) {
  auto LDay = std::make_unique<TDayReport>(ADay, nullptr);
  QString LPrevCountry;
  for (const TStop &LStop : AStops) {
    // The template line supplies only the country, taken from the stop's plate code; the next
    // constructor replaces its times with the stop's.
    const TWayPath LTemplate(
        QStringLiteral("2024-03-18 00:00:00;2024-03-18 00:00:01;x;x;x;%1,Place;x;x;1;1;Driver")
            .arg(QString::fromUtf8(LStop.Plate)),
        ASettings);
    const TWayPath LWayPath(TimeOn(ADay, LStop.Begin), TimeOn(ADay, LStop.End), LTemplate);
    LDay->AddWayPath(LWayPath, QString(), LPrevCountry);
  }
  // The day is processed and then calculated against the same settings, so AddDayRow sees final
  // stays and fees.
  LDay->ProcessBeforeCalculate();
  LDay->Calculate(ASettings);
  return LDay;
}

// TouchedCountries sets the columns and their order; CheckHome decides whether the home fee may
// get a line of its own.
struct TDayRowCase {
  const char *Name;
  std::vector<TStop> Stops;
  std::optional<TFeeWithCurrency> HomeFee;
  QStringList TouchedCountries;
  bool CheckHome;
  QStringList Expected;
};

TEST(ExportDayRow, DomesticFeeBesideStaysAbroadGetsALineOfItsOwn) {
  const TDateTime LMonday = EncodeDate(2024, 3, 18);
  const std::vector<TStop> LHomeThenD = {{"CZ", "00:00:00.000", "05:00:00.000"},
                                         {"D", "05:00:00.000", "23:59:59.999"}};
  // In the first case CZ 00:00-05:00 gives 05:00:00 and D 05:00-23:59:59.999 gives 19:00:00. The
  // home fee comes first, then the foreign one, even when both are in EUR. Without the home check
  // the amounts and currencies are joined with " + " in one line.
  const TDayRowCase LCases[] = {
      {"domestic fee in another currency",
       LHomeThenD,
       TFeeWithCurrency(200, "CZK"),
       {"CZ", "D"},
       true,
       {"2024-03-18 (Mon);05:00:00;19:00:00;200.00;CZK",
        "2024-03-18 (Mon);05:00:00;19:00:00;45.00;EUR"}},
      {"no domestic fee",
       LHomeThenD,
       std::nullopt,
       {"CZ", "D"},
       true,
       {"2024-03-18 (Mon);05:00:00;19:00:00;45.00;EUR"}},
      {"domestic fee in the currency of the foreign fee",
       LHomeThenD,
       TFeeWithCurrency(150, "EUR"),
       {"CZ", "D"},
       true,
       {"2024-03-18 (Mon);05:00:00;19:00:00;150.00;EUR",
        "2024-03-18 (Mon);05:00:00;19:00:00;45.00;EUR"}},
      {"the domestic fee is the only amount (less than a second abroad)",
       {{"CZ", "00:00:00.000", "05:00:00.000"}, {"D", "05:00:00.000", "05:00:00.400"}},
       TFeeWithCurrency(200, "CZK"),
       {"CZ", "D"},
       true,
       {"2024-03-18 (Mon);05:00:00;00:00:00;200.00;CZK",
        "2024-03-18 (Mon);05:00:00;00:00:00;0.00;EUR"}},
      {"a day at home only is one line",
       {{"CZ", "00:00:00.000", "23:59:59.999"}},
       TFeeWithCurrency(200, "CZK"),
       {"CZ", "D"},
       true,
       {"2024-03-18 (Mon);24:00:00;;200.00;CZK"}},
      {"the home country in a later column",
       {{"D", "00:00:00.000", "19:00:00.000"}, {"CZ", "19:00:00.000", "23:59:59.999"}},
       TFeeWithCurrency(200, "CZK"),
       {"A", "D", "CZ"},
       true,
       {"2024-03-18 (Mon);;19:00:00;05:00:00;200.00;CZK",
        "2024-03-18 (Mon);;19:00:00;05:00:00;45.00;EUR"}},
      {"without the home check all fees share one line",
       LHomeThenD,
       TFeeWithCurrency(200, "CZK"),
       {"CZ", "D"},
       false,
       {"2024-03-18 (Mon);05:00:00;19:00:00;200.00 + 45.00;CZK + EUR"}},
  };
  for (const TDayRowCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TRecordingNotifier LNotifier;
    const auto LSettings = MakeSettings(LCase.HomeFee);
    const auto LDay = MakeDay(LMonday, LCase.Stops, *LSettings);
    const TExportBuilder LBuilder(CTruck, MakeQuery(LMonday, LMonday), nullptr, *LSettings);
    TExportData LData;
    // A line already present shows that AddDayRow appends to the list and leaves earlier days
    // alone.
    LData.DayCSVLines.append("an earlier day");

    LBuilder.AddDayRow(LData, LCase.TouchedCountries, *LDay, LCase.CheckHome);

    // InUserLocale turns the expected amounts into the running locale's form, so the cases hold in
    // any locale.
    EXPECT_EQ(LData.DayCSVLines, QStringList{"an earlier day"} + InUserLocale(LCase.Expected));
    EXPECT_EQ(LNotifier.Messages, QStringList());
  }
}

TEST(ExportDayRow, DayNameFollowsTheUsersLocale) {
  // Under the Czech locale the weekday becomes the short Czech name and the decimal separator a
  // comma.
  TScopedLocale LCzech(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  const auto LSettings = MakeSettings(std::nullopt);
  const TDateTime LMonday = EncodeDate(2024, 3, 18);
  const auto LDay = MakeDay(LMonday, {{"D", "08:00:00.000", "10:00:00.000"}}, *LSettings);
  const TExportBuilder LBuilder(CTruck, MakeQuery(LMonday, LMonday), nullptr, *LSettings);
  TExportData LData;

  LBuilder.AddDayRow(LData, {"D"}, *LDay, true);

  // The date stays in the fixed form; the amount takes the locale's comma.
  EXPECT_EQ(LData.DayCSVLines,
            QStringList{QString::fromUtf8("2024-03-18 (po);02:00:00;45,00;EUR")});
}

// Country cells go between Date and Fee. A cell holding ";" or a quote is quoted, with inner
// quotes doubled, and "=2+3" is written as it is here. SplitTableRow reads such a header back into
// the same cells.
TEST(ExportTable, HeaderListsTheCountriesBetweenDateAndFee) {
  EXPECT_EQ(TExportBuilder::BuildTableHeader({"CZ", "D", "A"}), "Date;CZ;D;A;Fee;Currency");
  EXPECT_EQ(TExportBuilder::BuildTableHeader({}), "Date;Fee;Currency");
  // A plate code from the service stays one cell whatever it holds.
  EXPECT_EQ(TExportBuilder::BuildTableHeader({"X;Y", "a\"b", "=2+3"}),
            "Date;\"X;Y\";\"a\"\"b\";=2+3;Fee;Currency");
  EXPECT_EQ(SplitTableRow("Date;\"X;Y\";\"a\"\"b\";=2+3;Fee;Currency"),
            QStringList({"Date", "X;Y", "a\"b", "=2+3", "Fee", "Currency"}));
}

// Way paths of whole days, in time order; the first one is the data's first.
TWayPathList MakeWayPaths(const QStringList &ALines, const TSettingsData &ASettings) {
  TWayPathList LList;
  for (const QString &LLine : ALines)
    LList.push_back(std::make_unique<TWayPath>(LLine, ASettings));
  // Only the front path is marked as the data's first.
  LList.front()->SetFirst(true);
  return LList;
}

TEST(ExportTable, TakesTheIntervalsDaysWithColumnsInOrderOfFirstTouch) {
  TRecordingNotifier LNotifier;
  const auto LSettings = MakeSettings(std::nullopt);
  // The day before and the day after the interval are abroad in countries of
  // their own; inside, SK is touched before D, and "d" is not "D".
  const TWayPathList LWayPaths = MakeWayPaths(
      {
          "2024-02-29 06:00:00;2024-02-29 07:00:00;x;x;x;A,Wien;x;x;1;1;Jan",
          "2024-02-29 08:00:00;2024-02-29 10:00:00;x;x;x;A,Linz;x;x;1;1;Jan",
          "2024-03-01 08:00:00;2024-03-01 12:00:00;x;x;x;CZ,Praha;x;x;1;1;Jan",
          "2024-03-02 06:00:00;2024-03-02 07:00:00;x;x;x;SK,Senica;x;x;1;1;Jan",
          "2024-03-02 08:00:00;2024-03-02 09:00:00;x;x;x;D,Hof;x;x;1;1;Jan",
          "2024-03-02 10:00:00;2024-03-02 10:30:00;x;x;x;d,Plauen;x;x;1;1;Jan",
          "2024-03-03 08:00:00;2024-03-03 09:00:00;x;x;x;PL,Opole;x;x;1;1;Jan",
      },
      *LSettings);
  // The interval ends on 2 March at 00:00: that day is still part of it.
  const TQueryData LQuery = MakeQuery(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 2));
  const TBasicReport LReport(LQuery, LWayPaths, "Truck (1AB 2345)", QString(), *LSettings);
  // The report holds 29 February to 3 March, four days, but only 1 and 2 March lie in the
  // interval, so A and PL never become columns.
  ASSERT_EQ(LReport.DayReports().size(), 4u);
  const TExportBuilder LBuilder(CTruck, LQuery, nullptr, *LSettings);

  const TExportData LData = LBuilder.CreateExportData(LReport);

  // Columns follow first touch inside the interval (CZ on 1 March, then SK, D, d), and codes are
  // compared with case, so "d" is a column of its own.
  EXPECT_EQ(LBuilder.CollectTouchedCountries(LReport), QStringList({"CZ", "SK", "D", "d"}));
  EXPECT_EQ(LData.CountryCount, 4);
  EXPECT_EQ(LData.TableCSVHeader, "Date;CZ;SK;D;d;Fee;Currency");
  // 2 March: SK 06-07; D on the way from 07 and standing to 09; d on the way
  // from 09 and standing to 10:30. D has the longest stay, 4.5 h abroad in all.
  EXPECT_EQ(LData.DayCSVLines, InUserLocale(QStringList({
                                   "2024-03-01 (Fri);04:00:00;;;;0.00;EUR",
                                   "2024-03-02 (Sat);;01:00:00;02:00:00;01:30:00;45.00;EUR",
                               })));
  EXPECT_EQ(LData.GlobalHeader, "Fleet Owner - Truck (1AB 2345)");
  // The report's caption becomes the driver name; with no account given the ID falls back to "No
  // Driver ID.".
  EXPECT_EQ(LData.DriverName, "Truck (1AB 2345)");
  EXPECT_EQ(LData.DriverID, "No Driver ID.");
  EXPECT_EQ(LData.TotalFee, LReport.TotalStr());
  EXPECT_EQ(LData.Query.VehicleIndex, LQuery.VehicleIndex);
  EXPECT_EQ(LData.Query.IntervalStart, LQuery.IntervalStart);
  EXPECT_EQ(LData.Query.IntervalEnd, LQuery.IntervalEnd);
  EXPECT_EQ(LNotifier.Messages, QStringList());
}

// Both way paths lie before the interval, so no day is exported and the header carries no country
// cell.
TEST(ExportTable, AReportWithoutDaysInTheIntervalHasNoColumnsAndNoLines) {
  const auto LSettings = MakeSettings(std::nullopt);
  const TWayPathList LWayPaths =
      MakeWayPaths({"2024-02-29 06:00:00;2024-02-29 07:00:00;x;x;x;CZ,Praha;x;x;1;1;Jan",
                    "2024-02-29 08:00:00;2024-02-29 10:00:00;x;x;x;CZ,Praha;x;x;1;1;Jan"},
                   *LSettings);
  const TQueryData LQuery = MakeQuery(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  const TBasicReport LReport(LQuery, LWayPaths, "Jan", "Jan", *LSettings);

  const TExportData LData =
      TExportBuilder(CTruck, LQuery, nullptr, *LSettings).CreateExportData(LReport);

  EXPECT_EQ(LData.CountryCount, 0);
  EXPECT_EQ(LData.TableCSVHeader, "Date;Fee;Currency");
  EXPECT_EQ(LData.DayCSVLines, QStringList());
}

// The account's drivers come from the service: a stand-in serves a driver
// list in which two drivers share a name.
class TExportDriverIDTest : public ::testing::Test {
protected:
  // The vehicle and driver files go into the temporary folder that the simulator serves with
  // "--data". Two drivers share the name "Jan Novák" with IDs 4711 and 4712.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    QDir(FDir.path()).mkpath("waypaths");
    WriteFileBytes(FDir.filePath("vehicles.txt"),
                   QStringLiteral("V1|1AB 2345|Truck|tahač N3|Fleet Owner|VIN\n").toUtf8());
    WriteFileBytes(FDir.filePath("drivers.txt"),
                   QStringLiteral("Fleet Owner|Drivers|3\n"
                                  "Group|No.|Name|Card|Phone|Licence|Valid|State|ID\n"
                                  "Long haul|1|Jan Novák|C1|+420 1|L1|2030-01-31|active|4711\n"
                                  "Long haul|2|Jan Novák|C2|+420 2|L2|2030-01-31|active|4712\n"
                                  "Stand-in|3|Petr Dvořák|C3|+420 3|L3|2030-01-31|active|4800\n")
                       .toUtf8());
    FSimulator = std::make_unique<TSimulatorProcess>(QStringList{"--data", FDir.path()});
    ASSERT_TRUE(FSimulator->IsRunning()) << FSimulator->ErrorOutput().toStdString();
    // Login must succeed and fill FAccount before any test body runs; the driver count check
    // confirms all three drivers arrived.
    ASSERT_TRUE(LoginToService(FAccount, "demo", "demo",
                               TServiceEndpoint{FSimulator->BaseURL(), 5000, 30000}, nullptr));
    ASSERT_EQ(FAccount->Drivers().size(), 3u);
  }

  // Members are destroyed in reverse order, so the account and the simulator go before the folder
  // the simulator reads.
  QTemporaryDir FDir;
  TRecordingNotifier FNotifier;
  std::unique_ptr<TSimulatorProcess> FSimulator;
  std::unique_ptr<TUserData> FAccount;
};

TEST_F(TExportDriverIDTest, FirstDriverOfTheCaptionsNameGivesTheID) {
  const auto LSettings = MakeSettings(std::nullopt);
  const TQueryData LQuery = MakeQuery(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  const TExportBuilder LBuilder(CTruck, LQuery, FAccount.get(), *LSettings);

  // Of the two drivers named "Jan Novák" the first in the list wins, giving 4711 rather than 4712.
  // The match is exact, so the lower-case name finds nothing, and a builder without an account
  // never finds an ID.
  EXPECT_EQ(LBuilder.FindDriverID(QString::fromUtf8("Jan Novák")), "Driver ID: 4711");
  EXPECT_EQ(LBuilder.FindDriverID(QString::fromUtf8("Petr Dvořák")), "Driver ID: 4800");
  EXPECT_EQ(LBuilder.FindDriverID(QString::fromUtf8("jan novák")), "No Driver ID.");
  EXPECT_EQ(LBuilder.FindDriverID("Truck (1AB 2345)"), "No Driver ID.");
  EXPECT_EQ(TExportBuilder(CTruck, LQuery, nullptr, *LSettings)
                .FindDriverID(QString::fromUtf8("Jan Novák")),
            "No Driver ID.");

  const TWayPathList LWayPaths = MakeWayPaths(
      {QString::fromUtf8(
           "2024-03-04 06:00:00;2024-03-04 07:00:00;x;x;x;CZ,Praha;x;x;1;1;Jan Novák"),
       QString::fromUtf8(
           "2024-03-04 08:00:00;2024-03-04 09:00:00;x;x;x;CZ,Praha;x;x;1;1;Jan Novák")},
      *LSettings);
  const TBasicReport LReport(LQuery, LWayPaths, QString::fromUtf8("Jan Novák"),
                             QString::fromUtf8("Jan Novák"), *LSettings);
  // CreateExportData looks the ID up by the report's driver name, giving the same first match as
  // the direct call.
  EXPECT_EQ(LBuilder.CreateExportData(LReport).DriverID, "Driver ID: 4711");
}

} // namespace
