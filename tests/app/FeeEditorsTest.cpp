#include "AppTestFixture.h"
#include "app/AddEditFeeCategoryDlg.h"
#include "app/AddEditFeeDlg.h"
#include "common/WidgetItems.h"
#include "shared/CountryCodes.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>

namespace {

const QString NoCountry = QStringLiteral("Please select a country.");
const QString Invalid = QStringLiteral("The selected interval is invalid.");
const QString Overlap = QStringLiteral("The selected interval overlaps with an existing one.");
const QString Zero = QStringLiteral("The selected fee must be greater than zero");

using TFee = TCountryData::TFee;
using TCategory = TCountryData::TCategory;

QComboBox *Destinations(QWidget *ADialog) {
  return Child<QComboBox>(ADialog, "SelectCountryCombo");
}
QComboBox *Currencies(QWidget *ADialog) {
  return Child<QComboBox>(ADialog, "CurrencyCombo");
}
QDoubleSpinBox *DailyFee(QWidget *ADialog) {
  return Child<QDoubleSpinBox>(ADialog, "DailyFeeSpinEdit");
}
QSpinBox *Begin(QWidget *ADialog) {
  return Child<QSpinBox>(ADialog, "TimeSpentBegin");
}
QSpinBox *End(QWidget *ADialog) {
  return Child<QSpinBox>(ADialog, "TimeSpentEnd");
}
QDoubleSpinBox *Value(QWidget *ADialog) {
  return Child<QDoubleSpinBox>(ADialog, "FeePercentSpinEdit");
}
void ClickAddEdit(QWidget *ADialog) {
  Child<QPushButton>(ADialog, "AddEditButton")->click();
}
void ClickCancel(QWidget *ADialog) {
  Child<QPushButton>(ADialog, "CancelButton")->click();
}

// What the user does: pick the destination by its plate code.
void PickDestination(QComboBox *ACombo, const QString &APlateCode) {
  const int LIndex = ACombo->findText(GetCountryDisplayNameByPlateCode(APlateCode));
  ASSERT_GE(LIndex, 0) << APlateCode.toStdString() << " is not offered";
  ACombo->setCurrentIndex(LIndex);
  emit ACombo->activated(LIndex);
}

// The captions of the table rows that ACountry has no fee for, plus
// AEditedPlate, sorted by code points (the order on offer is the
// language's: compare with Sorted()).
QStringList OfferedDestinations(const TCountryData &ACountry, const QString &AEditedPlate) {
  QStringList LOffered;
  for (const TCountryCodeData &LRow : GSupportedCountryCodes)
    if (LRow.PlateCode == AEditedPlate || !ACountry.IsContainCountry(LRow.PlateCode))
      LOffered << QStringLiteral("%1 (%2)").arg(LRow.DisplayName, LRow.PlateCode);
  LOffered.sort();
  return LOffered;
}

QStringList Sorted(QStringList AList) {
  AList.sort();
  return AList;
}

TFee *FeeOf(const TCountryData &ACountry, const QString &APlateCode) {
  for (const auto &LFee : ACountry.Fees())
    if (LFee->PlateCode() == APlateCode)
      return LFee.get();
  return nullptr;
}

// The shipped defaults with the shipped country table, as the program
// starts with them.
class TFeeEditorsTest : public TAppTest {
protected:
  void SetUp() override {
    // Before the settings: a country's ISO-2 code comes from the table.
    LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
    ASSERT_FALSE(GSupportedCountryCodes.empty());
    TAppTest::SetUp();
  }
  void TearDown() override {
    TAppTest::TearDown();
    LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("none.ini"));
  }

  static TCountryData &Country(const char *APlateCode) {
    TCountryData *LCountry = GSettings->FindCountryByPlateCode(QString::fromLatin1(APlateCode));
    EXPECT_NE(LCountry, nullptr) << APlateCode;
    return *LCountry;
  }
};

