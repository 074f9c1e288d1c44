/*
 * Checks shared helpers for dates, numbers, durations, file names, escaping and line parsing. The
 * routines that must not depend on the locale run once for each locale from
 * MachineIndependentLocales, under TScopedLocale. The file name tests cover checking, replacing
 * and making the names of one run unique within a byte limit. The escaping tests follow text
 * through the standard-error notifier into a captured descriptor.
 */
#include "shared/CommonThings.h"
#include "common/TestUtils.h"
#include "shared/DateTimeUtils.h"
#include "shared/FileUtils.h"

#include "shared/Notifier.h"

#include <QFile>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

#include <limits>

namespace {

// The locales a machine-format routine must be indifferent to: the pinned C
// locale and one whose decimal separator is a comma.
QList<QLocale> MachineIndependentLocales() {
  return {QLocale::c(), QLocale(QLocale::Czech, QLocale::Czechia)};
}

// Init resets VehicleIndex to -1 and spans the month before the given date, from its first day at
// midnight to its last day at 23:59:59.999. The cases cross a year boundary and check leap
// Februaries, including 2100, which is not a leap year.
TEST(QueryDataTest, InitCoversTheWholePreviousMonth) {
  struct TCase {
    QDate Today;
    QDate First;
    QDate Last;
  };
  const TCase LCases[] = {
      {QDate(2024, 1, 1), QDate(2023, 12, 1), QDate(2023, 12, 31)},
      {QDate(2024, 1, 31), QDate(2023, 12, 1), QDate(2023, 12, 31)},
      {QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 2, 29)},
      {QDate(2023, 3, 31), QDate(2023, 2, 1), QDate(2023, 2, 28)},
      {QDate(2100, 3, 1), QDate(2100, 2, 1), QDate(2100, 2, 28)},
      {QDate(2024, 5, 31), QDate(2024, 4, 1), QDate(2024, 4, 30)},
      {QDate(2024, 12, 15), QDate(2024, 11, 1), QDate(2024, 11, 30)},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Today.toString(Qt::ISODate).toStdString());
    TQueryData LQuery;
    LQuery.VehicleIndex = 7;
    LQuery.Init(LCase.Today);
    EXPECT_EQ(LQuery.VehicleIndex, -1);
    EXPECT_EQ(ToQDateTime(LQuery.IntervalStart), QDateTime(LCase.First, QTime(0, 0)));
    EXPECT_EQ(ToQDateTime(LQuery.IntervalEnd), QDateTime(LCase.Last, QTime(23, 59, 59, 999)));
  }
}

// A text is read only when all of it, apart from surrounding blanks, is a number with a decimal
// point and an optional exponent. Anything else gives 0 rather than a readable prefix: "12.5x"
// gives 0, not 12.5. A comma decimal, hex, inf, nan and the overflowing 1e400 all give 0 as well.
// The Czech pass proves that a comma is never taken as the decimal separator.
TEST(StringToDoubleTest, ReadsOnlyTheFixedNumberFormat) {
  struct TCase {
    const char *Text;
    double Value;
  };
  const TCase LCases[] = {
      {"12.5", 12.5},
      {"35", 35},
      {"-3.25", -3.25},
      {"+7", 7},
      {".5", 0.5},
      {"5.", 5},
      {" 12.5 ", 12.5},
      {"1e3", 1000},
      {"1.5E-2", 0.015},
      // Not numbers in the fixed format: all of them read as 0, never as a part.
      {"12,5", 0},
      {"", 0},
      {"   ", 0},
      {".", 0},
      {"-", 0},
      {"1e", 0},
      {"e5", 0},
      {"12.5x", 0},
      {"12.5.1", 0},
      {"1,000.50", 0},
      {"1 000", 0},
      {"0x10", 0},
      {"abc", 0},
      {"inf", 0},
      {"nan", 0},
      {"1e400", 0},
  };
  for (const QLocale &LLocale : MachineIndependentLocales()) {
    TScopedLocale LScoped(LLocale);
    for (const TCase &LCase : LCases) {
      SCOPED_TRACE(LLocale.name().toStdString() + " \"" + LCase.Text + "\"");
      EXPECT_DOUBLE_EQ(StringToDouble(QString::fromUtf8(LCase.Text)), LCase.Value);
    }
  }
}

