/*
 * Tests the TDateTime helpers: a value is a double that counts days from 30 December 1899, with
 * the fraction holding the time of day. The tests cover conversions to and from QDate and
 * QDateTime, day boundaries, stepping by days and milliseconds, rounding to milliseconds, text
 * output and parsing. Str formats every compared QDateTime to the millisecond, so a failure shows
 * both values readably and a one-millisecond difference fails. Several tests use Qt's formatter or
 * std::llround as the reference over wide sweeps of values.
 */
#include "shared/DateTimeUtils.h"
#include "common/TestUtils.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// The milliseconds in the format make a one-millisecond mismatch visible in the compared text.
std::string Str(const QDateTime &AValue) {
  return AValue.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString();
}

TEST(DateTimeScaleTest, CountsDaysFrom30December1899) {
  struct TCase {
    QDate Date;
    double Days;
  };
  // Worked example: 1900-03-01 is 61 because 2 days reach 1900-01-01, then 31 for January and 28
  // for February, since 1900 is no leap year.
  const TCase LCases[] = {
      {QDate(1899, 12, 30), 0},    {QDate(1899, 12, 31), 1},       {QDate(1900, 1, 1), 2},
      {QDate(1899, 12, 29), -1},   {QDate(1900, 3, 1), 61},        {QDate(2000, 1, 1), 36526},
      {QDate(2024, 2, 29), 45351}, {QDate(9999, 12, 31), 2958465},
  };
  EXPECT_EQ(DateTimeEpoch(), QDate(1899, 12, 30));
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Date.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(FromQDate(LCase.Date), LCase.Days);
    EXPECT_EQ(EncodeDate(LCase.Date.year(), LCase.Date.month(), LCase.Date.day()), LCase.Days);
    EXPECT_EQ(ToQDate(LCase.Days), LCase.Date);
  }
  // An invalid QDate gives 0, the same value as the epoch day itself.
  EXPECT_EQ(FromQDate(QDate()), 0);
  // The fraction is the time of day.
  EXPECT_EQ(EncodeDateTime(1899, 12, 30, 12, 0, 0), 0.5);
  // 1.25 is one whole day after the epoch plus 6/24 of a day.
  EXPECT_EQ(EncodeDateTime(1899, 12, 31, 6, 0, 0), 1.25);
}

TEST(DayBoundaryTest, SplitsValuesIntoDayAndTime) {
  const QDate LDay(2024, 2, 29);
  const TDateTime LDayValue = FromQDate(LDay);
  const QTime LTimes[] = {
      QTime(0, 0), QTime(0, 0, 0, 1), QTime(8, 0), QTime(12, 0), QTime(23, 59, 59, 999),
  };
  for (const QTime &LTime : LTimes) {
    SCOPED_TRACE(LTime.toString(QStringLiteral("hh:mm:ss.zzz")).toStdString());
    const TDateTime LValue = FromQDateTime(QDateTime(LDay, LTime));
    // Every time within the day, the first and the last millisecond included, maps back to the
    // same whole-day value.
    EXPECT_EQ(DateOf(LValue), LDayValue);
    EXPECT_EQ(StartOfTheDay(LValue), LDayValue);
    // TimeOf keeps the fraction, and DateTimeToMSecs must turn it into exactly the milliseconds
    // QTime counts.
    EXPECT_EQ(DateTimeToMSecs(TimeOf(LValue)), LTime.msecsSinceStartOfDay());
    EXPECT_TRUE(IsSameDay(LValue, LDayValue));

    const TDateTime LEnd = EndOfTheDay(LValue);
    EXPECT_EQ(Str(ToQDateTime(LEnd)), "2024-02-29 23:59:59.999");
    EXPECT_EQ(DateOf(LEnd), LDayValue);
    // Applying EndOfTheDay a second time must not move the value on to another day.
    EXPECT_EQ(EndOfTheDay(LEnd), LEnd);
    // One millisecond after the end of a day is exactly the next day's start.
    EXPECT_EQ(IncMilliSecond(LEnd, 1), LDayValue + 1);
  }
}

