#pragma once
// Small helpers shared by every layer: the query value that travels from the
// main window to the calculation, the fixed formats in which the service and
// the configuration files speak, and the routines that turn numbers, durations,
// file names and text lines into each other. Nothing here keeps state.

#include "DateTimeUtils.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The vehicle and interval of one query.
struct TQueryData {
  qint32 VehicleIndex = -1; // into the account's vehicle list; -1: none chosen
  TDateTime IntervalEnd = 0;
  TDateTime IntervalStart = 0;

  // The whole previous calendar month, counted from today (local time).
  void Init();
  void Init(const QDate &AToday);
};

// The fixed formats used for everything read from or written for machines:
// service dates, numbers in the configuration, stay times, export headers.
// Amounts shown to the user follow the user's own locale instead.
struct TFormatSettings {
  QChar DecimalSeparator = u'.';
  QChar DateSeparator = u'-';
  QChar TimeSeparator = u':';
  QString ShortDateFormat = QStringLiteral("yyyy-MM-dd");
  QString LongDateFormat = QStringLiteral("yyyy-MM-dd");
  QString LongTimeFormat = QStringLiteral("hh:mm:ss");
};
extern const TFormatSettings GFormatSettings;

// The characters a file name may not contain.
extern const QString InvalidFileNameChars;

// A number with "." as the decimal separator; anything that is not one reads as 0.
double StringToDouble(const QString &AStr);
// Two decimals, "." as separator, no thousands separator: 12.50, -3.00.
QString DoubleToString(double AValue);

// Fixed-point text with ADecimals decimals. Halves round away from zero on the
// value as it is written with 15 significant digits, so 0.125 gives 0.13 and
// 2.675 gives 2.68, as a person rounding the amount would; a value that rounds
// to zero never shows a minus sign.
QString FormatFixed(double AValue, int ADecimals, const QString &ADecimalSeparator);

// Seconds as [-]hh:mm:ss; the hours wrap after 65535.
QString FormatSecToHourSec(qint64 ASecs);
// The same written to ABuffer (room for 13 characters); returns its length.
qsizetype WriteSecToHourSec(qint64 ASecs, char16_t *ABuffer);

bool ContainsInvalidFileNameChars(const QString &AFileName);
void ReplaceInvalidFileNameChars(QString &AFileName, QChar AValidChar);
// Every character a file name may not contain becomes "-"; nothing else changes.
QString FixInvalidFilename(const QString &AFilename);

// Tenths of a millimetre to device pixels, rounded half to even.
qint32 MilimeterToPixel(qint32 AMiliMeter, qint32 ADPI);

// Splits one line at ADelimiter. Nothing is trimmed; an empty line gives no
// field; a field that begins with a double quote runs to the next lone double
// quote ("" inside stands for one) and whatever follows that quote up to the
// next delimiter is a field of its own.
QStringList ParseResponseLine(const QString &AStr, QChar ADelimiter);

// The same split one field at a time, without making a list: for readers
// that need a few fields of many lines.
class TResponseFieldReader {
public:
  TResponseFieldReader(QStringView ALine, QChar ADelimiter)
      : FLine(ALine), FDelimiter(ADelimiter) {}
  // The next field, or false after the last one. The view stays valid until
  // the next call (an unquoted field's text may live in the reader).
  bool Next(QStringView &AField);

private:
  QStringView FLine;
  QChar FDelimiter;
  qsizetype FPos = 0;
  bool FTrailingEmpty = false;
  QString FUnquoted;
};

// Splits AStr into exactly two fields and trims both of blanks and control
// characters; false (and AKey, AValue untouched) for any other count.
bool ParseKeyValueLine(const QString &AStr, QChar ADelimiter, QString &AKey, QString &AValue);

// Removes leading and trailing characters with a code of 32 or less.
QString TrimControl(const QString &AStr);

// A C0 control character, DEL or a C1 control character.
inline bool IsControlChar(QChar AChar) {
  const char16_t LCode = AChar.unicode();
  return LCode < 0x20 || (LCode >= 0x7F && LCode <= 0x9F);
}

// AText safe to print on a terminal: every control character (C0, DEL, C1)
// becomes \xHH with two lower-case hex digits of its code ("\x1b" for ESC,
// "\x07" for BEL, "\x0a" for a line break), and a backslash becomes "\\",
// so that the escapes read back unambiguously. Everything else stays.
QString EscapeControlChars(const QString &AText);

// A decimal integer with an optional sign; ADefault when the text is not one
// or does not fit into 32 bits.
qint32 StrToIntDef(const QString &AStr, qint32 ADefault);
bool TryStrToInt(const QString &AStr, qint32 &AValue);
