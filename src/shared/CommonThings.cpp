/*
 * Holds the program's fixed machine formats and the conversions built on them. Numbers are read
 * and written with '.' whatever the process's C locale, durations are written as hh:mm:ss, and
 * integers are checked against 32 bits. Response lines are split by a reader that hands out views
 * into the line. ParseResponseLine and ParseKeyValueLine are layered on TResponseFieldReader, and
 * DoubleToString fixes FormatFixed at two decimals.
 */
#include "CommonThings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

const TFormatSettings GFormatSettings;

const QString InvalidFileNameChars = QStringLiteral("\\/:*?\"<>|");

void TQueryData::Init() {
  Init(QDate::currentDate());
}

void TQueryData::Init(const QDate &AToday) {
  VehicleIndex = -1;
  // This is the first of the current month moved back one month, so a query in January runs over
  // the previous year's December. LLast is that month's last day, ended by EndOfTheDay so the
  // whole day counts.
  const QDate LFirst = QDate(AToday.year(), AToday.month(), 1).addMonths(-1);
  const QDate LLast = LFirst.addDays(LFirst.daysInMonth() - 1);
  IntervalEnd = EndOfTheDay(FromQDate(LLast));
  IntervalStart = FromQDate(LFirst);
}

double StringToDouble(const QString &AStr) {
  // Accept what a person or an older version of the program wrote: optional
  // blanks around, a sign, digits with "." and an exponent. A comma, a
  // thousands separator, "inf" or "nan" are not numbers here.
  const QString LText = AStr.trimmed();
  qsizetype i = 0;
  const qsizetype n = LText.size();
  auto IsDigit = [&](qsizetype k) { return k < n && LText[k] >= u'0' && LText[k] <= u'9'; };
  if (i < n && (LText[i] == u'+' || LText[i] == u'-'))
    ++i;
  bool LDigits = false;
  while (IsDigit(i)) {
    ++i;
    LDigits = true;
  }
  if (i < n && LText[i] == GFormatSettings.DecimalSeparator) {
    ++i;
    while (IsDigit(i)) {
      ++i;
      LDigits = true;
    }
  }
  // A sign or separator alone ('+', '.', '-.') has no digit and reads as 0, while '.5' and '5.'
  // are accepted.
  if (!LDigits)
    return 0;
  if (i < n && (LText[i] == u'e' || LText[i] == u'E')) {
    ++i;
    if (i < n && (LText[i] == u'+' || LText[i] == u'-'))
      ++i;
    if (!IsDigit(i))
      return 0;
    while (IsDigit(i))
      ++i;
  }
  // Anything left over, such as the ',5' of '1,5', makes the whole text 0. After this check the
  // text holds only ASCII, so toLatin1 below loses nothing.
  if (i != n)
    return 0;
  // Not strtod: it reads by the process's numeric locale, which the
  // application object sets from LANG, and under cs_CZ it would stop at the
  // "." of 33.33. from_chars always reads the C format, and takes no "+".
  const QByteArray LBytes = LText.toLatin1();
  const char *LFirst = LBytes.constData();
  const char *LLast = LFirst + LBytes.size();
  if (LFirst != LLast && *LFirst == '+')
    ++LFirst;
  double LValue = 0;
  const auto [LEnd, LError] = std::from_chars(LFirst, LLast, LValue);
  if (LError != std::errc() || LEnd != LLast)
    return 0;
  return std::isfinite(LValue) ? LValue : 0;
}

