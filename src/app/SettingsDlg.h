#pragma once
// The settings dialog: the fee rules of one home country at a time, chosen
// at the top, which also becomes the current country of the calculation.
// Everything is edited on a private copy of GSettings; Save checks that the
// categories of the country on show cover a whole day, copies the result
// back into GSettings and writes Config.ini. Cancel throws the copy away.
// Single entries are added and changed in the fee and category editors.

#include "config/SettingsData.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TSettingsDialog;
}

class TSettingsDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TSettingsDialog)

public:
  ~TSettingsDialog() override;

  // Shows the dialog modally over a copy of GSettings; true when the user
  // saved, GSettings and Config.ini then hold the new rules.
  static bool Execute(QWidget *AParent = nullptr);

  // Saving checks the categories of the country on show and writes the
  // configuration; a failed check or write says why and keeps the dialog
  // open with all edits.
  void accept() override;

  // The three button images: 0 add, 1 edit, 2 remove.
  static QIcon ButtonImage(int AIndex);

private:
  explicit TSettingsDialog(QWidget *AParent);

  void Load();
  bool Save();
  bool FormCloseQuery();
  void FillFormByCountry();
  void SetFeeControls();
  void SetCategoryControls();
  void SetIDCategoryControls();

  void CountriesComboChange();
  void MaxAllowedWaitSpinEditChange(int AValue);
  void AddCountryButtonClick();
  void EditCountryButtonClick();
  void RemoveCountryButtonClick();
  void AddCategoryButtonClick();
  void EditCategoryButtonClick();
  void RemoveCategoryButtonClick();
  void AddInternalCategoryButtonClick();
  void EditInternalCategoryButtonClick();
  void RemoveInternalCategoryButtonClick();

  std::unique_ptr<Ui::TSettingsDialog> FUi;
  std::unique_ptr<TSettingsData> FEditSettings;
  // The home country on show, an entry of FEditSettings; none while the
  // configuration has no home country at all.
  TCountryData *FCurrentCountry = nullptr;
};
