/*
 * Exercises the day-level fee calculation in two ways: a single TDayReport fed way paths one by
 * one, and runs of days built by BuildDayReports for a query interval and an optional driver.
 * Lines come from Line(), whose time fields default to 5 March 2024 and may also be keywords such
 * as "border", "dep" or "arr". Results are compared as short strings from DescribeFees() and
 * DescribeDays(). TDayCalculationTest builds a small home country, CZ, by hand, while
 * TShippedRulesDayTest loads the shipped defaults. Both load the supported country codes before
 * each test, load again from a "none" path afterwards, and pin the C locale.
 */
#include "calc/DayReport.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "shared/CountryCodes.h"

#include <QDir>
#include <QStringList>
#include <memory>
#include <vector>

namespace {

using TCategory = TCountryData::TCategory;

// "2024-03-05 08:00" or "08:00" (on 2024-03-05) as a way-path time field;
// keywords pass through.
QString TimeField(const char *AValue) {
  // A colon with no dash means a bare time of day, which gets the test day put in front of it.
  // Full dates, and keywords without a colon, pass through unchanged.
  const QString LText = QString::fromLatin1(AValue);
  if (!LText.contains(u':') || LText.contains(u'-'))
    return LText;
  return QStringLiteral("2024-03-05 ") + LText;
}

QString Line(const char *AStart, const char *AEnd, const char *APlate,
             const QString &ADriver = QStringLiteral("Jan Novák")) {
  // The fields are start, end, three fixed fields, the plate before ",Place", two fixed fields,
  // the coordinates and the driver. The driver defaults to one name, so runs of days stay with a
  // single driver.
  return QStringLiteral("%1;%2;a;b;c;%3,Place;d;e;50.08;14.42;%4")
      .arg(TimeField(AStart), TimeField(AEnd), QString::fromLatin1(APlate), ADriver);
}

// "A: - | D: + 22.50 EUR (...)": each country with its explanation.
QString DescribeFees(const TDayReport &ADay) {
  QStringList LCountries;
  // Countries appear in TouchedCountries() order, which the Fees cases show to be the order in
  // which they were first touched.
  for (const auto &LCountry : ADay.TouchedCountries())
    LCountries.append(LCountry->PlateCode() + ": " + LCountry->CalculateStr());
  return LCountries.join(" | ");
}

QString DescribeDays(const TDayReportList &ADays) {
  QStringList LDays;
  for (const auto &LDay : ADays)
    LDays.append(ToQDate(LDay->Day()).toString("d") + (LDay->AbroadAtDayStart() ? "S" : "") +
                 (LDay->AbroadAtDayEnd() ? "E" : ""));
  return LDays.join(' ');
}

TQueryData Interval(int AFirstDay, int ALastDay) {
  TQueryData LQuery;
  LQuery.VehicleIndex = 0;
  // Both ends are March 2024 dates with no time of day.
  LQuery.IntervalStart = EncodeDate(2024, 3, AFirstDay);
  LQuery.IntervalEnd = EncodeDate(2024, 3, ALastDay);
  return LQuery;
}

// Home CZ with rules small enough to follow by hand: daily fees for D and A
// (no "Other Countries" entry), 25 % up to 6 h abroad, 50 % up to 12 h,
// 100 % up to 24 h; at home nothing up to 5 h, 100 CZK up to 12 h, 150 CZK
// beyond. Standing at home is never a long wait here.
class TDayCalculationTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
    FSettings = std::make_unique<TSettingsData>("unused/Config.ini", "unused");
    auto LHome = std::make_unique<TCountryData>(QStringLiteral("CZ"));
    LHome->AddFee(std::make_unique<TCountryData::TFee>("D", 45, "EUR"));
    LHome->AddFee(std::make_unique<TCountryData::TFee>("A", 40, "EUR"));
    // The category is picked by total hours abroad. For example, 7 h fall into 6–12 h, so with D's
    // 45 EUR the fee is 45 * 50 % = 22.50 EUR, the figure most cases expect.
    LHome->Categories().Add(std::make_unique<TCategory>(0, 6, 25.0));
    LHome->Categories().Add(std::make_unique<TCategory>(6, 12, 50.0));
    LHome->Categories().Add(std::make_unique<TCategory>(12, 24, 100.0));
    SetDomesticCategories(*LHome, "CZK");
    LHome->SetMaxAllowedWaitTime(24);
    FSettings->Countries().push_back(std::move(LHome));
    FSettings->SetCurrentCountryPlateCode("CZ");
  }
  void TearDown() override { LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("none")); }

  static void SetDomesticCategories(TCountryData &ACountry, const char *ACurrency) {
    ACountry.CreateIDCategories();
    // Clearing first makes a second call, as in FeesInOneCurrencyAddUp, replace the three domestic
    // categories instead of adding three more.
    ACountry.IDCategories()->Clear();
    // Domestic categories give fixed amounts: 3 h at home cost 0, 8 h cost 100 and 13 h cost 150,
    // in the given currency.
    ACountry.IDCategories()->Add(std::make_unique<TCategory>(0, 5, TFeeWithCurrency(0, ACurrency)));
    ACountry.IDCategories()->Add(
        std::make_unique<TCategory>(5, 12, TFeeWithCurrency(100, ACurrency)));
    ACountry.IDCategories()->Add(
        std::make_unique<TCategory>(12, 24, TFeeWithCurrency(150, ACurrency)));
  }

  // This is the only country in the settings, so a test can change its fees and categories after
  // SetUp.
  TCountryData &Home() { return *FSettings->Countries().front(); }

  TWayPathList WayPaths(const QStringList &ALines) const {
    TWayPathList LList;
    for (const QString &LLine : ALines) {
      LList.push_back(std::make_unique<TWayPath>(LLine, *FSettings));
      // Every line used here must parse. A failing one is named in the test output and is still
      // kept in the list.
      EXPECT_TRUE(LList.back()->IsValid()) << LLine.toStdString();
    }
    return LList;
  }

  // One day, 2024-03-05, from stops that follow each other, calculated.
  std::unique_ptr<TDayReport> CalculatedDay(const QStringList &ALines) {
    auto LDay = std::make_unique<TDayReport>(EncodeDate(2024, 3, 5), nullptr);
    // LPrevCountry starts empty, and the same variable is passed to each AddWayPath in the order
    // of the lines.
    QString LPrevCountry;
    for (const auto &LWayPath : WayPaths(ALines))
      LDay->AddWayPath(*LWayPath, QString(), LPrevCountry);
    // All way paths go in first, then ProcessBeforeCalculate, then Calculate.
    // ADayTooLongInOneCountryIsInvalid skips the middle step because it adds stays directly, not
    // way paths.
    LDay->ProcessBeforeCalculate();
    LDay->Calculate(*FSettings);
    return LDay;
  }

  TDayReportList Days(const QStringList &ALines, const TQueryData &AQuery,
                      const QString &ADriver = QString()) {
    TDayReportList LDays;
    // Days outside AQuery stay in the list, as the "3 4S 5" case shows. A non-empty driver limits
    // the counted stays to that driver's, as ADriversReportCountsOnlyTheDriversStays shows.
    BuildDayReports(WayPaths(ALines), AQuery, ADriver, *FSettings, LDays);
    return LDays;
  }

  TRecordingNotifier FNotifier;
  TScopedLocale FLocale{QLocale::c()};
  std::unique_ptr<TSettingsData> FSettings;
};

