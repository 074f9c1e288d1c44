/*
 * Tests for the sign-in dialog, run against the demo service. Each test queues steps on a
 * TModalDriver with Then<T>, and each step acts on the next window of that type to come up. Run
 * then starts TLoginDialog::Execute and returns its result. After the dialog closes, each test
 * checks GLoggedUser and the user name remembered in GSettings. A refusal box is either driven as
 * its own step or answered ahead through QueueMessageBoxAnswer and read back with
 * TakeAnsweredMessageBoxes.
 */
#include "AppTestFixture.h"
#include "app/LoginDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// The exact refusal text that both refusal tests compare against, whether the box is driven as a
// step or answered from the queue.
const QString AuthenticationFailed =
    QStringLiteral("Authentication failed. Please correct the credentials and try again.");

using TLoginDialogTest = TDemoServiceTest;

// Each field is cleared before typing, so the user name filled in from the settings is replaced
// rather than added to.
void TypeCredentials(TLoginDialog *ADialog, const QString &AUserName, const QString &APassword) {
  auto *LUserName = Child<QLineEdit>(ADialog, "UserNameEdit");
  auto *LPassword = Child<QLineEdit>(ADialog, "PasswordEdit");
  LUserName->clear();
  QTest::keyClicks(LUserName, AUserName);
  LPassword->clear();
  QTest::keyClicks(LPassword, APassword);
}

TEST_F(TLoginDialogTest, OpensWithTheLastUserNameAndAnEmptyPassword) {
  GSettings->SetUserName(QStringLiteral("dispatcher"));
  TModalDriver LDriver;
  LDriver.Then<TLoginDialog>([](TLoginDialog *ADialog) {
    // The title names the window, the button the act: two texts, so that a
    // language may word them differently.
    EXPECT_EQ(ADialog->windowTitle(), "Sign In");
    EXPECT_EQ(ADialog->size(), QSize(345, 214));
    EXPECT_EQ(Child<QLabel>(ADialog, "UserNameLabel")->text(), "User name:");
    EXPECT_EQ(Child<QLabel>(ADialog, "PasswordLabel")->text(), "Password:");
    auto *LUserName = Child<QLineEdit>(ADialog, "UserNameEdit");
    EXPECT_EQ(LUserName->text(), "dispatcher");
    EXPECT_EQ(LUserName->placeholderText(), "Username");
    auto *LPassword = Child<QLineEdit>(ADialog, "PasswordEdit");
    EXPECT_TRUE(LPassword->text().isEmpty());
    EXPECT_EQ(LPassword->echoMode(), QLineEdit::Password);
    auto *LLogin = Child<QPushButton>(ADialog, "LoginButton");
    EXPECT_EQ(LLogin->text(), "Login");
    EXPECT_TRUE(LLogin->isDefault());
    EXPECT_EQ(LLogin->size(), QSize(100, 23));
    auto *LCancel = Child<QPushButton>(ADialog, "CancelButton");
    EXPECT_EQ(LCancel->text(), "Cancel");
    // The footer holds the buttons right-aligned, Login first.
    EXPECT_LT(LLogin->mapTo(ADialog, QPoint()).x(), LCancel->mapTo(ADialog, QPoint()).x());
    // The right edge of Cancel must lie within a 16-pixel margin of the 345-pixel width, that is
    // beyond x = 329.
    EXPECT_GT(LCancel->mapTo(ADialog, QPoint()).x() + LCancel->width(), 345 - 16);
    LCancel->click();
  });
  // Cancel makes Execute return false, so nobody is signed in and the remembered name stays
  // "dispatcher".
  EXPECT_FALSE(LDriver.Run([] { return TLoginDialog::Execute(); }));
  EXPECT_EQ(GLoggedUser, nullptr);
  EXPECT_EQ(GSettings->UserName(), "dispatcher");
}

