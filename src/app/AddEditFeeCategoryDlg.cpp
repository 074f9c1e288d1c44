#include "AddEditFeeCategoryDlg.h"

#include "Footer.h"
#include "GuiNotifier.h"
#include "shared/CountryCodes.h"
#include "ui_AddEditFeeCategoryDlg.h"

#include <QScopedValueRollback>

namespace {

constexpr int DialogWidth = 367;
constexpr int DialogHeight = 148;
// A percentage has no currency: its dialog goes without the currency list.
constexpr int CurrencyComboWidth = 74;
constexpr double MaxFixedFee = 10000;

} // namespace

TAddEditFeeCategoryDialog::TAddEditFeeCategoryDialog()
    : QDialog(nullptr), FUi(std::make_unique<Ui::TAddEditFeeCategoryDialog>()) {
  FUi->setupUi(this);
  // A fixed border with only the close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(DialogWidth, DialogHeight);
  connect(FUi->AddEditButton, &QPushButton::clicked, this, &TAddEditFeeCategoryDialog::accept);
  connect(FUi->CancelButton, &QPushButton::clicked, this, &TAddEditFeeCategoryDialog::reject);
  connect(FUi->TimeSpentBegin, &QSpinBox::valueChanged, this,
          &TAddEditFeeCategoryDialog::TimeSpentBeginChange);
  // The end's lower limit moves with the start, but like every other limit
  // it is enforced on the end field itself: stepping it, or leaving it.
  // Changing the start alone leaves a too early end for the close check.
  connect(FUi->TimeSpentEnd, &QSpinBox::valueChanged, this,
          &TAddEditFeeCategoryDialog::CheckTimeSpentEnd);
  connect(FUi->TimeSpentEnd, &QSpinBox::editingFinished, this,
          &TAddEditFeeCategoryDialog::CheckTimeSpentEnd);
}

TAddEditFeeCategoryDialog::~TAddEditFeeCategoryDialog() = default;

bool TAddEditFeeCategoryDialog::ExecuteAdd(TCountryData &ASourceCountry,
                                           TCountryData::TCategory &ACategory) {
  return Execute(true, ASourceCountry, ACategory);
}

bool TAddEditFeeCategoryDialog::ExecuteModify(TCountryData &ASourceCountry,
                                              TCountryData::TCategory &ACategory) {
  return Execute(false, ASourceCountry, ACategory);
}

bool TAddEditFeeCategoryDialog::Execute(bool AAdd, TCountryData &ASourceCountry,
                                        TCountryData::TCategory &ACategory) {
  TAddEditFeeCategoryDialog LDialog;
  LDialog.Init(AAdd, ASourceCountry, ACategory);
  CenterOnActiveWindow(&LDialog);
  if (LDialog.exec() != QDialog::Accepted)
    return false;
  LDialog.UpdateResult();
  return true;
}

void TAddEditFeeCategoryDialog::Init(bool AAdd, TCountryData &ASourceCountry,
                                     TCountryData::TCategory &ACategory) {
  FCategory = &ACategory;
  FSourceCountry = &ASourceCountry;
  {
    // The stored interval is shown as it is, even a broken one: the close
    // check tells the user what is wrong with it.
    QScopedValueRollback LLoading(FLoading, true);
    FUi->TimeSpentEnd->setValue(ACategory.EndHour());
    FUi->TimeSpentBegin->setValue(ACategory.StartHour());
    TimeSpentBeginChange();
  }
  FUi->AddEditButton->setText(AAdd ? tr("Add") : tr("Modify"));
  setWindowTitle(AAdd ? tr("Add Fee Category") : tr("Modify Fee Category"));

  const bool LFee = IsFeeCategory();
  FUi->CurrencyLabel->setVisible(LFee);
  FUi->CurrencyCombo->setVisible(LFee);
  if (LFee) {
    FUi->FeePercentLabel->setText(tr("Fee"));
    FUi->FeePercentSpinEdit->setMaximum(MaxFixedFee);
    FUi->FeePercentSpinEdit->setValue(ACategory.Fee().Fee());
    FillCurrencyCombo(ACategory.Fee().Currency());
  } else {
    FUi->FeePercentSpinEdit->setValue(ACategory.FeePercent());
    const int LWidth = DialogWidth - CurrencyComboWidth;
    setFixedSize(LWidth, DialogHeight);
    FUi->LogoImage->resize(LWidth, FUi->LogoImage->height());
    FUi->Footer->resize(LWidth, FUi->Footer->height());
  }
}

void TAddEditFeeCategoryDialog::FillCurrencyCombo(const QString &ACurrentCurrency) {
  QComboBox *LCombo = FUi->CurrencyCombo;
  LCombo->clear();
  LCombo->addItem(EURO_CODE);
  TCountryCodeData LData;
  if (!FindCountryData(FSourceCountry->CountryCode(), LData)) {
    LCombo->setCurrentIndex(-1);
    return;
  }
  LCombo->setEnabled(LData.Currency != EURO_CODE);
  if (LCombo->isEnabled())
    LCombo->addItem(LData.Currency);
  LCombo->setCurrentIndex(ACurrentCurrency.isEmpty() ? 0 : LCombo->findText(ACurrentCurrency));
}

void TAddEditFeeCategoryDialog::TimeSpentBeginChange() {
  FEndLowerLimit = FUi->TimeSpentBegin->value() + 1;
}

void TAddEditFeeCategoryDialog::CheckTimeSpentEnd() {
  if (!FLoading && FUi->TimeSpentEnd->value() < FEndLowerLimit)
    FUi->TimeSpentEnd->setValue(FEndLowerLimit);
}

void TAddEditFeeCategoryDialog::accept() {
  // What is still being typed counts: Enter or a shortcut may close the
  // dialog while a field has not read its text yet (the value field reads
  // it only when the typing ends).
  FUi->TimeSpentBegin->interpretText();
  FUi->TimeSpentEnd->interpretText();
  FUi->FeePercentSpinEdit->interpretText();
  const TCountryData::TCategoryMgr *LList =
      IsFeeCategory() ? FSourceCountry->IDCategories() : &FSourceCountry->Categories();
  const auto LStart = static_cast<quint16>(FUi->TimeSpentBegin->value());
  const auto LEnd = static_cast<quint16>(FUi->TimeSpentEnd->value());
  if (LStart >= LEnd) {
    ShowInformationBox(tr("The selected interval is invalid."));
    return;
  }
  // The edited category itself is in the list when it is modified.
  if (LList && LList->IsOverLap(FCategory, LStart, LEnd)) {
    ShowInformationBox(tr("The selected interval overlaps with an existing one."));
    return;
  }
  if (FUi->FeePercentSpinEdit->value() == 0) {
    ShowInformationBox(tr("The selected fee must be greater than zero"));
    return;
  }
  QDialog::accept();
}

void TAddEditFeeCategoryDialog::UpdateResult() {
  FCategory->SetEndHour(static_cast<quint16>(FUi->TimeSpentEnd->value()));
  FCategory->SetStartHour(static_cast<quint16>(FUi->TimeSpentBegin->value()));
  if (IsFeeCategory())
    FCategory->SetFee(
        TFeeWithCurrency(FUi->FeePercentSpinEdit->value(), FUi->CurrencyCombo->currentText()));
  else
    FCategory->SetFeePercent(FUi->FeePercentSpinEdit->value());
}