// The output always has two decimals and a point, whatever the locale. Halves round away from zero
// by the written digits: 2.675, stored in binary just below that value, still gives 2.68. A result
// that rounds to zero loses its minus sign.
TEST(DoubleToStringTest, WritesTwoDecimalsWithAPoint) {
  struct TCase {
    double Value;
    const char *Text;
  };
  const TCase LCases[] = {
      {0, "0.00"},
      {35, "35.00"},
      {12.5, "12.50"},
      {-3, "-3.00"},
      {0.005, "0.01"},
      {-0.005, "-0.01"},
      {0.004, "0.00"},
      // Values that round to zero carry no sign.
      {-0.004, "0.00"},
      {-0.0, "0.00"},
      // Halves as a person reads the amount, not as the binary value lies.
      {0.125, "0.13"},
      {2.675, "2.68"},
      {-2.675, "-2.68"},
      {1.005, "1.01"},
      {0.1 + 0.2, "0.30"},
      {999.995, "1000.00"},
      {1234567.891, "1234567.89"},
      {99999999999.99, "99999999999.99"},
      {1e15, "1000000000000000.00"},
  };
  for (const QLocale &LLocale : MachineIndependentLocales()) {
    TScopedLocale LScoped(LLocale);
    for (const TCase &LCase : LCases) {
      SCOPED_TRACE(LLocale.name().toStdString() + " " + LCase.Text);
      EXPECT_EQ(DoubleToString(LCase.Value), QString::fromLatin1(LCase.Text));
    }
  }
}

// The separator is passed in, not taken from the locale. Halves round away from zero, 2.5 to 3 and
// -2.5 to -3, and a zero result has no sign, so -0.04 at one decimal gives "0,0".
TEST(FormatFixedTest, HonoursDecimalsAndSeparator) {
  struct TCase {
    double Value;
    int Decimals;
    const char *Separator;
    const char *Text;
  };
  const TCase LCases[] = {
      {12.5, 2, ",", "12,50"},    {7, 3, ",", "7,000"},  {0.001, 3, ".", "0.001"},
      {1.23456, 3, ".", "1.235"}, {0.05, 1, ".", "0.1"}, {0.5, 0, ".", "1"},
      {2.5, 0, ".", "3"},         {-2.5, 0, ".", "-3"},  {-0.4, 0, ".", "0"},
      {-0.04, 1, ",", "0,0"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Text);
    EXPECT_EQ(FormatFixed(LCase.Value, LCase.Decimals, QString::fromLatin1(LCase.Separator)),
              QString::fromLatin1(LCase.Text));
  }
}

// Hours do not wrap at 24, so 86400 s is 24:00:00, and 3725 s is 1 h, 2 min and 5 s. A negative
// count gets one leading minus before its magnitude. Beyond 65535 hours only the low 16 bits of
// the hour count remain: 65536 hours reads 00:00:00, and 65537 negative hours reads -01:00:00.
TEST(FormatSecToHourSecTest, WritesHoursMinutesSeconds) {
  struct TCase {
    qint64 Secs;
    const char *Text;
  };
  const TCase LCases[] = {
      {0, "00:00:00"},
      {59, "00:00:59"},
      {60, "00:01:00"},
      {599, "00:09:59"},
      {3725, "01:02:05"},
      {36000, "10:00:00"},
      {50400, "14:00:00"},
      {86400, "24:00:00"},
      {360000, "100:00:00"},
      {-59, "-00:00:59"},
      {-3725, "-01:02:05"},
      {-86400, "-24:00:00"},
      // The hour count is 16 bits wide and wraps.
      {65535LL * 3600 + 3599, "65535:59:59"},
      {65536LL * 3600, "00:00:00"},
      {65536LL * 3600 + 3725, "01:02:05"},
      {-(65537LL * 3600), "-01:00:00"},
      // 2^63 seconds: 2562047788015215 hours, 30 min, 8 s; that hour count mod 65536 is 24175.
      {std::numeric_limits<qint64>::min(), "-24175:30:08"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Secs);
    EXPECT_EQ(FormatSecToHourSec(LCase.Secs), QString::fromLatin1(LCase.Text));
  }
}

