/*
 * Tests the day accounting: the time helpers, single stays, per-country stay lists, and how
 * TDayReport turns a sequence of way paths into waits and drives per country. Small helpers build
 * the inputs from short strings. On5th gives a time on 5 March 2024, and MakeWayPath parses a
 * semicolon record line under the settings from HomeSettings. Describe flattens a day into one
 * string that a case can compare. The parameterised AddWayPath cases feed their steps in order
 * through one TDayReport, sharing a previous-country string between calls, then check the
 * description, PrevTime, the previous country and the arrival flag. Later tests cover carrying a
 * day's end into the next day, country lookup, and pruning before calculation.
 */
#include "calc/DayReport.h"
#include "calc/Trace.h"
#include "common/TestUtils.h"
#include "common/TraceCapture.h"
#include "config/SettingsData.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace {

// 2024-03-05, the day of most cases, at a time given as "hh:mm[:ss[.zzz]]".
TDateTime On5th(const char *ATime) {
  // Starts at 0 so that a failed parse returns 0 rather than garbage, while the EXPECT names the
  // text that failed.
  TDateTime LValue = 0;
  // Prefixes the fixed date, so "10:00:01.999" is parsed as "2024-03-05 10:00:01.999".
  EXPECT_TRUE(TryStrToDateTime(QStringLiteral("2024-03-05 ") + QLatin1String(ATime), LValue))
      << ATime;
  return LValue;
}

// "hh:mm", with seconds and milliseconds only where they are not zero.
QString TimeText(TDateTime AValue) {
  // Reads the time through Qt so milliseconds can be tested; 23:59:59.999 prints in full, while
  // 10:00 prints as "10:00".
  const QTime LTime = ToQDateTime(AValue).time();
  // Picks the shortest form that loses nothing, which keeps the expected strings in the cases
  // short; 10:00:01 gives "10:00:01".
  if (LTime.msec() != 0)
    return LTime.toString("hh:mm:ss.zzz");
  return LTime.toString(LTime.second() != 0 ? "hh:mm:ss" : "hh:mm");
}

// "CZ: wait 06:00-07:00 Jan, way 07:00-08:00 Jan | D: -": the countries in
// the order of first touch with their stays; "-" for a country without any.
QString Describe(const TDayReport &ADay) {
  QStringList LCountries;
  // Countries come in the day's own order and stays in the order they were stored, so the string
  // also checks ordering.
  for (const auto &LCountry : ADay.TouchedCountries()) {
    QStringList LStays;
    for (const auto &LStay : LCountry->Stays())
      LStays.append(QStringLiteral("%1 %2-%3 %4")
                        .arg(LStay->StayType() == TDayReport::stWait ? "wait" : "way",
                             TimeText(LStay->StayBegin()), TimeText(LStay->OriginalStayEnd()),
                             LStay->Driver()));
    // A country with no stays still appears as "-", which lets a case see that a country was
    // created although nothing was counted in it.
    LCountries.append(LCountry->PlateCode() + ": " +
                      (LStays.isEmpty() ? QStringLiteral("-") : LStays.join(", ")));
  }
  return LCountries.join(" | ");
}

// Home CZ; more than 8 hours standing at home is a long wait.
std::unique_ptr<TSettingsData> HomeSettings() {
  // Only the country list and the current plate code are set, which makes CZ both the one
  // configured country and home.
  auto LSettings = std::make_unique<TSettingsData>("unused/Config.ini", "unused");
  LSettings->Countries().push_back(std::make_unique<TCountryData>(QStringLiteral("CZ")));
  // With a limit of 8 hours, a 9-hour stop at home (08:00-17:00) is a long wait, while 1 hour
  // (06:00-07:00) is not.
  LSettings->Countries().back()->SetMaxAllowedWaitTime(8);
  LSettings->SetCurrentCountryPlateCode("CZ");
  return LSettings;
}

// One way path of 2024-03-05. AStart is a time or "dep"; AEnd a time or
// "border", "arr", "midnight".
struct TStep {
  const char *Start;
  const char *End;
  const char *Plate;
  const char *Driver = "Jan";
  // A first record only fixes where the accounting starts; it adds no stay of its own.
  bool First = false;
  // Passed to SetDiscard; for a border record, no drive is counted but the accounting still moves
  // on.
  bool Discard = false;
};

