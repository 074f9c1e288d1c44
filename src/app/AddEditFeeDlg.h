#pragma once
// The editor of one destination's daily fee in a home country's rules: the
// destination (only those without a fee yet, plus the one edited), the
// amount and its currency. The entry is written only when the user confirms
// and the checks passed; putting a new entry into the country's list is the
// caller's work.

#include "config/CountryData.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TAddEditFeeDialog;
}

class TAddEditFeeDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TAddEditFeeDialog)

public:
  ~TAddEditFeeDialog() override;

  // Shows the dialog modally over AFee; true when it closed with OK, AFee
  // then holds the destination, amount and currency chosen. ASourceCountry
  // is the home country whose fee list AFee belongs (or will belong) to.
  static bool ExecuteAdd(TCountryData &ASourceCountry, TCountryData::TFee &AFee);
  static bool ExecuteModify(TCountryData &ASourceCountry, TCountryData::TFee &AFee);

  // Closing with OK checks that a destination is chosen first.
  void accept() override;

private:
  TAddEditFeeDialog();

  static bool Execute(bool AAdd, TCountryData &ASourceCountry, TCountryData::TFee &AFee);
  void Init(bool AAdd, const TCountryData &ASourceCountry, const TCountryData::TFee &AFee);
  // The currencies of the selected destination: EUR, and its own when that
  // is another one.
  void UpdateFromSelection(const QString &ACurrentCurrency);
  void SelectCountryComboSelect();
  void GetResult(TCountryData::TFee &AFee) const;
  // The country table row of the selected destination, -1 when none is.
  int SelectedCountryRow() const;

  std::unique_ptr<Ui::TAddEditFeeDialog> FUi;
  // The "Other Countries" entry: its destination cannot change.
  bool FEditOtherCounties = false;
};