TEST(FileNameTest, EachForbiddenCharacterIsFound) {
  const QString LForbidden = QStringLiteral("\\/:*?\"<>|");
  for (QChar LChar : LForbidden) {
    SCOPED_TRACE(QString(LChar).toStdString());
    EXPECT_TRUE(ContainsInvalidFileNameChars(QStringLiteral("a") + LChar + QStringLiteral("b")));
  }
  const QString LAllowed[] = {
      QString(),
      QStringLiteral("Truck 1.csv"),
      QStringLiteral(" .\t\x01name. "),
      QStringLiteral("Řidič Ž€"),
  };
  for (const QString &LName : LAllowed) {
    SCOPED_TRACE(LName.toStdString());
    EXPECT_FALSE(ContainsInvalidFileNameChars(LName));
  }
}

// Every forbidden character is replaced one for one by '_', and the other characters stay in
// place.
TEST(FileNameTest, ReplaceKeepsTheLength) {
  QString LName = QStringLiteral("a\\b/c:d*e?f\"g<h>i|j");
  ReplaceInvalidFileNameChars(LName, u'_');
  EXPECT_EQ(LName, QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
}

// FixInvalidFilename replaces with '-' and returns the result; names made only of allowed
// characters come back unchanged.
TEST(FileNameTest, FixReplacesOnlyForbiddenCharacters) {
  struct TCase {
    QString Name;
    QString Fixed;
  };
  const TCase LCases[] = {
      {QStringLiteral("Truck 1/2: A<B>"), QStringLiteral("Truck 1-2- A-B-")},
      {QStringLiteral("\\/:*?\"<>|"), QStringLiteral("---------")},
      {QStringLiteral("Truck 12 - 2024-03.csv"), QStringLiteral("Truck 12 - 2024-03.csv")},
      // Blanks, dots and control characters are not the file name's business here.
      {QStringLiteral(" ..name\x01\t. "), QStringLiteral(" ..name\x01\t. ")},
      {QString(), QString()},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name.toStdString());
    EXPECT_EQ(FixInvalidFilename(LCase.Name), LCase.Fixed);
  }
}

