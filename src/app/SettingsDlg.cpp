/*
 * The settings dialog edits a separate TSettingsData (FEditSettings) and touches GSettings only
 * when Save succeeds. Load assigns GSettings into that copy, fills the country combo with its
 * signals blocked and picks the stored current country; FillFormByCountry then points
 * FCurrentCountry into the copy and rebuilds the fee list and both category lists. The
 * Set*Controls methods enable edit and remove from each list's selection, and every add, edit or
 * remove goes through an editor dialog before the lists are rebuilt. OK checks the country on
 * show, then Save assigns the copy to GSettings and writes it, restoring the old settings if
 * writing throws.
 */
#include "SettingsDlg.h"

#include "AddEditFeeCategoryDlg.h"
#include "AddEditFeeDlg.h"
#include "Footer.h"
#include "GuiNotifier.h"
#include "shared/CountryCodes.h"
#include "ui_SettingsDlg.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <cmath>
#include <exception>
#include <iterator>

namespace {

// Side of the square icons handed to PaintedIcon; the painters below draw around the centre point
// (8, 8).
constexpr int ImageSize = 16;

const QColor AddColor(0x2e, 0x9d, 0x4f);
const QColor EditColor(0x2d, 0x5d, 0x8a);
const QColor RemoveColor(0xc0, 0x39, 0x2b);

// Image 0 of ButtonImage: a filled circle of radius 7 with a white plus whose flat-capped bars end
// 4 units from the centre.
void PaintAdd(QPainter &APainter) {
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(AddColor);
  APainter.drawEllipse(QPointF(8, 8), 7, 7);
  APainter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
  APainter.drawLine(QPointF(8, 4), QPointF(8, 12));
  APainter.drawLine(QPointF(4, 8), QPointF(12, 8));
}

void PaintEdit(QPainter &APainter) {
  // A pencil lying from the lower left to the upper right.
  APainter.translate(8, 8);
  // After moving the origin to the centre, the -45 degree turn makes the horizontal body diagonal:
  // the tip at x -7.5 lands lower left near (-5.3, 5.3) and the red end at x 5 to 7 lands upper
  // right.
  APainter.rotate(-45);
  APainter.setPen(QPen(EditColor.darker(130), 1));
  APainter.setBrush(EditColor);
  APainter.drawRect(QRectF(-4, -2, 9, 4));
  APainter.setBrush(QColor(0xe8, 0xc9, 0x8a));
  QPolygonF LTip;
  LTip << QPointF(-4, -2) << QPointF(-7.5, 0) << QPointF(-4, 2);
  APainter.drawPolygon(LTip);
  APainter.setBrush(RemoveColor.lighter(130));
  APainter.drawRect(QRectF(5, -2, 2, 4));
}

// Image 2 of ButtonImage: the same circle in red with a white diagonal cross.
void PaintRemove(QPainter &APainter) {
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(RemoveColor);
  APainter.drawEllipse(QPointF(8, 8), 7, 7);
  APainter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
  APainter.drawLine(QPointF(5, 5), QPointF(11, 11));
  APainter.drawLine(QPointF(11, 5), QPointF(5, 11));
}

// The selected row of a one-selection list, or -1.
int SelectedRow(const QTreeWidget *AList) {
  const QList<QTreeWidgetItem *> LSelected = AList->selectedItems();
  // The top-level index is the row number, which matches an index into the list that filled the
  // tree, because each fill adds one top-level item per entry in order.
  return LSelected.isEmpty() ? -1 : AList->indexOfTopLevelItem(LSelected.first());
}

// Both hours are cast to int before formatting, so a category from 6 to 22 reads "6 - 22".
QString HoursText(const TCountryData::TCategory &ACategory) {
  return QString::asprintf("%d - %d", int(ACategory.StartHour()), int(ACategory.EndHour()));
}

// One row per category in the manager's order, so a row number can be passed to At and
// DeleteByIndex. AFixedFees chooses the second column: the fee with its currency for the internal
// list, or FormatAmount's text plus "%" for the percentage list.
void FillCategoryList(QTreeWidget *AList, const TCountryData::TCategoryMgr &ACategories,
                      bool AFixedFees) {
  AList->clear();
  for (const auto &LCategory : ACategories.Categories()) {
    const QString LValue = AFixedFees ? LCategory->Fee().GetDisplayFormat()
                                      : FormatAmount(LCategory->FeePercent()) + QLatin1Char('%');
    AList->addTopLevelItem(new QTreeWidgetItem(QStringList{HoursText(*LCategory), LValue}));
  }
}

} // namespace