TEST_F(TFeeEditorsTest, AddingAFeeOffersTheDestinationsWithoutOneAndTheirCurrencies) {
  TCountryData &LCz = Country("CZ");
  const size_t LFeeCount = LCz.Fees().size();
  TFee LFee(QString(), 0, EURO_CODE);
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
    EXPECT_EQ(ADialog->windowTitle(), "Add New Country with Daily Fee");
    EXPECT_EQ(ADialog->size(), QSize(474, 146));
    EXPECT_EQ(Child<QLabel>(ADialog, "SelectCountryLabel")->text(), "Select Destination Country");
    EXPECT_EQ(Child<QLabel>(ADialog, "DailyFeeLabel")->text(), "Daily Fee");
    EXPECT_EQ(Child<QLabel>(ADialog, "CurrencyLabel")->text(), "Currency");
    EXPECT_EQ(Child<QPushButton>(ADialog, "AddEditButton")->text(), "Add");
    EXPECT_EQ(DailyFee(ADialog)->maximum(), 1000000);

    QComboBox *LDestinations = Destinations(ADialog);
    EXPECT_TRUE(LDestinations->isEnabled());
    EXPECT_FALSE(LDestinations->isEditable());
    const QStringList LOffered = Items(LDestinations);
    EXPECT_EQ(Sorted(LOffered), OfferedDestinations(LCz, QString()));
    // D, SK, A and the others with a fee are gone; CZ itself is a destination.
    EXPECT_FALSE(LOffered.contains(GetCountryDisplayNameByPlateCode("D")));
    EXPECT_FALSE(LOffered.contains(GetCountryDisplayNameByPlateCode("SK")));
    EXPECT_TRUE(LOffered.contains(GetCountryDisplayNameByPlateCode("CZ")));
    // Every destination with a fee of its own is gone; the catch-all is none.
    EXPECT_EQ(LOffered.size(), static_cast<qsizetype>(GSupportedCountryCodes.size()) -
                                   static_cast<qsizetype>(LFeeCount - 1));
    EXPECT_EQ(LDestinations->currentIndex(), 0);
    EXPECT_EQ(Currencies(ADialog)->currentText(), "EUR");

    // A destination paid in its own currency offers it beside EUR.
    PickDestination(LDestinations, "CZ");
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR", "CZK"}));
    EXPECT_TRUE(Currencies(ADialog)->isEnabled());
    EXPECT_EQ(Currencies(ADialog)->currentText(), "EUR");
    // A euro destination offers EUR alone and nothing to choose.
    Currencies(ADialog)->setCurrentIndex(1);
    PickDestination(LDestinations, "SLO");
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR"}));
    EXPECT_FALSE(Currencies(ADialog)->isEnabled());
    EXPECT_EQ(Currencies(ADialog)->currentText(), "EUR");
    // Back to a crown destination: the currency starts over at EUR.
    PickDestination(LDestinations, "CZ");
    EXPECT_TRUE(Currencies(ADialog)->isEnabled());
    EXPECT_EQ(Currencies(ADialog)->currentText(), "EUR");

    Currencies(ADialog)->setCurrentIndex(1);
    DailyFee(ADialog)->setValue(1500.5);
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(LDriver.Run([&] { return TAddEditFeeDialog::ExecuteAdd(LCz, LFee); }));
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
  EXPECT_EQ(LFee.PlateCode(), "CZ");
  EXPECT_EQ(LFee.DisplayName(), GetCountryDisplayNameByPlateCode("CZ"));
  EXPECT_DOUBLE_EQ(LFee.Fee().Fee(), 1500.5);
  EXPECT_EQ(LFee.Fee().Currency(), "CZK");
  // Putting the new fee into the list is the caller's business.
  EXPECT_EQ(LCz.Fees().size(), LFeeCount);
  EXPECT_FALSE(LCz.IsContainCountry("CZ"));
}

// The destinations are offered by the name shown, as the user's language
// sorts it, not in the order of the country table (ISO codes).
TEST_F(TFeeEditorsTest, DestinationsAreSortedByTheirNameInTheUsersLanguage) {
  const struct {
    const char *Locale;
    QStringList InOrder; // plate codes, each offered after the one before
  } LCases[] = {
      // The table has MA before ME and XK last: Kosovo, Montenegro, Morocco.
      {"en_US", {"AM", "AZ", "CY", "GE", "GR", "RKS", "MNE", "MA", "UA"}},
      // Czech puts "Č" after "C" and "Ř" after "R", not after every plain
      // letter: Arménie, Černá Hora, Estonsko, Gruzie, Řecko, Srbsko.
      {"cs_CZ", {"AM", "MNE", "EST", "GE", "GR", "SRB", "UA"}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Locale);
    const TScopedLocale LLocale{QLocale(QString::fromLatin1(LCase.Locale))};
    LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
    TCountryData &LSk = Country("SK");
    TFee LFee(QString(), 0, EURO_CODE);
    QStringList LOffered;
    TModalDriver LDriver;
    LDriver.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
      LOffered = Items(Destinations(ADialog));
      Child<QPushButton>(ADialog, "CancelButton")->click();
    });
    EXPECT_FALSE(LDriver.Run([&] { return TAddEditFeeDialog::ExecuteAdd(LSk, LFee); }));
    qsizetype LPrevious = -1;
    for (const QString &LPlate : LCase.InOrder) {
      const QString LSuffix = QStringLiteral(" (%1)").arg(LPlate);
      const auto LAt = std::find_if(LOffered.cbegin(), LOffered.cend(),
                                    [&](const QString &AItem) { return AItem.endsWith(LSuffix); });
      ASSERT_NE(LAt, LOffered.cend()) << LPlate.toStdString() << " not offered";
      const qsizetype LIndex = LAt - LOffered.cbegin();
      EXPECT_GT(LIndex, LPrevious)
          << LPlate.toStdString() << " in " << LOffered.join(", ").toStdString();
      LPrevious = LIndex;
    }
  }
  LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
}