// Builds a record line from a step, parses it against the settings, and returns a copy carrying
// the step's First and Discard flags.
std::unique_ptr<TWayPath> MakeWayPath(const TStep &AStep, const TSettingsData &ASettings) {
  const auto LField = [](const char *AValue) {
    const QString LText = QLatin1String(AValue);
    // Only fields containing a colon are times and get the date; keywords such as "dep", "border",
    // "arr" or "midnight" are passed through unchanged.
    return LText.contains(u':') ? QStringLiteral("2024-03-05 ") + LText : LText;
  };
  // Field order is start, end, three fields the tests never vary, "plate,Place", two more fixed
  // fields, latitude, longitude and driver.
  const QString LLine = QStringLiteral("%1;%2;a;b;c;%3,Place;d;e;50.08;14.42;%4")
                            .arg(LField(AStep.Start), LField(AStep.End), QLatin1String(AStep.Plate),
                                 QString::fromUtf8(AStep.Driver));
  const TWayPath LParsed(LLine, ASettings);
  // A rejected line fails the test and shows the line text, but the copy below is still made.
  EXPECT_TRUE(LParsed.IsValid()) << LLine.toStdString();
  // The First flag is given to the copy, not taken from the parsed line.
  auto LWayPath = std::make_unique<TWayPath>(LParsed, AStep.First);
  LWayPath->SetDiscard(AStep.Discard);
  return LWayPath;
}

// --- Time functions ----------------------------------------------------------

TEST(TDayTimeFunctionsTest, IsMidnightIsTheLastMillisecondOfTheDay) {
  const struct {
    TDateTime Time;
    bool Expected;
  } LCases[] = {
      {EncodeDateTime(2024, 3, 5, 23, 59, 59, 999), true},
      {EncodeDateTime(2024, 3, 5, 23, 59, 59, 998), false},
      {EncodeDateTime(2024, 3, 6, 0, 0, 0), false},
      {EncodeDateTime(2024, 3, 5, 12, 0, 0), false},
      // Within half a millisecond it still is that millisecond.
      {EncodeDateTime(2024, 3, 5, 23, 59, 59, 999) + 0.4 / MSecsPerDay, true},
      {EncodeDateTime(2024, 3, 5, 23, 59, 59, 999) - 0.4 / MSecsPerDay, true},
      // Before the epoch the day still ends at 23:59:59.999.
      {EncodeDateTime(1899, 12, 29, 23, 59, 59, 999), true},
  };
  // Each case is labelled with its time text, so a failure shows which boundary was missed.
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(DateTimeToStr(LCase.Time).toStdString());
    EXPECT_EQ(IsMidnight(LCase.Time), LCase.Expected);
  }
}

TEST(TDayTimeFunctionsTest, SecondsBetweenExDropsTheRemainderTowardZero) {
  // A worked case: 10:00 to 23:59:59.999 is 50399.999 s and yields 50399, and 1.999 s backwards
  // yields -1.
  const TDateTime LTen = On5th("10:00");
  const struct {
    TDateTime A;
    TDateTime B;
    qint64 Expected;
  } LCases[] = {
      {LTen, On5th("23:59:59.999"), 50399},
      {LTen, On5th("10:00:01.999"), 1},
      {On5th("10:00:01.999"), LTen, -1}, // not -2: toward zero, not down
      {On5th("10:00:00.500"), LTen, 0},
      {LTen, LTen, 0},
      {LTen, On5th("09:00"), -3600},
      {On5th("00:00"), EncodeDateTime(2024, 3, 6, 0, 0, 0), 86400},
      // Both ends are rounded to the millisecond first: 0.6 ms counts as 1 ms.
      {LTen, LTen + 999.6 / MSecsPerDay, 1},
      {LTen, LTen + 999.4 / MSecsPerDay, 0},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(QStringLiteral("%1 -> %2")
                     .arg(DateTimeToStr(LCase.A), DateTimeToStr(LCase.B))
                     .toStdString());
    EXPECT_EQ(SecondsBetweenEx(LCase.A, LCase.B), LCase.Expected);
  }
}

// --- Stays -------------------------------------------------------------------