// The names of one run's documents, in order: names that would be one file
// (alike after the replacements, or differing only in case or in how a
// letter is composed) get " (n)"; a name cut to fit keeps room for it.
TEST(FileNameTest, NamesOfOneRunAreSafeUniqueAndFit) {
  // 300 copies of a letter that takes two bytes in UTF-8, far over the byte limit. The first name
  // gets 125 letters, 250 bytes, and ".csv" makes 254. The second is cut to 123 letters so that "
  // (2).csv" fits the same 254 bytes; it is cut by whole letters, not bytes.
  const QString LLong = QString::fromUtf8("ž").repeated(300);
  // The third X gets (3) because the wanted name "X (2)" already took (2). Names made only of
  // dots, blanks or nothing become "-" before the suffixes are added.
  const struct {
    const char *Name;
    QStringList Wanted;
    QStringList Given;
  } LCases[] = {
      {"plain names stay",
       {"Truck (1AB 2345)", QString::fromUtf8("Jan Novák")},
       {"Truck (1AB 2345).csv", QString::fromUtf8("Jan Novák.csv")}},
      {"alike after replacing", {"A/B", "A:B", "A-B"}, {"A-B.csv", "A-B (2).csv", "A-B (3).csv"}},
      {"case", {"Jan", "jan", "JAN"}, {"Jan.csv", "jan (2).csv", "JAN (3).csv"}},
      {"composed letters",
       {QString::fromUtf8("Nov\u00e1k"), QString::fromUtf8("Nova\u0301k")},
       {QString::fromUtf8("Nov\u00e1k.csv"), QString::fromUtf8("Nova\u0301k (2).csv")}},
      {"a name like a suffixed one", {"X", "X (2)", "X"}, {"X.csv", "X (2).csv", "X (3).csv"}},
      {"nothing to show", {".", "", "  ", ".."}, {"-.csv", "- (2).csv", "- (3).csv", "- (4).csv"}},
      {"too long",
       {LLong, LLong},
       {QString::fromUtf8("ž").repeated(125) + ".csv",
        QString::fromUtf8("ž").repeated(123) + " (2).csv"}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Each case starts with an empty LUsed set, which UniqueFileName updates by reference, so
    // duplicates count only within one case.
    QSet<QString> LUsed;
    QStringList LGiven;
    for (const QString &LWanted : LCase.Wanted)
      LGiven.append(UniqueFileName(LWanted, ".csv", LUsed));
    EXPECT_EQ(LGiven, LCase.Given);
    // Every name given must fit MaxFileNameBytes once encoded for the file system.
    for (const QString &LName : LGiven)
      EXPECT_LE(QFile::encodeName(LName).size(), MaxFileNameBytes) << LName.toStdString();
  }
}

// Characters below 0x20, DEL, and 0x80 to 0x9f become \x with two lower-case hex digits, while
// 0xa0 and letters stay. A backslash is doubled, so the literal text "C:\x1b" cannot read as an
// escape afterwards.
TEST(EscapeControlCharsTest, ControlCharactersAndBackslashesAreEscaped) {
  const struct {
    QString Text;
    QString Escaped;
  } LCases[] = {
      {QString::fromUtf8("Jan Novák (1AB 2345)"), QString::fromUtf8("Jan Novák (1AB 2345)")},
      {"a\x1b]0;title\x07"
       "b",
       "a\\x1b]0;title\\x07b"},
      {QStringLiteral("\0\t\n\r\x1f"), "\\x00\\x09\\x0a\\x0d\\x1f"},
      {QString::fromUtf8("\x7f\u0080\u009b\u00a0"), QString::fromUtf8("\\x7f\\x80\\x9b\u00a0")},
      {"C:\\x1b", "C:\\\\x1b"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Escaped.toStdString());
    EXPECT_EQ(EscapeControlChars(LCase.Text), LCase.Escaped);
  }
}

// The exporter's messages of the core go to standard error, a terminal when
// run by hand: text from the service in them must not act on it.
TEST(EscapeControlCharsTest, StandardErrorMessagesKeepTheirLinesButNoEscapes) {
  // Standard error is redirected at the descriptor level. Flushing first keeps earlier output out
  // of the file. dup2 then puts the file over descriptor 2. Afterwards a second flush and
  // restoring the saved descriptor leave only the two notifier lines in the capture.
  QTemporaryFile LCapture;
  ASSERT_TRUE(LCapture.open());
  std::fflush(stderr);
  const int LSaved = ::dup(STDERR_FILENO);
  ASSERT_GE(LSaved, 0);
  ::dup2(LCapture.handle(), STDERR_FILENO);
  TStdErrNotifier LNotifier;
  LNotifier.ShowError("HTTP request fail. (HTTP/1.1 500 \x1b[2J\x07)\nsecond line");
  LNotifier.ShowInformation("No \x1b]0;x\x07 data");
  std::fflush(stderr);
  ::dup2(LSaved, STDERR_FILENO);
  ::close(LSaved);
  // Errors get an "error: " prefix and information gets none. The line break inside the error
  // survives and each message ends with one newline, but escape and bell bytes appear as text.
  EXPECT_EQ(ReadFileBytes(LCapture.fileName()),
            "error: HTTP request fail. (HTTP/1.1 500 \\x1b[2J\\x07)\nsecond line\n"
            "No \\x1b]0;x\\x07 data\n");
}

// A length in tenths of a millimetre becomes pixels at DPI per 254 tenths: 150 at 600 dpi is 90000
// / 254 = 354.33, so 354. Exact halves go to the even neighbour: 127 at 1 dpi is 0.5 and gives 0,
// 381 is 1.5 and gives 2, and 635 is 2.5 and also gives 2.
TEST(MilimeterToPixelTest, RoundsTenthsOfAMillimetre) {
  struct TCase {
    qint32 TenthsOfMM;
    qint32 DPI;
    qint32 Pixels;
  };
  const TCase LCases[] = {
      {150, 600, 354},
      {0, 600, 0},
      {254, 300, 300},
      {2540, 600, 6000},
      {100, 96, 38},
      // Exact halves go to the even neighbour.
      {127, 1, 0},
      {381, 1, 2},
      {635, 1, 2},
      {127, 3, 2},
      {127, 5, 2},
      {-381, 1, -2},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(QStringLiteral("%1 at %2 dpi").arg(LCase.TenthsOfMM).arg(LCase.DPI).toStdString());
    EXPECT_EQ(MilimeterToPixel(LCase.TenthsOfMM, LCase.DPI), LCase.Pixels);
  }
}

// Empty fields at both ends and blanks inside fields are kept; an empty line has no fields at all,
// while "|" has two empty ones. Inside a quoted field a doubled quote is one quote and the
// delimiter is plain text. Text after the closing quote starts a new field: "\"ab\"cd|e" gives ab,
// cd and e. An unclosed quote runs to the end of the line.
TEST(ParseResponseLineTest, SplitsFields) {
  struct TCase {
    QString Line;
    QChar Delimiter;
    QStringList Fields;
  };
  const TCase LCases[] = {
      {QStringLiteral("A|B||C|"), u'|', {"A", "B", "", "C", ""}},
      {QString(), u'|', {}},
      {QStringLiteral("A"), u'|', {"A"}},
      {QStringLiteral("|"), u'|', {"", ""}},
      {QStringLiteral("||"), u'|', {"", "", ""}},
      {QStringLiteral("|A"), u'|', {"", "A"}},
      {QStringLiteral(" a | b "), u'|', {" a ", " b "}},
      {QStringLiteral("a;b|c"), u';', {"a", "b|c"}},
      // Quoted fields.
      {QStringLiteral("\"a|b\"|c"), u'|', {"a|b", "c"}},
      {QStringLiteral("\"a\"\"b\"|c"), u'|', {"a\"b", "c"}},
      {QStringLiteral("\"\"\"\""), u'|', {"\""}},
      {QStringLiteral("\"\"|x"), u'|', {"", "x"}},
      {QStringLiteral("\"a\"|"), u'|', {"a", ""}},
      {QStringLiteral("\"ab\"cd|e"), u'|', {"ab", "cd", "e"}},
      {QStringLiteral("\"a\" |b"), u'|', {"a", " ", "b"}},
      {QStringLiteral("\"abc|d"), u'|', {"abc|d"}},
      // A quote only opens a quoted field at the field's start.
      {QStringLiteral("a\"b|c\""), u'|', {"a\"b", "c\""}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Line.toStdString());
    EXPECT_EQ(ParseResponseLine(LCase.Line, LCase.Delimiter), LCase.Fields);
  }
}

// A line parses only when it splits into exactly two fields, which are then trimmed at both ends.
// On failure the key and the value keep what they held, as the preset old values prove. Quoting
// lets a value hold the delimiter.
TEST(ParseKeyValueLineTest, NeedsExactlyTwoFields) {
  struct TCase {
    QString Line;
    bool Ok;
    QString Key;
    QString Value;
  };
  const QString LOldKey = QStringLiteral("old key");
  const QString LOldValue = QStringLiteral("old value");
  const TCase LCases[] = {
      {QStringLiteral(" CZ = CZE "), true, QStringLiteral("CZ"), QStringLiteral("CZE")},
      {QStringLiteral("\tCZ\x01=\x1f"
                      "CZE\r\n"),
       true, QStringLiteral("CZ"), QStringLiteral("CZE")},
      {QStringLiteral("Czech Republic=Česko"), true, QStringLiteral("Czech Republic"),
       QStringLiteral("Česko")},
      {QStringLiteral("CZ="), true, QStringLiteral("CZ"), QString()},
      {QStringLiteral("=CZE"), true, QString(), QStringLiteral("CZE")},
      {QStringLiteral("K=\"a=b\""), true, QStringLiteral("K"), QStringLiteral("a=b")},
      // Only codes up to 32 are trimmed: a no-break space belongs to the text.
      {QStringLiteral("\u00a0CZ=CZE\u00a0"), true, QStringLiteral("\u00a0CZ"),
       QStringLiteral("CZE\u00a0")},
      {QStringLiteral("a=b=c"), false, LOldKey, LOldValue},
      {QStringLiteral("CZ=CZE="), false, LOldKey, LOldValue},
      {QStringLiteral("CZ"), false, LOldKey, LOldValue},
      {QString(), false, LOldKey, LOldValue},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Line.toStdString());
    QString LKey = LOldKey;
    QString LValue = LOldValue;
    EXPECT_EQ(ParseKeyValueLine(LCase.Line, u'=', LKey, LValue), LCase.Ok);
    EXPECT_EQ(LKey, LCase.Key);
    EXPECT_EQ(LValue, LCase.Value);
  }
}

