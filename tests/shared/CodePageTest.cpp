/*
 * Checks which Windows ANSI code page each locale gets, and the conversion between text and
 * single-byte strings in that code page. Calls without a locale follow the process locale, which
 * TScopedLocale changes for one scope. Round-trip cases must encode to the listed bytes and decode
 * back to the same text. A character the code page lacks becomes a single question mark.
 */
#include "shared/CodePage.h"
#include "common/TestUtils.h"

namespace {

QLocale Czech() {
  return QLocale(QLocale::Czech, QLocale::Czechia);
}

// Central European languages and the C locale give windows-1250, Cyrillic ones 1251, Greek 1253,
// Turkish 1254 and Western ones 1252; the country does not change the answer, as German for
// Austria shows.
TEST(CodePageTest, NamesTheCodePageOfTheLocale) {
  struct TCase {
    QLocale Locale;
    const char *CodePage;
  };
  const TCase LCases[] = {
      {QLocale::c(), "windows-1250"},
      {Czech(), "windows-1250"},
      {QLocale(QLocale::Slovak, QLocale::Slovakia), "windows-1250"},
      {QLocale(QLocale::Polish, QLocale::Poland), "windows-1250"},
      {QLocale(QLocale::Hungarian, QLocale::Hungary), "windows-1250"},
      {QLocale(QLocale::Russian, QLocale::Russia), "windows-1251"},
      {QLocale(QLocale::Ukrainian, QLocale::Ukraine), "windows-1251"},
      {QLocale(QLocale::Greek, QLocale::Greece), "windows-1253"},
      {QLocale(QLocale::Turkish, QLocale::Turkey), "windows-1254"},
      {QLocale(QLocale::German, QLocale::Germany), "windows-1252"},
      {QLocale(QLocale::German, QLocale::Austria), "windows-1252"},
      {QLocale(QLocale::English, QLocale::UnitedStates), "windows-1252"},
      {QLocale(QLocale::English, QLocale::UnitedKingdom), "windows-1252"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Locale.name().toStdString());
    EXPECT_EQ(AnsiCodePageName(LCase.Locale), QString::fromLatin1(LCase.CodePage));
  }
}

// The test expects windows-1252 only for de_DE and en_US and windows-1250 for any other process
// locale. Inside LRussian's scope the default calls switch to windows-1251, both for the name and
// for encoding and decoding.
TEST(CodePageTest, DefaultFollowsTheProcessLocale) {
  // The suite runs under C.UTF-8 and under the locales of real users.
  const QString LProcessLocale = QLocale::system().name();
  const char *LExpected = LProcessLocale == "de_DE" || LProcessLocale == "en_US"
                              ? "windows-1252"
                              : "windows-1250"; // C, cs_CZ, sk_SK
  EXPECT_EQ(AnsiCodePageName(), LExpected) << LProcessLocale.toStdString();
  TScopedLocale LRussian(QLocale(QLocale::Russian, QLocale::Russia));
  EXPECT_EQ(AnsiCodePageName(), "windows-1251");
  EXPECT_EQ(EncodeAnsi(QStringLiteral("ж")), QByteArray("\xe6"));
  EXPECT_EQ(DecodeAnsi(QByteArray("\xe6")), QStringLiteral("ж"));
}

TEST(CodePageTest, EncodesAndDecodesSingleBytes) {
  struct TCase {
    QLocale Locale;
    QString Text;
    QByteArray Bytes;
  };
  const TCase LCases[] = {
      {Czech(), QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ČŘŠŽŤĎŇ"),
       QByteArray("\x50\xf8\xed\x6c\x69\x9a\x20\x9e\x6c\x75\x9d\x6f\x75\xe8\x6b\xfd\x20\x6b\xf9"
                  "\xf2\x20\xfa\x70\xec\x6c\x20\xef\xe1\x62\x65\x6c\x73\x6b\xe9\x20\xf3\x64\x79"
                  "\x20\xc8\xd8\x8a\x8e\x8d\xcf\xd2")},
      {Czech(), QStringLiteral("č"), QByteArray("\xe8")},
      {Czech(), QStringLiteral("35 €"), QByteArray("35 \x80")},
      {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("Mäßig"),
       QByteArray("M\xe4\xdfig")},
      {QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("жук"),
       QByteArray("\xe6\xf3\xea")},
      {QLocale(QLocale::Greek, QLocale::Greece), QStringLiteral("α"), QByteArray("\xe1")},
      {QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("şğ"), QByteArray("\xfe\xf0")},
      // The byte the converters use for "unmappable" is an ordinary character too.
      {Czech(),
       QStringLiteral("a\x1a"
                      "b"),
       QByteArray("a\x1a"
                  "b")},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Locale.name().toStdString() + " " + LCase.Text.toStdString());
    // Comparing the bytes as spaced hex makes a failure print them one by one.
    EXPECT_EQ(EncodeAnsi(LCase.Text, LCase.Locale).toHex(' '), LCase.Bytes.toHex(' '));
    EXPECT_EQ(DecodeAnsi(LCase.Bytes, LCase.Locale), LCase.Text);
  }
}

// Each missing character, including one outside the Basic Multilingual Plane that takes two UTF-16
// units, becomes exactly one '?', and its neighbours convert normally. A 0x1a already in the text
// is kept as it is.
TEST(CodePageTest, EachMissingCharacterBecomesOneQuestionMark) {
  struct TCase {
    QLocale Locale;
    QString Text;
    QByteArray Bytes;
  };
  const TCase LCases[] = {
      {Czech(), QStringLiteral("ж"), QByteArray("?")},
      {Czech(), QStringLiteral("Aж€B"),
       QByteArray("A?\x80"
                  "B")},
      {Czech(), QStringLiteral("Řidič Жора"), QByteArray("\xd8idi\xe8 ????")},
      {Czech(), QStringLiteral("a\U0001F69Bb"),
       QByteArray("a?b")}, // a truck emoji: two UTF-16 units
      {Czech(), QStringLiteral("\x1aж"), QByteArray("\x1a?")},
      {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("č"), QByteArray("?")},
      {QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("žж"), QByteArray("?\xe6")},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Locale.name().toStdString() + " " + LCase.Text.toStdString());
    EXPECT_EQ(EncodeAnsi(LCase.Text, LCase.Locale).toHex(' '), LCase.Bytes.toHex(' '));
  }
}

// The same byte reads as three different letters under Czech, German and Russian, so decoding with
// the wrong locale quietly gives other text.
TEST(CodePageTest, DecodingDependsOnTheCodePage) {
  const QByteArray LByte("\xe8");
  EXPECT_EQ(DecodeAnsi(LByte, Czech()), QStringLiteral("č"));
  EXPECT_EQ(DecodeAnsi(LByte, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("è"));
  EXPECT_EQ(DecodeAnsi(LByte, QLocale(QLocale::Russian, QLocale::Russia)), QStringLiteral("и"));
}

} // namespace
