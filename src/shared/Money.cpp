/*
 * Formats amounts to two decimals and keeps sums with one entry per currency: AddFee merges into
 * the matching entry or appends one, SubFee drops an entry it brings to about zero, and the text
 * builders walk the entries newest first.
 */
#include "Money.h"

#include "CommonThings.h"

#include <QLocale>
#include <cmath>

QString FormatAmount(double AValue) {
  return FormatFixed(AValue, 2, QLocale().decimalPoint());
}

double RoundToCents(double AValue) {
  // The fixed "." rather than the locale's separator lets the text parse back in any locale, so
  // the result is the same cent value the display shows.
  return StringToDouble(FormatFixed(AValue, 2, QStringLiteral(".")));
}

void TFeeWithCurrency::Init(double AFee, const QString &ACurrency) {
  FFee = AFee;
  FCurrency = ACurrency;
}

QString TFeeWithCurrency::GetFeeDisplayFormat() const {
  return FormatAmount(FFee);
}

QString TFeeWithCurrency::GetDisplayFormat() const {
  return FormatAmount(FFee) + u' ' + FCurrency;
}

void TFeeWithMultiCurrency::Clear() {
  FFees.clear();
  FFeesStr.clear();
}

void TFeeWithMultiCurrency::AddFee(const TFeeWithCurrency &AFee) {
  for (TFeeWithCurrency &LEntry : FFees) {
    if (LEntry.FCurrency == AFee.FCurrency) {
      LEntry.FFee += AFee.FFee;
      return;
    }
  }
  FFees.push_back(AFee);
}

void TFeeWithMultiCurrency::SubFee(const TFeeWithCurrency &AFee) {
  for (auto LIt = FFees.begin(); LIt != FFees.end(); ++LIt) {
    if (LIt->FCurrency == AFee.FCurrency) {
      LIt->FFee -= AFee.FFee;
      // A tolerance rather than == 0: 0.3 minus 0.1 minus 0.2 leaves about -2.8e-17, which would
      // otherwise stay as an entry.
      if (std::fabs(LIt->FFee) <= 1e-12)
        FFees.erase(LIt);
      return;
    }
  }
}

void TFeeWithMultiCurrency::AddFees(const TFeeWithMultiCurrency &AFees) {
  // Copy first: adding a sum to itself must not walk a list that grows.
  const std::vector<TFeeWithCurrency> LFees = AFees.FFees;
  for (const TFeeWithCurrency &LFee : LFees)
    AddFee(LFee);
}

QString TFeeWithMultiCurrency::GetValuesStr() const {
  if (FFees.empty())
    return FormatAmount(0);
  QStringList LTerms;
  for (auto LIt = FFees.rbegin(); LIt != FFees.rend(); ++LIt)
    LTerms.append(FormatAmount(LIt->FFee));
  return LTerms.join(QStringLiteral(" + "));
}

QString TFeeWithMultiCurrency::GetCurrenciesStr() const {
  if (FFees.empty())
    return QStringLiteral("EUR");
  QStringList LTerms;
  for (auto LIt = FFees.rbegin(); LIt != FFees.rend(); ++LIt)
    LTerms.append(LIt->FCurrency);
  return LTerms.join(QStringLiteral(" + "));
}

QString TFeeWithMultiCurrency::BuildFeeStr() {
  QStringList LTerms;
  for (auto LIt = FFees.rbegin(); LIt != FFees.rend(); ++LIt)
    if (LIt->FFee > 0)
      LTerms.append(LIt->GetDisplayFormat());
  // The text is also kept for FeesStr(); entries at or below zero are left out, so a sum of those
  // alone falls back to the zero euro text.
  FFeesStr = LTerms.isEmpty() ? TFeeWithCurrency(0, QStringLiteral("EUR")).GetDisplayFormat()
                              : LTerms.join(QStringLiteral(" + "));
  return FFeesStr;
}
