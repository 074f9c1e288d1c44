#include "AppTestFixture.h"
#include "app/NewQueryDlg.h"
#include "shared/DateTimeUtils.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

const QStringList ThreeVehicles = {
    QStringLiteral("V1|1AB 2345|Truck one|x|Owner A"),
    QStringLiteral("V2|2CD 6789|Truck two|x|Owner B"),
    QStringLiteral("V3|3EF 0123|Truck three|x|Owner C"),
};

const QString TooLong = QStringLiteral("Too long time interval selected. The maximum is 90 days.");
const QString NoVehicle = QStringLiteral("Please select a vehicle.");

QComboBox *Vehicles(QWidget *ADialog) {
  return Child<QComboBox>(ADialog, "VehiclesCombo");
}
QDateEdit *StartPicker(QWidget *ADialog) {
  return Child<QDateEdit>(ADialog, "QueryIntervalStartPicker");
}
QDateEdit *EndPicker(QWidget *ADialog) {
  return Child<QDateEdit>(ADialog, "QueryIntervalEndPicker");
}

TQueryData Query(qint32 AVehicleIndex, const QDate &AStart, const QDate &AEnd) {
  TQueryData LQuery;
  LQuery.VehicleIndex = AVehicleIndex;
  LQuery.IntervalStart = FromQDate(AStart);
  LQuery.IntervalEnd = FromQDate(AEnd);
  return LQuery;
}

void ExpectSameQuery(const TQueryData &AActual, const TQueryData &AExpected) {
  EXPECT_EQ(AActual.VehicleIndex, AExpected.VehicleIndex);
  EXPECT_EQ(AActual.IntervalStart, AExpected.IntervalStart);
  EXPECT_EQ(AActual.IntervalEnd, AExpected.IntervalEnd);
}

class TNewQueryDialogTest : public TAppTest {
protected:
  void SetUp() override {
    TAppTest::SetUp();
    SignInOffline(ThreeVehicles);
  }
};

TEST_F(TNewQueryDialogTest, TheDefaultQueryShowsTheFirstVehicleAndThePreviousMonth) {
  const QDate LToday = QDate::currentDate();
  const QDate LThisMonth(LToday.year(), LToday.month(), 1);
  TQueryData LQuery;
  LQuery.Init();
  TModalDriver LDriver;
  LDriver.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
    EXPECT_EQ(ADialog->windowTitle(), "New Query");
    EXPECT_EQ(ADialog->size(), QSize(290, 298));
    EXPECT_EQ(Child<QLabel>(ADialog, "VehicleLabel")->text(), "Vehicle:");
    EXPECT_EQ(Child<QLabel>(ADialog, "QueryIntervalStartLabel")->text(), "Query Interval Start:");
    EXPECT_EQ(Child<QLabel>(ADialog, "QueryIntervalEndLabel")->text(), "Query Interval End:");
    QComboBox *LCombo = Vehicles(ADialog);
    EXPECT_FALSE(LCombo->isEditable());
    ASSERT_EQ(LCombo->count(), 3);
    EXPECT_EQ(LCombo->itemText(0), "Truck one (1AB 2345)");
    EXPECT_EQ(LCombo->itemText(2), "Truck three (3EF 0123)");
    EXPECT_EQ(LCombo->currentIndex(), 0);
    EXPECT_EQ(StartPicker(ADialog)->date(), LThisMonth.addMonths(-1));
    EXPECT_EQ(EndPicker(ADialog)->date(), LThisMonth.addDays(-1));
    EXPECT_TRUE(StartPicker(ADialog)->calendarPopup());
    EXPECT_EQ(Child<QPushButton>(ADialog, "NewQueryButton")->text(), "Query");
    EXPECT_EQ(Child<QPushButton>(ADialog, "CancelButton")->text(), "Cancel");
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
  EXPECT_FALSE(LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); }));
}

