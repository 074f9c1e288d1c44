/*
 * Drives the settings dialog the way a user would and checks what reaches GSettings and the
 * configuration file. Each test opens TSettingsDialog::Execute through a TModalDriver, whose
 * queued steps run while the modal windows are open: rows are clicked with the mouse, buttons
 * pressed and keys sent. Message boxes are answered from a queue, so an answer must be queued
 * before the click that raises the box, and the answered boxes are taken afterwards. Describe
 * turns a TSettingsData into text, so one string comparison shows whether anything changed.
 * DescribeFile does the same for a fresh load of the saved file, so it can check that a save reads
 * back the same.
 */
#include "AppTestFixture.h"
#include "app/AddEditFeeCategoryDlg.h"
#include "app/AddEditFeeDlg.h"
#include "app/CalculatorProgram.h"
#include "app/SettingsDlg.h"
#include "shared/CountryCodes.h"
#include "shared/IniFile.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace {

// Exact texts the tests compare message boxes against; a change of wording in the dialog must be
// made here too.
const QString RemoveQuestion = QStringLiteral("Are you sure you want to remove the selected item?");
const QString ForeignNotCovered = QStringLiteral("The fee categories do not cover a whole day.");
const QString DomesticNotCovered =
    QStringLiteral("The internal fee categories do not cover a whole day.");
const QString CannotSave = QStringLiteral("Cannot save config file!");

// The shipped defaults with the country table loaded (the home countries'
// ISO-2 codes come from it) and the computer located in the Czech Republic.
class TSettingsDialogTest : public TAppTest {
protected:
  // The country codes and the computer's country are in place before TAppTest::SetUp runs; the
  // previous computer country is kept for TearDown.
  void SetUp() override {
    LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
    FOldComputerCountry = GCurrentCountry;
    GCurrentCountry = QStringLiteral("CZ");
    TAppTest::SetUp();
  }

  // Undoes SetUp in reverse order. Loading a file name that does not exist leaves the country
  // table as a missing file leaves it, not with the shipped codes.
  void TearDown() override {
    TAppTest::TearDown();
    GCurrentCountry = FOldComputerCountry;
    LoadSupportedCountryCodes(FDir.filePath("no-such-file.ini"));
  }

  // Opens the dialog, runs AStep on it (which must close it) and returns
  // what Execute returned.
  static bool RunDialog(std::function<void(TSettingsDialog *)> AStep) {
    // One step is queued for the settings dialog; Run calls the modal Execute, and the step runs
    // inside it.
    TModalDriver LDriver;
    LDriver.Then<TSettingsDialog>(std::move(AStep));
    const bool LResult = LDriver.Run([] { return TSettingsDialog::Execute(); });
    // No pending step means the step really ran. The names of any closed windows the driver
    // reports are printed on failure.
    EXPECT_EQ(LDriver.PendingSteps(), 0);
    EXPECT_TRUE(LDriver.ClosedWindows().isEmpty())
        << LDriver.ClosedWindows().join(',').toStdString();
    return LResult;
  }

  // GCurrentCountry as it was before SetUp, put back by TearDown.
  QString FOldComputerCountry;
};

// Everything the dialog can change, one line per value, for comparisons.
QString Describe(const TSettingsData &ASettings) {
  // Each line holds one value: first the current country and the user name, then per country its
  // plate code and wait, its fees, and its categories as kind, start-end, percent, fee and
  // currency, with two decimals. The category shown as "1 - 12|33.33%" gives "  cat 1-12 33.33
  // ...".
  QStringList LLines{"current " + ASettings.CurrentCountryPlateCode(),
                     "user " + ASettings.UserName()};
  // Shared by the foreign and the domestic categories; AKind keeps them apart, so a category moved
  // from one manager to the other still changes the text.
  const auto LCategories = [&LLines](const char *AKind,
                                     const TCountryData::TCategoryMgr &ACategories) {
    for (const auto &LCategory : ACategories.Categories())
      LLines << QStringLiteral("  %1 %2-%3 %4 %5 %6")
                    .arg(QLatin1String(AKind))
                    .arg(LCategory->StartHour())
                    .arg(LCategory->EndHour())
                    .arg(LCategory->FeePercent(), 0, 'f', 2)
                    .arg(LCategory->Fee().Fee(), 0, 'f', 2)
                    .arg(LCategory->Fee().Currency());
  };
  // Countries appear in GSettings order, so a change of order also counts as a difference.
  for (const auto &LCountry : ASettings.Countries()) {
    LLines << QStringLiteral("%1 wait %2")
                  .arg(LCountry->PlateCode())
                  .arg(LCountry->MaxAllowedWaitTime());
    for (const auto &LFee : LCountry->Fees())
      LLines << QStringLiteral("  fee %1 %2 %3")
                    .arg(LFee->PlateCode())
                    .arg(LFee->Fee().Fee(), 0, 'f', 2)
                    .arg(LFee->Fee().Currency());
    LCategories("cat", LCountry->Categories());
    // A missing domestic manager and an empty one both add no intcat lines, so Describe does not
    // tell them apart; tests that care check IDCategories() directly.
    if (LCountry->IDCategories())
      LCategories("intcat", *LCountry->IDCategories());
  }
  return LLines.join('\n');
}

// The configuration file as a fresh start of the program reads it.
QString DescribeFile(const QString &AConfigFileName) {
  // A new TSettingsData with the same program data folder reads the file. Comparing its text with
  // Describe(*GSettings) checks that what was saved loads back unchanged.
  TSettingsData LSettings(AConfigFileName, ProgramDataDir());
  EXPECT_TRUE(LSettings.LoadConfigFile(AConfigFileName));
  return Describe(LSettings);
}

// "first column|second column" per row.
QStringList Rows(const QTreeWidget *AList) {
  // Top-level items only. A category row reads, for example, "1 - 12|33.33%".
  QStringList LRows;
  for (int i = 0; i < AList->topLevelItemCount(); ++i)
    LRows << AList->topLevelItem(i)->text(0) + '|' + AList->topLevelItem(i)->text(1);
  return LRows;
}

// The item is scrolled into view first, so its rectangle lies in the viewport. The real mouse
// click changes the selection through the same path as a user's. A failed ASSERT here returns from
// this helper only, and the caller goes on.
void ClickRow(QTreeWidget *AList, int ARow) {
  QTreeWidgetItem *LItem = AList->topLevelItem(ARow);
  ASSERT_NE(LItem, nullptr) << "no row " << ARow;
  AList->scrollToItem(LItem);
  QTest::mouseClick(AList->viewport(), Qt::LeftButton, {}, AList->visualItemRect(LItem).center());
}

// The index in the country's fee list, or -1 when no fee has that plate code. Tests use it as the
// row in the dialog's list, which assumes the list shows the fees in the same order. A -1 passed
// to ClickRow finds no item and fails there.
int RowOfFee(const TCountryData &ACountry, const QString &APlateCode) {
  for (int i = 0; i < static_cast<int>(ACountry.Fees().size()); ++i)
    if (ACountry.Fees()[i]->PlateCode() == APlateCode)
      return i;
  return -1;
}