// The edited copy uses the same config file name and program folder as GSettings; it stays empty
// until Load assigns the current settings into it.
TSettingsDialog::TSettingsDialog(QWidget *AParent)
    : QDialog(AParent), FUi(std::make_unique<Ui::TSettingsDialog>()),
      FEditSettings(std::make_unique<TSettingsData>(GSettings->ConfigFileName(),
                                                    GSettings->ProgramFolder())) {
  FUi->setupUi(this);
  // A fixed dialog border whose only title-bar button is the close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(648, 580);

  // The destination list has a 180-wide name column and a 100-wide fee column; the two category
  // lists use 125 and 75.
  const struct {
    QTreeWidget *List;
    int CountryWidth;
  } LLists[] = {{FUi->DestinationCountriesList, 180},
                {FUi->FeeCategoriesList, 125},
                {FUi->InternalFeeCategoriesList, 125}};
  for (const auto &LList : LLists) {
    // The columns keep their widths, like the report-style lists they stand for.
    LList.List->header()->setStretchLastSection(false);
    LList.List->setColumnWidth(0, LList.CountryWidth);
    LList.List->setColumnWidth(1, LList.List == FUi->DestinationCountriesList ? 100 : 75);
  }

  // Image picks the ButtonImage icon: 0 add, 1 edit, 2 remove, one group of three buttons for each
  // list.
  const struct {
    QPushButton *Button;
    int Image;
    void (TSettingsDialog::*Handler)();
  } LButtons[] = {
      {FUi->AddCountryButton, 0, &TSettingsDialog::AddCountryButtonClick},
      {FUi->EditCountryButton, 1, &TSettingsDialog::EditCountryButtonClick},
      {FUi->RemoveCountryButton, 2, &TSettingsDialog::RemoveCountryButtonClick},
      {FUi->AddCategoryButton, 0, &TSettingsDialog::AddCategoryButtonClick},
      {FUi->EditCategoryButton, 1, &TSettingsDialog::EditCategoryButtonClick},
      {FUi->RemoveCategoryButton, 2, &TSettingsDialog::RemoveCategoryButtonClick},
      {FUi->AddInternalCategoryButton, 0, &TSettingsDialog::AddInternalCategoryButtonClick},
      {FUi->EditInternalCategoryButton, 1, &TSettingsDialog::EditInternalCategoryButtonClick},
      {FUi->RemoveInternalCategoryButton, 2, &TSettingsDialog::RemoveInternalCategoryButtonClick},
  };
  for (const auto &LButton : LButtons) {
    LButton.Button->setIcon(ButtonImage(LButton.Image));
    connect(LButton.Button, &QPushButton::clicked, this, LButton.Handler);
  }

  // Selection changes only switch the edit and remove buttons; a change in the combo reloads the
  // whole form for the newly chosen country.
  connect(FUi->CountriesCombo, &QComboBox::currentIndexChanged, this,
          &TSettingsDialog::CountriesComboChange);
  connect(FUi->DestinationCountriesList, &QTreeWidget::itemSelectionChanged, this,
          &TSettingsDialog::SetFeeControls);
  connect(FUi->FeeCategoriesList, &QTreeWidget::itemSelectionChanged, this,
          &TSettingsDialog::SetCategoryControls);
  connect(FUi->InternalFeeCategoriesList, &QTreeWidget::itemSelectionChanged, this,
          &TSettingsDialog::SetIDCategoryControls);
  // Each change of the spin box goes straight into the country on show in the edited copy.
  connect(FUi->MaxAllowedWaitSpinEdit, &QSpinBox::valueChanged, this,
          &TSettingsDialog::MaxAllowedWaitSpinEditChange);
  connect(FUi->SaveButton, &QPushButton::clicked, this, &TSettingsDialog::accept);
  connect(FUi->CancelButton, &QPushButton::clicked, this, &TSettingsDialog::reject);
}

TSettingsDialog::~TSettingsDialog() = default;

// An index outside the table gives a blank icon of the same size, so the painter table is never
// indexed out of range.
QIcon TSettingsDialog::ButtonImage(int AIndex) {
  static void (*const LPainters[])(QPainter &) = {PaintAdd, PaintEdit, PaintRemove};
  if (AIndex < 0 || AIndex >= int(std::size(LPainters)))
    return PaintedIcon(ImageSize, [](QPainter &) {});
  return PaintedIcon(ImageSize, LPainters[AIndex]);
}