// The edited destination stays on offer (and selected) beside the free ones;
// a stored currency of its own is shown; the change lands in the very entry.
TEST_F(TFeeEditorsTest, ModifyingAFeeChangesTheEntryInPlace) {
  TCountryData &LSk = Country("SK");
  TFee *LCzFee = FeeOf(LSk, "CZ");
  ASSERT_NE(LCzFee, nullptr);
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
    EXPECT_EQ(ADialog->windowTitle(), "Modify the Daily Fee");
    EXPECT_EQ(Child<QPushButton>(ADialog, "AddEditButton")->text(), "Modify");
    const QStringList LOffered = Items(Destinations(ADialog));
    EXPECT_EQ(Sorted(LOffered), OfferedDestinations(LSk, "CZ"));
    EXPECT_FALSE(LOffered.contains(GetCountryDisplayNameByPlateCode("D")));
    EXPECT_EQ(Destinations(ADialog)->currentText(), GetCountryDisplayNameByPlateCode("CZ"));
    EXPECT_DOUBLE_EQ(DailyFee(ADialog)->value(), 1200);
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR", "CZK"}));
    EXPECT_EQ(Currencies(ADialog)->currentText(), "CZK");
    DailyFee(ADialog)->setValue(1250);
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(LDriver.Run([&] { return TAddEditFeeDialog::ExecuteModify(LSk, *LCzFee); }));
  EXPECT_EQ(FeeOf(LSk, "CZ"), LCzFee);
  EXPECT_DOUBLE_EQ(LCzFee->Fee().Fee(), 1250);
  EXPECT_EQ(LCzFee->Fee().Currency(), "CZK");

  // Moving an entry to another destination renames it too.
  TFee *LDFee = FeeOf(LSk, "D");
  ASSERT_NE(LDFee, nullptr);
  TModalDriver LMove;
  LMove.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
    EXPECT_EQ(Destinations(ADialog)->currentText(), GetCountryDisplayNameByPlateCode("D"));
    EXPECT_FALSE(Currencies(ADialog)->isEnabled());
    PickDestination(Destinations(ADialog), "N");
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR", "NOK"}));
    Currencies(ADialog)->setCurrentText("NOK");
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(LMove.Run([&] { return TAddEditFeeDialog::ExecuteModify(LSk, *LDFee); }));
  EXPECT_EQ(LDFee->PlateCode(), "N");
  EXPECT_EQ(LDFee->DisplayName(), GetCountryDisplayNameByPlateCode("N"));
  EXPECT_DOUBLE_EQ(LDFee->Fee().Fee(), 63);
  EXPECT_EQ(LDFee->Fee().Currency(), "NOK");
}

// A currency the destination no longer has is not silently replaced: nothing
// is selected, and that is what gets stored.
TEST_F(TFeeEditorsTest, AStoredCurrencyThatIsNotOfferedSelectsNothing) {
  TCountryData &LCz = Country("CZ");
  TFee *LFee = FeeOf(LCz, "D");
  ASSERT_NE(LFee, nullptr);
  LFee->SetFee(TFeeWithCurrency(50, "DEM"));
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR"}));
    EXPECT_EQ(Currencies(ADialog)->currentIndex(), -1);
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(LDriver.Run([&] { return TAddEditFeeDialog::ExecuteModify(LCz, *LFee); }));
  EXPECT_EQ(LFee->Fee().Currency(), "");
}