// --- One day -----------------------------------------------------------------

struct TFeeCase {
  const char *Name;
  QStringList Lines;
  const char *FeesStr;
  const char *Countries;  // DescribeFees()
  const char *ValuesStr;  // every entry, zero ones included
  const char *Currencies; // the same entries' currencies
  // Seconds of the day across all countries, and the part of them spent outside the home country.
  qint64 TotalSecs;
  qint64 ForeignSecs;
};

TEST_F(TDayCalculationTest, Fees) {
  // The hours in all foreign countries together pick the percentage. The country with the most of
  // those hours gives the fee the percentage applies to, and on a tie the country touched first
  // wins.
  const TFeeCase LCases[] = {
      {"3 h in A and 4 h in D: D's fee, the category of all 7 h",
       {Line("06:00", "09:00", "A"), Line("09:00", "13:00", "D")},
       "22.50 EUR",
       "A: - | D: + 22.50 EUR (45.00 EUR * 50.00%) - Total Foreign Stay: 07:00:00",
       "22.50",
       "EUR",
       7 * 3600,
       7 * 3600},
      {"equal totals: the country touched first",
       {Line("06:00", "10:00", "A"), Line("10:00", "14:00", "D")},
       "20.00 EUR",
       "A: + 20.00 EUR (40.00 EUR * 50.00%) - Total Foreign Stay: 08:00:00 | D: -",
       "20.00",
       "EUR",
       8 * 3600,
       8 * 3600},
      {"equal totals the other way round",
       {Line("06:00", "10:00", "D"), Line("10:00", "14:00", "A")},
       "22.50 EUR",
       "D: + 22.50 EUR (45.00 EUR * 50.00%) - Total Foreign Stay: 08:00:00 | A: -",
       "22.50",
       "EUR",
       8 * 3600,
       8 * 3600},
      {"at home: the domestic fee only",
       {Line("06:00", "14:00", "CZ")},
       "100.00 CZK",
       "CZ: + 100.00 CZK",
       "100.00",
       "CZK",
       8 * 3600,
       0},
      {"at home in a category of no fee: nothing, and no explanation",
       {Line("06:00", "09:00", "CZ")},
       "0.00 EUR",
       "CZ: -",
       "0.00",
       "EUR",
       3 * 3600,
       0},
      {"abroad for less than a second: no fee and no error",
       {Line("10:00:00.000", "10:00:00.500", "D")},
       "0.00 EUR",
       "D: -",
       "0.00",
       "EUR",
       0,
       0},
      {"at home and abroad: both fees, each in its currency",
       {Line("04:00", "12:00", "CZ"), Line("12:00", "19:00", "D")},
       "100.00 CZK + 22.50 EUR",
       "CZ: + 100.00 CZK | D: + 22.50 EUR (45.00 EUR * 50.00%) - Total Foreign Stay: 07:00:00",
       "100.00 + 22.50",
       "CZK + EUR",
       15 * 3600,
       7 * 3600},
      {"the time at home does not choose the foreign category",
       {Line("00:00", "13:00", "CZ"), Line("13:00", "20:00", "D")},
       "150.00 CZK + 22.50 EUR",
       "CZ: + 150.00 CZK | D: + 22.50 EUR (45.00 EUR * 50.00%) - Total Foreign Stay: 07:00:00",
       "150.00 + 22.50",
       "CZK + EUR",
       20 * 3600,
       7 * 3600},
      {"the drive between stops counts, into the country of the next stop",
       {Line("06:00", "08:00", "A"), Line("12:00", "13:00", "D")},
       "22.50 EUR",
       "A: - | D: + 22.50 EUR (45.00 EUR * 50.00%) - Total Foreign Stay: 07:00:00",
       "22.50",
       "EUR",
       7 * 3600,
       7 * 3600},
  };
  // In the last case the 08:00–12:00 drive counts to D, so D has 5 h against A's 2 h, and the 7 h
  // abroad land in the 50 % category.
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const auto LDay = CalculatedDay(LCase.Lines);
    // FeesStr prints only non-zero entries and falls back to "0.00 EUR". GetValuesStr and
    // GetCurrenciesStr list every entry, including zero ones and ones without a currency.
    EXPECT_EQ(LDay->DailyFees().FeesStr(), LCase.FeesStr);
    EXPECT_EQ(DescribeFees(*LDay), LCase.Countries);
    EXPECT_EQ(LDay->DailyFees().GetValuesStr(), LCase.ValuesStr);
    EXPECT_EQ(LDay->DailyFees().GetCurrenciesStr(), LCase.Currencies);
    EXPECT_EQ(LDay->TotalStayInSec(), LCase.TotalSecs);
    EXPECT_EQ(LDay->TotalStayInForeignSecs(), LCase.ForeignSecs);
    EXPECT_FALSE(LDay->HasInvalidItem());
    EXPECT_EQ(FNotifier.Messages, QStringList());
    // Messages are cleared after each case so that one case's error cannot show up in the next.
    FNotifier.Messages.clear();
  }
}