TEST_F(TLoginDialogTest, GoodCredentialsSignInAndRememberTheUserName) {
  TModalDriver LDriver;
  LDriver.Then<TLoginDialog>([](TLoginDialog *ADialog) {
    TypeCredentials(ADialog, "demo", "demo");
    Child<QPushButton>(ADialog, "LoginButton")->click();
  });
  EXPECT_TRUE(LDriver.Run([] { return TLoginDialog::Execute(); }));
  ASSERT_NE(GLoggedUser, nullptr);
  EXPECT_EQ(GLoggedUser->UserName(), "demo");
  // These are the three vehicles and five drivers that the demo service returns for this account.
  EXPECT_EQ(GLoggedUser->Vehicles().size(), 3u);
  EXPECT_EQ(GLoggedUser->Drivers().size(), 5u);
  // The name is in the saved configuration, ready for the next start.
  TSettingsData LReread(GSettings->ConfigFileName(), ProgramDataDir());
  LReread.LoadConfig();
  EXPECT_EQ(LReread.UserName(), "demo");
}

// A refused login keeps the dialog open with what was typed; the next try,
// confirmed with Enter, gets in.
TEST_F(TLoginDialogTest, AWrongPasswordKeepsTheDialogOpenAndEnterLogsIn) {
  GSettings->SetUserName(QStringLiteral("demo"));
  // The first dialog is kept so that the third step can check that the refusal left the same
  // dialog object on show, and that no new one was opened.
  TLoginDialog *LSeen = nullptr;
  TModalDriver LDriver;
  LDriver
      .Then<TLoginDialog>([&](TLoginDialog *ADialog) {
        LSeen = ADialog;
        TypeCredentials(ADialog, "demo", "wrong");
        Child<QPushButton>(ADialog, "LoginButton")->click();
      })
      .Then<QMessageBox>([](QMessageBox *ABox) {
        EXPECT_EQ(ABox->text(), AuthenticationFailed);
        EXPECT_EQ(ABox->icon(), QMessageBox::Information);
        EXPECT_EQ(ABox->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(GLoggedUser, nullptr);
        ABox->button(QMessageBox::Ok)->click();
      })
      .Then<TLoginDialog>([&](TLoginDialog *ADialog) {
        EXPECT_EQ(ADialog, LSeen);
        EXPECT_EQ(Child<QLineEdit>(ADialog, "UserNameEdit")->text(), "demo");
        auto *LPassword = Child<QLineEdit>(ADialog, "PasswordEdit");
        EXPECT_EQ(LPassword->text(), "wrong");
        LPassword->clear();
        QTest::keyClicks(LPassword, "demo");
        QTest::keyClick(LPassword, Qt::Key_Return);
      });
  EXPECT_TRUE(LDriver.Run([] { return TLoginDialog::Execute(); }));
  ASSERT_NE(GLoggedUser, nullptr);
  EXPECT_EQ(GLoggedUser->Vehicles().size(), 3u);
}

TEST_F(TLoginDialogTest, CancelAfterARefusalLeavesNobodySignedIn) {
  GSettings->SetUserName(QStringLiteral("before"));
  // The refusal box is answered from the queue rather than driven, so the driver's second step
  // finds the same login dialog still open.
  QueueMessageBoxAnswer(QMessageBox::Ok);
  TModalDriver LDriver;
  LDriver
      .Then<TLoginDialog>([](TLoginDialog *ADialog) {
        TypeCredentials(ADialog, "nobody", "demo");
        // Keypad Enter presses the default Login button just as Return does in the previous test;
        // the single answered box read back below shows that the login was attempted.
        QTest::keyClick(Child<QLineEdit>(ADialog, "PasswordEdit"), Qt::Key_Enter);
        EXPECT_TRUE(ADialog->isVisible());
      })
      .Then<TLoginDialog>([](TLoginDialog *ADialog) { QTest::keyClick(ADialog, Qt::Key_Escape); });
  EXPECT_FALSE(LDriver.Run([] { return TLoginDialog::Execute(); }));
  EXPECT_EQ(GLoggedUser, nullptr);
  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  ASSERT_EQ(LBoxes.size(), 1);
  EXPECT_EQ(LBoxes[0].Kind, mkInformation);
  EXPECT_EQ(LBoxes[0].Text, AuthenticationFailed);
  // Only a successful login changes the remembered name.
  EXPECT_EQ(GSettings->UserName(), "before");
}

} // namespace