TEST(DayBoundaryTest, AValueLessThanAMillisecondBeforeMidnightBelongsToTheNextDay) {
  // Sums of fractions land a hair below a whole day; that is midnight, not the
  // last instant of the previous day.
  const TDateTime LMidnight = EncodeDate(2024, 3, 6);
  const TDateTime LAlmost = LMidnight - 1e-11; // about a microsecond earlier
  ASSERT_LT(LAlmost, LMidnight);
  // The value is below midnight as a double, yet it rounds to the new day with zero milliseconds
  // and prints with no time.
  EXPECT_EQ(DateOf(LAlmost), LMidnight);
  EXPECT_EQ(DateTimeToMSecs(TimeOf(LAlmost)), 0);
  EXPECT_EQ(DateTimeToStr(LAlmost), QStringLiteral("2024-03-06"));
}

TEST(IncDayTest, MovesByCalendarDaysAndKeepsTheTime) {
  struct TCase {
    QDateTime From;
    int Days;
    QDateTime To;
  };
  const TCase LCases[] = {
      {QDateTime(QDate(2024, 2, 28), QTime(13, 45, 10)), 1,
       QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))},
      {QDateTime(QDate(2024, 2, 28), QTime(0, 0)), 2, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
      {QDateTime(QDate(2023, 2, 28), QTime(23, 59, 59, 999)), 1,
       QDateTime(QDate(2023, 3, 1), QTime(23, 59, 59, 999))},
      {QDateTime(QDate(2024, 1, 1), QTime(6, 0)), -1, QDateTime(QDate(2023, 12, 31), QTime(6, 0))},
      {QDateTime(QDate(2024, 3, 31), QTime(2, 30)), 365,
       QDateTime(QDate(2025, 3, 31), QTime(2, 30))},
      {QDateTime(QDate(2024, 3, 31), QTime(2, 30)), 0, QDateTime(QDate(2024, 3, 31), QTime(2, 30))},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(Str(LCase.From) + " + " + std::to_string(LCase.Days));
    EXPECT_EQ(Str(ToQDateTime(IncDay(FromQDateTime(LCase.From), LCase.Days))), Str(LCase.To));
  }
}

TEST(IncMilliSecondTest, StepsAcrossMidnight) {
  struct TCase {
    QDateTime From;
    qint64 MSecs;
    QDateTime To;
  };
  const TCase LCases[] = {
      {QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999)), 1,
       QDateTime(QDate(2024, 3, 6), QTime(0, 0))},
      {QDateTime(QDate(2024, 3, 6), QTime(0, 0)), -1,
       QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999))},
      {QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), 1000,
       QDateTime(QDate(2024, 3, 5), QTime(7, 8, 10))},
      {QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), MSecsPerDay,
       QDateTime(QDate(2024, 3, 6), QTime(7, 8, 9))},
      {QDateTime(QDate(2024, 12, 31), QTime(23, 0)), 3600 * 1000,
       QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(Str(LCase.From) + " + " + std::to_string(LCase.MSecs) + " ms");
    EXPECT_EQ(Str(ToQDateTime(IncMilliSecond(FromQDateTime(LCase.From), LCase.MSecs))),
              Str(LCase.To));
  }
}

TEST(IncMilliSecondTest, ManySmallStepsDoNotDrift) {
  // A day walked in one-second steps must end exactly on the next midnight,
  // or day boundaries found this way would be off by a rounding error.
  const TDateTime LStart = EncodeDate(2024, 3, 5);
  TDateTime LValue = LStart;
  // 86400 steps of 1000 ms each; the result must equal LStart + 1 exactly, so rounding errors must
  // not add up over the steps.
  for (int i = 0; i < SecsPerDay; ++i)
    LValue = IncMilliSecond(LValue, 1000);
  EXPECT_EQ(LValue, LStart + 1);
  EXPECT_EQ(DateTimeToStr(LValue), QStringLiteral("2024-03-06"));
}

TEST(QDateTimeConversionTest, RoundTripsToTheMillisecond) {
  const QDateTime LValues[] = {
      QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
      QDateTime(QDate(1899, 12, 29), QTime(18, 0)),
      QDateTime(QDate(2024, 3, 5), QTime(0, 0)),
      QDateTime(QDate(2024, 3, 5), QTime(0, 0, 0, 1)),
      QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 123)),
      QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999)),
      QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
  };
  for (const QDateTime &LValue : LValues) {
    SCOPED_TRACE(Str(LValue));
    EXPECT_EQ(Str(ToQDateTime(FromQDateTime(LValue))), Str(LValue));
    EXPECT_EQ(ToQDate(FromQDateTime(LValue)), LValue.date());
  }
  // An invalid QDateTime gives 0, as an invalid QDate does.
  EXPECT_EQ(FromQDateTime(QDateTime()), 0);
}