TEST_F(TDayCalculationTest, DomesticFeeIsKeptOnTheHomeCountry) {
  const auto LDay = CalculatedDay({Line("04:00", "12:00", "CZ"), Line("12:00", "19:00", "D")});
  ASSERT_EQ(LDay->TouchedCountries().size(), 2u);
  const auto &LHome = *LDay->TouchedCountries()[0];
  // 8 h at home fall into the 5–12 h domestic category, 100 CZK, which is kept on the home
  // country's own entry.
  EXPECT_EQ(LHome.DailyFee().Fee(), 100);
  EXPECT_EQ(LHome.DailyFee().Currency(), "CZK");
  // The foreign fee lives only in the day's sum.
  EXPECT_FALSE(LDay->TouchedCountries()[1]->DailyFee().IsValid());
}

TEST_F(TDayCalculationTest, AtHomeWithoutDomesticCategoriesNothingIsDue) {
  // Without domestic categories, 8 h at home give no entry at all, yet FeesStr still prints 0.00
  // EUR.
  Home().RemoveIDCategories();
  const auto LDay = CalculatedDay({Line("06:00", "14:00", "CZ")});
  EXPECT_EQ(LDay->DailyFees().FeesStr(), "0.00 EUR");
  EXPECT_TRUE(LDay->DailyFees().Fees().empty());
  EXPECT_EQ(DescribeFees(*LDay), "CZ: -");
  EXPECT_FALSE(LDay->TouchedCountries()[0]->DailyFee().IsValid());
}

