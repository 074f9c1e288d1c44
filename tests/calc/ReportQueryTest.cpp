#include "calc/ReportQuery.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "shared/CountryCodes.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

QString Line(const QString &AStart, const QString &AEnd, const QString &APlate,
             const QString &ADriver) {
  return QStringLiteral("%1;%2;x;x;x;%3,Town;x;x;50.0;14.0;%4").arg(AStart, AEnd, APlate, ADriver);
}

// An account with two vehicles, a scripted service, and the shipped rules
// with CZ at home.
class TReportQueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    FSettings = ShippedSettingsAtHome(FDir.path());
    FQuery.VehicleIndex = 1;
    FQuery.IntervalStart = EncodeDate(2026, 3, 1);
    FQuery.IntervalEnd = EncodeDate(2026, 3, 31);
  }

  // Serves the same lines for every interval and records what was asked.
  TWayPathRequest Serve(const QStringList &ALines, int AResult = 0) {
    return [=, this](const TQueryData &AInterval, QStringList &AOut) {
      FAsked.append(DateToStr(AInterval.IntervalStart) + " - " + DateToStr(AInterval.IntervalEnd));
      GLastQueryURL = "url " + FAsked.last();
      if (AResult == 0)
        AOut = ALines;
      return AResult;
    };
  }

  QStringList Tabs(const TReportQuery &AQuery) const {
    QStringList LTabs;
    for (const auto &LReport : AQuery.Reports())
      LTabs.append(LReport->GetTabName() + "/" + LReport->Driver());
    return LTabs;
  }

  QTemporaryDir FDir;
  std::unique_ptr<TSettingsData> FSettings;
  TUserData FAccount{"u", "p", TServiceEndpoint{}};
  const bool FHasVehicles = [this] {
    FAccount.AddVehicle(std::make_unique<TVehicle>("1|A 1|Alpha|x|Owner"));
    FAccount.AddVehicle(std::make_unique<TVehicle>("2|B 2|Beta|x|Owner"));
    return true;
  }();
  TQueryData FQuery;
  QStringList FAsked;
  TRecordingNotifier FNotifier;
};

// A service abroad on every day asked for: the widening stops a year out at
// each end, the report is built from what came, and the query says so once.
TEST_F(TReportQueryTest, WideningThatNeverComesHomeStopsAndWarns) {
  FQuery.IntervalStart = EncodeDate(2024, 3, 1);
  FQuery.IntervalEnd = EncodeDate(2024, 3, 31);
  const TWayPathRequest LAlwaysAbroad = [this](const TQueryData &AInterval, QStringList &AOut) {
    FAsked.append(DateToStr(AInterval.IntervalStart) + " - " + DateToStr(AInterval.IntervalEnd));
    for (QDate LDay = ToQDate(AInterval.IntervalStart); LDay <= ToQDate(AInterval.IntervalEnd);
         LDay = LDay.addDays(1)) {
      const QString LDate = LDay.toString(Qt::ISODate);
      AOut.append(Line(LDate + " 08:00:00", LDate + " 09:00:00", "D", "Petr"));
    }
    return 0;
  };
  TReportQuery LQuery(FAccount, *FSettings);
  ASSERT_TRUE(LQuery.CreateReport(FQuery, {}, LAlwaysAbroad));
  EXPECT_EQ(FAsked.size(), 14);
  EXPECT_EQ(FAsked.value(13), "2023-03-01 - 2025-03-31");
  EXPECT_EQ(LQuery.WideningWarning(),
            "The tour at the start of the interval was still abroad a year earlier; the way "
            "paths before 2023-03-01 were not fetched. The tour at the end of the interval was "
            "still abroad a year later; the way paths after 2025-03-31 were not fetched.");
  EXPECT_EQ(Tabs(LQuery), QStringList({"Beta (B 2)/", "Petr/Petr"}));
  // Told through the query, for the window's status line or the exporter's
  // warning: no box per request.
  EXPECT_TRUE(FNotifier.Messages.isEmpty()) << FNotifier.Messages.join('\n').toStdString();

  // A query that comes home has nothing to say, also after the one that did not.
  ASSERT_TRUE(LQuery.CreateReport(
      FQuery, {},
      Serve({Line("2024-03-02 06:00:00", "2024-03-02 07:00:00", "CZ", "Petr"),
             Line("2024-03-03 06:00:00", "2024-03-03 07:00:00", "CZ", "Petr")})));
  EXPECT_EQ(LQuery.WideningWarning(), "");
}