// The Edit and Remove buttons of the three lists, in list order.
struct TButtonStates {
  // The field order matches the brace list in ButtonStates; the defaulted == compares all six.
  bool EditFee, RemoveFee, EditCategory, RemoveCategory, EditInternal, RemoveInternal;
  bool operator==(const TButtonStates &) const = default;
};

// Prints bools as 1 and 0, in pairs per list: {true, false, true, true, false, false} prints as
// "10 11 00".
std::ostream &operator<<(std::ostream &AOut, const TButtonStates &AStates) {
  return AOut << AStates.EditFee << AStates.RemoveFee << ' ' << AStates.EditCategory
              << AStates.RemoveCategory << ' ' << AStates.EditInternal << AStates.RemoveInternal;
}

// The buttons are looked up by object name on each call, so the result is the state at the moment
// of the call.
TButtonStates ButtonStates(const TSettingsDialog *ADialog) {
  const auto LEnabled = [ADialog](const char *AName) {
    return Child<QPushButton>(ADialog, AName)->isEnabled();
  };
  return {LEnabled("EditCountryButton"),          LEnabled("RemoveCountryButton"),
          LEnabled("EditCategoryButton"),         LEnabled("RemoveCategoryButton"),
          LEnabled("EditInternalCategoryButton"), LEnabled("RemoveInternalCategoryButton")};
}

// Assumes the combo lists the countries in GSettings->Countries() order, as the first test checks;
// the last match wins. setCurrentIndex emits a change only when the index differs, so choosing the
// country already on show changes nothing. The tests rely on the dialog reacting to that change.
void ChooseHomeCountry(TSettingsDialog *ADialog, const QString &APlateCode) {
  int LIndex = -1;
  for (int i = 0; i < static_cast<int>(GSettings->Countries().size()); ++i)
    if (GSettings->Countries()[i]->PlateCode() == APlateCode)
      LIndex = i;
  ASSERT_GE(LIndex, 0) << APlateCode.toStdString();
  Child<QComboBox>(ADialog, "CountriesCombo")->setCurrentIndex(LIndex);
}

// Answers the removal question with AAnswer and checks that it was asked.
void RemoveSelected(TSettingsDialog *ADialog, const char *AButton,
                    QMessageBox::StandardButton AAnswer) {
  // The box is modal inside click(), so the answer is queued first. Taking the answered boxes
  // afterwards leaves the queue empty for the next step. Exactly one question, with the removal
  // text, must have been asked.
  QueueMessageBoxAnswer(AAnswer);
  Child<QPushButton>(ADialog, AButton)->click();
  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  ASSERT_EQ(LBoxes.size(), 1);
  EXPECT_EQ(LBoxes[0].Kind, mkQuestion);
  EXPECT_EQ(LBoxes[0].Text, RemoveQuestion);
}