QString FormatFixed(double AValue, int ADecimals, const QString &ADecimalSeparator) {
  if (!std::isfinite(AValue))
    return QString::number(AValue);
  // From 1e15 up, the mantissa path below is not used: the value is printed with ADecimals digits
  // and its '.' replaced.
  if (std::fabs(AValue) >= 1e15) {
    QString LText = QString::asprintf("%.*f", ADecimals, AValue);
    return LText.replace(u'.', ADecimalSeparator);
  }
  // 15 significant digits: "d.dddddddddddddde±x", by to_chars, which unlike
  // snprintf does not follow the process's locale.
  char LBuf[64];
  const auto LWritten =
      std::to_chars(LBuf, LBuf + sizeof LBuf - 1, AValue, std::chars_format::scientific, 14);
  *LWritten.ptr = '\0';
  const char *p = LBuf;
  const bool LNegative = *p == '-';
  if (LNegative)
    ++p;
  qint64 LMantissa = 0;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9')
      LMantissa = LMantissa * 10 + (*p - '0');
  // The 15 digits form an integer mantissa. For 2.675, '2.67500000000000e+00' gives
  // 267500000000000 and exponent -14. With two decimals LShift is -12, so dividing by 10^12 gives
  // 267 with remainder 5×10^11. That is half the divisor, so it rounds up to 268, shown as '2.68'.
  const int LExponent = std::atoi(p + 1) - 14; // AValue = LMantissa * 10^LExponent
  const int LShift = LExponent + ADecimals;
  qint64 LScaled = 0; // the result in units of 10^-ADecimals
  if (LShift >= 0) {
    LScaled = LMantissa;
    for (int k = 0; k < LShift; ++k)
      LScaled *= 10;
  } else if (LShift >= -16) {
    qint64 LDivisor = 1;
    for (int k = 0; k < -LShift; ++k)
      LDivisor *= 10;
    LScaled = LMantissa / LDivisor;
    if (2 * (LMantissa % LDivisor) >= LDivisor)
      ++LScaled;
  }
  QString LDigits = QString::number(LScaled);
  if (ADecimals > 0) {
    // Short results are padded so that at least one digit precedes the separator: 5 with two
    // decimals becomes '005' and then '0.05'.
    if (LDigits.size() <= ADecimals)
      LDigits = QString(ADecimals + 1 - LDigits.size(), u'0') + LDigits;
    LDigits.insert(LDigits.size() - ADecimals, ADecimalSeparator);
  }
  // A negative value that rounds to 0, such as -0.001 at two decimals, prints '0.00' with no sign.
  if (LNegative && LScaled != 0)
    LDigits.prepend(u'-');
  return LDigits;
}

QString DoubleToString(double AValue) {
  return FormatFixed(AValue, 2, QString(GFormatSettings.DecimalSeparator));
}

QString FormatSecToHourSec(qint64 ASecs) {
  char16_t LBuffer[16];
  const qsizetype LLength = WriteSecToHourSec(ASecs, LBuffer);
  return QString(reinterpret_cast<const QChar *>(LBuffer), LLength);
}

qsizetype WriteSecToHourSec(qint64 ASecs, char16_t *ABuffer) {
  quint64 LSecs = static_cast<quint64>(ASecs);
  if (ASecs < 0)
    LSecs = 0 - LSecs;
  const quint16 LHours = static_cast<quint16>(LSecs / 3600);
  const int LMinutes = static_cast<int>((LSecs % 3600) / 60);
  const int LSeconds = static_cast<int>(LSecs % 60);
  // Written by hand: every stay of a report shows one.
  char16_t *p = ABuffer;
  if (ASecs < 0)
    *p++ = u'-';
  // Hours take at least two digits and at most five, since a quint16 never exceeds 65535. With the
  // sign and ':mm:ss', that is at most 12 characters. For -3725 the output is '-01:02:05'.
  if (LHours >= 10000)
    *p++ = char16_t(u'0' + LHours / 10000);
  if (LHours >= 1000)
    *p++ = char16_t(u'0' + LHours / 1000 % 10);
  if (LHours >= 100)
    *p++ = char16_t(u'0' + LHours / 100 % 10);
  *p++ = char16_t(u'0' + LHours / 10 % 10);
  *p++ = char16_t(u'0' + LHours % 10);
  for (int LPart : {LMinutes, LSeconds}) {
    *p++ = u':';
    *p++ = char16_t(u'0' + LPart / 10);
    *p++ = char16_t(u'0' + LPart % 10);
  }
  return p - ABuffer;
}

bool ContainsInvalidFileNameChars(const QString &AFileName) {
  for (QChar LChar : AFileName)
    if (InvalidFileNameChars.contains(LChar))
      return true;
  return false;
}

void ReplaceInvalidFileNameChars(QString &AFileName, QChar AValidChar) {
  for (QChar &LChar : AFileName)
    if (InvalidFileNameChars.contains(LChar))
      LChar = AValidChar;
}

QString FixInvalidFilename(const QString &AFilename) {
  QString LResult = AFilename;
  ReplaceInvalidFileNameChars(LResult, u'-');
  return LResult;
}

QString EscapeControlChars(const QString &AText) {
  QString LResult;
  LResult.reserve(AText.size());
  for (QChar LChar : AText) {
    if (LChar == u'\\')
      LResult += QLatin1StringView("\\\\");
    else if (IsControlChar(LChar))
      LResult += QStringLiteral("\\x%1").arg(uint(LChar.unicode()), 2, 16, QLatin1Char('0'));
    else
      LResult += LChar;
  }
  return LResult;
}