TEST(TStayDataTest, LengthAndValidity) {
  // A stay's length is checked through StayEnd, which can differ from the end passed in.
  const TDateTime LNextDay = EncodeDateTime(2024, 3, 6, 0, 0, 0);
  const struct {
    const char *Name;
    TDateTime Begin;
    TDateTime End;
    qint64 Seconds;
    bool Invalid;
  } LCases[] = {
      {"wait to the end of the day counts the last second", On5th("10:00"), On5th("23:59:59.999"),
       50400, false},
      {"the whole day is 24 hours and valid", On5th("00:00"), On5th("23:59:59.999"), 86400, false},
      {"a plain end is taken as it is", On5th("10:00"), On5th("23:59:59.998"), 50399, false},
      {"to the next midnight is 24 hours", On5th("00:00"), LNextDay, 86400, false},
      {"one second more than a day", On5th("00:00"), IncMilliSecond(LNextDay, 1000), 86401, true},
      {"ends before it begins", On5th("10:00"), On5th("09:00"), -3600, true},
      {"ends less than a second before it begins", On5th("10:00"), On5th("09:59:59.500"), 0, true},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Every case uses the wait type, and the last argument is false throughout, so only the two
    // ends vary.
    const TDayReport::TStayData LStay("Jan", LCase.Begin, LCase.End, TDayReport::stWait, false);
    EXPECT_EQ(SecondsBetweenEx(LStay.StayBegin(), LStay.StayEnd()), LCase.Seconds);
    EXPECT_EQ(LStay.IsInvalid(), LCase.Invalid);
    // The end as given is always kept, even where StayEnd has moved.
    EXPECT_EQ(LStay.OriginalStayEnd(), LCase.End);
  }
}

// An end at 23:59:59.999 moves forward by one second to 00:00:00.999 of the next day. From 10:00
// this is 50400.999 s, which truncates to exactly 14 hours. Any other end is left as it is.
TEST(TStayDataTest, OnlyALastMillisecondEndMovesOneSecondLater) {
  const TDayReport::TStayData LMidnight("Jan", On5th("10:00"), On5th("23:59:59.999"),
                                        TDayReport::stOnTheWay, false);
  // Compared in milliseconds, because TDateTime values built in different ways can differ in their
  // last floating-point bits.
  EXPECT_EQ(DateTimeToMSecs(LMidnight.StayEnd()),
            DateTimeToMSecs(EncodeDateTime(2024, 3, 6, 0, 0, 0, 999)));
  EXPECT_EQ(LMidnight.OriginalStayEnd(), On5th("23:59:59.999"));
  EXPECT_EQ(LMidnight.StayType(), TDayReport::stOnTheWay);
  EXPECT_EQ(LMidnight.Driver(), "Jan");

  const TDayReport::TStayData LPlain("Jan", On5th("10:00"), On5th("18:00"), TDayReport::stWait,
                                     false);
  EXPECT_EQ(LPlain.StayEnd(), On5th("18:00"));
}

// What AddStay keeps, one call on an empty country each.
TEST(TCountryStayTest, AddStayStoresOnlyStaysThatCount) {
  const struct {
    const char *Name;
    const char *Driver;
    TDateTime Begin;
    TDateTime End;
    const char *FilterDriver;
    bool LongWait;
    bool Stored;
    bool CountryInvalid;
  } LCases[] = {
      {"an ordinary wait", "Jan", On5th("08:00"), On5th("10:00"), "", false, true, false},
      {"the report's own driver", "Jan", On5th("08:00"), On5th("10:00"), "Jan", false, true, false},
      {"another driver in a driver's report", "Petr", On5th("08:00"), On5th("10:00"), "Jan", false,
       false, false},
      {"drivers compare case-sensitively", "jan", On5th("08:00"), On5th("10:00"), "Jan", false,
       false, false},
      {"any driver in the vehicle report", "Petr", On5th("08:00"), On5th("10:00"), "", false, true,
       false},
      {"begin equal to end", "Jan", On5th("08:00"), On5th("08:00"), "", false, false, false},
      {"a long wait", "Jan", On5th("08:00"), On5th("20:00"), "", true, false, false},
      {"end before begin is kept and invalid", "Jan", On5th("10:00"), On5th("08:00"), "", false,
       true, true},
      {"longer than a day is kept and invalid", "Jan", On5th("00:00"),
       EncodeDateTime(2024, 3, 6, 0, 0, 1), "", false, true, true},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // A fresh country per case, so each expectation reflects exactly one AddStay.
    TDayReport::TCountryStay LCountry("D");
    LCountry.AddStay(LCase.Driver, LCase.Begin, LCase.End, TDayReport::stWait, LCase.FilterDriver,
                     LCase.LongWait);
    // ASSERT stops the case before Stays()[0] would be read from an empty list.
    ASSERT_EQ(LCountry.Stays().size(), LCase.Stored ? 1u : 0u);
    EXPECT_EQ(LCountry.HasInvalidItem(), LCase.CountryInvalid);
    EXPECT_EQ(LCountry.IsInvalid(), LCase.CountryInvalid);
    if (LCase.Stored) {
      EXPECT_EQ(LCountry.Stays()[0]->Driver(), LCase.Driver);
      // Long waits are never stored, so every stored stay reports false here.
      EXPECT_FALSE(LCountry.Stays()[0]->LongWait());
    }
  }
}

