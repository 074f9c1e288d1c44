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
const QString EndBeforeStart =
    QStringLiteral("The query end interval should be greater then start.");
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
// caller's query alone.
TEST_F(TNewQueryDialogTest, QueryChecksTheInterval) {
  struct TCase {
    const char *Name;
    QDate Start;
    QDate End;
    QString Refusal; // empty: accepted
  };
  const TCase LCases[] = {
      {"one day", QDate(2023, 3, 15), QDate(2023, 3, 15), {}},
      {"90 days apart", QDate(2023, 1, 1), QDate(2023, 4, 1), {}},
      {"91 days apart", QDate(2023, 1, 1), QDate(2023, 4, 2), TooLong},
      {"end a day before start", QDate(2023, 3, 15), QDate(2023, 3, 14), EndBeforeStart},
      {"90 days over a leap day", QDate(2024, 1, 1), QDate(2024, 3, 31), {}},
      {"91 days over a leap day", QDate(2024, 1, 1), QDate(2024, 4, 1), TooLong},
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

// Enter means Cancel here, wherever the focus is short of the Query button.
TEST_F(TNewQueryDialogTest, EnterCancelsAndLeavesTheQueryAsItWas) {
  const TQueryData LBefore = Query(0, QDate(2023, 3, 1), QDate(2023, 3, 31));
  for (const char *LFocus : {"VehiclesCombo", "QueryIntervalEndPicker"}) {
    SCOPED_TRACE(LFocus);
    TQueryData LQuery = LBefore;
    TModalDriver LDriver;
    LDriver.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
      EXPECT_TRUE(Child<QPushButton>(ADialog, "CancelButton")->isDefault());
      EXPECT_FALSE(Child<QPushButton>(ADialog, "NewQueryButton")->isDefault());
      Vehicles(ADialog)->setCurrentIndex(2);
      StartPicker(ADialog)->setDate(QDate(2023, 2, 1));
      QTest::keyClick(Child<QWidget>(ADialog, LFocus), Qt::Key_Return);
    });
    EXPECT_FALSE(LDriver.Run([&] { return TNewQueryDialog::Execute(LQuery); }));
    ExpectSameQuery(LQuery, LBefore);
  }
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

} // namespace