TEST_F(TFeeEditorsTest, OtherCountriesKeepsItsDestinationAndEuros) {
  TCountryData &LCz = Country("CZ");
  TFee *LOther = FeeOf(LCz, "EUR");
  ASSERT_NE(LOther, nullptr);
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
    QComboBox *LDestinations = Destinations(ADialog);
    EXPECT_FALSE(LDestinations->isEnabled());
    EXPECT_EQ(LDestinations->count(), 0);
    EXPECT_EQ(LDestinations->currentText(), "Other Countries");
    EXPECT_DOUBLE_EQ(DailyFee(ADialog)->value(), 45);
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR"}));
    EXPECT_EQ(Currencies(ADialog)->currentText(), "EUR");
    DailyFee(ADialog)->setValue(47.5);
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(LDriver.Run([&] { return TAddEditFeeDialog::ExecuteModify(LCz, *LOther); }));
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
  EXPECT_EQ(LOther->PlateCode(), "EUR");
  EXPECT_EQ(LOther->DisplayName(), "Other Countries");
  EXPECT_DOUBLE_EQ(LOther->Fee().Fee(), 47.5);
  EXPECT_EQ(LOther->Fee().Currency(), "EUR");
}

// A home country with a fee for every destination has none left to add: the
// dialog says so instead of closing, and a zero amount is no reason to
// refuse.
TEST_F(TFeeEditorsTest, WithoutADestinationTheFeeIsRefused) {
  TCountryData LFull("CZ");
  for (const TCountryCodeData &LRow : GSupportedCountryCodes)
    LFull.AddFee(std::make_unique<TFee>(LRow.PlateCode, 10, EURO_CODE));
  TFee LFee(QString(), 0, EURO_CODE);
  QueueMessageBoxAnswer(QMessageBox::Ok);
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
    EXPECT_EQ(Destinations(ADialog)->count(), 0);
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR"}));
    DailyFee(ADialog)->setValue(20);
    ClickAddEdit(ADialog);
    EXPECT_TRUE(ADialog->isVisible());
    EXPECT_DOUBLE_EQ(DailyFee(ADialog)->value(), 20);
    ClickCancel(ADialog);
  });
  EXPECT_FALSE(LDriver.Run([&] { return TAddEditFeeDialog::ExecuteAdd(LFull, LFee); }));
  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  ASSERT_EQ(LBoxes.size(), 1);
  EXPECT_EQ(LBoxes[0].Kind, mkInformation);
  EXPECT_EQ(LBoxes[0].Text, NoCountry);
  EXPECT_EQ(LFee.PlateCode(), "");
  EXPECT_DOUBLE_EQ(LFee.Fee().Fee(), 0);
}

// Enter is Cancel here; none of the ways out but the Add/Modify button
// touches the entry, whatever the user changed.
TEST_F(TFeeEditorsTest, LeavingTheFeeDialogOtherwiseLeavesTheFeeAlone) {
  struct TCase {
    const char *Name;
    std::function<void(QWidget *)> Leave;
  };
  const TCase LCases[] = {
      {"Cancel", ClickCancel},
      {"Esc in the amount",
       [](QWidget *ADialog) { QTest::keyClick(DailyFee(ADialog), Qt::Key_Escape); }},
      {"close box", [](QWidget *ADialog) { ADialog->close(); }},
  };
  TCountryData &LCz = Country("CZ");
  TFee *LFee = FeeOf(LCz, "D");
  ASSERT_NE(LFee, nullptr);
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TModalDriver LDriver;
    LDriver.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
      PickDestination(Destinations(ADialog), "CZ");
      Currencies(ADialog)->setCurrentIndex(1);
      DailyFee(ADialog)->setValue(99);
      LCase.Leave(ADialog);
    });
    EXPECT_FALSE(LDriver.Run([&] { return TAddEditFeeDialog::ExecuteModify(LCz, *LFee); }));
    EXPECT_EQ(LFee->PlateCode(), "D");
    EXPECT_DOUBLE_EQ(LFee->Fee().Fee(), 50);
    EXPECT_EQ(LFee->Fee().Currency(), "EUR");
  }
}