TEST_F(TReportQueryTest, VehicleReportThenOneReportPerDriverInOrderOfFirstOccurrence) {
  const QStringList LLines = {
      Line("2026-03-02 06:00:00", "2026-03-02 07:00:00", "CZ", ""),
      Line("2026-03-02 09:00:00", "border", "D", "Petr"),
      Line("2026-03-02 12:00:00", "2026-03-02 13:00:00", "D", "Anna"),
      Line("2026-03-02 17:00:00", "border", "CZ", "Petr"),
      Line("2026-03-02 18:00:00", "2026-03-02 19:00:00", "CZ", "Anna"),
  };
  TReportQuery LQuery(FAccount, *FSettings);
  QStringList LStatus;
  ASSERT_TRUE(LQuery.CreateReport(
      FQuery, [&](const QString &AURL) { LStatus.append(AURL); }, Serve(LLines)));
  EXPECT_EQ(LQuery.Vehicle(), FAccount.Vehicles()[1].get());
  EXPECT_EQ(LQuery.Drivers(), QStringList({"Petr", "Anna"}));
  EXPECT_EQ(Tabs(LQuery), QStringList({"Beta (B 2)/", "Petr/Petr", "Anna/Anna"}));
  // Both ends at home: one request, for the interval the user chose, which
  // the reports keep.
  EXPECT_EQ(FAsked, QStringList({"2026-03-01 - 2026-03-31"}));
  EXPECT_EQ(LStatus, QStringList({"url 2026-03-01 - 2026-03-31"}));
  EXPECT_EQ(LQuery.Reports()[0]->Query().IntervalEnd, FQuery.IntervalEnd);
  EXPECT_TRUE(FNotifier.Messages.isEmpty()) << FNotifier.Messages.join('\n').toStdString();

  LQuery.DoneReport();
  EXPECT_TRUE(LQuery.Reports().empty());
  EXPECT_TRUE(LQuery.WayPathList().empty());
  EXPECT_TRUE(LQuery.Drivers().isEmpty());
}

TEST_F(TReportQueryTest, NothingToShowEndsWithTheNoDataMessage) {
  const QStringList LInvalidOnly = {"2026-03-02 06:00:00;2026-03-02 07:00:00;x;x;x;;x;x;1;2;Petr"};
  struct TCase {
    const char *Name;
    int VehicleIndex;
    QStringList Lines;
    int Result;
    int Requests;
  } LCases[] = {
      {"no lines", 0, {}, 0, 1},
      {"only invalid lines", 0, LInvalidOnly, 0, 1},
      {"the request fails", 0, {}, -1, 1},
      {"no vehicle chosen", -1, {}, 0, 0},
      {"vehicle index beyond the list", 2, {}, 0, 0},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    FAsked.clear();
    FNotifier.Messages.clear();
    TReportQuery LQuery(FAccount, *FSettings);
    TQueryData LAsk = FQuery;
    LAsk.VehicleIndex = LCase.VehicleIndex;
    EXPECT_FALSE(LQuery.CreateReport(LAsk, {}, Serve(LCase.Lines, LCase.Result)));
    EXPECT_EQ(FAsked.size(), LCase.Requests);
    EXPECT_EQ(FNotifier.Messages,
              QStringList({"info: No data available for the specified interval."}));
    EXPECT_TRUE(LQuery.Reports().empty());
    EXPECT_EQ(LQuery.Vehicle(), nullptr);
  }
}

