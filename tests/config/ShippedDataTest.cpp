/*
 * Loads the data files installed beside the program into a fresh settings object and checks what a
 * first start would see: the two home countries, their foreign daily fees, time categories and
 * domestic fee bands, plus the country code table's names, plate codes and currencies. SetUp loads
 * the code table into the global GSupportedCountryCodes before it builds the settings, then clears
 * the computer country and loads the config, so every test starts from the shipped defaults with
 * no location. Tests that need a home country set it themselves through SetCurrentCountryPlateCode
 * or look the country up by plate.
 */
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "shared/CountryCodes.h"
#include "shared/IniFile.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The files installed beside the program, loaded as a first start would load
// them: no Config.ini yet, so the defaults apply.
class TShippedDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
    // Config.ini is named inside the empty temporary directory, so the file does not exist and
    // LoadConfig falls back to the defaults in ProgramDataDir.
    FSettings = std::make_unique<TSettingsData>(FDir.filePath("Config.ini"), ProgramDataDir());
    // An empty computer country leaves the current country to the first one in the list, which
    // LoadsDefaults checks.
    FSettings->SetComputerCountry(QString());
    FSettings->LoadConfig();
  }

  // Members are destroyed in reverse order, so FSettings goes before the locale and the temporary
  // directory.
  QTemporaryDir FDir;
  TScopedLocale FLocale{QLocale::c()};
  std::unique_ptr<TSettingsData> FSettings;
};

TEST_F(TShippedDataTest, LoadsDefaults) {
  ASSERT_EQ(FSettings->Countries().size(), 2u);
  EXPECT_EQ(FSettings->Countries()[0]->PlateCode(), "CZ");
  EXPECT_EQ(FSettings->Countries()[1]->PlateCode(), "SK");
  // No CurrentCountry in the file and no location: the first country.
  EXPECT_EQ(FSettings->CurrentCountryPlateCode(), "CZ");
}

TEST_F(TShippedDataTest, DailyFees) {
  const struct {
    const char *Home;
    const char *Destination;
    double Amount;
    const char *Currency;
  } LCases[] = {
      // The 2026 base rates of every destination a Czech truck drives to.
      {"CZ", "D", 50, "EUR"},
      {"CZ", "A", 45, "EUR"},
      {"CZ", "SK", 40, "EUR"},
      {"CZ", "PL", 50, "EUR"},
      {"CZ", "H", 50, "EUR"},
      {"CZ", "HR", 50, "EUR"},
      {"CZ", "I", 55, "EUR"},
      {"CZ", "V", 55, "EUR"},
      {"CZ", "RSM", 55, "EUR"},
      {"CZ", "F", 50, "EUR"},
      {"CZ", "B", 50, "EUR"},
      {"CZ", "NL", 50, "EUR"},
      {"CZ", "L", 55, "EUR"},
      {"CZ", "CH", 75, "CHF"},
      {"CZ", "FL", 75, "CHF"},
      {"CZ", "DK", 65, "EUR"},
      {"CZ", "S", 65, "EUR"},
      {"CZ", "N", 65, "EUR"},
      {"CZ", "FIN", 65, "EUR"},
      {"CZ", "E", 50, "EUR"},
      {"CZ", "P", 45, "EUR"},
      {"CZ", "IRL", 55, "EUR"},
      {"CZ", "RO", 45, "EUR"},
      {"CZ", "BG", 45, "EUR"},
      {"CZ", "SRB", 40, "EUR"},
      {"CZ", "MNE", 45, "EUR"},
      {"CZ", "NMK", 40, "EUR"},
      {"CZ", "AL", 40, "EUR"},
      {"CZ", "BIH", 40, "EUR"},
      {"CZ", "RKS", 50, "EUR"},
      {"CZ", "TR", 50, "EUR"},
      {"CZ", "BY", 45, "EUR"},
      {"CZ", "LT", 45, "EUR"},
      {"CZ", "LV", 45, "EUR"},
      {"CZ", "EST", 45, "EUR"},
      {"CZ", "AND", 50, "EUR"},
      {"CZ", "IS", 65, "EUR"},
      {"CZ", "CY", 45, "EUR"},
      // No entry: Other Countries.
      {"CZ", "SLO", 45, "EUR"},
      {"CZ", "UK", 45, "EUR"},
      {"CZ", "XYZ", 45, "EUR"},
      {"SK", "CZ", 1200, "CZK"},
      {"SK", "UK", 37, "GBP"},
      {"SK", "CH", 80, "CHF"},
      {"SK", "RUS", 45, "EUR"},
  };
  // Each case sets the home country first, because GetCountryFee reads the fees of the current
  // country.
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(testing::Message() << LCase.Home << " -> " << LCase.Destination);
    FSettings->SetCurrentCountryPlateCode(LCase.Home);
    TFeeWithCurrency LFee;
    // Destinations with no own entry, such as XYZ, still succeed and take the Other Countries
    // rate: from CZ that is 45 EUR, the same as SLO and UK.
    ASSERT_TRUE(FSettings->GetCountryFee(LCase.Destination, LFee));
    EXPECT_DOUBLE_EQ(LFee.Fee(), LCase.Amount);
    EXPECT_EQ(LFee.Currency(), LCase.Currency);
  }
  // Every destination of the list is one the program knows by its plate.
  FSettings->SetCurrentCountryPlateCode("CZ");
  for (const auto &LFee : FSettings->GetCurrentCountry()->Fees()) {
    SCOPED_TRACE(LFee->PlateCode().toStdString());
    // The Other Countries entry is skipped because it is not a plate that maps to an ISO2 code.
    if (LFee->PlateCode() != TCountryData::OtherCountriesCode) {
      EXPECT_FALSE(GetISO2FromPlateCountryCode(LFee->PlateCode()).isEmpty());
    }
  }
}