// The interval rule as the dialog applies it on Query: a refusal says why
// and keeps the dialog open with the user's dates; Cancel then leaves the
// caller's query alone. The rule itself, case by case, is tested in the
// core (QueryIntervalTest): a regression there shows at once, not after a
// modal time-out per case here.
TEST_F(TNewQueryDialogTest, QueryChecksTheInterval) {
  struct TCase {
    const char *Name;
    QDate Start;
    QDate End;
    QString Refusal; // empty: accepted
  };
  const TCase LCases[] = {
      {"90 days apart", QDate(2023, 1, 1), QDate(2023, 4, 1), {}},
      {"91 days apart", QDate(2023, 1, 1), QDate(2023, 4, 2), TooLong},
  };
  const TQueryData LBefore = Query(-1, QDate(2022, 5, 1), QDate(2022, 5, 31));
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TQueryData LQuery = LBefore;
    const bool LRefused = !LCase.Refusal.isEmpty();
    if (LRefused)
      QueueMessageBoxAnswer(QMessageBox::Ok);
    TModalDriver LDriver;
    LDriver.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
      Vehicles(ADialog)->setCurrentIndex(1);
      StartPicker(ADialog)->setDate(LCase.Start);
      EndPicker(ADialog)->setDate(LCase.End);
      Child<QPushButton>(ADialog, "NewQueryButton")->click();
      if (!LRefused)
        return;
      EXPECT_TRUE(ADialog->isVisible());
      EXPECT_EQ(StartPicker(ADialog)->date(), LCase.Start);
      EXPECT_EQ(EndPicker(ADialog)->date(), LCase.End);
      Child<QPushButton>(ADialog, "CancelButton")->click();
    });
    const bool LAccepted = LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); });
    const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
    if (LRefused) {
      EXPECT_FALSE(LAccepted);
      ExpectSameQuery(LQuery, LBefore);
      ASSERT_EQ(LBoxes.size(), 1);
      EXPECT_EQ(LBoxes[0].Kind, mkInformation);
      EXPECT_EQ(LBoxes[0].Text, LCase.Refusal);
    } else {
      EXPECT_TRUE(LAccepted);
      EXPECT_TRUE(LBoxes.isEmpty());
      ExpectSameQuery(LQuery, Query(1, LCase.Start, LCase.End));
    }
  }
}

// Confirming after changing only the dates keeps the vehicle, and both days
// come back at 00:00 even when the end came in as the end of its day.
TEST_F(TNewQueryDialogTest, TheReturnedQueryHasTheVehicleAndBothDaysAtMidnight) {
  TQueryData LQuery;
  LQuery.VehicleIndex = 2;
  LQuery.IntervalStart = FromQDate(QDate(2023, 6, 1)) + 0.75;
  LQuery.IntervalEnd = EndOfTheDay(FromQDate(QDate(2023, 6, 30)));
  TModalDriver LDriver;
  LDriver.Then<TNewQueryDialog>([](TNewQueryDialog *ADialog) {
    EXPECT_EQ(Vehicles(ADialog)->currentIndex(), 2);
    EXPECT_EQ(StartPicker(ADialog)->date(), QDate(2023, 6, 1));
    EXPECT_EQ(EndPicker(ADialog)->date(), QDate(2023, 6, 30));
    EndPicker(ADialog)->setDate(QDate(2023, 7, 3));
    Child<QPushButton>(ADialog, "NewQueryButton")->click();
  });
  ASSERT_TRUE(LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); }));
  ExpectSameQuery(LQuery, Query(2, QDate(2023, 6, 1), QDate(2023, 7, 3)));
}

TEST_F(TNewQueryDialogTest, EscCancels) {
  const TQueryData LBefore = Query(1, QDate(2023, 3, 1), QDate(2023, 3, 31));
  TQueryData LQuery = LBefore;
  TModalDriver LDriver;
  LDriver.Then<TNewQueryDialog>([](TNewQueryDialog *ADialog) {
    EndPicker(ADialog)->setDate(QDate(2023, 1, 1)); // would be refused; Esc is never checked
    QTest::keyClick(ADialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); }));
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
  ExpectSameQuery(LQuery, LBefore);
}

// An index remembered from another account's longer list selects nothing,
// and no vehicle is no query.
TEST_F(TNewQueryDialogTest, WithoutAVehicleTheQueryIsRefused) {
  struct TCase {
    const char *Name;
    QStringList Vehicles;
    qint32 RememberedIndex;
  };
  const TCase LCases[] = {
      {"index beyond the list", ThreeVehicles, 3},
      {"account without vehicles, no index", {}, -1},
      {"account without vehicles, an old index", {}, 0},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    SignInOffline(LCase.Vehicles);
    const TQueryData LBefore = Query(LCase.RememberedIndex, QDate(2023, 3, 1), QDate(2023, 3, 31));
    TQueryData LQuery = LBefore;
    QueueMessageBoxAnswer(QMessageBox::Ok);
    TModalDriver LDriver;
    LDriver
        .Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
          EXPECT_EQ(Vehicles(ADialog)->count(), LCase.Vehicles.size());
          EXPECT_EQ(Vehicles(ADialog)->currentIndex(), -1);
          Child<QPushButton>(ADialog, "NewQueryButton")->click();
        })
        .Then<TNewQueryDialog>(
            [](TNewQueryDialog *ADialog) { Child<QPushButton>(ADialog, "CancelButton")->click(); });
    EXPECT_FALSE(LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); }));
    ExpectSameQuery(LQuery, LBefore);
    const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
    ASSERT_EQ(LBoxes.size(), 1);
    EXPECT_EQ(LBoxes[0].Kind, mkInformation);
    EXPECT_EQ(LBoxes[0].Text, NoVehicle);
  }
}