// Enter closes the editor as Modify does, with the amount as typed, wherever
// the focus is; a focused Cancel button still means Cancel.
TEST_F(TFeeEditorsTest, EnterModifiesWithTheTypedAmount) {
  struct TCase {
    const char *Name;
    const char *Focus;
    Qt::Key Key;
    bool Modified;
  };
  const TCase LCases[] = {
      {"Enter in the amount", "DailyFeeSpinEdit", Qt::Key_Return, true},
      {"keypad Enter in the amount", "DailyFeeSpinEdit", Qt::Key_Enter, true},
      {"Enter in the destinations", "SelectCountryCombo", Qt::Key_Return, true},
      {"Enter on the focused Cancel button", "CancelButton", Qt::Key_Return, false},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TCountryData &LCz = Country("CZ");
    TFee *LFee = FeeOf(LCz, "D");
    ASSERT_NE(LFee, nullptr);
    LFee->SetFee(TFeeWithCurrency(50, "EUR"));
    TModalDriver LDriver;
    LDriver.Then<TAddEditFeeDialog>([&](TAddEditFeeDialog *ADialog) {
      EXPECT_TRUE(Child<QPushButton>(ADialog, "AddEditButton")->isDefault());
      ADialog->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(ADialog));
      DailyFee(ADialog)->setFocus();
      DailyFee(ADialog)->selectAll();
      QTest::keyClicks(DailyFee(ADialog), "45");
      auto *LFocus = Child<QWidget>(ADialog, LCase.Focus);
      LFocus->setFocus();
      QTest::keyClick(LFocus, LCase.Key,
                      LCase.Key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    });
    EXPECT_EQ(LDriver.Run([&] { return TAddEditFeeDialog::ExecuteModify(LCz, *LFee); }),
              LCase.Modified);
    EXPECT_EQ(LFee->PlateCode(), "D");
    EXPECT_DOUBLE_EQ(LFee->Fee().Fee(), LCase.Modified ? 45 : 50);
    EXPECT_EQ(LFee->Fee().Currency(), "EUR");
  }
}

// A home country with foreign categories 0 - 8 and 12 - 24 and a domestic
// one 0 - 8, so the list a check runs against shows in its outcome.
class TCategoryEditorTest : public TFeeEditorsTest {
protected:
  void SetUp() override {
    TFeeEditorsTest::SetUp();
    // Made here, after the country table is loaded: it gives the ISO-2 code.
    FCountry.Assign(TCountryData(QStringLiteral("CZ")));
    ASSERT_EQ(FCountry.CountryCode(), "CZ");
    FCountry.Categories().Add(std::make_unique<TCategory>(0, 8, 50.0));
    FCountry.Categories().Add(std::make_unique<TCategory>(12, 24, 100.0));
    FCountry.CreateIDCategories();
    FCountry.IDCategories()->Add(std::make_unique<TCategory>(0, 8, TFeeWithCurrency(100, "CZK")));
  }

  TCountryData FCountry;
};

