/*
 * Checks how a basic report groups way-path lines into months and totals for a query interval.
 * Each test writes one line per stop with Stop() and passes the lines to Report(), which parses
 * them against the fixture's settings and builds a TBasicReport. The results are read back through
 * Months(), TotalStr() and DayReports(). The fixture has one home country, CZ, whose single
 * foreign fee and hour categories let each expected amount be worked out by hand.
 */
#include "calc/BasicReport.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"

#include <QStringList>
#include <memory>

namespace {

using TCategory = TCountryData::TCategory;

// One stop of a day in 2024: "M-D", from and to as "hh:mm".
QString Stop(const char *ADate, const char *AFrom, const char *ATo, const char *APlate = "D",
             const char *ADriver = "Jan") {
  // TryStrToDateTime accepts the unpadded "2024-3-5", and DateToStr writes it back zero-padded as
  // "2024-03-05", the form the time fields use. A date that does not parse fails the test with its
  // input and leaves LDay at 0.
  const QString LDate = QStringLiteral("2024-") + QLatin1String(ADate);
  TDateTime LDay = 0;
  EXPECT_TRUE(TryStrToDateTime(LDate, LDay)) << ADate;
  const QString LIsoDate = DateToStr(LDay);
  // Both time fields share the day. The plate sits before ",Place" and the driver is the last
  // field; the other fields are fixed values.
  return QStringLiteral("%1 %2;%1 %3;a;b;c;%4,Place;d;e;50.08;14.42;%5")
      .arg(LIsoDate, QLatin1String(AFrom), QLatin1String(ATo), QLatin1String(APlate),
           QLatin1String(ADriver));
}

TQueryData Interval(TDateTime AStart, TDateTime AEnd) {
  TQueryData LQuery;
  LQuery.VehicleIndex = 0;
  LQuery.IntervalStart = AStart;
  LQuery.IntervalEnd = AEnd;
  return LQuery;
}

// "3-5 3-20 | 4-1": the shown days, month by month.
QString DescribeMonths(const TBasicReport &AReport) {
  QStringList LMonths;
  // Days come in the order Months() gives them, written as "M-d" without leading zeros.
  for (const TBasicReport::TMonth &LMonth : AReport.Months()) {
    QStringList LDays;
    for (const TDayReport *LDay : LMonth.Days)
      LDays.append(ToQDate(LDay->Day()).toString("M-d"));
    LMonths.append(LDays.join(' '));
  }
  return LMonths.join(" | ");
}

// Home CZ: D at 45 EUR a day; 25 % up to 6 h abroad, 50 % up to 12 h, 100 %
// beyond; at home nothing up to 5 h and 100 CZK from 5 h on.
class TBasicReportTest : public ::testing::Test {
protected:
  void SetUp() override {
    FSettings = std::make_unique<TSettingsData>("unused/Config.ini", "unused");
    auto LHome = std::make_unique<TCountryData>(QStringLiteral("CZ"));
    LHome->AddFee(std::make_unique<TCountryData::TFee>("D", 45, "EUR"));
    // The category follows the hours of a foreign stop: 2 h is 25 % of 45 = 11.25 EUR, 8 h is 50 %
    // = 22.50 EUR and 14 h is 100 % = 45.00 EUR, the amounts noted on FSpring.
    LHome->Categories().Add(std::make_unique<TCategory>(0, 6, 25.0));
    LHome->Categories().Add(std::make_unique<TCategory>(6, 12, 50.0));
    LHome->Categories().Add(std::make_unique<TCategory>(12, 24, 100.0));
    LHome->CreateIDCategories();
    // Domestic categories carry a fixed amount instead of a percentage, so the 8 h at home on 3-31
    // cost 100 CZK.
    LHome->IDCategories()->Add(std::make_unique<TCategory>(0, 5, TFeeWithCurrency(0, "CZK")));
    LHome->IDCategories()->Add(std::make_unique<TCategory>(5, 24, TFeeWithCurrency(100, "CZK")));
    LHome->SetMaxAllowedWaitTime(10);
    FSettings->Countries().push_back(std::move(LHome));
    FSettings->SetCurrentCountryPlateCode("CZ");
  }