// How the user gets the date ready for typing over it.
enum TSelection {
  slAll,          // a click into the field, then Ctrl+A
  slDaySection,   // the day alone, as QDateEdit selects a section
  slMonthSection, // the month alone
  slTabIn,        // Tab from the vehicle list into the field
};

// Puts the focus into APicker as the user would and selects what ASelection
// names; the dialog is made the active window first, since focus and the
// picker's own selection handling only happen in an active window.
void SelectForTyping(TNewQueryDialog *ADialog, QDateEdit *APicker, TSelection ASelection) {
  ADialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(ADialog));
  if (ASelection == slTabIn) {
    Vehicles(ADialog)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Vehicles(ADialog), Qt::Key_Tab);
    ASSERT_TRUE(APicker->hasFocus());
    return;
  }
  APicker->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(APicker->hasFocus());
  switch (ASelection) {
  case slAll:
    QTest::keyClick(APicker, Qt::Key_A, Qt::ControlModifier);
    break;
  case slDaySection:
    APicker->setSelectedSection(QDateTimeEdit::DaySection);
    break;
  case slMonthSection:
    APicker->setSelectedSection(QDateTimeEdit::MonthSection);
    break;
  case slTabIn:
    break;
  }
}

// A date typed into a picker is the date the query gets, in the user's own
// date format (Czech day.month.year, American month/day/year); a text that is
// no date is refused with a word and stays in the field to be corrected. The
// Query button is clicked with the mouse, so the picker loses the focus first
// as it does for the user. The other picker holds the expected day, so that
// the interval itself is never the reason for a refusal.
TEST_F(TNewQueryDialogTest, TypedDatesAreTakenAsTyped) {
  struct TCase {
    const char *Name;
    const char *Locale;
    const char *Picker;
    QDate Shown;
    TSelection Selection;
    const char *Keys;
    QDate Expected;      // the day the query gets; invalid when refused
    const char *Example; // the format example of the refusal
  };
  const QDate LCsShown(2026, 10, 1);
  const QDate LUsShown(2025, 11, 1);
  const char *LStart = "QueryIntervalStartPicker";
  const char *LEnd = "QueryIntervalEndPicker";
  const TCase LCases[] = {
      {"cs: whole date, another day", "cs_CZ", LStart, LCsShown, slAll, "15.10.2026",
       QDate(2026, 10, 15), nullptr},
      {"cs: whole date, another month", "cs_CZ", LStart, QDate(2026, 9, 15), slAll, "15.10.2026",
       QDate(2026, 10, 15), nullptr},
      {"cs: whole date, another month and year", "cs_CZ", LStart, LCsShown, slAll, "20.03.2025",
       QDate(2025, 3, 20), nullptr},
      {"cs: whole date without leading zeros", "cs_CZ", LStart, LCsShown, slAll, "5.3.2025",
       QDate(2025, 3, 5), nullptr},
      {"cs: whole date into the end", "cs_CZ", LEnd, LCsShown, slAll, "31.12.2026",
       QDate(2026, 12, 31), nullptr},
      {"cs: whole date after Tab", "cs_CZ", LStart, LCsShown, slTabIn, "15.11.2026",
       QDate(2026, 11, 15), nullptr},
      {"cs: day only", "cs_CZ", LStart, LCsShown, slDaySection, "15", QDate(2026, 10, 15), nullptr},
      {"cs: month only", "cs_CZ", LStart, LCsShown, slMonthSection, "12", QDate(2026, 12, 1),
       nullptr},
      {"cs: no such day", "cs_CZ", LStart, LCsShown, slAll, "31.2.2026", {}, "31.12.2026"},
      {"cs: letters", "cs_CZ", LStart, LCsShown, slAll, "abc", {}, "31.12.2026"},
      {"cs: incomplete", "cs_CZ", LEnd, LCsShown, slAll, "15.10.", {}, "31.12.2026"},
      {"cs: two-digit year", "cs_CZ", LStart, LCsShown, slAll, "15.10.26", {}, "31.12.2026"},
      {"en: whole date, another month", "en_US", LStart, LUsShown, slAll, "10/15/2025",
       QDate(2025, 10, 15), nullptr},
      {"en: whole date, another month and day", "en_US", LStart, LUsShown, slAll, "12/31/2025",
       QDate(2025, 12, 31), nullptr},
      {"en: whole date, another day", "en_US", LStart, LUsShown, slAll, "11/20/2025",
       QDate(2025, 11, 20), nullptr},
      {"en: whole date, another month and year", "en_US", LStart, LUsShown, slAll, "3/20/2024",
       QDate(2024, 3, 20), nullptr},
      {"en: whole date into the end", "en_US", LEnd, LUsShown, slAll, "1/2/2026", QDate(2026, 1, 2),
       nullptr},
      {"en: whole date after Tab", "en_US", LStart, LUsShown, slTabIn, "12/24/2025",
       QDate(2025, 12, 24), nullptr},
      {"en: day only", "en_US", LStart, LUsShown, slDaySection, "15", QDate(2025, 11, 15), nullptr},
      {"en: month only", "en_US", LStart, LUsShown, slMonthSection, "12", QDate(2025, 12, 1),
       nullptr},
      {"en: no such day", "en_US", LStart, LUsShown, slAll, "2/29/2025", {}, "12/31/2025"},
      {"en: letters", "en_US", LEnd, LUsShown, slAll, "Nov 5", {}, "12/31/2025"},
      {"en: incomplete", "en_US", LStart, LUsShown, slAll, "10/15/", {}, "12/31/2025"},
      // Slovak dates are written "5. 3. 2026", and typed without the spaces too.
      {"sk: whole date as shown", "sk_SK", LStart, LCsShown, slAll, "5. 3. 2026", QDate(2026, 3, 5),
       nullptr},
      {"sk: whole date without the spaces", "sk_SK", LStart, LCsShown, slAll, "5.3.2026",
       QDate(2026, 3, 5), nullptr},
      {"sk: no such day", "sk_SK", LStart, LCsShown, slAll, "29.2.2026", {}, "31. 12. 2026"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TScopedLocale LLocale{QLocale(QString::fromLatin1(LCase.Locale))};
    const bool LRefused = !LCase.Expected.isValid();
    const bool LIntoStart = qstrcmp(LCase.Picker, LStart) == 0;
    const QDate LOther = LRefused ? LCase.Shown : LCase.Expected;
    const TQueryData LBefore =
        LIntoStart ? Query(1, LCase.Shown, LOther) : Query(1, LOther, LCase.Shown);
    TQueryData LQuery = LBefore;
    if (LRefused)
      QueueMessageBoxAnswer(QMessageBox::Ok);
    TModalDriver LDriver;
    LDriver.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
      QDateEdit *LPicker = Child<QDateEdit>(ADialog, LCase.Picker);
      SelectForTyping(ADialog, LPicker, LCase.Selection);
      QTest::keyClicks(LPicker, QString::fromLatin1(LCase.Keys));
      QTest::mouseClick(Child<QPushButton>(ADialog, "NewQueryButton"), Qt::LeftButton);
      if (!LRefused)
        return;
      EXPECT_TRUE(ADialog->isVisible());
      EXPECT_EQ(LPicker->text(), QString::fromLatin1(LCase.Keys));
      Child<QPushButton>(ADialog, "CancelButton")->click();
    });
    const bool LAccepted = LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); });
    const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
    // The next case starts without this one's unused answer.
    EXPECT_EQ(QueuedMessageBoxAnswerCount(), 0);
    ClearMessageBoxAnswers();
    if (LRefused) {
      EXPECT_FALSE(LAccepted);
      ExpectSameQuery(LQuery, LBefore);
      EXPECT_EQ(LBoxes.size(), 1);
      for (const TAnsweredMessageBox &LBox : LBoxes) {
        EXPECT_EQ(LBox.Kind, mkInformation);
        EXPECT_EQ(LBox.Text,
                  QStringLiteral("The date \"%1\" cannot be read. Please enter a "
                                 "date like %2.")
                      .arg(QString::fromLatin1(LCase.Keys), QString::fromLatin1(LCase.Example)));
      }
    } else {
      EXPECT_TRUE(LAccepted);
      EXPECT_TRUE(LBoxes.isEmpty());
      ExpectSameQuery(LQuery, LIntoStart ? Query(1, LCase.Expected, LOther)
                                         : Query(1, LOther, LCase.Expected));
    }
  }
}