TEST_F(TSettingsDialogTest, OpensOnTheCurrentCountryWithItsRulesAndNothingSelected) {
  const TCountryData *LCzech = GSettings->FindCountryByPlateCode("CZ");
  ASSERT_NE(LCzech, nullptr);
  // The fixture starts with CZ as the current country, and SetUp also makes CZ the computer's
  // country, so the CZ entry carries the note.
  ASSERT_EQ(GSettings->CurrentCountryPlateCode(), "CZ");
  const QString LBefore = Describe(*GSettings);

  const bool LResult = RunDialog([&](TSettingsDialog *ADialog) {
    EXPECT_EQ(ADialog->windowTitle(), "Settings");
    EXPECT_EQ(ADialog->size(), QSize(648, 580));
    EXPECT_EQ(Child<QLabel>(ADialog, "CountryLabel")->text(), "Current Country");
    auto *LPages = Child<QTabWidget>(ADialog, "SettingsPageControl");
    EXPECT_EQ(LPages->currentIndex(), 0);
    // "&&" is how a tab text holds a literal ampersand, since a single "&" marks a shortcut
    // letter.
    EXPECT_EQ(LPages->tabText(0), "Fees && Categories");
    EXPECT_EQ(LPages->tabText(1), "Common");
    EXPECT_EQ(Child<QTabWidget>(ADialog, "DestinationCountriesTab")->tabText(0),
              "Destination Countries");
    EXPECT_EQ(Child<QTabWidget>(ADialog, "FeeCategoriesTab")->tabText(0), "Foreign Fee Categories");
    EXPECT_EQ(Child<QTabWidget>(ADialog, "InternalFeeCategoriesTab")->tabText(0),
              "Domestic Fee Categories");
    EXPECT_TRUE(Child<QPushButton>(ADialog, "SaveButton")->isDefault());
    EXPECT_FALSE(Child<QPushButton>(ADialog, "CancelButton")->isDefault());

    auto *LCombo = Child<QComboBox>(ADialog, "CountriesCombo");
    ASSERT_EQ(LCombo->count(), static_cast<int>(GSettings->Countries().size()));
    // The note follows GCurrentCountry, which SetUp set to CZ.
    EXPECT_EQ(LCombo->currentText(), LCzech->DisplayName() + " - Match with system language");
    // Entries other than the computer's country show the bare name.
    EXPECT_EQ(LCombo->itemText(1), GSettings->Countries()[1]->DisplayName());

    auto *LFees = Child<QTreeWidget>(ADialog, "DestinationCountriesList");
    EXPECT_EQ(LFees->headerItem()->text(0), "Country");
    EXPECT_EQ(LFees->headerItem()->text(1), "Fee");
    EXPECT_EQ(LFees->columnWidth(0), 180);
    EXPECT_EQ(LFees->columnWidth(1), 100);
    const QStringList LFeeRows = Rows(LFees);
    // One row per fee of the current country, in the country's fee order, with the fee as
    // GetDisplayFormat writes it.
    ASSERT_EQ(LFeeRows.size(), static_cast<int>(LCzech->Fees().size()));
    for (int i = 0; i < LFeeRows.size(); ++i) {
      const auto &LFee = *LCzech->Fees()[i];
      EXPECT_EQ(LFeeRows[i], LFee.DisplayName() + '|' + LFee.Fee().GetDisplayFormat());
    }
    // The catch-all entry closes the list, in bold; nothing else is bold.
    EXPECT_EQ(LFeeRows.last(), "Other Countries|45.00 EUR");
    // Both columns are checked, and only the last row may be bold.
    for (int i = 0; i < LFees->topLevelItemCount(); ++i)
      for (int LColumn = 0; LColumn < 2; ++LColumn)
        EXPECT_EQ(LFees->topLevelItem(i)->font(LColumn).bold(), i == LFees->topLevelItemCount() - 1)
            << "row " << i;

    auto *LCategories = Child<QTreeWidget>(ADialog, "FeeCategoriesList");
    EXPECT_EQ(LCategories->headerItem()->text(0), "Time Spent (hour)");
    EXPECT_EQ(LCategories->columnWidth(0), 125);
    // Foreign categories show a percentage, while the domestic ones below show a fee with its
    // currency.
    EXPECT_EQ(Rows(LCategories),
              QStringList({"0 - 1|0.00%", "1 - 12|33.33%", "12 - 18|66.67%", "18 - 24|100.00%"}));
    EXPECT_TRUE(Child<QTabWidget>(ADialog, "InternalFeeCategoriesTab")->isVisible());
    EXPECT_EQ(Rows(Child<QTreeWidget>(ADialog, "InternalFeeCategoriesList")),
              QStringList({"0 - 5|0.00 CZK", "5 - 12|155.00 CZK", "12 - 18|236.00 CZK",
                           "18 - 24|370.00 CZK"}));
    // The shipped Czech wait is 8 hours; the Slovak one is 8 as well, as a later test expects.
    EXPECT_EQ(Child<QSpinBox>(ADialog, "MaxAllowedWaitSpinEdit")->value(), 8);

    // Recursive search, so every list in the dialog, on either page, must start unselected.
    for (const QTreeWidget *LList :
         ADialog->findChildren<QTreeWidget *>(Qt::FindChildrenRecursively))
      EXPECT_TRUE(LList->selectedItems().isEmpty()) << LList->objectName().toStdString();
    // With nothing selected every Edit and Remove is off, while every Add is on because a country
    // is on show.
    EXPECT_EQ(ButtonStates(ADialog), (TButtonStates{false, false, false, false, false, false}));
    for (const char *LAdd : {"AddCountryButton", "AddCategoryButton", "AddInternalCategoryButton"})
      EXPECT_TRUE(Child<QPushButton>(ADialog, LAdd)->isEnabled()) << LAdd;

    // The wait label lives on the Common page, so that page is brought up before it is read.
    LPages->setCurrentIndex(1);
    EXPECT_EQ(Child<QLabel>(ADialog, "MaxAllowedWait")->text(),
              "Maximum allowed wait interval (hour)");
    // Cancel makes Execute return false and must leave GSettings as it was before.
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
  EXPECT_FALSE(LResult);
  EXPECT_EQ(Describe(*GSettings), LBefore);
}

// Which entry carries the location note and which one is selected.
TEST_F(TSettingsDialogTest, MarksTheComputersCountryAndSelectsTheCurrentOne) {
  // The computer's country, the current country in GSettings, and the entry that should carry the
  // note.
  const struct {
    const char *ComputerCountry;
    const char *Current;
    const char *Marked; // plate code of the entry with the note, or nullptr
  } LCases[] = {
      {"CZ", "CZ", "CZ"},
      {"SK", "CZ", "SK"},
      {"", "SK", nullptr},
      {"AT", "SK", nullptr},
      // A current country without rules of its own: the first entry is shown.
      {"SK", "PL", "SK"},
  };
  // Each case sets both globals before opening; TearDown restores GCurrentCountry after the last
  // case.
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(std::string(LCase.ComputerCountry) + "/" + LCase.Current);
    GCurrentCountry = QString::fromLatin1(LCase.ComputerCountry);
    GSettings->SetCurrentCountryPlateCode(QString::fromLatin1(LCase.Current));
    RunDialog([&](TSettingsDialog *ADialog) {
      auto *LCombo = Child<QComboBox>(ADialog, "CountriesCombo");
      const auto &LCountries = GSettings->Countries();
      ASSERT_EQ(LCombo->count(), static_cast<int>(LCountries.size()));
      // Stays 0 when no entry has the current plate code. In the PL case nothing matches, so the
      // first entry is expected to be selected.
      int LExpectedIndex = 0;
      for (int i = 0; i < LCombo->count(); ++i) {
        // A null Marked makes no entry expect the note; this covers the empty and the AT computer
        // countries.
        const bool LMarked = LCase.Marked && LCountries[i]->PlateCode() == LCase.Marked;
        EXPECT_EQ(LCombo->itemText(i),
                  LCountries[i]->DisplayName() +
                      (LMarked ? QStringLiteral(" - Match with system language") : QString()));
        if (LCountries[i]->PlateCode() == LCase.Current)
          LExpectedIndex = i;
      }
      EXPECT_EQ(LCombo->currentIndex(), LExpectedIndex);
      // The lists show the selected country.
      const auto &LShown = *LCountries[LExpectedIndex];
      // The fee count of the selected entry shows that the lists were filled from it.
      EXPECT_EQ(Child<QTreeWidget>(ADialog, "DestinationCountriesList")->topLevelItemCount(),
                static_cast<int>(LShown.Fees().size()));
      Child<QPushButton>(ADialog, "CancelButton")->click();
    });
  }
}

TEST_F(TSettingsDialogTest, EditAndRemoveFollowTheSelectionOfTheirOwnList) {
  RunDialog([](TSettingsDialog *ADialog) {
    const TCountryData &LCzech = *GSettings->FindCountryByPlateCode("CZ");
    auto *LFees = Child<QTreeWidget>(ADialog, "DestinationCountriesList");
    // Selecting a fee row turns on the fee list's own buttons and no others.
    ClickRow(LFees, RowOfFee(LCzech, "D"));
    EXPECT_EQ(ButtonStates(ADialog), (TButtonStates{true, true, false, false, false, false}));
    // "Other Countries" can be edited but never removed.
    ClickRow(LFees, RowOfFee(LCzech, "EUR"));
    EXPECT_EQ(ButtonStates(ADialog), (TButtonStates{true, false, false, false, false, false}));
    // Selecting in another list keeps the fee row selected, so the states add up: 10 00 00, then
    // 10 11 00, then 10 11 11.
    ClickRow(Child<QTreeWidget>(ADialog, "FeeCategoriesList"), 1);
    EXPECT_EQ(ButtonStates(ADialog), (TButtonStates{true, false, true, true, false, false}));
    ClickRow(Child<QTreeWidget>(ADialog, "InternalFeeCategoriesList"), 2);
    EXPECT_EQ(ButtonStates(ADialog), (TButtonStates{true, false, true, true, true, true}));
    // Another home country rebuilds every list: nothing is selected any more.
    ChooseHomeCountry(ADialog, "SK");
    EXPECT_EQ(ButtonStates(ADialog), (TButtonStates{false, false, false, false, false, false}));
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
}

TEST_F(TSettingsDialogTest, RemovesAnEntryOnlyWhenTheUserSaysYes) {
  const struct {
    const char *List;
    const char *RemoveButton;
    int Row;
    QMessageBox::StandardButton Answer;
  } LCases[] = {
      {"DestinationCountriesList", "RemoveCountryButton", 0, QMessageBox::Yes},
      {"DestinationCountriesList", "RemoveCountryButton", 3, QMessageBox::No},
      {"FeeCategoriesList", "RemoveCategoryButton", 2, QMessageBox::Yes},
      {"FeeCategoriesList", "RemoveCategoryButton", 0, QMessageBox::No},
      {"InternalFeeCategoriesList", "RemoveInternalCategoryButton", 3, QMessageBox::Yes},
      {"InternalFeeCategoriesList", "RemoveInternalCategoryButton", 1, QMessageBox::No},
  };
  // Taken once: every case ends with Cancel, so GSettings must match this snapshot after each one.
  const QString LBefore = Describe(*GSettings);
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(std::string(LCase.List) + " row " + std::to_string(LCase.Row));
    RunDialog([&](TSettingsDialog *ADialog) {
      auto *LList = Child<QTreeWidget>(ADialog, LCase.List);
      // The rows before the click. On Yes the removed row is dropped from this copy; on No it must
      // match the rows unchanged.
      QStringList LExpected = Rows(LList);
      ClickRow(LList, LCase.Row);
      RemoveSelected(ADialog, LCase.RemoveButton, LCase.Answer);
      if (LCase.Answer == QMessageBox::Yes) {
        LExpected.removeAt(LCase.Row);
        // The list was rebuilt: nothing selected, Edit and Remove off.
        EXPECT_EQ(ButtonStates(ADialog), (TButtonStates{false, false, false, false, false, false}));
      } else {
        // After a No the clicked row is still the single selection.
        EXPECT_EQ(LList->selectedItems().size(), 1);
      }
      EXPECT_EQ(Rows(LList), LExpected);
      Child<QPushButton>(ADialog, "CancelButton")->click();
    });
    // The removal happened in the dialog's copy only.
    EXPECT_EQ(Describe(*GSettings), LBefore);
  }
}

TEST_F(TSettingsDialogTest, SaveIsRefusedWhileTheCategoriesOfTheCountryOnShowMissHours) {
  const struct {
    const char *Name;
    std::function<void(TSettingsDialog *)> Edit;
    QString Warning;
  } LCases[] = {
      {"foreign 0 - 1 removed",
       [](TSettingsDialog *ADialog) {
         // Removing 0 - 1 leaves the first hour of the day without a foreign category.
         ClickRow(Child<QTreeWidget>(ADialog, "FeeCategoriesList"), 0);
         RemoveSelected(ADialog, "RemoveCategoryButton", QMessageBox::Yes);
       },
       ForeignNotCovered},
      {"domestic 18 - 24 removed",
       [](TSettingsDialog *ADialog) {
         // Removing 18 - 24 leaves the last six hours without a domestic category.
         ClickRow(Child<QTreeWidget>(ADialog, "InternalFeeCategoriesList"), 3);
         RemoveSelected(ADialog, "RemoveInternalCategoryButton", QMessageBox::Yes);
       },
       DomesticNotCovered},
      {"every domestic category removed",
       [](TSettingsDialog *ADialog) {
         auto *LList = Child<QTreeWidget>(ADialog, "InternalFeeCategoriesList");
         // Every Yes rebuilds the list, so row 0 is clicked again for each removal; four rows need
         // four questions. An empty domestic list still fails the check.
         while (LList->topLevelItemCount() > 0) {
           ClickRow(LList, 0);
           RemoveSelected(ADialog, "RemoveInternalCategoryButton", QMessageBox::Yes);
         }
       },
       DomesticNotCovered},
      // The foreign check comes first.
      {"both lists short",
       [](TSettingsDialog *ADialog) {
         // Domestic 0 - 5 and foreign 18 - 24 go, so both lists are short.
         ClickRow(Child<QTreeWidget>(ADialog, "InternalFeeCategoriesList"), 0);
         RemoveSelected(ADialog, "RemoveInternalCategoryButton", QMessageBox::Yes);
         ClickRow(Child<QTreeWidget>(ADialog, "FeeCategoriesList"), 3);
         RemoveSelected(ADialog, "RemoveCategoryButton", QMessageBox::Yes);
       },
       ForeignNotCovered},
  };
  // Every case cancels after the refused save, so the snapshot holds for all of them.
  const QString LBefore = Describe(*GSettings);
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const bool LResult = RunDialog([&](TSettingsDialog *ADialog) {
      LCase.Edit(ADialog);
      // The foreign rows after the edit, to show that the refused save keeps them.
      const QStringList LRows = Rows(Child<QTreeWidget>(ADialog, "FeeCategoriesList"));
      // The OK for the warning is queued before Save raises it.
      QueueMessageBoxAnswer(QMessageBox::Ok);
      Child<QPushButton>(ADialog, "SaveButton")->click();
      const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
      ASSERT_EQ(LBoxes.size(), 1);
      EXPECT_EQ(LBoxes[0].Kind, mkWarning);
      EXPECT_EQ(LBoxes[0].Text, LCase.Warning);
      // Still open, with the edits.
      EXPECT_TRUE(ADialog->isVisible());
      EXPECT_EQ(Rows(Child<QTreeWidget>(ADialog, "FeeCategoriesList")), LRows);
      Child<QPushButton>(ADialog, "CancelButton")->click();
    });
    // Execute returns false after the Cancel, and no configuration file exists, so the refused
    // save wrote nothing.
    EXPECT_FALSE(LResult);
    EXPECT_EQ(Describe(*GSettings), LBefore);
    EXPECT_FALSE(QFile::exists(GSettings->ConfigFileName()));
  }
}

// Only the country on show is checked: the others are saved as they are,
// and one without domestic categories needs the foreign check alone.
TEST_F(TSettingsDialogTest, SaveChecksOnlyTheCountryOnShow) {
  // Done before opening, so the dialog's copy of SK has no domestic categories.
  GSettings->FindCountryByPlateCode("SK")->RemoveIDCategories();
  const bool LResult = RunDialog([](TSettingsDialog *ADialog) {
    // CZ now lacks 0 - 1, but by the time of Save CZ is no longer on show.
    ClickRow(Child<QTreeWidget>(ADialog, "FeeCategoriesList"), 0);
    RemoveSelected(ADialog, "RemoveCategoryButton", QMessageBox::Yes);
    ChooseHomeCountry(ADialog, "SK");
    // A country without domestic categories hides that list's tab and its Add button.
    EXPECT_FALSE(Child<QTabWidget>(ADialog, "InternalFeeCategoriesTab")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(ADialog, "AddInternalCategoryButton")->isVisible());
    Child<QPushButton>(ADialog, "SaveButton")->click();
    // No warning: SK's foreign list covers the day, and SK has no domestic list to check.
    EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
  });
  EXPECT_TRUE(LResult);
  EXPECT_EQ(GSettings->CurrentCountryPlateCode(), "SK");
  // The shortened Czech list, three categories left of four, was saved as it was.
  EXPECT_EQ(GSettings->FindCountryByPlateCode("CZ")->Categories().Count(), 3);
  EXPECT_EQ(GSettings->FindCountryByPlateCode("SK")->IDCategories(), nullptr);
  EXPECT_EQ(DescribeFile(GSettings->ConfigFileName()), Describe(*GSettings));
}

TEST_F(TSettingsDialogTest, SaveWritesTheEditsToGSettingsAndConfigIni) {
  // The dialog does not edit the user name, so it must come through the save unchanged.
  GSettings->SetUserName(QStringLiteral("dispatcher"));
  const TCountryData &LCzechBefore = *GSettings->FindCountryByPlateCode("CZ");
  const int LGermany = RowOfFee(LCzechBefore, "D");
  const int LFeeCount = static_cast<int>(LCzechBefore.Fees().size());

  const bool LResult = RunDialog([&](TSettingsDialog *ADialog) {
    ClickRow(Child<QTreeWidget>(ADialog, "DestinationCountriesList"), LGermany);
    RemoveSelected(ADialog, "RemoveCountryButton", QMessageBox::Yes);
    auto *LWait = Child<QSpinBox>(ADialog, "MaxAllowedWaitSpinEdit");
    // Each country keeps its own wait in the dialog's copy: CZ gets 12, SK shows its own 8 and
    // gets 3, and back on CZ the 12 is still there.
    LWait->setValue(12);
    // Another country's edit survives switching back and forth.
    ChooseHomeCountry(ADialog, "SK");
    EXPECT_EQ(LWait->value(), 8);
    LWait->setValue(3);
    ChooseHomeCountry(ADialog, "CZ");
    EXPECT_EQ(LWait->value(), 12);
    // The removal of Germany also survived the switching.
    EXPECT_EQ(Child<QTreeWidget>(ADialog, "DestinationCountriesList")->topLevelItemCount(),
              LFeeCount - 1);
    Child<QPushButton>(ADialog, "SaveButton")->click();
  });
  EXPECT_TRUE(LResult);
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());

  const TCountryData &LCzech = *GSettings->FindCountryByPlateCode("CZ");
  EXPECT_FALSE(LCzech.IsContainCountry("D"));
  EXPECT_EQ(static_cast<int>(LCzech.Fees().size()), LFeeCount - 1);
  EXPECT_EQ(LCzech.MaxAllowedWaitTime(), 12);
  // SK's wait is saved as well, although SK was not on show at Save.
  EXPECT_EQ(GSettings->FindCountryByPlateCode("SK")->MaxAllowedWaitTime(), 3);
  // CZ was on show at Save, so it stays the current country.
  EXPECT_EQ(GSettings->CurrentCountryPlateCode(), "CZ");
  EXPECT_EQ(GSettings->UserName(), "dispatcher");
  ASSERT_TRUE(QFile::exists(GSettings->ConfigFileName()));
  EXPECT_EQ(DescribeFile(GSettings->ConfigFileName()), Describe(*GSettings));
}