TEST_F(TDayCalculationTest, FeesInOneCurrencyAddUp) {
  // With the domestic amounts in EUR, 100 + 22.50 merge into a single entry of 122.50 EUR.
  SetDomesticCategories(Home(), "EUR");
  const auto LDay = CalculatedDay({Line("04:00", "12:00", "CZ"), Line("12:00", "19:00", "D")});
  EXPECT_EQ(LDay->DailyFees().FeesStr(), "122.50 EUR");
  EXPECT_EQ(LDay->DailyFees().Fees().size(), 1u);
}

TEST_F(TDayCalculationTest, ExplanationsUseTheUsersDecimalSeparator) {
  // Both the day's sum and each country's explanation follow the scoped Czech locale.
  const TScopedLocale LCzech(QLocale(QLocale::Czech, QLocale::Czechia));
  const auto LDay = CalculatedDay({Line("04:00", "12:00", "CZ"), Line("12:00", "19:00", "D")});
  EXPECT_EQ(LDay->DailyFees().FeesStr(), "100,00 CZK + 22,50 EUR");
  EXPECT_EQ(DescribeFees(*LDay),
            "CZ: + 100,00 CZK | "
            "D: + 22,50 EUR (45,00 EUR * 50,00%) - Total Foreign Stay: 07:00:00");
}

TEST_F(TDayCalculationTest, PercentagesAreShownWithTwoDecimals) {
  Home().Categories().Clear();
  Home().Categories().Add(std::make_unique<TCategory>(0, 24, 33.333));
  const auto LDay = CalculatedDay({Line("06:00", "16:00", "D")});
  // The percentage is shown to two decimals; the amount comes from the full
  // one (14.99985) and is paid in whole cents, so every total adds up the
  // amounts as shown.
  EXPECT_EQ(DescribeFees(*LDay),
            "D: + 15.00 EUR (45.00 EUR * 33.33%) - Total Foreign Stay: 10:00:00");
  ASSERT_EQ(LDay->DailyFees().Fees().size(), 1u);
  EXPECT_DOUBLE_EQ(LDay->DailyFees().Fees()[0].Fee(), 15.0);
}

TEST_F(TDayCalculationTest, MissingDailyFeeIsReportedAndGivesAnEmptyFee) {
  // PL has no fee of its own and the fixture has no "Other Countries" entry, so the fee lookup for
  // the 7 h in Poland fails.
  const auto LDay = CalculatedDay({Line("04:00", "12:00", "CZ"), Line("12:00", "19:00", "PL")});
  EXPECT_EQ(FNotifier.Messages,
            QStringList({"error: Invalid configuration. Fee not found for country. "
                         "(Poland (PL))"}));
  // The calculation goes on: the domestic fee is still there, and the
  // foreign part is an entry of 0 without a currency.
  EXPECT_EQ(LDay->DailyFees().FeesStr(), "100.00 CZK");
  EXPECT_EQ(LDay->DailyFees().GetValuesStr(), "100.00 + 0.00");
  EXPECT_EQ(LDay->DailyFees().GetCurrenciesStr(), "CZK + ");
  EXPECT_EQ(DescribeFees(*LDay), "CZ: + 100.00 CZK | PL: -");
}

