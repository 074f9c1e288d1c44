/*
 * Converts the program's day-count doubles to and from whole milliseconds, Qt's date types and
 * text. Most helpers first round a value with DateTimeToMSecs, then split it with FloorDiv into a
 * day number and a millisecond of the day, and work on those integers. DateToStr and DateTimeToStr
 * use hand-written Gregorian arithmetic for years 1..9999 and fall back to Qt's formatter
 * otherwise. TryStrToDateTime reads the text one field at a time and builds the value through
 * EncodeDateTime.
 */
#include "DateTimeUtils.h"

#include <cmath>

namespace {

// C++ division truncates toward zero, so -1 / 86400000 gives 0; when the remainder is nonzero and
// the signs differ the quotient drops to -1, which puts one millisecond before the epoch on the
// previous day.
qint64 FloorDiv(qint64 A, qint64 B) {
  qint64 LQuot = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0)))
    --LQuot;
  return LQuot;
}

// Reads 1..AMaxDigits decimal digits at APos.
bool ReadNumber(QStringView AText, qsizetype &APos, int AMinDigits, int AMaxDigits, int &AValue) {
  // Only ASCII digits count, because isDigit also accepts other scripts' digits; reading stops
  // after AMaxDigits, so a fifth digit after a four-digit year is left for the following Expect to
  // reject.
  int LDigits = 0;
  AValue = 0;
  while (APos < AText.size() && LDigits < AMaxDigits && AText[APos].isDigit() &&
         AText[APos].unicode() < 128) {
    AValue = AValue * 10 + (AText[APos].unicode() - '0');
    ++APos;
    ++LDigits;
  }
  return LDigits >= AMinDigits;
}

// Advances only on a match, so a failed Expect can test for an optional part, as the seconds and
// fraction use it.
bool Expect(QStringView AText, qsizetype &APos, QChar AChar) {
  if (APos < AText.size() && AText[APos] == AChar) {
    ++APos;
    return true;
  }
  return false;
}

} // namespace

QDate DateTimeEpoch() {
  return QDate(1899, 12, 30);
}

qint64 DateTimeToMSecs(TDateTime AValue) {
  const double LMSecs = AValue * static_cast<double>(MSecsPerDay);
  // std::llround, without the library call that every comparison of two
  // times would pay: below 2^52 the fraction x - trunc(x) is exact, so
  // comparing it with one half rounds halves away from zero just the same.
  if (std::fabs(LMSecs) < 4503599627370496.0) {
    qint64 LWhole = static_cast<qint64>(LMSecs);
    const double LFraction = LMSecs - static_cast<double>(LWhole);
    if (LFraction >= 0.5)
      ++LWhole;
    else if (LFraction <= -0.5)
      --LWhole;
    return LWhole;
  }
  return static_cast<qint64>(std::llround(LMSecs));
}

TDateTime MSecsToDateTime(qint64 AMSecs) {
  return static_cast<double>(AMSecs) / static_cast<double>(MSecsPerDay);
}

TDateTime EncodeDate(int AYear, int AMonth, int ADay) {
  return FromQDate(QDate(AYear, AMonth, ADay));
}

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond,
                         int AMilliSecond) {
  // The time of day is added in milliseconds and converted once, e.g. 12:00 adds 43200000 ms and
  // gives 0.5 on day zero; earlier dates give a negative day count.
  const qint64 LDays = DateTimeEpoch().daysTo(QDate(AYear, AMonth, ADay));
  const qint64 LMSecs = ((AHour * 60LL + AMinute) * 60LL + ASecond) * 1000LL + AMilliSecond;
  return MSecsToDateTime(LDays * MSecsPerDay + LMSecs);
}

TDateTime DateOf(TDateTime AValue) {
  // Flooring the rounded milliseconds makes a value less than half a millisecond before midnight
  // count as the next day, and -0.25 fall on day -1.
  return static_cast<double>(FloorDiv(DateTimeToMSecs(AValue), MSecsPerDay));
}

TDateTime TimeOf(TDateTime AValue) {
  const qint64 LMSecs = DateTimeToMSecs(AValue);
  // Always 0..MSecsPerDay-1, also before the epoch: -0.25 is -21600000 ms, day -1, remainder
  // 64800000 ms, so 0.75.
  return MSecsToDateTime(LMSecs - FloorDiv(LMSecs, MSecsPerDay) * MSecsPerDay);
}

TDateTime StartOfTheDay(TDateTime AValue) {
  return DateOf(AValue);
}

