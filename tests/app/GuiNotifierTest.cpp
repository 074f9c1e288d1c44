#include "app/GuiNotifier.h"
#include "common/MarkingTranslator.h"
#include "common/ModalDriver.h"
#include "common/TestUtils.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class TMessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    ClearMessageBoxAnswers();
    SetNotifier(&FNotifier);
  }
  void TearDown() override {
    SetNotifier(nullptr);
    ClearMessageBoxAnswers();
  }
  TMessageBoxNotifier FNotifier;
};

// What the user sees of each kind of box: its icon and its buttons.
TEST_F(TMessageBoxTest, EachKindShowsItsIconAndButtons) {
  struct TCase {
    const char *Name;
    std::function<void()> Show;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
  };
  const TCase LCases[] = {
      {"core notice", [this] { FNotifier.ShowInformation("note"); }, QMessageBox::Information,
       QMessageBox::Ok},
      {"core warning", [this] { FNotifier.ShowWarning("note"); }, QMessageBox::Warning,
       QMessageBox::Ok},
      {"core error", [this] { FNotifier.ShowError("note"); }, QMessageBox::Critical,
       QMessageBox::Ok},
      {"the installed notifier", [] { Notifier().ShowError("note"); }, QMessageBox::Critical,
       QMessageBox::Ok},
      {"question", [] { AskYesNo("note"); }, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TModalDriver LDriver;
    LDriver.Then<QMessageBox>([&](QMessageBox *ABox) {
      EXPECT_EQ(ABox->text(), "note");
      EXPECT_EQ(ABox->icon(), LCase.Icon);
      EXPECT_EQ(ABox->standardButtons(), LCase.Buttons);
      ABox->reject();
    });
    LDriver.Run(LCase.Show);
  }
}

// The buttons carry the program's own texts, translated with the rest of
// the program: Qt's translations lack some of them (Debian's Slovak one has
// no Yes and No), which left English buttons on a Slovak box.
TEST_F(TMessageBoxTest, TheButtonsSayTheProgramsOwnWords) {
  {
    // Untranslated, Qt's own texts stay.
    TModalDriver LDriver;
    LDriver.Then<QMessageBox>([](QMessageBox *ABox) {
      EXPECT_EQ(ABox->button(QMessageBox::Yes)->text(), "&Yes");
      EXPECT_EQ(ABox->button(QMessageBox::No)->text(), "&No");
      ABox->reject();
    });
    LDriver.Run([] { AskYesNo("note"); });
  }
  const TMarkingTranslator LTranslator({"TMessageBox"});
  const struct {
    const char *Name;
    std::function<void()> Show;
    QList<QPair<QMessageBox::StandardButton, QString>> Buttons;
  } LCases[] = {
      {"notice", [this] { FNotifier.ShowInformation("note"); }, {{QMessageBox::Ok, "OK"}}},
      {"error", [this] { FNotifier.ShowError("note"); }, {{QMessageBox::Ok, "OK"}}},
      {"question",
       [] { AskYesNo("note"); },
       {{QMessageBox::Yes, "&Yes"}, {QMessageBox::No, "&No"}}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TModalDriver LDriver;
    LDriver.Then<QMessageBox>([&](QMessageBox *ABox) {
      for (const auto &[LButton, LText] : LCase.Buttons) {
        ASSERT_NE(ABox->button(LButton), nullptr) << LText.toStdString();
        EXPECT_EQ(ABox->button(LButton)->text(), TMarkingTranslator::Marked(LText));
      }
      ABox->reject();
    });
    LDriver.Run(LCase.Show);
  }
}

TEST_F(TMessageBoxTest, AQuestionIsYesOnlyWhenYesIsPressed) {
  for (const auto LPressed : {QMessageBox::Yes, QMessageBox::No}) {
    TModalDriver LDriver;
    LDriver.Then<QMessageBox>([&](QMessageBox *ABox) { ABox->button(LPressed)->click(); });
    EXPECT_EQ(LDriver.Run([] { return AskYesNo("Delete?"); }), LPressed == QMessageBox::Yes);
  }
  // Esc is No.
  TModalDriver LDriver;
  LDriver.Then<QMessageBox>([](QMessageBox *ABox) { ABox->reject(); });
  EXPECT_FALSE(LDriver.Run([] { return AskYesNo("Delete?"); }));
}

// A box opens over the dialog the user works in.
TEST_F(TMessageBoxTest, ABoxBelongsToTheOpenDialog) {
  QDialog LDialog;
  QWidget *LParent = nullptr;
  TModalDriver LDriver;
  LDriver.Then<QDialog>([](QDialog *) { ShowErrorBox("inner"); })
      .Then<QMessageBox>([&](QMessageBox *ABox) {
        LParent = ABox->parentWidget();
        ABox->accept();
      })
      .Then<QDialog>([](QDialog *ADialog) { ADialog->reject(); });
  LDriver.Run([&] { return LDialog.exec(); });
  EXPECT_EQ(LParent, &LDialog);
}

// Queued answers stand in for the user: no box appears, each takes the next
// answer in turn, and what it would have said is kept.
TEST_F(TMessageBoxTest, QueuedAnswersAreTakenInOrderWithoutABox) {
  QueueMessageBoxAnswer(QMessageBox::Ok);
  QueueMessageBoxAnswer(QMessageBox::No);
  QueueMessageBoxAnswer(QMessageBox::Yes);
  EXPECT_EQ(QueuedMessageBoxAnswerCount(), 3);
  // A box that did appear would be closed by the driver, failing the test.
  TModalDriver LNoBoxes(300);
  LNoBoxes.Run([this] {
    FNotifier.ShowWarning("first");
    EXPECT_FALSE(AskYesNo("second"));
    EXPECT_TRUE(AskYesNo("third"));
  });
  EXPECT_TRUE(LNoBoxes.ClosedWindows().isEmpty());
  EXPECT_EQ(QueuedMessageBoxAnswerCount(), 0);

  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  ASSERT_EQ(LBoxes.size(), 3);
  EXPECT_EQ(LBoxes[0].Kind, mkWarning);
  EXPECT_EQ(LBoxes[0].Text, "first");
  EXPECT_EQ(LBoxes[1].Kind, mkQuestion);
  EXPECT_EQ(LBoxes[1].Answer, QMessageBox::No);
  EXPECT_EQ(LBoxes[2].Text, "third");
  // Taken once: the record starts again empty.
  EXPECT_TRUE(TakeAnsweredMessageBoxes().isEmpty());
}

} // namespace
