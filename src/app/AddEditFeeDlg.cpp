#include "AddEditFeeDlg.h"

#include "Footer.h"
#include "GuiNotifier.h"
#include "shared/CountryCodes.h"
#include "ui_AddEditFeeDlg.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

TAddEditFeeDialog::TAddEditFeeDialog()
    : QDialog(nullptr), FUi(std::make_unique<Ui::TAddEditFeeDialog>()) {
  FUi->setupUi(this);
  // A fixed border with only the close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(474, 146);
  connect(FUi->AddEditButton, &QPushButton::clicked, this, &TAddEditFeeDialog::accept);
  connect(FUi->CancelButton, &QPushButton::clicked, this, &TAddEditFeeDialog::reject);
  // Only a pick by the user resets the currency; filling the list does not.
  connect(FUi->SelectCountryCombo, &QComboBox::activated, this,
          &TAddEditFeeDialog::SelectCountryComboSelect);
}

TAddEditFeeDialog::~TAddEditFeeDialog() = default;

bool TAddEditFeeDialog::ExecuteAdd(TCountryData &ASourceCountry, TCountryData::TFee &AFee) {
  return Execute(true, ASourceCountry, AFee);
}

bool TAddEditFeeDialog::ExecuteModify(TCountryData &ASourceCountry, TCountryData::TFee &AFee) {
  return Execute(false, ASourceCountry, AFee);
}

bool TAddEditFeeDialog::Execute(bool AAdd, TCountryData &ASourceCountry, TCountryData::TFee &AFee) {
  TAddEditFeeDialog LDialog;
  LDialog.Init(AAdd, ASourceCountry, AFee);
  CenterOnActiveWindow(&LDialog);
  if (LDialog.exec() != QDialog::Accepted)
    return false;
  LDialog.GetResult(AFee);
  return true;
}

void TAddEditFeeDialog::Init(bool AAdd, const TCountryData &ASourceCountry,
                             const TCountryData::TFee &AFee) {
  FUi->DailyFeeSpinEdit->setValue(AFee.Fee().Fee());
  FEditOtherCounties = AFee.PlateCode() == TCountryData::OtherCountriesCode;

  QComboBox *LCombo = FUi->SelectCountryCombo;
  LCombo->clear();
  LCombo->setEnabled(!FEditOtherCounties);
  if (!FEditOtherCounties) {
    LCombo->setEditable(false);
    // Every destination without a fee yet, and the one being edited, by the
    // name shown, as the user's language sorts it (the table is in ISO order).
    QList<int> LRows;
    for (int LRow = 0; LRow < static_cast<int>(GSupportedCountryCodes.size()); ++LRow) {
      const TCountryCodeData &LData = GSupportedCountryCodes[LRow];
      if (LData.PlateCode == AFee.PlateCode() || !ASourceCountry.IsContainCountry(LData.PlateCode))
        LRows.append(LRow);
    }
    QCollator LCollator{QLocale(CountryNameLanguage())};
    std::stable_sort(LRows.begin(), LRows.end(), [&](int A, int B) {
      return LCollator.compare(GSupportedCountryCodes[A].DisplayName,
                               GSupportedCountryCodes[B].DisplayName) < 0;
    });
    int LSelected = -1;
    for (const int LRow : LRows) {
      const TCountryCodeData &LData = GSupportedCountryCodes[LRow];
      LCombo->addItem(QStringLiteral("%1 (%2)").arg(LData.DisplayName, LData.PlateCode), LRow);
      if (LData.PlateCode == AFee.PlateCode() && LSelected < 0)
        LSelected = LCombo->count() - 1;
    }
    if (LSelected < 0 && LCombo->count() > 0)
      LSelected = 0;
    LCombo->setCurrentIndex(LSelected);
  } else {
    // The catch-all entry has no destination to choose: the box only names it.
    LCombo->setEditable(true);
    LCombo->setEditText(tr("Other Countries"));
  }

  FUi->AddEditButton->setText(AAdd ? tr("Add") : tr("Modify"));
  setWindowTitle(AAdd ? tr("Add New Country with Daily Fee") : tr("Modify the Daily Fee"));
  UpdateFromSelection(AFee.Fee().Currency());
}

int TAddEditFeeDialog::SelectedCountryRow() const {
  if (FEditOtherCounties || FUi->SelectCountryCombo->currentIndex() < 0)
    return -1;
  bool LOk = false;
  const int LRow = FUi->SelectCountryCombo->currentData().toInt(&LOk);
  return LOk && LRow >= 0 && LRow < static_cast<int>(GSupportedCountryCodes.size()) ? LRow : -1;
}

void TAddEditFeeDialog::UpdateFromSelection(const QString &ACurrentCurrency) {
  QComboBox *LCombo = FUi->CurrencyCombo;
  LCombo->clear();
  LCombo->addItem(EURO_CODE);
  const int LRow = SelectedCountryRow();
  if (LRow < 0) {
    // "Other Countries" (or nothing to choose): always in euros.
    LCombo->setCurrentIndex(0);
    return;
  }
  const QString &LCurrency = GSupportedCountryCodes[LRow].Currency;
  LCombo->setEnabled(LCurrency != EURO_CODE);
  if (LCombo->isEnabled())
    LCombo->addItem(LCurrency);
  // A stored currency that is no longer offered selects nothing.
  LCombo->setCurrentIndex(ACurrentCurrency.isEmpty() ? 0 : LCombo->findText(ACurrentCurrency));
}

void TAddEditFeeDialog::SelectCountryComboSelect() {
  UpdateFromSelection(QString());
}

void TAddEditFeeDialog::accept() {
  // An amount still being typed counts: Enter or a shortcut may close the
  // dialog while the field has not read its text yet.
  FUi->DailyFeeSpinEdit->interpretText();
  if (!FEditOtherCounties && SelectedCountryRow() < 0) {
    ShowInformationBox(tr("Please select a country."));
    return;
  }
  // The amount is not checked: a destination may well pay nothing.
  QDialog::accept();
}

void TAddEditFeeDialog::GetResult(TCountryData::TFee &AFee) const {
  AFee.SetFee(TFeeWithCurrency(FUi->DailyFeeSpinEdit->value(), FUi->CurrencyCombo->currentText()));
  if (const int LRow = SelectedCountryRow(); LRow >= 0)
    AFee.SetPlateCode(GSupportedCountryCodes[LRow].PlateCode);
}