TDateTime EndOfTheDay(TDateTime AValue) {
  // The day's last millisecond: day 0 gives 86399999 ms.
  return MSecsToDateTime(static_cast<qint64>(DateOf(AValue)) * MSecsPerDay + MSecsPerDay - 1);
}

bool IsSameDay(TDateTime AValue, TDateTime ADay) {
  return DateOf(AValue) == DateOf(ADay);
}

TDateTime IncDay(TDateTime AValue, int ADays) {
  return MSecsToDateTime(DateTimeToMSecs(AValue) + ADays * MSecsPerDay);
}

TDateTime IncMilliSecond(TDateTime AValue, qint64 AMSecs) {
  return MSecsToDateTime(DateTimeToMSecs(AValue) + AMSecs);
}

QDate ToQDate(TDateTime AValue) {
  return DateTimeEpoch().addDays(static_cast<qint64>(DateOf(AValue)));
}

TDateTime FromQDate(const QDate &ADate) {
  // An invalid date gives 0, the epoch itself, rather than an error.
  if (!ADate.isValid())
    return 0;
  return static_cast<double>(DateTimeEpoch().daysTo(ADate));
}

QDateTime ToQDateTime(TDateTime AValue) {
  const qint64 LMSecs = DateTimeToMSecs(AValue);
  const qint64 LDays = FloorDiv(LMSecs, MSecsPerDay);
  const int LMSecOfDay = static_cast<int>(LMSecs - LDays * MSecsPerDay);
  // UTC only as a zone without gaps: the value is a wall clock, and an hour
  // that a local zone skips must still convert.
  return QDateTime(DateTimeEpoch().addDays(LDays), QTime::fromMSecsSinceStartOfDay(LMSecOfDay),
                   Qt::UTC);
}

TDateTime FromQDateTime(const QDateTime &ADateTime) {
  if (!ADateTime.isValid())
    return 0;
  const qint64 LDays = DateTimeEpoch().daysTo(ADateTime.date());
  // The zone is ignored: only the date and time-of-day fields are read.
  return MSecsToDateTime(LDays * MSecsPerDay + ADateTime.time().msecsSinceStartOfDay());
}