// The rates that rest only on the 2024 figure (the weaker derivation) carry
// a comment on the line above, so a user knows which to check first.
TEST_F(TShippedDataTest, WeakerCzechRatesAreMarked) {
  const QString LText =
      QString::fromUtf8(ReadFileBytes(QDir(ProgramDataDir()).filePath("Defaults.ini")));
  const QStringList LLines = LText.split('\n');
  // Only a line that is exactly the section header matches, so the scan starts right after
  // [CZ-FEE].
  const qsizetype LSection = LLines.indexOf("[CZ-FEE]");
  ASSERT_GE(LSection, 0);
  QStringList LMarked;
  // The scan stops at the next line starting with '[', the next section. Since i starts at
  // LSection + 1, LLines[i - 1] is always valid.
  for (qsizetype i = LSection + 1; i < LLines.size() && !LLines[i].startsWith('['); ++i)
    if (LLines[i].contains('=') && LLines[i - 1].startsWith(';') &&
        LLines[i - 1].contains("2024 rate"))
      LMarked.append(LLines[i].section('=', 0, 0));
  // The comparison is order-sensitive, so the marked keys must appear in this order in the file.
  // For example, a "; ... 2024 rate" comment above "F=..." adds "F".
  EXPECT_EQ(LMarked, QStringList({"F", "NL", "L", "S", "N", "E", "NMK", "LV", "EST", "IS", "CY"}));
}

TEST_F(TShippedDataTest, CzechCategoryEdges) {
  FSettings->SetCurrentCountryPlateCode("CZ");
  const struct {
    qint64 Stay;
    double Percent;
  } LCases[] = {
      {0, 0},         {3599, 0},      {3600, 33.33}, {43199, 33.33},
      {43200, 66.67}, {64799, 66.67}, {64800, 100},  {86400, 100},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Stay);
    // Starting from -1 makes a call that returns true without setting the percent fail the
    // comparison.
    double LPercent = -1;
    ASSERT_TRUE(FSettings->GetCategoryPercent(LCase.Stay, LPercent));
    EXPECT_DOUBLE_EQ(LPercent, LCase.Percent);
  }
}