TEST(DateTimeToStrTest, WritesTimesThatTheLocalZoneSkipsOrRepeats) {
  // Date-times carry no zone: a service time that falls into the hour the
  // computer's clock skips or repeats for daylight saving reads back as written.
  const TScopedEnv LZone("TZ", "Europe/Prague");
  const char *LTexts[] = {
      "2024-03-31 02:30:00",
      "2024-03-31 02:00:00",
      "2024-10-27 02:30:00",
      "2024-03-31",
  };
  for (const char *LText : LTexts) {
    SCOPED_TRACE(LText);
    // Each text must parse, and printing the parsed value must give the same text back, including
    // a time of 02:30 that the zone skips or repeats.
    TDateTime LValue = 0;
    ASSERT_TRUE(TryStrToDateTime(QString::fromLatin1(LText), LValue));
    EXPECT_EQ(DateTimeToStr(LValue), QString::fromLatin1(LText));
  }
}

TEST(DateTimeToStrTest, ShowsTheTimeOnlyWhenNotMidnight) {
  struct TCase {
    TDateTime Value;
    const char *DateTime;
    const char *Date;
  };
  const TCase LCases[] = {
      {EncodeDate(2024, 3, 5), "2024-03-05", "2024-03-05"},
      {EncodeDateTime(2024, 3, 5, 7, 8, 9), "2024-03-05 07:08:09", "2024-03-05"},
      {EncodeDateTime(2024, 3, 5, 12, 0, 0), "2024-03-05 12:00:00", "2024-03-05"},
      // Not exactly midnight, although the seconds show none of it.
      {EncodeDateTime(2024, 3, 5, 0, 0, 0, 1), "2024-03-05 00:00:00", "2024-03-05"},
      {EndOfTheDay(EncodeDate(2024, 3, 5)), "2024-03-05 23:59:59", "2024-03-05"},
      {0, "1899-12-30", "1899-12-30"},
  };
  // The same texts are expected under the Czech locale, so the output must not follow the locale's
  // date format.
  for (const QLocale &LLocale : {QLocale::c(), QLocale(QLocale::Czech, QLocale::Czechia)}) {
    TScopedLocale LScoped(LLocale);
    for (const TCase &LCase : LCases) {
      SCOPED_TRACE(LLocale.name().toStdString() + " " + LCase.DateTime);
      EXPECT_EQ(DateTimeToStr(LCase.Value), QString::fromLatin1(LCase.DateTime));
      EXPECT_EQ(DateToStr(LCase.Value), QString::fromLatin1(LCase.Date));
    }
  }
}

// Milliseconds are rounded without the library call; std::llround is the
// reference, at halves, just beside them, for negative values and for values
// too big for the shortcut.
TEST(DateTimeScaleTest, RoundsMillisecondsLikeLlround) {
  // Extreme magnitudes sit next to the generated values so that values on both sides of the
  // shortcut's limit are compared.
  std::vector<double> LValues = {0.0, -0.0, 1e300, -1e300, 4.5e15, -4.5e15, 9.2e18 / MSecsPerDay};
  for (double LWhole : {0.0, 1.0, 2.0, 1e3, 4.5e12, 1e15, 4503599627370494.0}) {
    for (double LSign : {1.0, -1.0}) {
      for (double LPart : {0.5, 0.25, 0.75, 0.0}) {
        // Each value is a count of milliseconds written as days, and its neighbours one step up
        // and down are compared as well. For example, 1.5 ms rounds to 2, while the double just
        // below it rounds to 1; on the negative side llround rounds halves away from zero.
        const double LValue = LSign * (LWhole + LPart) / MSecsPerDay;
        LValues.push_back(LValue);
        LValues.push_back(std::nextafter(LValue, 1e300));
        LValues.push_back(std::nextafter(LValue, -1e300));
      }
    }
  }
  for (double LValue : LValues) {
    SCOPED_TRACE(LValue);
    EXPECT_EQ(DateTimeToMSecs(LValue),
              static_cast<qint64>(std::llround(LValue * static_cast<double>(MSecsPerDay))));
  }
}