TEST_F(TCategoryEditorTest, ClosingChecksTheIntervalAndTheValue) {
  struct TCase {
    const char *Name;
    TCountryData::TCategoryType Type;
    int Start, End;
    double Value;
    QString Refusal; // empty: accepted
  };
  const TCase LCases[] = {
      {"empty interval", TCountryData::ctPercent, 8, 8, 50, Invalid},
      {"end before start", TCountryData::ctPercent, 10, 8, 50, Invalid},
      {"into 0 - 8", TCountryData::ctPercent, 6, 12, 50, Overlap},
      {"into 12 - 24", TCountryData::ctPercent, 8, 13, 50, Overlap},
      {"around both", TCountryData::ctPercent, 0, 24, 50, Overlap},
      {"between, touching both", TCountryData::ctPercent, 8, 12, 50, {}},
      {"zero percent", TCountryData::ctPercent, 8, 12, 0, Zero},
      // Domestic categories are checked against their own list only.
      {"fixed fee into the domestic 0 - 8", TCountryData::ctFee, 6, 12, 100, Overlap},
      {"fixed fee over the foreign 12 - 24", TCountryData::ctFee, 8, 24, 100, {}},
      {"zero fixed fee", TCountryData::ctFee, 8, 24, 0, Zero},
      {"fixed fee, empty interval", TCountryData::ctFee, 9, 9, 100, Invalid},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const bool LFee = LCase.Type == TCountryData::ctFee;
    TCategory LCategory = LFee ? TCategory(0, 0, TFeeWithCurrency(0, "CZK")) : TCategory(0, 0, 0.0);
    const bool LRefused = !LCase.Refusal.isEmpty();
    if (LRefused)
      QueueMessageBoxAnswer(QMessageBox::Ok);
    TModalDriver LDriver;
    LDriver.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
      // The end first: the start alone does not move a too early end.
      End(ADialog)->setValue(LCase.End);
      Begin(ADialog)->setValue(LCase.Start);
      Value(ADialog)->setValue(LCase.Value);
      ClickAddEdit(ADialog);
      if (!LRefused)
        return;
      EXPECT_TRUE(ADialog->isVisible());
      EXPECT_EQ(Begin(ADialog)->value(), LCase.Start);
      EXPECT_EQ(End(ADialog)->value(), LCase.End);
      ClickCancel(ADialog);
    });
    const bool LAccepted =
        LDriver.Run([&] { return TAddEditFeeCategoryDialog::ExecuteAdd(FCountry, LCategory); });
    const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
    if (LRefused) {
      EXPECT_FALSE(LAccepted);
      ASSERT_EQ(LBoxes.size(), 1);
      EXPECT_EQ(LBoxes[0].Kind, mkInformation);
      EXPECT_EQ(LBoxes[0].Text, LCase.Refusal);
      EXPECT_EQ(LCategory.StartHour(), 0);
      EXPECT_EQ(LCategory.EndHour(), 0);
      continue;
    }
    EXPECT_TRUE(LAccepted);
    EXPECT_TRUE(LBoxes.isEmpty());
    EXPECT_EQ(LCategory.StartHour(), LCase.Start);
    EXPECT_EQ(LCategory.EndHour(), LCase.End);
    EXPECT_EQ(LCategory.ValueType(), LCase.Type);
    if (LFee) {
      EXPECT_DOUBLE_EQ(LCategory.Fee().Fee(), LCase.Value);
      EXPECT_EQ(LCategory.Fee().Currency(), "CZK");
      EXPECT_DOUBLE_EQ(LCategory.FeePercent(), 0);
    } else {
      EXPECT_DOUBLE_EQ(LCategory.FeePercent(), LCase.Value);
      EXPECT_FALSE(LCategory.Fee().IsValid());
    }
    // Putting it into the list is the caller's business.
    EXPECT_EQ(FCountry.Categories().Count(), 2);
    EXPECT_EQ(FCountry.IDCategories()->Count(), 1);
  }
}

// The category being modified is in the list it is checked against, and
// must not be taken for a neighbour.
TEST_F(TCategoryEditorTest, AModifiedCategoryDoesNotOverlapItself) {
  TCategory *LFirst = FCountry.Categories().At(0);
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
    EXPECT_EQ(ADialog->windowTitle(), "Modify Fee Category");
    EXPECT_EQ(Child<QPushButton>(ADialog, "AddEditButton")->text(), "Modify");
    EXPECT_EQ(Begin(ADialog)->value(), 0);
    EXPECT_EQ(End(ADialog)->value(), 8);
    EXPECT_DOUBLE_EQ(Value(ADialog)->value(), 50);
    End(ADialog)->setValue(10);
    Value(ADialog)->setValue(40);
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(
      LDriver.Run([&] { return TAddEditFeeCategoryDialog::ExecuteModify(FCountry, *LFirst); }));
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
  EXPECT_EQ(FCountry.Categories().At(0), LFirst);
  EXPECT_EQ(LFirst->StartHour(), 0);
  EXPECT_EQ(LFirst->EndHour(), 10);
  EXPECT_DOUBLE_EQ(LFirst->FeePercent(), 40);

  // ... while the other one still counts.
  QueueMessageBoxAnswer(QMessageBox::Ok);
  TModalDriver LInto;
  LInto.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
    End(ADialog)->setValue(14);
    ClickAddEdit(ADialog);
    ClickCancel(ADialog);
  });
  EXPECT_FALSE(
      LInto.Run([&] { return TAddEditFeeCategoryDialog::ExecuteModify(FCountry, *LFirst); }));
  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  ASSERT_EQ(LBoxes.size(), 1);
  EXPECT_EQ(LBoxes[0].Text, Overlap);
  EXPECT_EQ(LFirst->EndHour(), 10);
}