TEST_F(TShippedDataTest, DomesticFeeBands) {
  const struct {
    const char *Home;
    qint64 Stay;
    double Amount;
    const char *Currency;
  } LCases[] = {
      {"CZ", 5 * 3600 - 1, 0, "CZK"},  {"CZ", 5 * 3600, 155, "CZK"},
      {"CZ", 12 * 3600, 236, "CZK"},   {"CZ", 24 * 3600, 370, "CZK"},
      {"SK", 5 * 3600 - 1, 0, "EUR"},  {"SK", 5 * 3600, 9.30, "EUR"},
      {"SK", 12 * 3600, 13.80, "EUR"}, {"SK", 18 * 3600, 20.60, "EUR"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(testing::Message() << LCase.Home << " " << LCase.Stay);
    // The country is found by plate, so these cases do not change the current country.
    const TCountryData *LCountry = FSettings->FindCountryByPlateCode(LCase.Home);
    ASSERT_NE(LCountry, nullptr);
    ASSERT_NE(LCountry->IDCategories(), nullptr);
    TFeeWithCurrency LFee;
    ASSERT_TRUE(LCountry->IDCategories()->GetFee(LCase.Stay, LFee));
    EXPECT_DOUBLE_EQ(LFee.Fee(), LCase.Amount);
    EXPECT_EQ(LFee.Currency(), LCase.Currency);
  }
}

TEST_F(TShippedDataTest, RulesAreComplete) {
  for (const auto &LCountry : FSettings->Countries()) {
    SCOPED_TRACE(LCountry->PlateCode().toStdString());
    EXPECT_FALSE(LCountry->CountryCode().isEmpty());
    EXPECT_TRUE(LCountry->IsContainCountry(TCountryData::OtherCountriesCode));
    // Other Countries must be the last fee entry as well as present.
    EXPECT_EQ(LCountry->Fees().back()->PlateCode(), TCountryData::OtherCountriesCode);
    EXPECT_TRUE(LCountry->Categories().IsCoverDay());
    ASSERT_NE(LCountry->IDCategories(), nullptr);
    EXPECT_TRUE(LCountry->IDCategories()->IsCoverDay());
    // A typing error in a destination code would leave it unnamed, and its
    // fee would never apply.
    for (const auto &LFee : LCountry->Fees()) {
      SCOPED_TRACE(LFee->PlateCode().toStdString());
      EXPECT_FALSE(LFee->DisplayName().startsWith(u'<')) << LFee->DisplayName().toStdString();
    }
  }
}

TEST_F(TShippedDataTest, EveryCountryHasAName) {
  ASSERT_FALSE(GSupportedCountryCodes.empty());
  for (const TCountryCodeData &LRow : GSupportedCountryCodes) {
    SCOPED_TRACE(LRow.CountryCode.toStdString());
    EXPECT_FALSE(LRow.DisplayName.isEmpty());
    EXPECT_FALSE(LRow.DisplayName.startsWith(u'<')) << LRow.DisplayName.toStdString();
  }
  // A display name is the country name followed by its plate code in parentheses.
  EXPECT_EQ(GetCountryDisplayNameByPlateCode("CZ"), "Czechia (CZ)");
  EXPECT_EQ(GetCountryDisplayNameByPlateCode("UK"), "United Kingdom (UK)");
}

TEST_F(TShippedDataTest, PlateCodesAreUnique) {
  // Lookups take the first row: a repeated plate code would hide a country.
  QStringList LSeen;
  for (const TCountryCodeData &LRow : GSupportedCountryCodes) {
    EXPECT_FALSE(LSeen.contains(LRow.PlateCode)) << LRow.PlateCode.toStdString();
    LSeen.append(LRow.PlateCode);
  }
}

TEST_F(TShippedDataTest, CurrenciesOfTheCountries) {
  const struct {
    const char *ISO2;
    const char *Plate;
    const char *Currency;
  } LCases[] = {
      {"CZ", "CZ", "CZK"}, {"PL", "PL", "PLN"}, {"CH", "CH", "CHF"}, {"GB", "UK", "GBP"},
      {"HU", "H", "HUF"},  {"SE", "S", "SEK"},  {"DK", "DK", "DKK"}, {"LI", "FL", "CHF"},
      {"DE", "D", "EUR"},  {"SK", "SK", "EUR"}, {"HR", "HR", "EUR"}, {"BG", "BG", "EUR"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.ISO2);
    TCountryCodeData LData;
    // The lookup key is the ISO2 code, which can differ from the plate: GB gives UK, and LI gives
    // FL with CHF.
    ASSERT_TRUE(FindCountryData(LCase.ISO2, LData));
    EXPECT_EQ(LData.PlateCode, LCase.Plate);
    EXPECT_EQ(LData.Currency, LCase.Currency);
  }

  // Every currency entry belongs to a country of the table.
  const TIniFile LFile(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
  // ReadSectionValues yields key=value lines; the key before the first '=' must be an ISO2 code
  // that FindCountryData knows.
  for (const QString &LEntry : LFile.ReadSectionValues("Currencies")) {
    TCountryCodeData LData;
    EXPECT_TRUE(FindCountryData(LEntry.section(u'=', 0, 0), LData)) << LEntry.toStdString();
  }
}

} // namespace
