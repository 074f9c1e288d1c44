/*
 * Checks how LoadSupportedCountryCodes fills the process-wide GSupportedCountryCodes table from an
 * ini file, and how the lookups over that table behave. Each test writes its content with Load,
 * then reads one field of every row back through Column and compares it in row order. The fixture
 * fixes the C locale, so display names come out in English unless a test sets another locale.
 * TearDown empties the table after every test, so rows never carry over into the next one.
 */
#include "shared/CountryCodes.h"
#include "common/TestUtils.h"

#include <QTemporaryDir>

namespace {

// The table is process-wide: every test loads its own file and the table is
// emptied again afterwards.
class TCountryCodesTest : public ::testing::Test {
protected:
  // The test stops here if the temporary folder could not be made, before anything is written into
  // it.
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
  // A file that never exists in the folder loads as an empty table, as
  // MissingFileGivesAnEmptyTable shows.
  void TearDown() override { LoadSupportedCountryCodes(FDir.filePath("none.ini")); }

  // Every call writes to the same file name and so replaces whatever an earlier Load in the same
  // test wrote.
  void Load(const QByteArray &AContent) {
    const QString LName = FDir.filePath("CountryCodes.ini");
    WriteFileBytes(LName, AContent);
    LoadSupportedCountryCodes(LName);
  }

  // Takes a pointer to a QString member and returns that field from each row in table order; for
  // example, Column(&TCountryCodeData::PlateCode) on the first test's table gives SK, CZ, D, A.
  static QStringList Column(QString TCountryCodeData::*AField) {
    QStringList LValues;
    for (const TCountryCodeData &LRow : GSupportedCountryCodes)
      LValues.append(LRow.*AField);
    return LValues;
  }

