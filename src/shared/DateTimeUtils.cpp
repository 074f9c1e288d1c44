#include "DateTimeUtils.h"

#include <cmath>

namespace {

qint64 FloorDiv(qint64 A, qint64 B) {
  qint64 LQuot = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0)))
    --LQuot;
  return LQuot;
}

// Reads 1..AMaxDigits decimal digits at APos.
bool ReadNumber(const QString &AText, qsizetype &APos, int AMinDigits, int AMaxDigits,
                int &AValue) {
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

bool Expect(const QString &AText, qsizetype &APos, QChar AChar) {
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
  return static_cast<qint64>(std::llround(AValue * static_cast<double>(MSecsPerDay)));
}

TDateTime MSecsToDateTime(qint64 AMSecs) {
  return static_cast<double>(AMSecs) / static_cast<double>(MSecsPerDay);
}

TDateTime EncodeDate(int AYear, int AMonth, int ADay) {
  return FromQDate(QDate(AYear, AMonth, ADay));
}

TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond,
                         int AMilliSecond) {
  const qint64 LDays = DateTimeEpoch().daysTo(QDate(AYear, AMonth, ADay));
  const qint64 LMSecs = ((AHour * 60LL + AMinute) * 60LL + ASecond) * 1000LL + AMilliSecond;
  return MSecsToDateTime(LDays * MSecsPerDay + LMSecs);
}

TDateTime DateOf(TDateTime AValue) {
  return static_cast<double>(FloorDiv(DateTimeToMSecs(AValue), MSecsPerDay));
}

TDateTime TimeOf(TDateTime AValue) {
  const qint64 LMSecs = DateTimeToMSecs(AValue);
  return MSecsToDateTime(LMSecs - FloorDiv(LMSecs, MSecsPerDay) * MSecsPerDay);
}

TDateTime StartOfTheDay(TDateTime AValue) {
  return DateOf(AValue);
}

TDateTime EndOfTheDay(TDateTime AValue) {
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
  return MSecsToDateTime(LDays * MSecsPerDay + ADateTime.time().msecsSinceStartOfDay());
}

TDateTime Now() {
  return FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Today() {
  return FromQDate(QDate::currentDate());
}

QString DateToStr(TDateTime AValue) {
  return ToQDate(AValue).toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTimeToStr(TDateTime AValue) {
  const QDateTime LValue = ToQDateTime(AValue);
  if (LValue.time().msecsSinceStartOfDay() == 0)
    return LValue.date().toString(QStringLiteral("yyyy-MM-dd"));
  return LValue.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

bool TryStrToDateTime(const QString &AText, TDateTime &AValue) {
  const QString LText = AText.trimmed();
  qsizetype LPos = 0;
  int LYear = 0, LMonth = 0, LDay = 0;
  if (!ReadNumber(LText, LPos, 4, 4, LYear) || !Expect(LText, LPos, u'-') ||
      !ReadNumber(LText, LPos, 1, 2, LMonth) || !Expect(LText, LPos, u'-') ||
      !ReadNumber(LText, LPos, 1, 2, LDay))
    return false;
  const QDate LDate(LYear, LMonth, LDay);
  if (!LDate.isValid())
    return false;

  int LHour = 0, LMinute = 0, LSecond = 0, LMSec = 0;
  if (LPos < LText.size()) {
    if (!Expect(LText, LPos, u' '))
      return false;
    while (LPos < LText.size() && LText[LPos] == u' ')
      ++LPos;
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
        for (qsizetype i = LPos - LStart; i < 3; ++i)
          LMSec *= 10; // ".5" is half a second
      }
    }
    if (LPos != LText.size() || LHour > 23 || LMinute > 59 || LSecond > 59)
      return false;
  }
  AValue = EncodeDateTime(LYear, LMonth, LDay, LHour, LMinute, LSecond, LMSec);
  return true;
}