// A country with no stays gives "-" as its calculation text, an invalid zero fee and a total of 0.
TEST(TCountryStayTest, NewCountryHasNoFeeYet) {
  const TDayReport::TCountryStay LCountry("D");
  EXPECT_EQ(LCountry.PlateCode(), "D");
  EXPECT_EQ(LCountry.CalculateStr(), "-");
  EXPECT_FALSE(LCountry.DailyFee().IsValid());
  EXPECT_EQ(LCountry.DailyFee().Fee(), 0);
  EXPECT_FALSE(LCountry.IsInvalid());
  EXPECT_EQ(LCountry.GetTotalStayInSec(), 0);
}

TEST(TCountryStayTest, TotalsAddUpAndADayTooLongIsInvalid) {
  TDayReport::TCountryStay LCountry("D");
  LCountry.AddStay("Jan", On5th("10:00"), On5th("12:30"), TDayReport::stWait, "", false);
  LCountry.AddStay("Jan", On5th("12:30"), On5th("23:59:59.999"), TDayReport::stOnTheWay, "", false);
  // 10:00-12:30 is 9000 s. 12:30-23:59:59.999 runs to the moved end 00:00:00.999, giving 41400.999
  // s and so 41400. Together they make 50400 s, printed as 14:00:00.
  EXPECT_EQ(LCountry.GetTotalStayInSec(), 50400);
  EXPECT_EQ(LCountry.GetTotalStayStr(), "14:00:00");
  EXPECT_FALSE(LCountry.IsInvalid());

  // Every stay is valid on its own, but together they exceed a day.
  LCountry.AddStay("Jan", On5th("00:00"), On5th("10:00:01"), TDayReport::stWait, "", false);
  // 00:00-10:00:01 adds 36001 s, giving 86401, one second over a day.
  EXPECT_EQ(LCountry.GetTotalStayInSec(), 86401);
  // No single stay is invalid, yet the country is, because its total exceeds 86400.
  EXPECT_FALSE(LCountry.HasInvalidItem());
  EXPECT_TRUE(LCountry.IsInvalid());
}

// Stays shorter than one whole second are traced, and a negative one counts as such. Here that is
// the 0.4 ms stay and the 12:00-11:00 stay, while 13:00-13:00:01 is not traced.
TEST(TCountryStayTest, PostProcessTracesStaysWithoutLengthAndChangesNothing) {
  TDayReport::TCountryStay LCountry("D");
  LCountry.AddStay("Jan", On5th("08:00"), On5th("09:00"), TDayReport::stWait, "", false);
  LCountry.AddStay("Jan", On5th("10:00"), On5th("10:00:00.400"), TDayReport::stWait, "", false);
  LCountry.AddStay("Jan", On5th("12:00"), On5th("11:00"), TDayReport::stWait, "", false);
  LCountry.AddStay("Jan", On5th("13:00"), On5th("13:00:01"), TDayReport::stWait, "", false);

  // Created just before PostProcess, so Lines holds only what that call traces.
  TTraceCapture LTrace;
  LCountry.PostProcess();
  // Last to first; a stay of one second is fine.
  EXPECT_EQ(LTrace.Lines, QStringList({"Invalid Stay: 2024-03-05 12:00:00 - 2024-03-05 11:00:00",
                                       "Invalid Stay: 2024-03-05 10:00:00 - 2024-03-05 10:00:00"}));
  // Tracing removes nothing: all four stays remain.
  EXPECT_EQ(LCountry.Stays().size(), 4u);
}

// --- Accounting of way paths -------------------------------------------------

struct TAddWayPathCase {
  const char *Name;
  std::vector<TStep> Steps;
  const char *Expected;          // Describe() of the day
  const char *PrevTime;          // after the last step; "" for unknown
  const char *PrevCountry;       // after the last step
  bool Arrived = false;          // after the last step
  const char *ReportDriver = ""; // empty: the vehicle report
  // The previous country before the first step, as if carried over from an earlier day; an empty
  // value means none.
  const char *StartPrevCountry = "";
};

// gtest prints a failing parameter with this, so the case shows its name instead of raw bytes.
void PrintTo(const TAddWayPathCase &ACase, std::ostream *AOut) {
  *AOut << ACase.Name;
}