// The texts are written by hand for speed; Qt's own formatter is the
// reference, over a sweep of days and times of day, before 1899, the
// millisecond just before midnight, and years Qt must take over.
TEST(DateTimeToStrTest, WritesWhatQtsFormatterWrites) {
  const auto LQtText = [](TDateTime AValue, bool AWithTime) {
    const QDateTime LValue = ToQDateTime(AValue);
    // The reference prints the date alone when no time is wanted or when the time is exactly
    // midnight, the same rule that ShowsTheTimeOnlyWhenNotMidnight checks.
    if (!AWithTime || LValue.time().msecsSinceStartOfDay() == 0)
      return LValue.date().toString(QStringLiteral("yyyy-MM-dd"));
    return LValue.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  };
  std::vector<TDateTime> LValues = {-1.5,      -0.25,           0,         1e-9,
                                    0.9999999, 2958465.9999999, -693593.5, 3e6};
  // From 400 days before the epoch up to 60000 days after it, in steps of about 5.5 days (7919
  // minutes and 123 ms). That gives close to 11000 values whose time and milliseconds keep
  // changing.
  for (qint64 LMSecs = -400LL * MSecsPerDay; LMSecs < 60000LL * MSecsPerDay;
       LMSecs += 7919LL * 60 * 1000 + 123)
    LValues.push_back(MSecsToDateTime(LMSecs));
  // Years 1 to 9999 and just beyond, every leap rule included.
  for (qint64 LDay = -693600; LDay < 2958470; LDay += 389)
    LValues.push_back(double(LDay) + 0.3);
  for (TDateTime LValue : LValues) {
    SCOPED_TRACE(LValue);
    EXPECT_EQ(DateTimeToStr(LValue), LQtText(LValue, true));
    EXPECT_EQ(DateToStr(LValue), LQtText(LValue, false));
  }
}

TEST(TryStrToDateTimeTest, ReadsDatesWithOptionalTime) {
  struct TCase {
    const char *Text;
    QDateTime Value;
  };
  // Accepted are one-digit months, days and hours, optional seconds, a fraction of one to three
  // digits (".5" is 500 ms), and blanks around the text.
  const TCase LCases[] = {
      {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
      {"2024-3-5", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
      {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
      {"2000-02-29", QDateTime(QDate(2000, 2, 29), QTime(0, 0))},
      {"2024-03-05 07:08", QDateTime(QDate(2024, 3, 5), QTime(7, 8))},
      {"2024-03-05 7:08:09", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))},
      {"2024-03-05 23:59:59", QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59))},
      {"2024-03-05 23:59:59.999", QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59, 999))},
      {"2024-03-05 07:08:09.5", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 500))},
      {"2024-03-05 00:00:00", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
      {"  2024-03-05 07:08:09  ", QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Text);
    // The -1 start shows that a successful parse writes the value, midnight results included.
    TDateTime LValue = -1;
    ASSERT_TRUE(TryStrToDateTime(QString::fromLatin1(LCase.Text), LValue));
    EXPECT_EQ(Str(ToQDateTime(LValue)), Str(LCase.Value));
  }
}

TEST(TryStrToDateTimeTest, RejectsWhatIsNotADateTime) {
  // Rejected are impossible calendar days (1900 is no leap year), a two-digit year, other
  // separators or "T", an hour alone, one-digit minutes or seconds, an empty or four-digit
  // fraction, trailing text, hour 24 and second 60.
  const char *LTexts[] = {
      "",
      "abc",
      "2023-02-29",
      "1900-02-29",
      "2024-04-31",
      "2024-13-01",
      "2024-00-10",
      "2024-03-00",
      "24-03-05",
      "2024/03/05",
      "2024-03-05x",
      "2024-03-05T07:08:09",
      "2024-03-05 07",
      "2024-03-05 07:8",
      "2024-03-05 07:08:9",
      "2024-03-05 07:08:09.",
      "2024-03-05 07:08:09 x",
      "2024-03-05 07:08:09.1234",
      "2024-03-05 24:00:00",
      "2024-03-05 24:00",
      "2024-03-05 23:60",
      "2024-03-05 23:59:60",
      "2024-03-05 -1:00",
  };
  for (const char *LText : LTexts) {
    SCOPED_TRACE(LText);
    TDateTime LValue = 0;
    EXPECT_FALSE(TryStrToDateTime(QString::fromLatin1(LText), LValue));
  }
}

} // namespace