// Only an optional sign and ASCII decimal digits whose value fits qint32 are accepted, leading
// zeros included. Blanks, hex, exponents and non-ASCII digits fail. The range check covers the
// whole number, so 4294967338 fails rather than keeping its low 32 bits. TryStrToInt returns false
// on failure, and StrToIntDef returns the given default, -99 here.
TEST(StrToIntTest, AcceptsSignedDecimalsThatFit) {
  struct TCase {
    QString Text;
    bool Ok;
    qint32 Value;
  };
  const TCase LCases[] = {
      {QStringLiteral("0"), true, 0},
      {QStringLiteral("42"), true, 42},
      {QStringLiteral("-42"), true, -42},
      {QStringLiteral("+42"), true, 42},
      {QStringLiteral("007"), true, 7},
      {QStringLiteral("2147483647"), true, 2147483647},
      {QStringLiteral("-2147483648"), true, std::numeric_limits<qint32>::min()},
      {QStringLiteral("2147483648"), false, 0},
      {QStringLiteral("-2147483649"), false, 0},
      {QStringLiteral("4294967338"), false, 0}, // 2^32 + 42 must not wrap to 42
      {QStringLiteral("99999999999999999999999"), false, 0},
      {QString(), false, 0},
      {QStringLiteral(" "), false, 0},
      {QStringLiteral("-"), false, 0},
      {QStringLiteral("+"), false, 0},
      {QStringLiteral("--1"), false, 0},
      {QStringLiteral("12a"), false, 0},
      {QStringLiteral("1.5"), false, 0},
      {QStringLiteral("1e3"), false, 0},
      {QStringLiteral("0x1A"), false, 0},
      {QStringLiteral("\u0664\u0662"), false, 0}, // Arabic-Indic 42
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Text.toStdString());
    qint32 LValue = 0;
    EXPECT_EQ(TryStrToInt(LCase.Text, LValue), LCase.Ok);
    // LValue is not checked after a failure, so either keeping or clearing it passes.
    if (LCase.Ok) {
      EXPECT_EQ(LValue, LCase.Value);
    }
    EXPECT_EQ(StrToIntDef(LCase.Text, -99), LCase.Ok ? LCase.Value : -99);
  }
}

} // namespace