TEST_F(TSettingsDialogTest, ChoosingAnotherHomeCountryMakesItTheCurrentOne) {
  ASSERT_EQ(GSettings->CurrentCountryPlateCode(), "CZ");
  EXPECT_TRUE(RunDialog([](TSettingsDialog *ADialog) {
    ChooseHomeCountry(ADialog, "SK");
    Child<QPushButton>(ADialog, "SaveButton")->click();
  }));
  EXPECT_EQ(GSettings->CurrentCountryPlateCode(), "SK");
  ASSERT_NE(GSettings->GetCurrentCountry(), nullptr);
  EXPECT_EQ(GSettings->GetCurrentCountry()->PlateCode(), "SK");
  // The next calculation uses Slovak rules.
  TFeeWithCurrency LFee;
  // GetCountryFee now reads from the Slovak entry, whose fee for Czech plates is 1200.00 CZK.
  ASSERT_TRUE(GSettings->GetCountryFee("CZ", LFee));
  EXPECT_EQ(LFee.GetDisplayFormat(), "1200.00 CZK");
  const TIniFile LFile(GSettings->ConfigFileName());
  // The current country is stored in the Base section of the file.
  EXPECT_EQ(LFile.ReadString("Base", "CurrentCountry", ""), "SK");
  // Opening again shows it.
  RunDialog([](TSettingsDialog *ADialog) {
    // SK is now selected with its bare name, as the computer's country is still CZ.
    EXPECT_EQ(Child<QComboBox>(ADialog, "CountriesCombo")->currentText(),
              GSettings->FindCountryByPlateCode("SK")->DisplayName());
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
}

// Every way of leaving without Save throws all edits away.
TEST_F(TSettingsDialogTest, LeavingWithoutSaveKeepsGSettingsAndTheFile) {
  // Written first, so there are file bytes to compare after each way of leaving.
  GSettings->SaveConfig();
  const QByteArray LFileBefore = ReadFileBytes(GSettings->ConfigFileName());
  const QString LBefore = Describe(*GSettings);
  const struct {
    const char *Name;
    std::function<void(TSettingsDialog *)> Leave;
  } LWays[] = {
      {"Cancel button",
       [](TSettingsDialog *ADialog) { Child<QPushButton>(ADialog, "CancelButton")->click(); }},
      {"Escape", [](TSettingsDialog *ADialog) { QTest::keyClick(ADialog, Qt::Key_Escape); }},
      {"Enter on the focused Cancel button",
       [](TSettingsDialog *ADialog) {
         // Focus moves to Cancel before Return is sent to it.
         auto *LCancel = Child<QPushButton>(ADialog, "CancelButton");
         LCancel->setFocus();
         QTest::keyClick(LCancel, Qt::Key_Return);
       }},
      {"close box", [](TSettingsDialog *ADialog) { ADialog->close(); }},
  };
  for (const auto &LWay : LWays) {
    SCOPED_TRACE(LWay.Name);
    // Each way follows the same four edits: a fee removed, a category removed, a new wait and a
    // new home country. Every way must make Execute return false.
    EXPECT_FALSE(RunDialog([&](TSettingsDialog *ADialog) {
      ClickRow(Child<QTreeWidget>(ADialog, "DestinationCountriesList"), 0);
      RemoveSelected(ADialog, "RemoveCountryButton", QMessageBox::Yes);
      ClickRow(Child<QTreeWidget>(ADialog, "FeeCategoriesList"), 0);
      RemoveSelected(ADialog, "RemoveCategoryButton", QMessageBox::Yes);
      Child<QSpinBox>(ADialog, "MaxAllowedWaitSpinEdit")->setValue(20);
      ChooseHomeCountry(ADialog, "SK");
      LWay.Leave(ADialog);
    }));
    EXPECT_EQ(Describe(*GSettings), LBefore);
    // The file's bytes are unchanged, so nothing was written on the way out.
    EXPECT_EQ(ReadFileBytes(GSettings->ConfigFileName()), LFileBefore);
  }
}

// Enter saves as the Save button does, with a typed wait and with the same
// check; a refused save keeps the dialog open with the edits.
TEST_F(TSettingsDialogTest, EnterSavesWhatWasTyped) {
  struct TCase {
    const char *Name;
    const char *Focus; // where Enter is pressed
    bool RemoveFirstCategory;
  };
  const TCase LCases[] = {
      {"in the typed wait", "MaxAllowedWaitSpinEdit", false},
      {"in the home countries", "CountriesCombo", false},
      {"in the destinations", "DestinationCountriesList", false},
      // The list buttons keep the focus after a click; Enter still saves.
      {"on the focused Edit button", "EditCountryButton", false},
      {"with the categories short of a day", "MaxAllowedWaitSpinEdit", true},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Each case starts with no file and the loaded defaults, so a 17 saved by an earlier case
    // cannot make a later one pass.
    QFile::remove(GSettings->ConfigFileName());
    GSettings->LoadConfig();
    const int LWaitBefore = GSettings->GetCurrentCountry()->MaxAllowedWaitTime();
    // 17 must differ from the starting wait, or a failed save could not be told from a good one.
    ASSERT_NE(LWaitBefore, 17);
    const bool LSaved = RunDialog([&](TSettingsDialog *ADialog) {
      // The window must be active for setFocus to give the focus that hasFocus checks below.
      ADialog->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(ADialog));
      if (LCase.RemoveFirstCategory) {
        ClickRow(Child<QTreeWidget>(ADialog, "FeeCategoriesList"), 0);
        RemoveSelected(ADialog, "RemoveCategoryButton", QMessageBox::Yes);
        // The OK for the coverage warning is queued before Enter raises it.
        QueueMessageBoxAnswer(QMessageBox::Ok);
      }
      // The wait box is on page 1 and must be shown to take the focus.
      Child<QTabWidget>(ADialog, "SettingsPageControl")->setCurrentIndex(1);
      auto *LWait = Child<QSpinBox>(ADialog, "MaxAllowedWaitSpinEdit");
      LWait->setFocus();
      // Selecting the shown text makes the typed "17" replace it rather than join it.
      LWait->findChild<QLineEdit *>()->selectAll();
      QTest::keyClicks(LWait, "17");
      auto *LFocus = Child<QWidget>(ADialog, LCase.Focus);
      // For the other targets page 0 comes back, hiding the wait box with 17 typed in it; Enter
      // there must still save the 17.
      if (LFocus != LWait) {
        Child<QTabWidget>(ADialog, "SettingsPageControl")->setCurrentIndex(0);
        // A destination selected, so that Edit is enabled.
        ClickRow(Child<QTreeWidget>(ADialog, "DestinationCountriesList"), 0);
      }
      LFocus->setFocus();
      ASSERT_TRUE(LFocus->hasFocus());
      QTest::keyClick(LFocus, Qt::Key_Return);
      // A save closes the dialog, so nothing is left to do in this step.
      if (!LCase.RemoveFirstCategory)
        return;
      EXPECT_TRUE(ADialog->isVisible());
      const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
      ASSERT_EQ(LBoxes.size(), 1);
      EXPECT_EQ(LBoxes[0].Text, ForeignNotCovered);
      // Escape closes the refused dialog, so Execute returns false and the old wait stays.
      QTest::keyClick(ADialog, Qt::Key_Escape);
    });
    EXPECT_EQ(LSaved, !LCase.RemoveFirstCategory);
    EXPECT_EQ(GSettings->GetCurrentCountry()->MaxAllowedWaitTime(),
              LCase.RemoveFirstCategory ? LWaitBefore : 17);
    EXPECT_EQ(QFile::exists(GSettings->ConfigFileName()), LSaved);
  }
}

TEST_F(TSettingsDialogTest, AFailedWriteSaysSoAndKeepsTheDialogOpen) {
  // The configuration folder cannot be created: a file has its name.
  const QString LBlocker = FDir.filePath("blocker");
  // A plain file named like the folder means the folder for Config.ini cannot be created.
  WriteFileBytes(LBlocker, "not a folder");
  // The settings are replaced by ones whose file lies under the blocker; the load finds no file
  // and starts from the defaults with CZ current.
  GSettings = std::make_unique<TSettingsData>(LBlocker + "/Config.ini", ProgramDataDir());
  GSettings->LoadConfig();
  ASSERT_EQ(GSettings->CurrentCountryPlateCode(), "CZ");
  const QString LBefore = Describe(*GSettings);

  const bool LResult = RunDialog([&](TSettingsDialog *ADialog) {
    ChooseHomeCountry(ADialog, "SK");
    QueueMessageBoxAnswer(QMessageBox::Ok);
    Child<QPushButton>(ADialog, "SaveButton")->click();
    const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
    ASSERT_EQ(LBoxes.size(), 1);
    // An error box this time, not a warning as for the coverage checks.
    EXPECT_EQ(LBoxes[0].Kind, mkError);
    EXPECT_EQ(LBoxes[0].Text, CannotSave);
    EXPECT_TRUE(ADialog->isVisible());
    // The dialog still shows the unsaved choice of SK.
    EXPECT_EQ(Child<QComboBox>(ADialog, "CountriesCombo")->currentText(),
              GSettings->FindCountryByPlateCode("SK")->DisplayName());
    // Nothing changed behind the open dialog.
    EXPECT_EQ(Describe(*GSettings), LBefore);
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
  EXPECT_FALSE(LResult);
  EXPECT_EQ(Describe(*GSettings), LBefore);
  // The blocking file keeps its bytes, so the failed save did not write over it.
  EXPECT_EQ(ReadFileBytes(LBlocker), "not a folder");
}

// An empty configuration: nothing to show or check, Save writes the base
// section alone.
TEST_F(TSettingsDialogTest, WithoutAnyHomeCountrySaveWritesTheBaseSection) {
  // No countries and no current country: the combo is empty, and even the Add buttons are off.
  GSettings->ClearLists();
  GSettings->SetCurrentCountryPlateCode(QString());
  GSettings->SetUserName(QStringLiteral("dispatcher"));
  EXPECT_TRUE(RunDialog([](TSettingsDialog *ADialog) {
    EXPECT_EQ(Child<QComboBox>(ADialog, "CountriesCombo")->count(), 0);
    for (const char *LAdd : {"AddCountryButton", "AddCategoryButton", "AddInternalCategoryButton"})
      EXPECT_FALSE(Child<QPushButton>(ADialog, LAdd)->isEnabled()) << LAdd;
    EXPECT_EQ(ButtonStates(ADialog), (TButtonStates{false, false, false, false, false, false}));
    Child<QPushButton>(ADialog, "SaveButton")->click();
  }));
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
  const TIniFile LFile(GSettings->ConfigFileName());
  // Only the Base section is written, and the user name is in it.
  EXPECT_EQ(LFile.ReadSections(), QStringList{"Base"});
  EXPECT_EQ(LFile.ReadString("Base", "UserName", ""), "dispatcher");
}

// A hand-edited Config.ini the program rejects: at start-up it is moved
// aside and the user is told where it is and that the defaults are in use;
// saving the settings later writes a new Config.ini beside it.
TEST_F(TSettingsDialogTest, ARejectedConfigIsKeptAsideAndTheUserIsTold) {
  // A Base section with ConfigVersion 1.0 and one Czech fee, which the load must reject.
  const QByteArray LHandEdited = "[Base]\nConfigVersion=1.0\nUserName=clerk\n"
                                 "[CZ-FEE]\nD=51.00/EUR\n";
  WriteFileBytes(GSettings->ConfigFileName(), LHandEdited);
  GSettings->LoadConfig();
  ASSERT_FALSE(GSettings->ConfigRejection().isEmpty());

  // The OK is queued before TellAboutRejectedConfig raises its box.
  QueueMessageBoxAnswer(QMessageBox::Ok);
  TellAboutRejectedConfig(*GSettings);
  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  ASSERT_EQ(LBoxes.size(), 1);
  EXPECT_EQ(LBoxes[0].Kind, mkWarning);
  const QString LKept = GSettings->RejectedConfigKeptAs();
  ASSERT_FALSE(LKept.isEmpty());
  // The text must give the configuration's name, the name of the kept copy, the rejected version
  // and the words about the default fee rules.
  for (const QString &LPart :
       {GSettings->ConfigFileName(), LKept, QStringLiteral("ConfigVersion \"1.0\""),
        QStringLiteral("default fee rules")})
    EXPECT_TRUE(LBoxes[0].Text.contains(LPart)) << LBoxes[0].Text.toStdString();
  // The copy keeps the hand-edited bytes, and no file is left under the configuration's name.
  EXPECT_EQ(ReadFileBytes(LKept), LHandEdited);
  EXPECT_FALSE(QFileInfo::exists(GSettings->ConfigFileName()));

  EXPECT_TRUE(RunDialog(
      [](TSettingsDialog *ADialog) { Child<QPushButton>(ADialog, "SaveButton")->click(); }));
  EXPECT_TRUE(QFileInfo::exists(GSettings->ConfigFileName()));
  // The new save leaves the kept copy as it was.
  EXPECT_EQ(ReadFileBytes(LKept), LHandEdited);

  // A configuration that was read says nothing.
  GSettings->LoadConfig();
  // After the reload of the newly written file no rejection is left, so no box comes up.
  TellAboutRejectedConfig(*GSettings);
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
}

// The editors change the dialog's copy; what they confirm shows in the lists
// and is saved, what they cancel leaves no trace.
TEST_F(TSettingsDialogTest, AFeeConfirmedInTheEditorJoinsTheSortedList) {
  // Cancelled first: the confirmed run saves Slovenia into GSettings.
  for (const bool LConfirm : {false, true}) {
    SCOPED_TRACE(LConfirm ? "confirmed" : "cancelled");
    QStringList LRowsBefore;
    QStringList LRowsAfter;
    TModalDriver LDriver;
    // Add and Edit open the editor modally inside click(), so the editor step runs nested in the
    // dialog step; the steps are queued in the order the windows appear.
    LDriver
        .Then<TSettingsDialog>([&](TSettingsDialog *ADialog) {
          auto *LFees = Child<QTreeWidget>(ADialog, "DestinationCountriesList");
          LRowsBefore = Rows(LFees);
          Child<QPushButton>(ADialog, "AddCountryButton")->click();
          LRowsAfter = Rows(LFees);
          const int LLast = LFees->topLevelItemCount() - 1;
          // The catch-all stays last and bold after the addition, and the row before it is not
          // bold.
          EXPECT_TRUE(LFees->topLevelItem(LLast)->font(0).bold());
          EXPECT_FALSE(LFees->topLevelItem(LLast - 1)->font(0).bold());
          // Both runs press Save, so Execute returns true even when the editor was cancelled.
          Child<QPushButton>(ADialog, "SaveButton")->click();
        })
        .Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *AEditor) {
          auto *LCountry = Child<QComboBox>(AEditor, "SelectCountryCombo");
          // Country entries end with the plate code in brackets.
          const int LSlovenia = LCountry->findText(QStringLiteral("(SLO)"), Qt::MatchEndsWith);
          ASSERT_GE(LSlovenia, 0);
          LCountry->setCurrentIndex(LSlovenia);
          Child<QDoubleSpinBox>(AEditor, "DailyFeeSpinEdit")->setValue(52.5);
          auto *LCurrency = Child<QComboBox>(AEditor, "CurrencyCombo");
          LCurrency->setCurrentIndex(LCurrency->findText("EUR"));
          Child<QPushButton>(AEditor, LConfirm ? "AddEditButton" : "CancelButton")->click();
        });
    EXPECT_TRUE(LDriver.Run([] { return TSettingsDialog::Execute(); }));
    EXPECT_EQ(LDriver.PendingSteps(), 0);

    const TCountryData &LCzech = *GSettings->FindCountryByPlateCode("CZ");
    TFeeWithCurrency LFee;
    // Slovenia has a fee only after the confirmed run.
    EXPECT_EQ(LCzech.GetCountryFee("SLO", LFee), LConfirm);
    if (!LConfirm) {
      EXPECT_EQ(LRowsAfter, LRowsBefore);
      continue;
    }
    EXPECT_EQ(LFee.GetDisplayFormat(), "52.50 EUR");
    // Sorted in by name (right after Slovakia), the catch-all still last.
    QStringList LExpected = LRowsBefore;
    const QString LSloveniaRow =
        LCzech.Fees()[RowOfFee(LCzech, "SLO")]->DisplayName() + "|52.50 EUR";
    // QStringList::indexOf with a regular expression wants a match of the whole entry, so this
    // finds the row that starts with "Slovakia ".
    const qsizetype LSlovakia = LExpected.indexOf(QRegularExpression("Slovakia .*"));
    ASSERT_GE(LSlovakia, 0) << LExpected.join(",").toStdString();
    LExpected.insert(LSlovakia + 1, LSloveniaRow);
    EXPECT_EQ(LRowsAfter, LExpected);
    // In the model too the catch-all, plate code EUR, is still the last fee.
    EXPECT_EQ(RowOfFee(LCzech, "EUR"), static_cast<int>(LCzech.Fees().size()) - 1);
  }
}

TEST_F(TSettingsDialogTest, AModifiedFeeChangesItsRowInPlace) {
  const TCountryData &LCzechBefore = *GSettings->FindCountryByPlateCode("CZ");
  const int LGermany = RowOfFee(LCzechBefore, "D");
  TModalDriver LDriver;
  LDriver
      .Then<TSettingsDialog>([&](TSettingsDialog *ADialog) {
        auto *LFees = Child<QTreeWidget>(ADialog, "DestinationCountriesList");
        ClickRow(LFees, LGermany);
        // The editor step below sets 55 before click() returns, so the row is checked right after
        // it.
        Child<QPushButton>(ADialog, "EditCountryButton")->click();
        EXPECT_EQ(LFees->topLevelItem(LGermany)->text(1), "55.00 EUR");
        // Updated in place: still selected, so Edit and Remove stay on.
        EXPECT_EQ(LFees->selectedItems().value(0), LFees->topLevelItem(LGermany));
        EXPECT_TRUE(Child<QPushButton>(ADialog, "RemoveCountryButton")->isEnabled());
        Child<QPushButton>(ADialog, "SaveButton")->click();
      })
      .Then<TAddEditFeeDialog>([](TAddEditFeeDialog *AEditor) {
        // The editor opens on the selected fee, Germany.
        EXPECT_TRUE(Child<QComboBox>(AEditor, "SelectCountryCombo")->currentText().endsWith("(D)"));
        Child<QDoubleSpinBox>(AEditor, "DailyFeeSpinEdit")->setValue(55);
        Child<QPushButton>(AEditor, "AddEditButton")->click();
      });
  EXPECT_TRUE(LDriver.Run([] { return TSettingsDialog::Execute(); }));
  TFeeWithCurrency LFee;
  ASSERT_TRUE(GSettings->FindCountryByPlateCode("CZ")->GetCountryFee("D", LFee));
  EXPECT_EQ(LFee.GetDisplayFormat(), "55.00 EUR");
}

// A modified category keeps its row until the next addition sorts the list.
TEST_F(TSettingsDialogTest, CategoriesAreSortedWhenOneIsAddedNotWhenOneIsModified) {
  // The end is set both before and after the start, so the last write of each leaves AStart and
  // AEnd whatever limit one box takes from the other.
  const auto LSetInterval = [](QWidget *AEditor, int AStart, int AEnd, double AValue) {
    Child<QSpinBox>(AEditor, "TimeSpentEnd")->setValue(AEnd);
    Child<QSpinBox>(AEditor, "TimeSpentBegin")->setValue(AStart);
    Child<QSpinBox>(AEditor, "TimeSpentEnd")->setValue(AEnd);
    Child<QDoubleSpinBox>(AEditor, "FeePercentSpinEdit")->setValue(AValue);
    Child<QPushButton>(AEditor, "AddEditButton")->click();
  };
  TModalDriver LDriver;
  LDriver
      .Then<TSettingsDialog>([&](TSettingsDialog *ADialog) {
        auto *LList = Child<QTreeWidget>(ADialog, "FeeCategoriesList");
        // Removing 18 - 24 first leaves room for the edited row to take that interval.
        ClickRow(LList, 3);
        RemoveSelected(ADialog, "RemoveCategoryButton", QMessageBox::Yes);
        ClickRow(LList, 0);
        Child<QPushButton>(ADialog, "EditCategoryButton")->click(); // 0 - 1 becomes 18 - 24
        // The edited row stays at index 0, out of order.
        EXPECT_EQ(Rows(LList), QStringList({"18 - 24|100.00%", "1 - 12|33.33%", "12 - 18|66.67%"}));
        // The addition re-sorts the list, and the 18 - 24 made by the edit goes to the end.
        Child<QPushButton>(ADialog, "AddCategoryButton")->click(); // 0 - 1 again
        EXPECT_EQ(Rows(LList), QStringList({"0 - 1|10.00%", "1 - 12|33.33%", "12 - 18|66.67%",
                                            "18 - 24|100.00%"}));
        Child<QPushButton>(ADialog, "SaveButton")->click();
      })
      .Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *AEditor) {
        // The editor opens with the selected row's interval, 0 - 1.
        EXPECT_EQ(Child<QSpinBox>(AEditor, "TimeSpentBegin")->value(), 0);
        EXPECT_EQ(Child<QSpinBox>(AEditor, "TimeSpentEnd")->value(), 1);
        LSetInterval(AEditor, 18, 24, 100);
      })
      .Then<TAddEditFeeCategoryDialog>(
          [&](TAddEditFeeCategoryDialog *AEditor) { LSetInterval(AEditor, 0, 1, 10); });
  EXPECT_TRUE(LDriver.Run([] { return TSettingsDialog::Execute(); }));
  EXPECT_EQ(LDriver.PendingSteps(), 0);
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
  double LPercent = -1;
  // 30 * 60 = 1800, half an hour if the unit is the second, which falls in 0 - 1, where the added
  // category now gives 10%.
  ASSERT_TRUE(GSettings->GetCategoryPercent(30 * 60, LPercent));
  EXPECT_DOUBLE_EQ(LPercent, 10);
}