TEST_F(TDayCalculationTest, OtherCountriesFeeStandsInForAMissingOne) {
  // A fee keyed "EUR" stands in for the missing one: 7 h in PL give 50 % of 30 EUR = 15.00 EUR,
  // and no message is raised.
  Home().AddFee(std::make_unique<TCountryData::TFee>("EUR", 30, "EUR"));
  const auto LDay = CalculatedDay({Line("12:00", "19:00", "PL")});
  EXPECT_EQ(FNotifier.Messages, QStringList());
  EXPECT_EQ(DescribeFees(*LDay),
            "PL: + 15.00 EUR (30.00 EUR * 50.00%) - Total Foreign Stay: 07:00:00");
}

TEST_F(TDayCalculationTest, MissingCategoryIsReportedAndGivesAnEmptyFee) {
  // A gap from 12 to 14 hours.
  Home().Categories().Clear();
  Home().Categories().Add(std::make_unique<TCategory>(0, 12, 50.0));
  Home().Categories().Add(std::make_unique<TCategory>(14, 24, 100.0));
  // The 13 h abroad fall into the gap, so no percentage is found. The message gives the stay time,
  // and the day gets a zero entry with no currency.
  const auto LDay = CalculatedDay({Line("06:00", "19:00", "D")});
  EXPECT_EQ(FNotifier.Messages,
            QStringList({"error: Invalid configuration. Category not found. (13:00:00)"}));
  EXPECT_EQ(LDay->DailyFees().FeesStr(), "0.00 EUR");
  EXPECT_EQ(LDay->DailyFees().GetValuesStr(), "0.00");
  EXPECT_EQ(LDay->DailyFees().GetCurrenciesStr(), "");
  EXPECT_EQ(DescribeFees(*LDay), "D: -");
}

TEST_F(TDayCalculationTest, AnInvalidStayMarksTheDayButItIsStillCalculated) {
  // A stop that ends before it begins, then 7 hours in D.
  const auto LDay = CalculatedDay({Line("10:00", "09:00", "A"), Line("12:00", "19:00", "D")});
  EXPECT_TRUE(LDay->HasInvalidItem());
  // A: -1 h wait, then the drive 09:00-12:00 goes to D: 3 h + 7 h.
  EXPECT_EQ(LDay->TotalStayInForeignSecs(), 9 * 3600);
  // 9 h abroad still fall into the 50 % category: 45 * 50 % = 22.50 EUR.
  EXPECT_EQ(DescribeFees(*LDay),
            "A: - | D: + 22.50 EUR (45.00 EUR * 50.00%) - Total Foreign Stay: 09:00:00");
}

TEST_F(TDayCalculationTest, ADayTooLongInOneCountryIsInvalid) {
  // Two stops on top of each other: 25 hours in one day.
  TDayReport LDay(EncodeDate(2024, 3, 5), nullptr);
  // Stays are added straight to the country here, with no way path involved.
  TDayReport::TCountryStay *LGermany = LDay.FindOrCreateTouchedCountry("D");
  LGermany->AddStay("Jan", EncodeDate(2024, 3, 5), EncodeDateTime(2024, 3, 5, 13, 0, 0),
                    TDayReport::stWait, "", false);
  // The stays 00:00–13:00 and 12:00 to the end of the day overlap by an hour. With 23:59:59.999
  // counted as midnight, that makes 13 h + 12 h = 25 h.
  LGermany->AddStay("Jan", EncodeDateTime(2024, 3, 5, 12, 0, 0),
                    EncodeDateTime(2024, 3, 5, 23, 59, 59, 999), TDayReport::stWait, "", false);
  LDay.Calculate(*FSettings);
  EXPECT_TRUE(LDay.HasInvalidItem());
  EXPECT_EQ(LDay.TotalStayInForeignSecs(), 25 * 3600);
}

// --- The day pass ------------------------------------------------------------