// The end field holds at least an hour after the start once the user
// steps it or leaves it; typing past a limit is cut to the limit.
TEST_F(TCategoryEditorTest, TheFieldsKeepTheirLimits) {
  TCategory LCategory(0, 8, 50.0);
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
    EXPECT_EQ(Begin(ADialog)->maximum(), 23);
    EXPECT_EQ(End(ADialog)->maximum(), 24);
    Begin(ADialog)->setValue(10);
    EXPECT_EQ(End(ADialog)->value(), 8);
    QTest::keyClick(End(ADialog), Qt::Key_Up);
    EXPECT_EQ(End(ADialog)->value(), 11);
    QTest::keyClick(End(ADialog), Qt::Key_Down);
    EXPECT_EQ(End(ADialog)->value(), 11);
    Begin(ADialog)->setValue(20);
    // Leaving the field without a change still cuts it.
    emit End(ADialog)->editingFinished();
    EXPECT_EQ(End(ADialog)->value(), 21);

    QDoubleSpinBox *LValue = Value(ADialog);
    EXPECT_EQ(LValue->correctionMode(), QAbstractSpinBox::CorrectToNearestValue);
    EXPECT_EQ(LValue->maximum(), 1000);
    LValue->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(LValue, "5000");
    emit LValue->editingFinished();
    // Whatever is typed, the field never holds more than its limit.
    EXPECT_LE(LValue->value(), 1000);
    ClickCancel(ADialog);
  });
  EXPECT_FALSE(
      LDriver.Run([&] { return TAddEditFeeCategoryDialog::ExecuteAdd(FCountry, LCategory); }));
  EXPECT_EQ(LCategory.EndHour(), 8);
}

// What is typed counts, however the editor is closed; a typed value that
// fails a check is refused as from the button, and the editor stays open.
TEST_F(TCategoryEditorTest, EnterModifiesWithTheTypedValues) {
  const auto LType = [](QAbstractSpinBox *AField, const char *AText) {
    AField->setFocus();
    AField->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(AField, AText);
  };
  struct TCase {
    const char *Name;
    const char *End;
    std::function<void(QWidget *)> Close;
    QString Refusal; // empty: accepted
  };
  // The end field reads its text only when the typing ends.
  const TCase LCases[] = {
      {"Enter in the end",
       "10",
       [](QWidget *ADialog) { QTest::keyClick(End(ADialog), Qt::Key_Return); },
       {}},
      {"keypad Enter in the end",
       "10",
       [](QWidget *ADialog) { QTest::keyClick(End(ADialog), Qt::Key_Enter, Qt::KeypadModifier); },
       {}},
      // A shortcut or a click that leaves the focus where it is: the check
      // must see the end as typed, not the one before.
      {"Modify while an end in 12 - 24 is still being typed", "14", ClickAddEdit, Overlap},
      {"Enter with an end in 12 - 24", "14",
       [](QWidget *ADialog) { QTest::keyClick(End(ADialog), Qt::Key_Return); }, Overlap},
  };
  TCategory *LFirst = FCountry.Categories().At(0);
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    LFirst->SetEndHour(8);
    LFirst->SetFeePercent(50);
    const bool LRefused = !LCase.Refusal.isEmpty();
    if (LRefused)
      QueueMessageBoxAnswer(QMessageBox::Ok);
    TModalDriver LDriver;
    LDriver.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
      EXPECT_TRUE(Child<QPushButton>(ADialog, "AddEditButton")->isDefault());
      ADialog->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(ADialog));
      LType(Value(ADialog), "40");
      LType(End(ADialog), LCase.End);
      LCase.Close(ADialog);
      if (!LRefused)
        return;
      EXPECT_TRUE(ADialog->isVisible());
      EXPECT_EQ(End(ADialog)->text(), LCase.End);
      QTest::keyClick(Value(ADialog), Qt::Key_Escape);
    });
    const bool LAccepted =
        LDriver.Run([&] { return TAddEditFeeCategoryDialog::ExecuteModify(FCountry, *LFirst); });
    const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
    EXPECT_EQ(LAccepted, !LRefused);
    ASSERT_EQ(LBoxes.size(), LRefused ? 1 : 0);
    if (LRefused) {
      EXPECT_EQ(LBoxes[0].Text, LCase.Refusal);
      EXPECT_EQ(LFirst->EndHour(), 8);
      EXPECT_DOUBLE_EQ(LFirst->FeePercent(), 50);
      continue;
    }
    EXPECT_EQ(LFirst->StartHour(), 0);
    EXPECT_EQ(LFirst->EndHour(), 10);
    EXPECT_DOUBLE_EQ(LFirst->FeePercent(), 40);
  }
}