// After a refusal the user corrects the text in place, and the query gets the
// corrected day; typing then leaving the field by Tab shows the day as the
// picker writes it.
TEST_F(TNewQueryDialogTest, ARefusedDateCanBeCorrected) {
  TScopedLocale LLocale{QLocale(QStringLiteral("cs_CZ"))};
  TQueryData LQuery = Query(0, QDate(2026, 2, 1), QDate(2026, 2, 28));
  QueueMessageBoxAnswer(QMessageBox::Ok);
  TModalDriver LDriver;
  LDriver.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
    SelectForTyping(ADialog, StartPicker(ADialog), slAll);
    QTest::keyClicks(StartPicker(ADialog), "30.2.2026");
    QTest::keyClick(StartPicker(ADialog), Qt::Key_Tab);
    EXPECT_TRUE(EndPicker(ADialog)->hasFocus());
    EXPECT_EQ(StartPicker(ADialog)->text(), "30.2.2026");
    QTest::mouseClick(Child<QPushButton>(ADialog, "NewQueryButton"), Qt::LeftButton);
    ASSERT_TRUE(ADialog->isVisible());
    SelectForTyping(ADialog, StartPicker(ADialog), slAll);
    QTest::keyClicks(StartPicker(ADialog), "3.2.2026");
    QTest::keyClick(StartPicker(ADialog), Qt::Key_Tab);
    EXPECT_EQ(StartPicker(ADialog)->text(), "03.02.2026");
    QTest::mouseClick(Child<QPushButton>(ADialog, "NewQueryButton"), Qt::LeftButton);
  });
  ASSERT_TRUE(LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); }));
  ExpectSameQuery(LQuery, Query(0, QDate(2026, 2, 3), QDate(2026, 2, 28)));
  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  ASSERT_EQ(LBoxes.size(), 1);
  EXPECT_EQ(LBoxes[0].Text,
            "The date \"30.2.2026\" cannot be read. Please enter a date like 31.12.2026.");
}