TEST_F(TDayCalculationTest, FindOrCreateDayKeepsOneDayPerDate) {
  TDayReportList LDays;
  // FindOrCreateDay returns a pointer to a day held in LDays; asking again for a date already in
  // the list gives the same day.
  TDayReport *L5th = FindOrCreateDay(LDays, EncodeDate(2024, 3, 5));
  TDayReport *L6th = FindOrCreateDay(LDays, EncodeDate(2024, 3, 6));
  EXPECT_EQ(FindOrCreateDay(LDays, EncodeDate(2024, 3, 6)), L6th);
  // An earlier date is found, not made again.
  EXPECT_EQ(FindOrCreateDay(LDays, EncodeDate(2024, 3, 5)), L5th);
  ASSERT_EQ(LDays.size(), 2u);

  // A new day follows on from the last day of the list.
  QString LPrevCountry;
  // The 6th now runs in D until 23:59:59.999, the last moment of the day.
  L6th->AddWayPath(TWayPath(Line("2024-03-06 20:00", "2024-03-06 23:59:59.999", "D"), *FSettings),
                   "", LPrevCountry);
  TDayReport *L7th = FindOrCreateDay(LDays, EncodeDate(2024, 3, 7));
  ASSERT_EQ(LDays.size(), 3u);
  EXPECT_EQ(LDays[2].get(), L7th);
  EXPECT_EQ(L7th->Day(), EncodeDate(2024, 3, 7));
  // The 6th reached the end of its day, so the new 7th takes its own midnight as its previous
  // time. By contrast, in ADayWithoutAStayDisappears a day ending at 18:00 leaves the next day's
  // start unknown.
  EXPECT_EQ(L7th->PrevTime(), EncodeDate(2024, 3, 7));
}

TEST_F(TDayCalculationTest, FindOrCreateDayFindsADateBehindAnEarlierOne) {
  // Way paths out of time order leave the days out of date order: a date
  // after the last day of the list may still be in the list, and a second
  // day of that date would be paid twice.
  TDayReportList LDays;
  TDayReport *L5th = FindOrCreateDay(LDays, EncodeDate(2024, 3, 5));
  TDayReport *L3rd = FindOrCreateDay(LDays, EncodeDate(2024, 3, 3));
  EXPECT_EQ(FindOrCreateDay(LDays, EncodeDate(2024, 3, 5)), L5th);
  EXPECT_EQ(FindOrCreateDay(LDays, EncodeDate(2024, 3, 3)), L3rd);
  EXPECT_EQ(LDays.size(), 2u);
}

TEST_F(TDayCalculationTest, AbroadAtDayStartAndEnd) {
  const struct {
    const char *Name;
    QStringList Lines;
    TQueryData Query;
    const char *Days; // DescribeDays(): S start abroad, E end abroad
  } LCases[] = {
      {"data begin abroad before the interval: its first day is marked",
       {Line("2024-03-03 08:00", "2024-03-03 10:00", "D"),
        Line("2024-03-04 08:00", "2024-03-04 10:00", "D"),
        Line("2024-03-05 08:00", "2024-03-05 10:00", "CZ")},
       Interval(4, 5),
       "3 4S 5"},
      {"data begin at home before the interval: no mark",
       {Line("2024-03-03 08:00", "2024-03-03 10:00", "CZ"),
        Line("2024-03-04 08:00", "2024-03-04 10:00", "D"),
        Line("2024-03-05 08:00", "2024-03-05 10:00", "CZ")},
       Interval(4, 5),
       "3 4 5"},
      {"data begin abroad inside the interval: their first day is marked",
       {Line("2024-03-03 08:00", "2024-03-03 10:00", "D"),
        Line("2024-03-04 08:00", "2024-03-04 10:00", "CZ")},
       Interval(1, 10),
       "3S 4"},
      {"the first way path inside the interval decides, not the day's later ones",
       {Line("2024-03-04 08:00", "2024-03-04 10:00", "D"),
        Line("2024-03-04 12:00", "2024-03-04 14:00", "CZ")},
       Interval(4, 5),
       "4S"},
      {"data end abroad after the interval: the last day is marked",
       {Line("2024-03-04 08:00", "2024-03-04 10:00", "CZ"),
        Line("2024-03-05 08:00", "2024-03-05 10:00", "D"),
        Line("2024-03-06 08:00", "2024-03-06 10:00", "D")},
       Interval(4, 5),
       "4 5 6E"},
      {"data end after crossing home: no mark",
       {Line("2024-03-04 08:00", "2024-03-04 10:00", "CZ"),
        Line("2024-03-05 08:00", "2024-03-05 10:00", "D"),
        Line("2024-03-05 12:00", "border", "CZ")},
       Interval(4, 5),
       "4 5"},
      {"one day both beginning and ending abroad",
       {Line("2024-03-05 08:00", "2024-03-05 10:00", "D")},
       Interval(5, 5),
       "5SE"},
      {"no way path inside the interval: nobody is marked at the start",
       {Line("2024-03-03 08:00", "2024-03-03 10:00", "D")},
       Interval(4, 5),
       "3E"},
  };
  // S goes to the first day of the interval that has data, and E to the data's last day, even one
  // outside the interval. In "3 4 5" the 4th gets no S, although its own way path is in D, because
  // the data began at home on the 3rd.
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    EXPECT_EQ(DescribeDays(Days(LCase.Lines, LCase.Query)), LCase.Days);
  }
}