TEST_F(TCategoryEditorTest, APercentCategoryHasNoCurrencyAndANarrowerDialog) {
  struct TCase {
    const char *Name;
    bool Fee;
    int Width;
    const char *ValueLabel;
    double Maximum;
  };
  const TCase LCases[] = {
      {"percent", false, 367 - 74, "Fee Percent", 1000},
      {"fixed fee", true, 367, "Fee", 10000},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TCategory *LCategory = LCase.Fee ? FCountry.IDCategories()->At(0) : FCountry.Categories().At(0);
    TModalDriver LDriver;
    LDriver.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
      EXPECT_EQ(ADialog->size(), QSize(LCase.Width, 148));
      EXPECT_EQ(Child<QWidget>(ADialog, "LogoImage")->width(), LCase.Width);
      EXPECT_EQ(Child<QWidget>(ADialog, "Footer")->width(), LCase.Width);
      EXPECT_EQ(Child<QLabel>(ADialog, "TimeSpentLabel")->text(), "Time Spent Interval");
      EXPECT_EQ(Child<QLabel>(ADialog, "FeePercentLabel")->text(), LCase.ValueLabel);
      EXPECT_EQ(Value(ADialog)->maximum(), LCase.Maximum);
      EXPECT_EQ(Child<QLabel>(ADialog, "CurrencyLabel")->isVisible(), LCase.Fee);
      EXPECT_EQ(Currencies(ADialog)->isVisible(), LCase.Fee);
      EXPECT_TRUE(Child<QPushButton>(ADialog, "AddEditButton")->isDefault());
      ClickCancel(ADialog);
    });
    EXPECT_FALSE(LDriver.Run(
        [&] { return TAddEditFeeCategoryDialog::ExecuteModify(FCountry, *LCategory); }));
  }
}

// A domestic category offers the home country's own currency beside EUR and
// takes a fee beyond the percent limit.
TEST_F(TCategoryEditorTest, AFixedFeeCategoryHasTheHomeCurrency) {
  TCategory *LCategory = FCountry.IDCategories()->At(0);
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR", "CZK"}));
    EXPECT_TRUE(Currencies(ADialog)->isEnabled());
    EXPECT_EQ(Currencies(ADialog)->currentText(), "CZK");
    EXPECT_DOUBLE_EQ(Value(ADialog)->value(), 100);
    Value(ADialog)->setValue(5000);
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(
      LDriver.Run([&] { return TAddEditFeeCategoryDialog::ExecuteModify(FCountry, *LCategory); }));
  EXPECT_DOUBLE_EQ(LCategory->Fee().Fee(), 5000);
  EXPECT_EQ(LCategory->Fee().Currency(), "CZK");
  EXPECT_DOUBLE_EQ(LCategory->FeePercent(), 0);

  // A euro home country has nothing to choose.
  TCountryData LSk("SK");
  TCategory LSkCategory(0, 5, TFeeWithCurrency(1, ""));
  TModalDriver LEuro;
  LEuro.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR"}));
    EXPECT_FALSE(Currencies(ADialog)->isEnabled());
    EXPECT_EQ(Currencies(ADialog)->currentText(), "EUR");
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(LEuro.Run([&] { return TAddEditFeeCategoryDialog::ExecuteAdd(LSk, LSkCategory); }));
  EXPECT_EQ(LSkCategory.Fee().Currency(), "EUR");
}

// A home country the table does not know has no currency to go by: nothing
// is selected, and confirming stores no currency.
TEST_F(TCategoryEditorTest, AnUnknownHomeCountryLeavesTheCurrencyEmpty) {
  TCountryData LUnknown("XX");
  ASSERT_TRUE(LUnknown.CountryCode().isEmpty());
  TCategory LCategory(0, 5, TFeeWithCurrency(10, "CZK"));
  TModalDriver LDriver;
  LDriver.Then<TAddEditFeeCategoryDialog>([&](TAddEditFeeCategoryDialog *ADialog) {
    EXPECT_EQ(Items(Currencies(ADialog)), QStringList({"EUR"}));
    EXPECT_EQ(Currencies(ADialog)->currentIndex(), -1);
    ClickAddEdit(ADialog);
  });
  ASSERT_TRUE(
      LDriver.Run([&] { return TAddEditFeeCategoryDialog::ExecuteModify(LUnknown, LCategory); }));
  EXPECT_EQ(LCategory.Fee().Currency(), "");
  EXPECT_DOUBLE_EQ(LCategory.Fee().Fee(), 10);
}

} // namespace