  std::unique_ptr<TBasicReport> Report(const QStringList &ALines, const TQueryData &AQuery,
                                       const QString &ADriver = QString()) {
    TWayPathList LWayPaths;
    for (const QString &LLine : ALines)
      LWayPaths.push_back(std::make_unique<TWayPath>(LLine, *FSettings));
    // An empty driver gives the vehicle's report, which counts the stays of every driver.
    return std::make_unique<TBasicReport>(AQuery, LWayPaths, "Tab", ADriver, *FSettings);
  }

  // Days around an interval of 5 March to 10 April, each a stop of its own.
  const QStringList FSpring = {
      Stop("3-3", "08:00", "10:00"),        // outside: 11.25 EUR
      Stop("3-5", "08:00", "16:00"),        // 22.50 EUR
      Stop("3-20", "06:00", "20:00"),       // 45.00 EUR
      Stop("3-31", "08:00", "16:00", "CZ"), // 100 CZK
      Stop("4-1", "08:00", "10:00"),        // 11.25 EUR
      Stop("4-10", "08:00", "16:00"),       // 22.50 EUR
      Stop("4-11", "06:00", "20:00"),       // outside: 45.00 EUR
  };
  const TQueryData FSpringQuery = Interval(EncodeDate(2024, 3, 5), EncodeDate(2024, 4, 10));

  TRecordingNotifier FNotifier;
  // Amounts print with a decimal point under the C locale; TotalsUseTheUsersDecimalSeparator
  // overrides this for its own scope.
  TScopedLocale FLocale{QLocale::c()};
  std::unique_ptr<TSettingsData> FSettings;
};

TEST_F(TBasicReportTest, MonthsOfTheIntervalWithTheirTotals) {
  const auto LReport = Report(FSpring, FSpringQuery);
  EXPECT_EQ(DescribeMonths(*LReport), "3-5 3-20 3-31 | 4-1 4-10");
  ASSERT_EQ(LReport->Months().size(), 2u);
  // March: 22.50 + 45.00 = 67.50 EUR plus the 100 CZK day. April: 11.25 + 22.50 = 33.75 EUR. The
  // total is 101.25 EUR, with CZK printed before EUR.
  EXPECT_EQ(LReport->Months()[0].MonthlyTotal, "100.00 CZK + 67.50 EUR");
  EXPECT_EQ(LReport->Months()[1].MonthlyTotal, "33.75 EUR");
  EXPECT_EQ(LReport->TotalStr(), "100.00 CZK + 101.25 EUR");
  EXPECT_EQ(FNotifier.Messages, QStringList());
}

TEST_F(TBasicReportTest, DaysOutsideTheIntervalAreCalculatedButNotShown) {
  const auto LReport = Report(FSpring, FSpringQuery);
  // Each of the seven stops gets a day report, including 3-3 and 4-11, which lie outside the
  // interval.
  ASSERT_EQ(LReport->DayReports().size(), 7u);
  const TDayReport &LBefore = *LReport->DayReports().front();
  const TDayReport &LAfter = *LReport->DayReports().back();
  EXPECT_EQ(LBefore.DailyFees().FeesStr(), "11.25 EUR");
  EXPECT_EQ(LAfter.DailyFees().FeesStr(), "45.00 EUR");
  EXPECT_FALSE(LReport->IsDayInInterval(LBefore));
  EXPECT_FALSE(LReport->IsDayInInterval(LAfter));
  EXPECT_TRUE(LReport->IsDayInInterval(*LReport->DayReports()[1]));
  EXPECT_TRUE(LReport->IsDayInInterval(*LReport->DayReports()[5]));
}

TEST_F(TBasicReportTest, NoDayInsideTheInterval) {
  const auto LReport = Report(FSpring, Interval(EncodeDate(2024, 3, 21), EncodeDate(2024, 3, 30)));
  EXPECT_EQ(LReport->DayReports().size(), 7u);
  // No stop falls between 21 and 30 March, so there is no month at all and the total still reads
  // 0.00 EUR.
  EXPECT_TRUE(LReport->Months().empty());
  EXPECT_EQ(LReport->TotalStr(), "0.00 EUR");
}

TEST_F(TBasicReportTest, AMonthWithNothingDueShowsZero) {
  // The 2 h at home on 3-1 fall into the 0–5 h domestic category of 0 CZK. The month still
  // appears, with 0.00 EUR, and no CZK part reaches the total.
  const auto LReport = Report({Stop("2-28", "08:00", "16:00"), Stop("3-1", "08:00", "10:00", "CZ")},
                              Interval(EncodeDate(2024, 2, 28), EncodeDate(2024, 3, 1)));
  EXPECT_EQ(DescribeMonths(*LReport), "2-28 | 3-1");
  EXPECT_EQ(LReport->Months()[0].MonthlyTotal, "22.50 EUR");
  EXPECT_EQ(LReport->Months()[1].MonthlyTotal, "0.00 EUR");
  EXPECT_EQ(LReport->TotalStr(), "22.50 EUR");
}

TEST_F(TBasicReportTest, TheIntervalIsTakenByCalendarDate) {
  const struct {
    const char *Name;
    TDateTime Start;
    TDateTime End;
    const char *Months;
  } LCases[] = {
      {"whole dates, both ends included", EncodeDate(2024, 3, 5), EncodeDate(2024, 4, 10),
       "3-5 3-20 3-31 | 4-1 4-10"},
      {"times of day are ignored", EncodeDateTime(2024, 3, 5, 15, 0, 0),
       EncodeDateTime(2024, 4, 10, 6, 0, 0), "3-5 3-20 3-31 | 4-1 4-10"},
      {"one day", EncodeDate(2024, 3, 20), EncodeDate(2024, 3, 20), "3-20"},
      {"a day later and a day earlier", EncodeDate(2024, 3, 6), EncodeDate(2024, 4, 9),
       "3-20 3-31 | 4-1"},
  };
  // In the second case the interval starts at 15:00 and ends at 06:00, yet both end days keep
  // their 08:00–16:00 stops. The last case drops 3-5 and 4-10 by moving each end one day inward.
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    EXPECT_EQ(DescribeMonths(*Report(FSpring, Interval(LCase.Start, LCase.End))), LCase.Months);
  }
}