class TAddWayPathTest : public ::testing::TestWithParam<TAddWayPathCase> {};

TEST_P(TAddWayPathTest, AccountsTheStays) {
  const TAddWayPathCase &LCase = GetParam();
  const auto LSettings = HomeSettings();
  // No previous day is given, so the accounting time starts unknown and PrevTime reads 0.
  TDayReport LDay(EncodeDate(2024, 3, 5), nullptr);
  // AddWayPath updates this by reference, so each step sees the country the step before left
  // behind.
  QString LPrevCountry = QLatin1String(LCase.StartPrevCountry);
  for (const TStep &LStep : LCase.Steps)
    LDay.AddWayPath(*MakeWayPath(LStep, *LSettings), QString::fromUtf8(LCase.ReportDriver),
                    LPrevCountry);

  EXPECT_EQ(Describe(LDay), QLatin1String(LCase.Expected));
  // An empty expectation means the accounting time is still unknown, which the day reports as 0.
  if (*LCase.PrevTime)
    EXPECT_EQ(DateTimeToMSecs(LDay.PrevTime()), DateTimeToMSecs(On5th(LCase.PrevTime)));
  else
    EXPECT_EQ(LDay.PrevTime(), 0);
  EXPECT_EQ(LPrevCountry, QLatin1String(LCase.PrevCountry));
  EXPECT_EQ(LDay.Arrived(), LCase.Arrived);
}

