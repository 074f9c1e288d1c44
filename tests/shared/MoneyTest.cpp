#include "common/TestUtils.h"
#include "shared/Money.h"

namespace {

TEST(MoneyTest, TermsListTheLastArrivedCurrencyFirst) {
  TFeeWithMultiCurrency LSum;
  LSum.AddFee(TFeeWithCurrency(10, "EUR"));
  LSum.AddFee(TFeeWithCurrency(100, "CZK"));
  LSum.AddFee(TFeeWithCurrency(5, "EUR"));
  ASSERT_EQ(LSum.Fees().size(), 2u);
  EXPECT_EQ(LSum.GetValuesStr(), "100.00 + 15.00");
  EXPECT_EQ(LSum.GetCurrenciesStr(), "CZK + EUR");
  EXPECT_EQ(LSum.BuildFeeStr(), "100.00 CZK + 15.00 EUR");
}

} // namespace
