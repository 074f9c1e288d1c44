#pragma once
// Amounts of money. An amount always carries its currency and amounts in
// different currencies are never added together: a sum keeps one entry per
// currency and lists them side by side. The texts shown to the user use the
// decimal separator of the user's locale.

#include <QString>
#include <vector>

// One amount in one currency; an empty currency means no amount is set.
struct TFeeWithCurrency {
  double FFee = 0;
  QString FCurrency;

  TFeeWithCurrency() = default;
  TFeeWithCurrency(double AFee, const QString &ACurrency) : FFee(AFee), FCurrency(ACurrency) {}

  void Init(double AFee, const QString &ACurrency);
  void Assign(const TFeeWithCurrency &AFee) { *this = AFee; }

  double Add(double AValue) { return FFee += AValue; }
  double Sub(double AValue) { return FFee -= AValue; }

  bool IsValid() const { return !FCurrency.isEmpty(); }

  // "35.00" and "35.00 EUR", with the locale's decimal separator.
  QString GetFeeDisplayFormat() const;
  QString GetDisplayFormat() const;

  double Fee() const { return FFee; }
  const QString &Currency() const { return FCurrency; }
  void SetFee(double AFee) { FFee = AFee; }
};

// The amount of AValue as an amount text: two decimals, the locale's separator.
QString FormatAmount(double AValue);
// AValue rounded to whole cents exactly as the amount texts round it.
double RoundToCents(double AValue);

// A sum that keeps one amount per currency, in the order in which each
// currency first arrived. The texts list the currency that arrived last first.
class TFeeWithMultiCurrency {
public:
  TFeeWithMultiCurrency() = default;

  void Clear();

  void AddFee(const TFeeWithCurrency &AFee);
  // Takes an amount out of its currency's entry; an entry that reaches zero
  // goes away. A currency not in the sum is left alone.
  void SubFee(const TFeeWithCurrency &AFee);
  void AddFees(const TFeeWithMultiCurrency &AFees);

  // "100.00 + 15.00" / "CZK + EUR": every entry, term by term.
  QString GetValuesStr() const;
  QString GetCurrenciesStr() const;
  // "100.00 CZK + 15.00 EUR": the positive entries only; "0.00 EUR" if none.
  QString BuildFeeStr();

  const std::vector<TFeeWithCurrency> &Fees() const { return FFees; }
  const QString &FeesStr() const { return FFeesStr; }

private:
  std::vector<TFeeWithCurrency> FFees;
  QString FFeesStr;
};