TEST_F(TBasicReportTest, TotalsUseTheUsersDecimalSeparator) {
  // This locale replaces the fixture's C locale for this test only, so the same amounts print with
  // a comma.
  const TScopedLocale LCzech(QLocale(QLocale::Czech, QLocale::Czechia));
  const auto LReport = Report(FSpring, FSpringQuery);
  EXPECT_EQ(LReport->Months()[0].MonthlyTotal, "100,00 CZK + 67,50 EUR");
  EXPECT_EQ(LReport->TotalStr(), "100,00 CZK + 101,25 EUR");
}

TEST_F(TBasicReportTest, ADriversReportCountsTheDriversOwnStays) {
  // The vehicle's report takes both stays, 10 h, which is 50 % of 45 EUR. Jan's report sees only
  // his 4 h, which is the 25 % category.
  const QStringList LLines = {Stop("3-5", "06:00", "12:00", "D", "Petr"),
                              Stop("3-5", "12:00", "16:00", "D", "Jan")};
  const TQueryData LQuery = Interval(EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 5));
  EXPECT_EQ(Report(LLines, LQuery)->TotalStr(), "22.50 EUR"); // 10 h
  const auto LJan = Report(LLines, LQuery, "Jan");
  EXPECT_EQ(LJan->TotalStr(), "11.25 EUR"); // 4 h
  EXPECT_EQ(LJan->Driver(), "Jan");
  EXPECT_EQ(LJan->GetTabName(), "Tab");
  EXPECT_EQ(LJan->Query().IntervalStart, LQuery.IntervalStart);
}

} // namespace