TDateTime Now() {
  return FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Today() {
  return FromQDate(QDate::currentDate());
}

namespace {

// Writes AValue with AWidth digits at APos.
void PutDigits(char16_t *&APos, int AValue, int AWidth) {
  // Fills from the right; digits beyond AWidth are dropped, which the year range checked below
  // keeps from happening.
  char16_t *LEnd = APos + AWidth;
  for (char16_t *p = LEnd - 1; p >= APos; --p) {
    *p = char16_t(u'0' + AValue % 10);
    AValue /= 10;
  }
  APos = LEnd;
}

// "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss" into ABuffer (19 characters at
// most), written by hand: a report shows hundreds of thousands of these, and
// QDateTime's formatter is slow. The text's length, or 0 for a year outside
// 1..9999, which is left to Qt.
qsizetype FastDateTimeStr(TDateTime AValue, bool AWithTime, char16_t *ABuffer) {
  const qint64 LMSecs = DateTimeToMSecs(AValue);
  const qint64 LDays = FloorDiv(LMSecs, MSecsPerDay);
  const int LMSecOfDay = static_cast<int>(LMSecs - LDays * MSecsPerDay);
  // Days 1..9999-12-31 on the day-count scale; the rest is left to Qt.
  if (LDays < -693593 || LDays > 2958465)
    return 0;
  // The proleptic Gregorian calendar as QDate has it, by arithmetic on
  // 400-year eras counted from 0000-03-01 (1899-12-30 is day 693899).
  const qint64 LShifted = LDays + 693899;
  // LShifted is not negative after the range check, so plain division floors here. Trace for day
  // 0: LShifted 693899, era 4, day of era 109511, year of era 299, day of year 304, month index 9,
  // giving 1899-12-30.
  const qint64 LEra = LShifted / 146097;
  const int LDayOfEra = static_cast<int>(LShifted - LEra * 146097);
  const int LYearOfEra =
      (LDayOfEra - LDayOfEra / 1460 + LDayOfEra / 36524 - LDayOfEra / 146096) / 365;
  const int LDayOfYear = LDayOfEra - (365 * LYearOfEra + LYearOfEra / 4 - LYearOfEra / 100);
  // Years run March to February so that a leap day is last; indexes 10 and 11 are January and
  // February of the next calendar year, hence the added year.
  const int LMonthIndex = (5 * LDayOfYear + 2) / 153; // March = 0
  const int LDay = LDayOfYear - (153 * LMonthIndex + 2) / 5 + 1;
  const int LMonth = LMonthIndex < 10 ? LMonthIndex + 3 : LMonthIndex - 9;
  const int LYear = static_cast<int>(LYearOfEra + LEra * 400) + (LMonth <= 2 ? 1 : 0);
  char16_t *p = ABuffer;
  PutDigits(p, LYear, 4);
  *p++ = u'-';
  PutDigits(p, LMonth, 2);
  *p++ = u'-';
  PutDigits(p, LDay, 2);
  // The time is cut to whole seconds, not rounded, so 23:59:59.999 shows 23:59:59; exact midnight
  // shows the date alone.
  if (AWithTime && LMSecOfDay != 0) {
    const int LSeconds = LMSecOfDay / 1000;
    *p++ = u' ';
    PutDigits(p, LSeconds / 3600, 2);
    *p++ = u':';
    PutDigits(p, LSeconds / 60 % 60, 2);
    *p++ = u':';
    PutDigits(p, LSeconds % 60, 2);
  }
  return p - ABuffer;
}

QString SlowDateTimeStr(TDateTime AValue, bool AWithTime) {
  const QDateTime LValue = ToQDateTime(AValue);
  // Same formats and same midnight rule as the fast path, so both give the same text.
  if (!AWithTime || LValue.time().msecsSinceStartOfDay() == 0)
    return LValue.date().toString(QStringLiteral("yyyy-MM-dd"));
  return LValue.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString DateTimeText(TDateTime AValue, bool AWithTime) {
  // Room for the 19 characters at most.
  char16_t LBuffer[20];
  // A zero length means the year is out of range and selects Qt's formatter.
  if (const qsizetype LLength = FastDateTimeStr(AValue, AWithTime, LBuffer))
    return QString(reinterpret_cast<const QChar *>(LBuffer), LLength);
  return SlowDateTimeStr(AValue, AWithTime);
}

} // namespace

QString DateToStr(TDateTime AValue) {
  return DateTimeText(AValue, false);
}

QString DateTimeToStr(TDateTime AValue) {
  return DateTimeText(AValue, true);
}

qsizetype WriteDateTimeStr(TDateTime AValue, char16_t *ABuffer) {
  return FastDateTimeStr(AValue, true, ABuffer);
}

bool TryStrToDateTime(QStringView AText, TDateTime &AValue) {
  const QStringView LText = AText.trimmed();
  qsizetype LPos = 0;
  int LYear = 0, LMonth = 0, LDay = 0;
  if (!ReadNumber(LText, LPos, 4, 4, LYear) || !Expect(LText, LPos, u'-') ||
      !ReadNumber(LText, LPos, 1, 2, LMonth) || !Expect(LText, LPos, u'-') ||
      !ReadNumber(LText, LPos, 1, 2, LDay))
    return false;
  const QDate LDate(LYear, LMonth, LDay);
  // A month of 13 or a day past the month's end is rejected before any time is read.
  if (!LDate.isValid())
    return false;

  int LHour = 0, LMinute = 0, LSecond = 0, LMSec = 0;
  if (LPos < LText.size()) {
    if (!Expect(LText, LPos, u' '))
      return false;
    // Further blanks after the required one are skipped.
    while (LPos < LText.size() && LText[LPos] == u' ')
      ++LPos;
    // The hour takes one or two digits, the minutes exactly two.
    if (!ReadNumber(LText, LPos, 1, 2, LHour) || !Expect(LText, LPos, u':') ||
        !ReadNumber(LText, LPos, 2, 2, LMinute))
      return false;
    if (Expect(LText, LPos, u':')) {
      if (!ReadNumber(LText, LPos, 2, 2, LSecond))
        return false;
      if (Expect(LText, LPos, u'.')) {
        const qsizetype LStart = LPos;
        if (!ReadNumber(LText, LPos, 1, 3, LMSec))
          return false;
        // Pads the fraction to milliseconds: ".05" reads 5, then becomes 50. A fourth digit is
        // left unread and fails the end check.
        for (qsizetype i = LPos - LStart; i < 3; ++i)
          LMSec *= 10; // ".5" is half a second
      }
    }
    // Leftover text or an hour, minute or second out of range rejects the whole text; a second of
    // 60 is refused.
    if (LPos != LText.size() || LHour > 23 || LMinute > 59 || LSecond > 59)
      return false;
  }
  AValue = EncodeDateTime(LYear, LMonth, LDay, LHour, LMinute, LSecond, LMSec);
  return true;
}