// A new domestic category starts in the home country's own currency.
TEST_F(TSettingsDialogTest, ANewDomesticCategoryStartsInTheHomeCurrency) {
  TModalDriver LDriver;
  LDriver
      .Then<TSettingsDialog>([&](TSettingsDialog *ADialog) {
        auto *LList = Child<QTreeWidget>(ADialog, "InternalFeeCategoriesList");
        // The 18 - 24 row goes first, so the new category fills that interval.
        ClickRow(LList, 3);
        RemoveSelected(ADialog, "RemoveInternalCategoryButton", QMessageBox::Yes);
        Child<QPushButton>(ADialog, "AddInternalCategoryButton")->click();
        // The value typed into the fee box shows as 400.00 in the Czech currency, in the fourth
        // row.
        EXPECT_EQ(Rows(LList).value(3), "18 - 24|400.00 CZK");
        Child<QPushButton>(ADialog, "SaveButton")->click();
      })
      .Then<TAddEditFeeCategoryDialog>([](TAddEditFeeCategoryDialog *AEditor) {
        auto *LCurrency = Child<QComboBox>(AEditor, "CurrencyCombo");
        // The currency box is shown only for domestic categories; it starts on CZK for the Czech
        // home country.
        EXPECT_TRUE(LCurrency->isVisible());
        EXPECT_EQ(LCurrency->currentText(), "CZK");
        // The end before the start, as in the sorting test.
        Child<QSpinBox>(AEditor, "TimeSpentEnd")->setValue(24);
        Child<QSpinBox>(AEditor, "TimeSpentBegin")->setValue(18);
        Child<QDoubleSpinBox>(AEditor, "FeePercentSpinEdit")->setValue(400);
        Child<QPushButton>(AEditor, "AddEditButton")->click();
      });
  EXPECT_TRUE(LDriver.Run([] { return TSettingsDialog::Execute(); }));
  EXPECT_EQ(LDriver.PendingSteps(), 0);
  const TCountryData::TCategoryMgr *LDomestic =
      GSettings->FindCountryByPlateCode("CZ")->IDCategories();
  ASSERT_NE(LDomestic, nullptr);
  ASSERT_EQ(LDomestic->Count(), 4);
  EXPECT_EQ(LDomestic->At(3)->Fee().GetDisplayFormat(), "400.00 CZK");
  // The fourth domestic category also reads back from the saved file unchanged.
  EXPECT_EQ(DescribeFile(GSettings->ConfigFileName()), Describe(*GSettings));
}

} // namespace
