/*
 * Tests the multi-currency sum: how TFeeWithMultiCurrency merges amounts per currency code, orders
 * its entries, and renders the values text, the currencies text and the combined fee text. It also
 * covers the validity and locale formatting of a single TFeeWithCurrency. Expected texts are
 * written with a dot as decimal separator and passed through InUserLocale, so they match whatever
 * locale is current. The last test sets a Czech locale and spells the comma out directly.
 */
#include "shared/Money.h"
#include "common/TestUtils.h"

#include <vector>

namespace {

// Adding 5 EUR merges into the existing EUR entry (10 + 5 = 15.00) without moving it. CZK, whose
// entry was created after EUR's, is listed first.
TEST(MoneyTest, TermsListTheLastArrivedCurrencyFirst) {
  TFeeWithMultiCurrency LSum;
  LSum.AddFee(TFeeWithCurrency(10, "EUR"));
  LSum.AddFee(TFeeWithCurrency(100, "CZK"));
  LSum.AddFee(TFeeWithCurrency(5, "EUR"));
  ASSERT_EQ(LSum.Fees().size(), 2u);
  EXPECT_EQ(LSum.GetValuesStr(), InUserLocale("100.00 + 15.00"));
  EXPECT_EQ(LSum.GetCurrenciesStr(), "CZK + EUR");
  EXPECT_EQ(LSum.BuildFeeStr(), InUserLocale("100.00 CZK + 15.00 EUR"));
}

// One AddFee (positive Sign) or SubFee (negative Sign) call.
struct TStep {
  // Compared against Add only: the loop below treats any other value as a subtraction.
  int Sign;
  double Fee;
  const char *Currency;
};
constexpr int Add = 1;
constexpr int Sub = -1;

// One table row: the steps to replay on a fresh sum, the expected Fees() size and the three
// expected texts. Values and FeeStr are given with a dot and localised before comparison;
// Currencies is compared as is.
struct TSumCase {
  const char *Name;
  std::vector<TStep> Steps;
  size_t Entries;
  const char *Values;
  const char *Currencies;
  const char *FeeStr;
};

TEST(MoneyTest, SumTextsAfterAddingAndSubtracting) {
  // The rows fix these rules. An empty sum still renders as 0.00 EUR. The fee text leaves out zero
  // and negative entries, while the values text lists them. Subtracting an absent currency changes
  // nothing. Subtracting down to zero removes the entry, even with floating-point residue as in
  // 0.1 + 0.2 - 0.3. Subtracting more than is held leaves a negative entry.
  const TSumCase LCases[] = {
      {"empty", {}, 0, "0.00", "EUR", "0.00 EUR"},
      {"same currency twice",
       {{Add, 10, "EUR"}, {Add, 5.5, "EUR"}},
       1,
       "15.50",
       "EUR",
       "15.50 EUR"},
      {"lower case is another currency",
       {{Add, 10, "EUR"}, {Add, 5, "eur"}},
       2,
       "5.00 + 10.00",
       "eur + EUR",
       "5.00 eur + 10.00 EUR"},
      {"codes are not trimmed",
       {{Add, 10, "EUR"}, {Add, 5, "EUR "}},
       2,
       "5.00 + 10.00",
       "EUR  + EUR",
       "5.00 EUR  + 10.00 EUR"},
      {"zero amount makes an entry",
       {{Add, 10, "EUR"}, {Add, 0, "CZK"}},
       2,
       "0.00 + 10.00",
       "CZK + EUR",
       "10.00 EUR"},
      {"negative amount makes an entry", {{Add, -5, "EUR"}}, 1, "-5.00", "EUR", "0.00 EUR"},
      {"only zero", {{Add, 0, "EUR"}}, 1, "0.00", "EUR", "0.00 EUR"},
      {"first arrived zero, later positive",
       {{Add, 0, "EUR"}, {Add, 20, "CZK"}},
       2,
       "20.00 + 0.00",
       "CZK + EUR",
       "20.00 CZK"},
      {"last arrived zero",
       {{Add, 20, "CZK"}, {Add, 0, "EUR"}},
       2,
       "0.00 + 20.00",
       "EUR + CZK",
       "20.00 CZK"},
      {"zero between positives",
       {{Add, 10, "EUR"}, {Add, 0, "PLN"}, {Add, 20, "CZK"}},
       3,
       "20.00 + 0.00 + 10.00",
       "CZK + PLN + EUR",
       "20.00 CZK + 10.00 EUR"},
      {"subtracting a missing currency",
       {{Add, 10, "EUR"}, {Sub, 5, "CZK"}},
       1,
       "10.00",
       "EUR",
       "10.00 EUR"},
      {"subtracting from an empty sum", {{Sub, 5, "EUR"}}, 0, "0.00", "EUR", "0.00 EUR"},
      {"subtracting the whole only entry",
       {{Add, 10, "EUR"}, {Sub, 10, "EUR"}},
       0,
       "0.00",
       "EUR",
       "0.00 EUR"},
      {"subtracting to zero within rounding",
       {{Add, 0.1, "EUR"}, {Add, 0.2, "EUR"}, {Sub, 0.3, "EUR"}},
       0,
       "0.00",
       "EUR",
       "0.00 EUR"},
      // The removed currency arrives anew and so comes first now.
      {"re-adding a removed currency",
       {{Add, 10, "EUR"}, {Add, 100, "CZK"}, {Sub, 10, "EUR"}, {Add, 5, "EUR"}},
       2,
       "5.00 + 100.00",
       "EUR + CZK",
       "5.00 EUR + 100.00 CZK"},
      {"subtracting more than held",
       {{Add, 10, "EUR"}, {Sub, 15, "EUR"}},
       1,
       "-5.00",
       "EUR",
       "0.00 EUR"},
      {"negative entry beside a positive one",
       {{Add, 100, "CZK"}, {Add, 10, "EUR"}, {Sub, 15, "EUR"}},
       2,
       "-5.00 + 100.00",
       "EUR + CZK",
       "100.00 CZK"},
  };
  for (const TSumCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TFeeWithMultiCurrency LSum;
    for (const TStep &LStep : LCase.Steps) {
      // The codes in the table are plain ASCII, so Latin-1 conversion keeps them byte for byte,
      // including the trailing space of the untrimmed case.
      const TFeeWithCurrency LFee(LStep.Fee, QString::fromLatin1(LStep.Currency));
      if (LStep.Sign == Add)
        LSum.AddFee(LFee);
      else
        LSum.SubFee(LFee);
    }
    EXPECT_EQ(LSum.Fees().size(), LCase.Entries);
    EXPECT_EQ(LSum.GetValuesStr(), InUserLocale(LCase.Values));
    EXPECT_EQ(LSum.GetCurrenciesStr(), QString::fromLatin1(LCase.Currencies));
    EXPECT_EQ(LSum.BuildFeeStr(), InUserLocale(LCase.FeeStr));
    // Checked after BuildFeeStr has run, against the same expected text.
    EXPECT_EQ(LSum.FeesStr(), InUserLocale(LCase.FeeStr));
  }
}

// LDay receives CZK, PLN and EUR. Merging them into LTotal in that arrival order puts CZK and then
// PLN in front of the existing EUR, and adds 2.50 to its 10.00.
TEST(MoneyTest, AddFeesMergesInTheOtherSumsOrder) {
  TFeeWithMultiCurrency LTotal;
  LTotal.AddFee(TFeeWithCurrency(10, "EUR"));
  TFeeWithMultiCurrency LDay;
  LDay.AddFee(TFeeWithCurrency(100, "CZK"));
  LDay.AddFee(TFeeWithCurrency(0, "PLN"));
  LDay.AddFee(TFeeWithCurrency(2.5, "EUR"));

  LTotal.AddFees(LDay);
  EXPECT_EQ(LTotal.GetCurrenciesStr(), "PLN + CZK + EUR");
  EXPECT_EQ(LTotal.GetValuesStr(), InUserLocale("0.00 + 100.00 + 12.50"));
  // The sum passed to AddFees is left unchanged by the merge.
  EXPECT_EQ(LDay.GetValuesStr(), InUserLocale("2.50 + 0.00 + 100.00"));

  // Merging a sum into itself doubles each amount (100 to 200, 12.50 to 25.00) and keeps the
  // order.
  LTotal.AddFees(LTotal);
  EXPECT_EQ(LTotal.GetValuesStr(), InUserLocale("0.00 + 200.00 + 25.00"));
}

TEST(MoneyTest, ClearForgetsEntriesAndText) {
  TFeeWithMultiCurrency LSum;
  LSum.AddFee(TFeeWithCurrency(10, "EUR"));
  ASSERT_EQ(LSum.BuildFeeStr(), InUserLocale("10.00 EUR"));
  LSum.Clear();
  EXPECT_TRUE(LSum.Fees().empty());
  // After Clear, FeesStr is empty rather than the 0.00 EUR that BuildFeeStr renders for an empty
  // sum.
  EXPECT_TRUE(LSum.FeesStr().isEmpty());
  LSum.AddFee(TFeeWithCurrency(3, "CZK"));
  EXPECT_EQ(LSum.BuildFeeStr(), InUserLocale("3.00 CZK"));
}

// Only the currency code decides. A default-built fee and one with an empty code are invalid
// whatever the amount; zero and negative amounts with a code are valid.
TEST(MoneyTest, ValidityDependsOnTheCurrencyOnly) {
  struct TCase {
    TFeeWithCurrency Fee;
    bool Valid;
  };
  const TCase LCases[] = {
      {TFeeWithCurrency(), false},
      {TFeeWithCurrency(35, ""), false},
      {TFeeWithCurrency(0, "EUR"), true},
      {TFeeWithCurrency(-1, "CZK"), true},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Fee.GetDisplayFormat().toStdString());
    EXPECT_EQ(LCase.Fee.IsValid(), LCase.Valid);
  }
}

TEST(MoneyTest, AmountTextsUseTheLocalesDecimalSeparator) {
  TScopedLocale LCzech(QLocale(QLocale::Czech, QLocale::Czechia));
  const TFeeWithCurrency LFee(12.5, "EUR");
  EXPECT_EQ(LFee.GetFeeDisplayFormat(), "12,50");
  EXPECT_EQ(LFee.GetDisplayFormat(), "12,50 EUR");

  TFeeWithMultiCurrency LEmpty;
  EXPECT_EQ(LEmpty.GetValuesStr(), "0,00");
  EXPECT_EQ(LEmpty.BuildFeeStr(), "0,00 EUR");

  // No thousands separator, although the locale has one.
  TFeeWithMultiCurrency LSum;
  LSum.AddFee(LFee);
  LSum.AddFee(TFeeWithCurrency(1234.5, "CZK"));
  // 1234.5 prints as 1234,50: the locale's decimal comma is used, but no group separator is
  // inserted.
  EXPECT_EQ(LSum.GetValuesStr(), "1234,50 + 12,50");
  EXPECT_EQ(LSum.BuildFeeStr(), "1234,50 CZK + 12,50 EUR");
}

} // namespace