// Returns true only when accept got past both the checks and a successful write.
bool TSettingsDialog::Execute(QWidget *AParent) {
  TSettingsDialog LDialog(AParent);
  LDialog.Load();
  if (!AParent)
    CenterOnActiveWindow(&LDialog);
  LDialog.FUi->CountriesCombo->setFocus();
  return LDialog.exec() == QDialog::Accepted;
}

// Assigning afresh each time discards anything left in the copy, so the form always starts from
// the settings in use.
void TSettingsDialog::Load() {
  FEditSettings->Assign(*GSettings);
  {
    // The list is being built: what it shows is chosen below, once.
    const QSignalBlocker LBlocker(FUi->CountriesCombo);
    FUi->CountriesCombo->clear();
    int LSelected = -1;
    for (const auto &LCountry : FEditSettings->Countries()) {
      QString LText = LCountry->DisplayName();
      // The country matching GCurrentCountry is marked by its country code, while the selection
      // compares plate codes with the stored current country; the first plate-code match wins.
      if (!GCurrentCountry.isEmpty() && LCountry->CountryCode() == GCurrentCountry)
        LText = QString::asprintf("%s - %s", qUtf8Printable(LText),
                                  qUtf8Printable(tr("Match with system language")));
      FUi->CountriesCombo->addItem(LText);
      if (LSelected < 0 && LCountry->PlateCode() == FEditSettings->CurrentCountryPlateCode())
        LSelected = FUi->CountriesCombo->count() - 1;
    }
    // Without a stored match the first country is shown; an empty combo keeps -1, and
    // FillFormByCountry then disables all adding.
    if (LSelected < 0 && FUi->CountriesCombo->count() > 0)
      LSelected = 0;
    FUi->CountriesCombo->setCurrentIndex(LSelected);
  }
  // The blocker kept currentIndexChanged from firing, so the form is filled here explicitly,
  // exactly once.
  FillFormByCountry();
}

// Each rebuild clears every list and with it every selection, which is why the three Set*Controls
// calls close both paths and turn edit and remove off.
void TSettingsDialog::FillFormByCountry() {
  const int LIndex = FUi->CountriesCombo->currentIndex();
  const bool LHasCountry =
      LIndex >= 0 && LIndex < static_cast<int>(FEditSettings->Countries().size());
  // Without any home country there is nothing to add entries to.
  FUi->AddCountryButton->setEnabled(LHasCountry);
  FUi->AddCategoryButton->setEnabled(LHasCountry);
  FUi->AddInternalCategoryButton->setEnabled(LHasCountry);
  if (!LHasCountry) {
    FCurrentCountry = nullptr;
    SetFeeControls();
    SetCategoryControls();
    SetIDCategoryControls();
    return;
  }

  FCurrentCountry = FEditSettings->Countries()[LIndex].get();
  // Picking a country in the combo also makes it the current country of the copy, so it is saved
  // as such.
  FEditSettings->SetCurrentCountryPlateCode(FCurrentCountry->PlateCode());
  {
    // Showing the value is no edit: a stored wait beyond the field's range
    // stays as it is until the user changes it.
    const QSignalBlocker LBlocker(FUi->MaxAllowedWaitSpinEdit);
    FUi->MaxAllowedWaitSpinEdit->setValue(FCurrentCountry->MaxAllowedWaitTime());
  }

  QTreeWidget *LFees = FUi->DestinationCountriesList;
  LFees->clear();
  for (const auto &LFee : FCurrentCountry->Fees())
    LFees->addTopLevelItem(
        new QTreeWidgetItem(QStringList{LFee->DisplayName(), LFee->Fee().GetDisplayFormat()}));
  // The last row is the "Other Countries" entry, which the sort keeps last.
  if (QTreeWidgetItem *LLast = LFees->topLevelItem(LFees->topLevelItemCount() - 1)) {
    QFont LBold = LFees->font();
    LBold.setBold(true);
    for (int LColumn = 0; LColumn < LFees->columnCount(); ++LColumn)
      LLast->setFont(LColumn, LBold);
  }

  FillCategoryList(FUi->FeeCategoriesList, FCurrentCountry->Categories(), false);

  // A null manager means this country has no internal fee list: its tab is hidden and its list
  // cleared, so its buttons stay disabled.
  const TCountryData::TCategoryMgr *LIDCategories = FCurrentCountry->IDCategories();
  FUi->InternalFeeCategoriesTab->setVisible(LIDCategories != nullptr);
  if (LIDCategories)
    FillCategoryList(FUi->InternalFeeCategoriesList, *LIDCategories, true);
  else
    FUi->InternalFeeCategoriesList->clear();

  SetFeeControls();
  SetCategoryControls();
  SetIDCategoryControls();
}