// Cases give the name, steps, expected description, PrevTime and previous country, then optionally
// Arrived, the report's driver and the starting previous country. A drive belongs to the country
// of the next stop, except a drive up to a border, which belongs to the country left. In the
// border case, 07:00-09:00 goes to CZ and 09:00-10:00 to D.
INSTANTIATE_TEST_SUITE_P(
    WayPathTypes, TAddWayPathTest,
    ::testing::Values(
        // Ordinary stops.
        TAddWayPathCase{"normal while the accounting time is unknown: only its wait",
                        {{"08:00", "10:30", "CZ"}},
                        "CZ: wait 08:00-10:30 Jan",
                        "10:30",
                        "CZ"},
        TAddWayPathCase{"normal after normal: the drive between them",
                        {{"06:00", "07:00", "D"}, {"08:00", "10:30", "D"}},
                        "D: wait 06:00-07:00 Jan, way 07:00-08:00 Jan, wait 08:00-10:30 Jan",
                        "10:30",
                        "D"},
        TAddWayPathCase{"the drive belongs to the country of the next stop",
                        {{"06:00", "07:00", "CZ"}, {"08:00", "10:30", "D"}},
                        "CZ: wait 06:00-07:00 Jan | D: way 07:00-08:00 Jan, wait 08:00-10:30 Jan",
                        "10:30",
                        "D"},
        TAddWayPathCase{
            "one country stay per plate code, in order of first touch",
            {{"06:00", "07:00", "CZ"}, {"08:00", "09:00", "D"}, {"10:00", "11:00", "CZ"}},
            "CZ: wait 06:00-07:00 Jan, way 09:00-10:00 Jan, wait 10:00-11:00 Jan"
            " | D: way 07:00-08:00 Jan, wait 08:00-09:00 Jan",
            "11:00",
            "CZ"},
        TAddWayPathCase{"a stop starting when the last one ended: no drive",
                        {{"06:00", "07:00", "D"}, {"07:00", "08:00", "D"}},
                        "D: wait 06:00-07:00 Jan, wait 07:00-08:00 Jan",
                        "08:00",
                        "D"},
        TAddWayPathCase{"a first record only sets where the accounting starts",
                        {{"06:00", "07:00", "CZ", "Jan", true}},
                        "CZ: -",
                        "07:00",
                        "CZ"},
        TAddWayPathCase{"after a first record the drive counts",
                        {{"06:00", "07:00", "CZ", "Jan", true}, {"08:00", "09:00", "CZ"}},
                        "CZ: way 07:00-08:00 Jan, wait 08:00-09:00 Jan",
                        "09:00",
                        "CZ"},
        TAddWayPathCase{"a long wait at home: the drive to it counts, the wait does not",
                        {{"06:00", "07:00", "CZ"}, {"08:00", "17:00", "CZ"}},
                        "CZ: wait 06:00-07:00 Jan, way 07:00-08:00 Jan",
                        "17:00",
                        "CZ"},
        TAddWayPathCase{"the same stop abroad is no long wait",
                        {{"06:00", "07:00", "D"}, {"08:00", "17:00", "D"}},
                        "D: wait 06:00-07:00 Jan, way 07:00-08:00 Jan, wait 08:00-17:00 Jan",
                        "17:00",
                        "D"},
        TAddWayPathCase{"end-of-day marker: the drive up to midnight, no wait",
                        {{"06:00", "10:00", "D"}, {"23:59:59.999", "23:59:59.999", "D"}},
                        "D: wait 06:00-10:00 Jan, way 10:00-23:59:59.999 Jan",
                        "23:59:59.999",
                        "D"},
        TAddWayPathCase{"end-of-day marker while the accounting time is unknown",
                        {{"23:59:59.999", "23:59:59.999", "D"}},
                        "D: -",
                        "23:59:59.999",
                        "D"},
        // Border crossings.
        TAddWayPathCase{
            "border: the drive up to it belongs to the country left",
            {{"06:00", "07:00", "CZ"}, {"09:00", "border", "D"}, {"10:00", "11:00", "D"}},
            "CZ: wait 06:00-07:00 Jan, way 07:00-09:00 Jan"
            " | D: way 09:00-10:00 Jan, wait 10:00-11:00 Jan",
            "11:00",
            "D"},
        TAddWayPathCase{"border as the very first record: only the previous country changes",
                        {{"09:00", "border", "D"}},
                        "",
                        "",
                        "D"},
        TAddWayPathCase{"border without a previous country leaves the accounting unknown",
                        {{"09:00", "border", "D"}, {"10:00", "11:00", "D"}},
                        "D: wait 10:00-11:00 Jan",
                        "11:00",
                        "D"},
        TAddWayPathCase{"border with a previous country from an earlier day",
                        {{"09:00", "border", "D"}, {"10:00", "11:00", "D"}},
                        "CZ: - | D: way 09:00-10:00 Jan, wait 10:00-11:00 Jan",
                        "11:00",
                        "D",
                        false,
                        "",
                        "CZ"},
        TAddWayPathCase{"discarded border: no drive counted, the accounting still moves",
                        {{"06:00", "07:00", "CZ"},
                         {"09:00", "border", "D", "Jan", false, true},
                         {"10:00", "11:00", "D"}},
                        "CZ: wait 06:00-07:00 Jan | D: way 09:00-10:00 Jan, wait 10:00-11:00 Jan",
                        "11:00",
                        "D"},
        TAddWayPathCase{"border at the time of the last event: no drive",
                        {{"06:00", "09:00", "CZ"}, {"09:00", "border", "D"}},
                        "CZ: wait 06:00-09:00 Jan",
                        "09:00",
                        "D"},
        // Arrivals, midnights, departures.
        TAddWayPathCase{"arrival: the drive up to it",
                        {{"06:00", "07:00", "D"}, {"09:00", "arr", "D"}},
                        "D: wait 06:00-07:00 Jan, way 07:00-09:00 Jan",
                        "09:00",
                        "D",
                        true},
        TAddWayPathCase{"arrival in another country than the last stop",
                        {{"06:00", "07:00", "CZ"}, {"09:00", "arr", "D"}},
                        "CZ: wait 06:00-07:00 Jan | D: way 07:00-09:00 Jan",
                        "09:00",
                        "D",
                        true},
        TAddWayPathCase{"arrival while the accounting time is unknown: nothing counted",
                        {{"09:00", "arr", "D"}},
                        "",
                        "09:00",
                        "D",
                        true},
        TAddWayPathCase{"midnight event: nothing but the previous country",
                        {{"06:00", "07:00", "D"}, {"12:00", "midnight", "A"}},
                        "D: wait 06:00-07:00 Jan",
                        "07:00",
                        "A"},
        TAddWayPathCase{"departure: the wait since the arrival",
                        {{"06:00", "07:00", "D"}, {"09:00", "arr", "D"}, {"dep", "11:00", "D"}},
                        "D: wait 06:00-07:00 Jan, way 07:00-09:00 Jan, wait 09:00-11:00 Jan",
                        "11:00",
                        "D"},
        TAddWayPathCase{"departure while the accounting time is unknown: no wait",
                        {{"dep", "11:00", "D"}},
                        "",
                        "11:00",
                        "D"},
        // A departure record at home has no depart time, so it spans from the
        // epoch and carries the long-wait mark: its wait never counts.
        TAddWayPathCase{"departure at home is a long wait",
                        {{"06:00", "07:00", "CZ"}, {"09:00", "arr", "CZ"}, {"dep", "11:00", "CZ"}},
                        "CZ: wait 06:00-07:00 Jan, way 07:00-09:00 Jan",
                        "11:00",
                        "CZ"},
        // Drivers.
        TAddWayPathCase{"driver's report: another driver's records only move the accounting",
                        {{"06:00", "07:00", "D", "Petr"},
                         {"08:00", "09:00", "D", "Jan"},
                         {"10:00", "arr", "D", "Petr"},
                         {"dep", "12:00", "D", "Jan"}},
                        "D: way 07:00-08:00 Jan, wait 08:00-09:00 Jan, wait 10:00-12:00 Jan",
                        "12:00",
                        "D",
                        false,
                        "Jan"},
        TAddWayPathCase{"vehicle report: every driver's stays",
                        {{"06:00", "07:00", "D", "Petr"},
                         {"08:00", "09:00", "D", "Jan"},
                         {"10:00", "arr", "D", "Petr"},
                         {"dep", "12:00", "D", "Jan"}},
                        "D: wait 06:00-07:00 Petr, way 07:00-08:00 Jan, wait 08:00-09:00 Jan, "
                        "way 09:00-10:00 Petr, wait 10:00-12:00 Jan",
                        "12:00",
                        "D"}));

