#include "NewQueryDlg.h"

#include "DatePicker.h"
#include "Footer.h"
#include "GuiNotifier.h"
#include "service/UserData.h"
#include "shared/QueryCheck.h"
#include "ui_NewQueryDlg.h"

#include <QLocale>
#include <cmath>

namespace {

// The user's short date format, but always with four-digit years: a
// two-digit year cannot tell which century the user means.
QString PickerDateFormat() {
  QString LFormat = QLocale().dateFormat(QLocale::ShortFormat);
  if (!LFormat.contains(QLatin1String("yyyy")))
    LFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return LFormat;
}

QDate WholeDay(TDateTime AValue) {
  return ToQDate(std::floor(AValue));
}

} // namespace

TNewQueryDialog::TNewQueryDialog()
    : QDialog(nullptr), FUi(std::make_unique<Ui::TNewQueryDialog>()) {
  FUi->setupUi(this);
  // A dialog border without title-bar buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(290, 298);
  const QString LFormat = PickerDateFormat();
  FUi->QueryIntervalStartPicker->setDisplayFormat(LFormat);
  FUi->QueryIntervalEndPicker->setDisplayFormat(LFormat);
  connect(FUi->NewQueryButton, &QPushButton::clicked, this, &TNewQueryDialog::accept);
  connect(FUi->CancelButton, &QPushButton::clicked, this, &TNewQueryDialog::reject);
  FormCreate();
}

TNewQueryDialog::~TNewQueryDialog() = default;

void TNewQueryDialog::FormCreate() {
  FUi->VehiclesCombo->clear();
  if (GLoggedUser)
    for (const auto &LVehicle : GLoggedUser->Vehicles())
      FUi->VehiclesCombo->addItem(LVehicle->DisplayName());
  FUi->VehiclesCombo->setCurrentIndex(FUi->VehiclesCombo->count() > 0 ? 0 : -1);
}

bool TNewQueryDialog::Execute(TQueryData &AQueryData) {
  TNewQueryDialog LDialog;
  LDialog.LoadData(AQueryData);
  CenterOnActiveWindow(&LDialog);
  if (LDialog.exec() != QDialog::Accepted)
    return false;
  AQueryData = LDialog.SaveData();
  return true;
}

void TNewQueryDialog::LoadData(const TQueryData &AQueryData) {
  QComboBox *LCombo = FUi->VehiclesCombo;
  if (AQueryData.VehicleIndex == -1)
    LCombo->setCurrentIndex(LCombo->count() > 0 ? 0 : -1);
  else if (AQueryData.VehicleIndex >= 0 && AQueryData.VehicleIndex < LCombo->count())
    LCombo->setCurrentIndex(AQueryData.VehicleIndex);
  else
    // An index remembered from another account's longer list.
    LCombo->setCurrentIndex(-1);
  FUi->QueryIntervalEndPicker->setDate(WholeDay(AQueryData.IntervalEnd));
  FUi->QueryIntervalStartPicker->setDate(WholeDay(AQueryData.IntervalStart));
}

TQueryData TNewQueryDialog::SaveData() const {
  TQueryData LData;
  LData.VehicleIndex = FUi->VehiclesCombo->currentIndex();
  LData.IntervalEnd = FromQDate(FUi->QueryIntervalEndPicker->date());
  LData.IntervalStart = FromQDate(FUi->QueryIntervalStartPicker->date());
  return LData;
}

void TNewQueryDialog::accept() {
  // A query needs a vehicle: without one there is nothing to ask the service
  // for (no vehicles at all, or an index left over from another account).
  if (FUi->VehiclesCombo->currentIndex() < 0) {
    ShowInformationBox(tr("Please select a vehicle."));
    return;
  }
  // A date still being typed is read now: the Query button need not take
  // the focus first. One that cannot be read is never replaced by the date
  // shown before the typing.
  for (TDatePicker *LPicker : {FUi->QueryIntervalStartPicker, FUi->QueryIntervalEndPicker}) {
    if (!LPicker->FinishTyping()) {
      ShowInformationBox(tr("The date \"%1\" cannot be read. Please enter a date like %2.")
                             .arg(LPicker->text(), LPicker->SampleText()));
      LPicker->setFocus();
      LPicker->selectAll();
      return;
    }
  }
  const TQueryData LData = SaveData();
  QString LMessage;
  if (!CheckQueryInterval(LData.IntervalStart, LData.IntervalEnd, LMessage)) {
    ShowInformationBox(LMessage);
    return;
  }
  QDialog::accept();
}