TEST_F(TDayCalculationTest, ADayWithoutAStayDisappears) {
  // The 5th ends at 18:00, so on the 6th the accounting time is unknown and
  // its departure counts nothing.
  const TDayReportList LDays = Days(
      {Line("2024-03-05 08:00", "2024-03-05 18:00", "D"), Line("dep", "2024-03-06 09:00", "D"),
       Line("2024-03-07 08:00", "2024-03-07 10:00", "D"), Line("2024-03-08 08:00", "arr", "D")},
      Interval(1, 31));
  // The last way path was abroad, but its day is gone, and its mark with it.
  EXPECT_EQ(DescribeDays(LDays), "5S 7");
  // The 5th: 10 h in D, 50 % = 22.50 EUR. The 7th: 2 h, 25 % = 11.25 EUR. The 6th and 8th counted
  // nothing and are missing from the list.
  EXPECT_EQ(LDays[0]->DailyFees().FeesStr(), "22.50 EUR");
  EXPECT_EQ(LDays[1]->DailyFees().FeesStr(), "11.25 EUR");
}

TEST_F(TDayCalculationTest, ADayAccountedToMidnightCarriesOnIntoTheNext) {
  const TDayReportList LDays =
      Days({Line("2024-03-05 08:00", "2024-03-05 10:00", "D"),
            Line("2024-03-05 23:59:59.999", "2024-03-05 23:59:59.999", "D"),
            Line("2024-03-06 02:00", "2024-03-06 04:00", "D"),
            Line("2024-03-06 18:00", "2024-03-06 19:00", "D"), Line("2024-03-07 02:00", "arr", "D"),
            Line("2024-03-07 05:00", "2024-03-07 06:00", "D")},
           Interval(5, 7));
  // The midnight record on the 5th keeps the vehicle on the way into the 6th, which therefore
  // starts known at 00:00.
  ASSERT_EQ(DescribeDays(LDays), "5S 6 7E");
  // 2 h wait, then on the way to midnight: 16 h.
  EXPECT_EQ(LDays[0]->TotalStayInSec(), 16 * 3600);
  // From 00:00 on the way, stops and the drive between: 19 h.
  EXPECT_EQ(LDays[1]->TotalStayInSec(), 19 * 3600);
  // The 6th ended at 19:00: the 7th starts unknown, its arrival counts nothing.
  EXPECT_EQ(LDays[2]->TotalStayInSec(), 4 * 3600);
}

TEST_F(TDayCalculationTest, ConfigurationErrorsAreToldOncePerDayAndReport) {
  const QStringList LLines = {Line("2024-03-05 08:00", "2024-03-05 16:00", "PL", "Jan"),
                              Line("2024-03-06 08:00", "2024-03-06 16:00", "PL", "Jan"),
                              Line("2024-03-07 08:00", "2024-03-07 16:00", "CZ", "Jan")};
  const TDayReportList LVehicle = Days(LLines, Interval(5, 7));
  // The 5th and 6th each lack a fee for PL, one message apiece; the 7th is at home and adds none.
  EXPECT_EQ(FNotifier.Messages.size(), 2);
  const TDayReportList LDriver = Days(LLines, Interval(5, 7), "Jan");
  // Building the driver's days raises both messages again, so each report build reports its own
  // errors.
  EXPECT_EQ(FNotifier.Messages.size(), 4);
  EXPECT_EQ(LDriver.size(), 3u);
}

TEST_F(TDayCalculationTest, ADriversReportCountsOnlyTheDriversStays) {
  const QStringList LLines = {Line("2024-03-05 06:00", "2024-03-05 09:00", "D", "Petr"),
                              Line("2024-03-05 09:00", "2024-03-05 16:00", "D", "Jan")};
  // Petr has 3 h and Jan 7 h. The vehicle counts all 10 h, and each driver's report counts only
  // his own hours.
  EXPECT_EQ(Days(LLines, Interval(5, 5))[0]->TotalStayInForeignSecs(), 10 * 3600);
  EXPECT_EQ(Days(LLines, Interval(5, 5), "Jan")[0]->TotalStayInForeignSecs(), 7 * 3600);
  EXPECT_EQ(Days(LLines, Interval(5, 5), "Petr")[0]->TotalStayInForeignSecs(), 3 * 3600);
}

