#pragma once
// The editor of one category of a home country's rules: an interval of whole
// hours in a day and what it gives, a percentage of the destination's daily
// fee (a foreign category) or a fixed fee with its currency (a domestic
// one). The category's type decides which of the country's two lists the
// interval must not overlap. The category is written only when the user
// confirms and the checks passed; putting a new one into its list is the
// caller's work.

#include "config/CountryData.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TAddEditFeeCategoryDialog;
}

class TAddEditFeeCategoryDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TAddEditFeeCategoryDialog)

public:
  ~TAddEditFeeCategoryDialog() override;

  // Shows the dialog modally over ACategory; true when it closed with OK,
  // ACategory then holds the hours and the value chosen. ASourceCountry is
  // the home country whose list ACategory belongs (or will belong) to.
  static bool ExecuteAdd(TCountryData &ASourceCountry, TCountryData::TCategory &ACategory);
  static bool ExecuteModify(TCountryData &ASourceCountry, TCountryData::TCategory &ACategory);

  // Closing with OK checks the interval and the value first.
  void accept() override;

private:
  TAddEditFeeCategoryDialog();

  static bool Execute(bool AAdd, TCountryData &ASourceCountry, TCountryData::TCategory &ACategory);
  void Init(bool AAdd, TCountryData &ASourceCountry, TCountryData::TCategory &ACategory);
  // The currencies of the home country: EUR, and its own when that is
  // another one.
  void FillCurrencyCombo(const QString &ACurrentCurrency);
  void TimeSpentBeginChange();
  // Cuts the end below its lower limit up to it, once the user is done with
  // the field.
  void CheckTimeSpentEnd();
  void UpdateResult();
  bool IsFeeCategory() const { return FCategory->ValueType() == TCountryData::ctFee; }

  std::unique_ptr<Ui::TAddEditFeeCategoryDialog> FUi;
  TCountryData::TCategory *FCategory = nullptr;
  TCountryData *FSourceCountry = nullptr;
  // The end must come at least an hour after the start.
  int FEndLowerLimit = 1;
  bool FLoading = false;
};
