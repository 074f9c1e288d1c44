#pragma once
// Date-times travel through the program as doubles: the whole part counts days
// since 1899-12-30 and the fraction is the time of day. That scale is what the
// service, the reports and the files all agree on, so every conversion to and
// from Qt's types, every day boundary and every default text goes through the
// helpers here instead of being written again at each use.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

using TDateTime = double;

constexpr qint64 MSecsPerDay = 86400000;
constexpr qint64 SecsPerDay = 86400;

// 1899-12-30, day zero of the scale.
QDate DateTimeEpoch();

// The time as whole milliseconds since the epoch, rounded to the nearest one.
qint64 DateTimeToMSecs(TDateTime AValue);
TDateTime MSecsToDateTime(qint64 AMSecs);

TDateTime EncodeDate(int AYear, int AMonth, int ADay);
TDateTime EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond,
                         int AMilliSecond = 0);

// Date part (00:00 of the day) and time part of a value, taken to the millisecond.
TDateTime DateOf(TDateTime AValue);
TDateTime TimeOf(TDateTime AValue);
// A day starts at 00:00:00.000 and ends at 23:59:59.999.
TDateTime StartOfTheDay(TDateTime AValue);
TDateTime EndOfTheDay(TDateTime AValue);
bool IsSameDay(TDateTime AValue, TDateTime ADay);

TDateTime IncDay(TDateTime AValue, int ADays);
TDateTime IncMilliSecond(TDateTime AValue, qint64 AMSecs);

QDate ToQDate(TDateTime AValue);
TDateTime FromQDate(const QDate &ADate);
// Wall-clock conversions: the date and time of day are kept as shown. The
// QDateTime given out is in UTC, a zone without gaps, so every value converts;
// any QDateTime taken in is read by its own date and time of day.
QDateTime ToQDateTime(TDateTime AValue);
TDateTime FromQDateTime(const QDateTime &ADateTime);

TDateTime Now();
TDateTime Today();

// "yyyy-mm-dd", and " hh:mm:ss" after it unless the time is exactly 00:00:00.000.
QString DateTimeToStr(TDateTime AValue);
QString DateToStr(TDateTime AValue);
// DateTimeToStr(AValue) written to ABuffer (room for 19 characters) without
// making a string; returns its length, or 0 for a year outside 1..9999
// (DateTimeToStr then).
qsizetype WriteDateTimeStr(TDateTime AValue, char16_t *ABuffer);

// Reads "yyyy-mm-dd" optionally followed by a blank and "hh:mm[:ss[.zzz]]"
// (month, day and hour may have one digit). Blanks around the text are allowed,
// anything else makes the text unreadable.
bool TryStrToDateTime(QStringView AText, TDateTime &AValue);