// --- With the shipped configuration ------------------------------------------

class TShippedRulesDayTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
    // The settings here come from the shipped Defaults.ini rather than being built by hand, and
    // the test stops if the file cannot be loaded.
    FSettings = std::make_unique<TSettingsData>("unused/Config.ini", ProgramDataDir());
    FSettings->SetComputerCountry(QString());
    ASSERT_TRUE(FSettings->LoadConfigFile(QDir(ProgramDataDir()).filePath("Defaults.ini")));
    FSettings->SetCurrentCountryPlateCode("CZ");
  }
  void TearDown() override { LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("none")); }

  TRecordingNotifier FNotifier;
  TScopedLocale FLocale{QLocale::c()};
  std::unique_ptr<TSettingsData> FSettings;
};

// A Czech driver leaves home in the night and spends the rest of the day in
// Germany: 5 hours at home, 19 hours abroad.
TEST_F(TShippedRulesDayTest, CzechDriverFiveHoursAtHomeAndNineteenInGermany) {
  const QString LDriver = QStringLiteral("Jan Novák");
  const QStringList LLines = {
      // Parked at home the evening before; the data begin here.
      Line("2024-03-04 20:00", "2024-03-04 23:59:59.999", "CZ", LDriver),
      Line("2024-03-05 00:00", "2024-03-05 03:30", "CZ", LDriver),
      Line("2024-03-05 05:00", "border", "D", LDriver),
      Line("2024-03-05 09:00", "2024-03-05 10:00", "D", LDriver),
      Line("2024-03-05 14:00", "2024-03-05 15:00", "D", LDriver),
      // Still on the way at midnight.
      Line("2024-03-05 23:59:59.999", "2024-03-05 23:59:59.999", "D", LDriver),
  };
  // Every line has the same driver, so the vehicle's report and the driver's report must come out
  // alike.
  for (const QString &LReportDriver : {QString(), LDriver}) {
    SCOPED_TRACE(LReportDriver.isEmpty() ? "vehicle report" : "driver's report");
    TWayPathList LWayPaths;
    for (const QString &LLine : LLines)
      LWayPaths.push_back(std::make_unique<TWayPath>(LLine, *FSettings));
    // Day splitting marks the record that opens the data.
    LWayPaths[0]->SetFirst(true);
    TDayReportList LDays;
    BuildDayReports(LWayPaths, Interval(5, 5), LReportDriver, *FSettings, LDays);

    ASSERT_EQ(LDays.size(), 1u); // the 4th counted nothing
    const TDayReport &LDay = *LDays[0];
    EXPECT_EQ(LDay.Day(), EncodeDate(2024, 3, 5));
    EXPECT_FALSE(LDay.AbroadAtDayStart());
    EXPECT_TRUE(LDay.AbroadAtDayEnd());
    EXPECT_FALSE(LDay.HasInvalidItem());
    // 5 h at home and 19 h in Germany make up the whole 86400 s day.
    EXPECT_EQ(LDay.TotalStayInSec(), 86400);
    EXPECT_EQ(LDay.TotalStayInForeignSecs(), 19 * 3600);

    ASSERT_EQ(LDay.TouchedCountries().size(), 2u);
    const auto &LHome = *LDay.TouchedCountries()[0];
    const auto &LGermany = *LDay.TouchedCountries()[1];
    EXPECT_EQ(LHome.DisplayName(), "Czechia (CZ)");
    EXPECT_EQ(LHome.GetTotalStayStr(), "05:00:00");
    // Under the shipped rules the test expects 155 CZK for the 5 h at home, while the 19 h abroad
    // reach the 100 % category of Germany's 50 EUR.
    EXPECT_EQ(LHome.CalculateStr(), "+ 155.00 CZK");
    EXPECT_EQ(LGermany.DisplayName(), "Germany (D)");
    EXPECT_EQ(LGermany.GetTotalStayStr(), "19:00:00");
    EXPECT_EQ(LGermany.CalculateStr(),
              "+ 50.00 EUR (50.00 EUR * 100.00%) - Total Foreign Stay: 19:00:00");
    EXPECT_EQ(LDay.DailyFees().FeesStr(), "155.00 CZK + 50.00 EUR");
    EXPECT_EQ(FNotifier.Messages, QStringList());
  }
}

} // namespace