// The first stop ends at 07:00 and the next departs 0.4 ms later. That gap rounds to no time, so
// no drive is added between the two waits.
TEST(TDayReportTest, ADriveShorterThanAMillisecondIsNotAttempted) {
  const auto LSettings = HomeSettings();
  TDayReport LDay(EncodeDate(2024, 3, 5), nullptr);
  QString LPrevCountry;
  LDay.AddWayPath(*MakeWayPath({"06:00", "07:00", "D"}, *LSettings), "", LPrevCountry);
  // Departs 0.4 ms after the last arrival: the same time.
  const auto LSource = MakeWayPath({"08:00", "09:00", "D"}, *LSettings);
  // Takes new depart and arrival times, with the other fields taken from LSource.
  const TWayPath LNext(On5th("07:00") + 0.4 / MSecsPerDay, On5th("09:00"), *LSource);
  LDay.AddWayPath(LNext, "", LPrevCountry);
  EXPECT_EQ(Describe(LDay), "D: wait 06:00-07:00 Jan, wait 07:00-09:00 Jan");
}

// A new day starts at its own 00:00 only when the previous day's PrevTime is exactly 23:59:59.999.
// An end one millisecond earlier, or at 18:00, leaves the new day's time unknown (0).
TEST(TDayReportTest, ANewDayFollowsOnOnlyFromADayAccountedToItsLastMillisecond) {
  const auto LSettings = HomeSettings();
  const struct {
    const char *Name;
    const char *PrevEnd; // "" for no previous day
    bool StartsAtMidnight;
  } LCases[] = {
      {"no previous day", "", false},
      {"previous day ended at 23:59:59.999", "23:59:59.999", true},
      {"previous day ended at 23:59:59.998", "23:59:59.998", false},
      {"previous day ended at 18:00", "18:00", false},
  };
  const TDateTime LNextDay = EncodeDate(2024, 3, 6);
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TDayReport LPrev(EncodeDate(2024, 3, 5), nullptr);
    QString LPrevCountry;
    if (*LCase.PrevEnd)
      LPrev.AddWayPath(*MakeWayPath({"10:00", LCase.PrevEnd, "D"}, *LSettings), "", LPrevCountry);
    const TDayReport LDay(LNextDay, *LCase.PrevEnd ? &LPrev : nullptr);
    EXPECT_EQ(LDay.Day(), LNextDay);
    // Exact equality is fine here, because both sides are the same whole day value or 0.
    EXPECT_EQ(LDay.PrevTime(), LCase.StartsAtMidnight ? LNextDay : 0);
    // Whatever the previous day held, the new day starts with no countries, no total, no fees and
    // an empty calculation text.
    EXPECT_FALSE(LDay.HasCountries());
    EXPECT_EQ(LDay.TotalStayInSec(), 0);
    EXPECT_EQ(LDay.DailyFees().Fees().size(), 0u);
    EXPECT_EQ(LDay.CalculateStr(), "");
  }
}