void TSettingsDialog::SetFeeControls() {
  const int LRow = SelectedRow(FUi->DestinationCountriesList);
  // The remove check indexes Fees() with the row, which relies on the rows following Fees() order;
  // the short circuit keeps the index from being used when nothing is selected.
  const bool LSelected = FCurrentCountry && LRow >= 0;
  FUi->EditCountryButton->setEnabled(LSelected);
  // "Other Countries" can be changed but never removed: every destination
  // without a fee of its own falls back to it.
  FUi->RemoveCountryButton->setEnabled(LSelected && FCurrentCountry->Fees()[LRow]->PlateCode() !=
                                                        TCountryData::OtherCountriesCode);
}

void TSettingsDialog::SetCategoryControls() {
  const bool LSelected = FCurrentCountry && SelectedRow(FUi->FeeCategoriesList) >= 0;
  FUi->EditCategoryButton->setEnabled(LSelected);
  FUi->RemoveCategoryButton->setEnabled(LSelected);
}

void TSettingsDialog::SetIDCategoryControls() {
  const bool LSelected = FCurrentCountry && FCurrentCountry->IDCategories() &&
                         SelectedRow(FUi->InternalFeeCategoriesList) >= 0;
  FUi->EditInternalCategoryButton->setEnabled(LSelected);
  FUi->RemoveInternalCategoryButton->setEnabled(LSelected);
}

void TSettingsDialog::CountriesComboChange() {
  // Changes made to the country shown before stay in the edited copy.
  FillFormByCountry();
}

// Not reached while FillFormByCountry shows the stored value, since the spin box is blocked there.
void TSettingsDialog::MaxAllowedWaitSpinEditChange(int AValue) {
  if (FCurrentCountry)
    FCurrentCountry->SetMaxAllowedWaitTime(AValue);
}

void TSettingsDialog::AddCountryButtonClick() {
  if (!FCurrentCountry)
    return;
  // The new fee starts with no name, a zero amount and the euro code; the unique_ptr owns it until
  // the editor accepts, so a Cancel just drops it.
  auto LFee = std::make_unique<TCountryData::TFee>(QString(), 0, EURO_CODE);
  if (!TAddEditFeeDialog::ExecuteAdd(*FCurrentCountry, *LFee))
    return;
  FCurrentCountry->AddFee(std::move(LFee));
  // The sort after the addition puts the new row in place, and the rebuild shows the new order.
  FCurrentCountry->SortFees();
  FillFormByCountry();
}

void TSettingsDialog::EditCountryButtonClick() {
  const int LRow = SelectedRow(FUi->DestinationCountriesList);
  if (!FCurrentCountry || LRow < 0)
    return;
  // The editor changes this fee in place inside the edited copy.
  TCountryData::TFee &LFee = *FCurrentCountry->Fees()[LRow];
  if (!TAddEditFeeDialog::ExecuteModify(*FCurrentCountry, LFee))
    return;
  // Only this row changes; the order stays until the next addition sorts.
  QTreeWidgetItem *LItem = FUi->DestinationCountriesList->topLevelItem(LRow);
  LItem->setText(0, LFee.DisplayName());
  LItem->setText(1, LFee.Fee().GetDisplayFormat());
  SetFeeControls();
}

void TSettingsDialog::RemoveCountryButtonClick() {
  const int LRow = SelectedRow(FUi->DestinationCountriesList);
  if (!FCurrentCountry || LRow < 0)
    return;
  if (!AskYesNo(tr("Are you sure you want to remove the selected item?")))
    return;
  // Later rows shift up after the removal, so the list is rebuilt rather than one item taken out.
  FCurrentCountry->DeleteFeeByIndex(LRow);
  FillFormByCountry();
}

void TSettingsDialog::AddCategoryButtonClick() {
  if (!FCurrentCountry)
    return;
  // A new category starts at hours 0 to 0 with a zero percentage.
  auto LCategory = std::make_unique<TCountryData::TCategory>(0, 0, 0.0);
  if (!TAddEditFeeCategoryDialog::ExecuteAdd(*FCurrentCountry, *LCategory))
    return;
  FCurrentCountry->Categories().Add(std::move(LCategory));
  // Sorting after the addition keeps the manager's order equal to the row order that At and
  // DeleteByIndex rely on.
  FCurrentCountry->Categories().Sort();
  FillFormByCountry();
}