// Enter runs the query as the Query button does, with what was typed and the
// same checks: a refused entry keeps the dialog open. Esc still cancels.
TEST_F(TNewQueryDialogTest, EnterQueriesWithWhatWasTyped) {
  TScopedLocale LLocale{QLocale(QStringLiteral("cs_CZ"))};
  const TQueryData LBefore = Query(0, QDate(2023, 3, 1), QDate(2023, 3, 31));
  struct TCase {
    const char *Name;
    const char *Focus;    // where Enter is pressed
    const char *EndTyped; // typed into the end field first, or nullptr
    TQueryData Expected;  // VehicleIndex -2: refused
    QString Refusal;
  };
  const TQueryData LRefused = Query(-2, QDate(), QDate());
  const TCase LCases[] = {
      {"in the vehicles",
       "VehiclesCombo",
       nullptr,
       Query(2, QDate(2023, 2, 1), QDate(2023, 3, 31)),
       {}},
      {"in a typed end",
       "QueryIntervalEndPicker",
       "15.3.2023",
       Query(2, QDate(2023, 2, 1), QDate(2023, 3, 15)),
       {}},
      {"in an unreadable end", "QueryIntervalEndPicker", "30.2.2023", LRefused,
       "The date \"30.2.2023\" cannot be read. Please enter a date like 31.12.2023."},
      {"with the end before the start", "VehiclesCombo", "15.1.2023", LRefused,
       "The end of the query interval must be later than its start."},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const bool LIsRefused = LCase.Expected.VehicleIndex == -2;
    TQueryData LQuery = LBefore;
    if (LIsRefused)
      QueueMessageBoxAnswer(QMessageBox::Ok);
    TModalDriver LDriver;
    LDriver.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
      EXPECT_TRUE(Child<QPushButton>(ADialog, "NewQueryButton")->isDefault());
      Vehicles(ADialog)->setCurrentIndex(2);
      StartPicker(ADialog)->setDate(QDate(2023, 2, 1));
      if (LCase.EndTyped) {
        SelectForTyping(ADialog, EndPicker(ADialog), slAll);
        QTest::keyClicks(EndPicker(ADialog), QString::fromLatin1(LCase.EndTyped));
      }
      QTest::keyClick(Child<QWidget>(ADialog, LCase.Focus), Qt::Key_Return);
      if (!LIsRefused)
        return;
      EXPECT_TRUE(ADialog->isVisible());
      QTest::keyClick(ADialog, Qt::Key_Escape);
    });
    EXPECT_EQ(LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); }), !LIsRefused);
    const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
    if (LIsRefused) {
      ASSERT_EQ(LBoxes.size(), 1);
      EXPECT_EQ(LBoxes[0].Text, LCase.Refusal);
      ExpectSameQuery(LQuery, LBefore);
    } else {
      EXPECT_TRUE(LBoxes.isEmpty());
      ExpectSameQuery(LQuery, LCase.Expected);
    }
  }
}

} // namespace