// A stop over several days is cut into whole-day pieces: each new day starts
// at 00:00, so the piece adds one wait of 24 hours and no drive.
TEST(TDayReportTest, AWholeDayStopPieceIsOneWaitOf24Hours) {
  const auto LSettings = HomeSettings();
  const auto LStop = MakeWayPath({"08:00", "10:00", "D"}, *LSettings);
  const TDateTime LEndOf4th = EncodeDateTime(2024, 3, 4, 23, 59, 59, 999);
  QString LPrevCountry;
  // The 4th is accounted up to its last millisecond by an end-of-day marker.
  TDayReport LPrev(EncodeDate(2024, 3, 4), nullptr);
  // A marker with equal depart and arrival at the 4th's last millisecond moves that day's
  // accounting time to 23:59:59.999.
  LPrev.AddWayPath(TWayPath(LEndOf4th, LEndOf4th, *LStop), "", LPrevCountry);

  TDayReport LDay(EncodeDate(2024, 3, 5), &LPrev);
  // ASSERT, because the checks below rely on the 5th starting at 00:00.
  ASSERT_EQ(LDay.PrevTime(), EncodeDate(2024, 3, 5));
  // The piece departs exactly at PrevTime, so no drive is counted before the wait.
  LDay.AddWayPath(TWayPath(On5th("00:00"), On5th("23:59:59.999"), *LStop), "", LPrevCountry);
  EXPECT_EQ(Describe(LDay), "D: wait 00:00-23:59:59.999 Jan");
  // 00:00 to the moved end 00:00:00.999 of the 6th is 86400.999 s, kept as 86400, which is a valid
  // day.
  EXPECT_EQ(LDay.TouchedCountries()[0]->GetTotalStayInSec(), 86400);
  EXPECT_FALSE(LDay.TouchedCountries()[0]->IsInvalid());
}

// A second call with the same code returns the same pointer, and each new code is appended at the
// end, so the order is that of first request.
TEST(TDayReportTest, FindOrCreateTouchedCountryNeverMakesTwoForOnePlate) {
  TDayReport LDay(EncodeDate(2024, 3, 5), nullptr);
  TDayReport::TCountryStay *LCzech = LDay.FindOrCreateTouchedCountry("CZ");
  TDayReport::TCountryStay *LGermany = LDay.FindOrCreateTouchedCountry("D");
  EXPECT_NE(LCzech, LGermany);
  EXPECT_EQ(LDay.FindOrCreateTouchedCountry("CZ"), LCzech);
  EXPECT_EQ(LDay.FindOrCreateTouchedCountry("D"), LGermany);
  // Plate codes are compared exactly.
  EXPECT_NE(LDay.FindOrCreateTouchedCountry("cz"), LCzech);
  ASSERT_EQ(LDay.TouchedCountries().size(), 3u);
  EXPECT_EQ(LDay.TouchedCountries()[0]->PlateCode(), "CZ");
  EXPECT_EQ(LDay.TouchedCountries()[1]->PlateCode(), "D");
  EXPECT_EQ(LDay.TouchedCountries()[2]->PlateCode(), "cz");
}

TEST(TDayReportTest, ProcessBeforeCalculateDropsCountriesWithoutStays) {
  const auto LSettings = HomeSettings();
  TDayReport LDay(EncodeDate(2024, 3, 5), nullptr);
  // With A as the previous country, the border at 05:00 creates A, but counts nothing because the
  // accounting time is still unknown.
  QString LPrevCountry = "A";
  // A: created by the border but nothing counted; CZ: created by a first
  // record; D: real stays, one of them shorter than a second.
  LDay.AddWayPath(*MakeWayPath({"05:00", "border", "CZ"}, *LSettings), "", LPrevCountry);
  LDay.AddWayPath(*MakeWayPath({"06:00", "07:00", "CZ", "Jan", true}, *LSettings), "",
                  LPrevCountry);
  LDay.AddWayPath(*MakeWayPath({"09:00", "arr", "D"}, *LSettings), "", LPrevCountry);
  LDay.AddWayPath(*MakeWayPath({"09:00", "09:00:00.500", "D"}, *LSettings), "", LPrevCountry);
  const QString LStays = "D: way 07:00-09:00 Jan, wait 09:00-09:00:00.500 Jan";
  // ASSERT, because the checks after processing only mean something if this starting state holds.
  ASSERT_EQ(Describe(LDay), "A: - | CZ: - | " + LStays);

  TTraceCapture LTrace;
  LDay.ProcessBeforeCalculate();
  // A and CZ, which have no stays, are removed; D keeps both stays, including the half-second one.
  EXPECT_EQ(Describe(LDay), LStays);
  EXPECT_TRUE(LDay.HasCountries());
  // The half-second stay is traced as invalid but not removed.
  EXPECT_EQ(LTrace.Lines, QStringList({"Invalid Stay: 2024-03-05 09:00:00 - 2024-03-05 09:00:00"}));
}

} // namespace