  QTemporaryDir FDir;
  // Display names are taken from this locale at load time, so the expected English names depend on
  // it.
  TScopedLocale FLocale{QLocale::c()};
};

// Only the ConvertTable section makes rows, one per entry in file order; other sections add none,
// and blanks and tabs around the code and the plate are trimmed.
TEST_F(TCountryCodesTest, RowsFollowConvertTableOrder) {
  Load("[Currencies]\n"
       "CZ=CZK\n"
       "[Other]\n"
       "PL=PL\n"
       "[ConvertTable]\n"
       "SK=SK\n"
       "  CZ \t=  CZ  \n"
       "DE=D\n"
       "AT=A\n");
  EXPECT_EQ(Column(&TCountryCodeData::CountryCode), QStringList({"SK", "CZ", "DE", "AT"}));
  EXPECT_EQ(Column(&TCountryCodeData::PlateCode), QStringList({"SK", "CZ", "D", "A"}));
  EXPECT_EQ(Column(&TCountryCodeData::DisplayName),
            QStringList({"Slovakia", "Czechia", "Germany", "Austria"}));
}

TEST_F(TCountryCodesTest, CurrenciesApplyToTheirOwnRowsOnly) {
  Load("[Currencies]\n"
       "CZ=USD\n"
       "PL=PLN\n"
       "sk=SKK\n"
       " CH = CHF \n"
       "CZ=CZK\n"
       "[ConvertTable]\n"
       "CZ=CZ\n"
       "SK=SK\n"
       "CH=CH\n"
       "DE=D\n");
  // The last entry for a code wins; an entry for a code without a row, or
  // in another letter case, changes nothing and adds no row.
  EXPECT_EQ(Column(&TCountryCodeData::CountryCode), QStringList({"CZ", "SK", "CH", "DE"}));
  // SK and DE have no exact currency entry here (the "sk" key differs in case), and their rows
  // show EUR.
  EXPECT_EQ(Column(&TCountryCodeData::Currency), QStringList({"CZK", "EUR", "CHF", "EUR"}));
}

// Neither an unknown code nor a lower-case one is dropped: the row keeps the plate as written and
// takes the not-recognized text as its name.
TEST_F(TCountryCodesTest, UnknownCodesStillMakeRows) {
  Load("[ConvertTable]\n"
       "XX=XX\n"
       "cz=CZL\n"
       "CZ=CZ\n");
  const QString LNotRecognized = "<Country Code not recognized>";
  EXPECT_EQ(CountryCodeNotRecognizedText(), LNotRecognized);
  EXPECT_EQ(Column(&TCountryCodeData::DisplayName),
            QStringList({LNotRecognized, LNotRecognized, "Czechia"}));
  EXPECT_EQ(Column(&TCountryCodeData::PlateCode), QStringList({"XX", "CZL", "CZ"}));
}

// An entry with more than one "=" is dropped as a whole, and the entries after it still load.
TEST_F(TCountryCodesTest, EntriesThatDoNotSplitIntoTwoFieldsAreSkipped) {
  Load("[ConvertTable]\n"
       "AT=A=B\n"
       "DE=D\n"
       "HU=H=x=y\n"
       "SK=SK\n");
  EXPECT_EQ(Column(&TCountryCodeData::CountryCode), QStringList({"DE", "SK"}));
  EXPECT_EQ(Column(&TCountryCodeData::PlateCode), QStringList({"D", "SK"}));
}

TEST_F(TCountryCodesTest, MissingFileGivesAnEmptyTable) {
  Load("[ConvertTable]\nCZ=CZ\n");
  ASSERT_EQ(GSupportedCountryCodes.size(), 1u);
  // A new load replaces the table, also when its file is missing.
  LoadSupportedCountryCodes(FDir.filePath("missing.ini"));
  EXPECT_TRUE(GSupportedCountryCodes.empty());
  // Each lookup falls back on its own: an empty ISO2 code, the not-recognized name, and that name
  // with the plate in parentheses.
  EXPECT_EQ(GetISO2FromPlateCountryCode("CZ"), "");
  EXPECT_EQ(GetCountryNameByISO2("CZ"), "<Country Code not recognized>");
  EXPECT_EQ(GetCountryDisplayNameByPlateCode("CZ"), "<Country Code not recognized> (CZ)");
}

// Plate D belongs to both DE and AT, and DE is found because its row comes first; CZX still finds
// CZ because it is a row of its own. Matching is exact, so different case, a trailing blank or an
// empty plate finds nothing.
TEST_F(TCountryCodesTest, LookupsAreExactAndTheFirstRowWins) {
  Load("[ConvertTable]\n"
       "DE=D\n"
       "AT=D\n"
       "CZ=CZ\n"
       "CZ=CZX\n");
  const struct {
    const char *Plate;
    const char *ISO2;
  } LPlates[] = {
      {"D", "DE"}, {"CZ", "CZ"}, {"CZX", "CZ"}, {"d", ""}, {"cz", ""}, {"CZ ", ""}, {"", ""},
  };
  for (const auto &LCase : LPlates) {
    SCOPED_TRACE(std::string("plate '") + LCase.Plate + "'");
    EXPECT_EQ(GetISO2FromPlateCountryCode(LCase.Plate), LCase.ISO2);
  }
  // AT is still found by its ISO2 code, although a lookup by its plate D returns DE.
  EXPECT_EQ(GetCountryNameByISO2("AT"), "Austria");
  EXPECT_EQ(GetCountryNameByISO2("at"), "<Country Code not recognized>");
  EXPECT_EQ(GetCountryNameByISO2("PL"), "<Country Code not recognized>");
}

TEST_F(TCountryCodesTest, DisplayNameByPlateCode) {
  Load("[ConvertTable]\n"
       "CZ=CZ\n"
       "DE=D\n"
       "GB=UK\n");
  const struct {
    const char *Plate;
    const char *Caption;
  } LCases[] = {
      {"CZ", "Czechia (CZ)"},
      {"D", "Germany (D)"},
      {"UK", "United Kingdom (UK)"},
      {"XX", "<Country Code not recognized> (XX)"},
      {"uk", "<Country Code not recognized> (uk)"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Plate);
    // The caption is the name, a blank and the plate in parentheses; an unknown plate keeps its
    // spelling, lower case included.
    EXPECT_EQ(GetCountryDisplayNameByPlateCode(LCase.Plate), LCase.Caption);
  }
}

TEST_F(TCountryCodesTest, NamesFollowTheUserLanguage) {
  {
    // The Czech locale is in force only while the file loads, yet the names stay Czech afterwards,
    // so they are fixed when the table is built.
    const TScopedLocale LCzech(QLocale(QLocale::Czech, QLocale::Czechia));
    Load("[ConvertTable]\nCZ=CZ\nDE=D\n");
  }
  EXPECT_EQ(Column(&TCountryCodeData::DisplayName),
            QStringList({QStringLiteral("\u010Cesko"), QStringLiteral("N\u011Bmecko")}));
}

TEST_F(TCountryCodesTest, FindCountryDataFillsOrClearsItsResult) {
  Load("[Currencies]\nPL=PLN\n[ConvertTable]\nPL=PL\nPL=PLX\n");
  // Every field starts as junk, so each expectation proves that the call wrote that field.
  TCountryCodeData LData{"junk", "junk", "junk", "junk"};
  ASSERT_TRUE(FindCountryData("PL", LData));
  EXPECT_EQ(LData.Currency, "PLN");
  EXPECT_EQ(LData.PlateCode, "PL"); // the first of the two rows
  EXPECT_EQ(LData.CountryCode, "PL");
  EXPECT_EQ(LData.DisplayName, "Poland");

  // A failed lookup overwrites all four fields with empty strings, so nothing is left from the
  // earlier hit.
  EXPECT_FALSE(FindCountryData("pl", LData));
  EXPECT_EQ(LData.Currency, "");
  EXPECT_EQ(LData.PlateCode, "");
  EXPECT_EQ(LData.CountryCode, "");
  EXPECT_EQ(LData.DisplayName, "");
}

} // namespace