void TSettingsDialog::EditCategoryButtonClick() {
  const int LRow = SelectedRow(FUi->FeeCategoriesList);
  if (!FCurrentCountry || LRow < 0)
    return;
  // The editor changes the category in place; the rebuild only shows the new values, and no sort
  // follows, so the order stays.
  if (TAddEditFeeCategoryDialog::ExecuteModify(*FCurrentCountry,
                                               *FCurrentCountry->Categories().At(LRow)))
    FillFormByCountry();
}

void TSettingsDialog::RemoveCategoryButtonClick() {
  const int LRow = SelectedRow(FUi->FeeCategoriesList);
  if (!FCurrentCountry || LRow < 0)
    return;
  if (!AskYesNo(tr("Are you sure you want to remove the selected item?")))
    return;
  FCurrentCountry->Categories().DeleteByIndex(LRow);
  FillFormByCountry();
}

void TSettingsDialog::AddInternalCategoryButtonClick() {
  if (!FCurrentCountry || !FCurrentCountry->IDCategories())
    return;
  // Domestic fees are paid in the home country's own currency, so the
  // editor starts with it.
  TCountryCodeData LHome;
  // When the country code is not found, the new fee starts without a currency.
  const QString LCurrency =
      FindCountryData(FCurrentCountry->CountryCode(), LHome) ? LHome.Currency : QString();
  auto LCategory = std::make_unique<TCountryData::TCategory>(0, 0, TFeeWithCurrency(0, LCurrency));
  if (!TAddEditFeeCategoryDialog::ExecuteAdd(*FCurrentCountry, *LCategory))
    return;
  FCurrentCountry->IDCategories()->Add(std::move(LCategory));
  FCurrentCountry->IDCategories()->Sort();
  FillFormByCountry();
}

void TSettingsDialog::EditInternalCategoryButtonClick() {
  const int LRow = SelectedRow(FUi->InternalFeeCategoriesList);
  if (!FCurrentCountry || !FCurrentCountry->IDCategories() || LRow < 0)
    return;
  if (TAddEditFeeCategoryDialog::ExecuteModify(*FCurrentCountry,
                                               *FCurrentCountry->IDCategories()->At(LRow)))
    FillFormByCountry();
}

void TSettingsDialog::RemoveInternalCategoryButtonClick() {
  const int LRow = SelectedRow(FUi->InternalFeeCategoriesList);
  if (!FCurrentCountry || !FCurrentCountry->IDCategories() || LRow < 0)
    return;
  if (!AskYesNo(tr("Are you sure you want to remove the selected item?")))
    return;
  FCurrentCountry->IDCategories()->DeleteByIndex(LRow);
  FillFormByCountry();
}

bool TSettingsDialog::FormCloseQuery() {
  // Only the country on show is checked; with no home country at all there
  // is nothing to check and only the base section is written.
  if (!FCurrentCountry)
    return true;
  // A failed check warns and returns false, so accept keeps the dialog open and nothing is saved.
  if (!FCurrentCountry->Categories().IsCoverDay()) {
    ShowWarningBox(tr("The fee categories do not cover a whole day."));
    return false;
  }
  if (const TCountryData::TCategoryMgr *LIDCategories = FCurrentCountry->IDCategories();
      LIDCategories && !LIDCategories->IsCoverDay()) {
    ShowWarningBox(tr("The internal fee categories do not cover a whole day."));
    return false;
  }
  return true;
}

bool TSettingsDialog::Save() {
  // Kept so that a failed write changes nothing: the dialog stays open, and
  // a Cancel after it must leave the rules the calculation uses as they were.
  TSettingsData LPrevious(GSettings->ConfigFileName(), GSettings->ProgramFolder());
  LPrevious.Assign(*GSettings);
  // SaveConfig writes GSettings itself, so the edited copy has to be assigned into it before the
  // write.
  GSettings->Assign(*FEditSettings);
  try {
    GSettings->SaveConfig();
  } catch (const std::exception &) {
    // Putting the previous settings back means a failed write leaves the rules in use exactly as
    // they were before OK.
    GSettings->Assign(LPrevious);
    ShowErrorBox(tr("Cannot save config file!"));
    return false;
  }
  return true;
}

void TSettingsDialog::accept() {
  // A wait still being typed is part of what is saved.
  FUi->MaxAllowedWaitSpinEdit->interpretText();
  // The checks run before Save, so rules that do not cover a day never reach GSettings; the dialog
  // closes only after both have passed.
  if (!FormCloseQuery() || !Save())
    return;
  QDialog::accept();
}