// The days of each report with what was counted on them, and the total.
QStringList DescribeReports(const TReportQuery &AQuery) {
  QStringList LResult;
  for (const auto &LReport : AQuery.Reports()) {
    LResult.append(LReport->GetTabName() + ": " + LReport->TotalStr());
    for (const auto &LDay : LReport->DayReports())
      LResult.append(QStringLiteral("  %1 %2 s, %3 s abroad%4%5")
                         .arg(DateToStr(LDay->Day()))
                         .arg(LDay->TotalStayInSec())
                         .arg(LDay->TotalStayInForeignSecs())
                         .arg(LDay->AbroadAtDayStart() ? " from abroad" : "")
                         .arg(LDay->AbroadAtDayEnd() ? " ends abroad" : ""));
  }
  return LResult;
}

// One line dated far outside the interval asked for (a broken clock, a
// year 9999) once made millions of day pieces and days and ran for hours.
// Now no piece and no day lies outside the interval; a line placed out there
// is no part of the answer, so the reports are those of the data without it.
TEST_F(TReportQueryTest, ALineFarOutsideTheIntervalCostsNoMoreThanItsDays) {
  const QStringList LTour = {
      Line("2026-03-02 06:00:00", "2026-03-02 07:00:00", "CZ", "Petr"),
      Line("2026-03-02 09:00:00", "border", "D", "Petr"),
      Line("2026-03-03 12:00:00", "2026-03-04 07:00:00", "D", "Petr"),
      Line("2026-03-05 17:00:00", "border", "CZ", "Petr"),
      Line("2026-03-05 18:00:00", "2026-03-05 19:00:00", "CZ", "Petr"),
  };
  TReportQuery LQuery(FAccount, *FSettings);
  ASSERT_TRUE(LQuery.CreateReport(FQuery, {}, Serve(LTour)));
  const QStringList LExpected = DescribeReports(LQuery);
  const size_t LTourPieces = LQuery.WayPathList().size();

  struct TCase {
    const char *Name;
    QStringList Lines;
    bool SameReports; // false: the line reaches into the interval
  } LCases[] = {
      {"a line in 2031",
       LTour + QStringList{Line("2031-01-01 08:00:00", "2031-01-01 09:00:00", "CZ", "Petr")}, true},
      {"a line in 9999",
       LTour + QStringList{Line("9999-12-31 08:00:00", "9999-12-31 09:00:00", "CZ", "Anna")}, true},
      {"a line of the year 1",
       QStringList{Line("0001-01-01 08:00:00", "0001-01-01 09:00:00", "CZ", "Anna")} + LTour, true},
      {"a stop at home until 9999",
       LTour + QStringList{Line("2026-03-20 08:00:00", "9999-12-31 09:00:00", "CZ", "Anna")},
       false},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    ASSERT_TRUE(LQuery.CreateReport(FQuery, {}, Serve(LCase.Lines)));
    // At most a piece per line and one for each day of March.
    EXPECT_LE(LQuery.WayPathList().size(), LTourPieces + 1 + 31);
    for (const auto &LReport : LQuery.Reports()) {
      EXPECT_LE(LReport->DayReports().size(), 31u);
      for (const auto &LDay : LReport->DayReports())
        EXPECT_TRUE(LReport->IsDayInInterval(*LDay)) << DateToStr(LDay->Day()).toStdString();
    }
    if (LCase.SameReports) {
      EXPECT_EQ(DescribeReports(LQuery), LExpected);
    }
  }
}

TEST_F(TReportQueryTest, WayPathsWithoutDriversGiveTheVehicleReportAlone) {
  TReportQuery LQuery(FAccount, *FSettings);
  ASSERT_TRUE(
      LQuery.CreateReport(FQuery, {},
                          Serve({Line("2026-03-02 06:00:00", "2026-03-02 17:00:00", "CZ", ""),
                                 Line("2026-03-03 06:00:00", "2026-03-03 08:00:00", "CZ", "")})));
  EXPECT_EQ(Tabs(LQuery), QStringList({"Beta (B 2)/"}));
}

} // namespace