qint32 MilimeterToPixel(qint32 AMiliMeter, qint32 ADPI) {
  // Tenths of a millimetre divided by 254 give inches, so 254 at 96 DPI is 96 pixels.
  return static_cast<qint32>(std::nearbyint(AMiliMeter / 254.0 * ADPI));
}

bool TResponseFieldReader::Next(QStringView &AField) {
  const qsizetype n = FLine.size();
  // FTrailingEmpty is set only when a delimiter is the line's last character, so ';' yields two
  // empty fields while an empty line yields none.
  if (FPos >= n) {
    // A trailing delimiter ends with an empty field.
    if (!FTrailingEmpty)
      return false;
    FTrailingEmpty = false;
    AField = QStringView();
    return true;
  }
  qsizetype i = FPos;
  // A quoted field's text is built in FUnquoted, so its view dies on the next call. For
  // '"a""b"x;c' the fields are 'a"b', 'x' and 'c': only a delimiter is consumed after the closing
  // quote, so 'x' starts a field of its own. An unclosed quote runs to the end of the line.
  if (FLine[i] == u'"') {
    ++i;
    FUnquoted.clear();
    while (i < n) {
      if (FLine[i] == u'"') {
        if (i + 1 < n && FLine[i + 1] == u'"') {
          FUnquoted += u'"';
          i += 2;
          continue;
        }
        ++i; // the closing quote
        break;
      }
      // Runs without quotes are copied in one piece.
      const qsizetype LStart = i;
      while (i < n && FLine[i] != u'"')
        ++i;
      FUnquoted += FLine.mid(LStart, i - LStart);
    }
    AField = FUnquoted;
  } else {
    const qsizetype LStart = i;
    while (i < n && FLine[i] != FDelimiter)
      ++i;
    AField = FLine.mid(LStart, i - LStart);
  }
  if (i < n && FLine[i] == FDelimiter) {
    ++i;
    if (i == n)
      FTrailingEmpty = true;
  }
  FPos = i;
  return true;
}

QStringList ParseResponseLine(const QString &AStr, QChar ADelimiter) {
  QStringList LFields;
  TResponseFieldReader LReader(AStr, ADelimiter);
  QStringView LField;
  while (LReader.Next(LField)) {
    // A field that is all of the line shares its text instead of copying it.
    if (LField.size() == AStr.size() && LField.data() == AStr.data())
      LFields.append(AStr);
    else
      LFields.append(LField.toString());
  }
  return LFields;
}

QString TrimControl(const QString &AStr) {
  qsizetype LBegin = 0;
  qsizetype LEnd = AStr.size();
  while (LBegin < LEnd && AStr[LBegin].unicode() <= 32)
    ++LBegin;
  while (LEnd > LBegin && AStr[LEnd - 1].unicode() <= 32)
    --LEnd;
  return AStr.mid(LBegin, LEnd - LBegin);
}

bool ParseKeyValueLine(const QString &AStr, QChar ADelimiter, QString &AKey, QString &AValue) {
  const QStringList LFields = ParseResponseLine(AStr, ADelimiter);
  if (LFields.size() != 2)
    return false;
  AKey = TrimControl(LFields[0]);
  AValue = TrimControl(LFields[1]);
  return true;
}

bool TryStrToInt(const QString &AStr, qint32 &AValue) {
  const QString LText = AStr.trimmed();
  if (LText.isEmpty())
    return false;
  qsizetype i = 0;
  bool LNegative = false;
  if (LText[0] == u'+' || LText[0] == u'-') {
    LNegative = LText[0] == u'-';
    i = 1;
  }
  if (i == LText.size())
    return false;
  qint64 LValue = 0;
  for (; i < LText.size(); ++i) {
    const QChar c = LText[i];
    if (c < u'0' || c > u'9')
      return false;
    LValue = LValue * 10 + (c.unicode() - '0');
    // The limit is 2^31 so that -2147483648 passes before the sign is applied; the check after
    // negation then refuses +2147483648. Checking at each digit keeps a long digit string from
    // overflowing qint64.
    if (LValue > 2147483648LL)
      return false;
  }
  if (LNegative)
    LValue = -LValue;
  if (LValue > 2147483647LL)
    return false;
  AValue = static_cast<qint32>(LValue);
  return true;
}

qint32 StrToIntDef(const QString &AStr, qint32 ADefault) {
  qint32 LValue;
  return TryStrToInt(AStr, LValue) ? LValue : ADefault;
}
