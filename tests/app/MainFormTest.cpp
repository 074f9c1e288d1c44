#include "AppTestFixture.h"
#include "app/LoginDlg.h"
#include "app/MainFrm.h"
#include "app/NewQueryDlg.h"
#include "app/SettingsDlg.h"
#include "report/BasicReportFrm.h"
#include "report/CalculateReportFrm.h"
#include "shared/IniFile.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <functional>

namespace {

enum TFormState { fsSignedOut, fsSignedIn, fsReportOnShow };

// The buttons and their actions in the window's order.
const char *const ButtonNames[] = {"NewQueryButton", "PrintButton", "ExportButton",
                                   "ConfigureButton", "CloseButton"};
const char *const ActionNames[] = {"NewQueryAction", "PrintAction", "ExportAction",
                                   "SettingsAction", "LogoutAction"};

// Which buttons a state enables and what the sign-in button says.
void ExpectState(const TMainForm &AForm, TFormState AState) {
  struct TExpected {
    bool Enabled[5];
    const char *CloseText;
    bool CaptionShown;
    // What the empty report area tells the user to do first.
    const char *Caption;
  };
  static const TExpected LTable[] = {
      {{false, false, false, false, true}, "Sign In", true, "Sign in to calculate"},
      {{true, false, false, true, true}, "Sign Out", true, "Click New to calculate"},
      {{true, true, true, true, true}, "Sign Out", false, "Click New to calculate"},
  };
  const TExpected &LExpected = LTable[AState];
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(ButtonNames[i]);
    EXPECT_EQ(Child<QPushButton>(&AForm, ButtonNames[i])->isEnabled(), LExpected.Enabled[i]);
    EXPECT_EQ(Child<QAction>(&AForm, ActionNames[i])->isEnabled(), LExpected.Enabled[i]);
  }
  EXPECT_EQ(Child<QPushButton>(&AForm, "CloseButton")->text(), LExpected.CloseText);
  // The action keeps its own caption.
  EXPECT_EQ(Child<QAction>(&AForm, "LogoutAction")->text(), "Log Out");
  EXPECT_EQ(AForm.ReportFrame() != nullptr, AState == fsReportOnShow);
  EXPECT_EQ(Child<QLabel>(&AForm, "ReportPanelCaption")->isVisibleTo(&AForm),
            LExpected.CaptionShown);
  EXPECT_EQ(Child<QLabel>(&AForm, "ReportPanelCaption")->text(), LExpected.Caption);
}

using TMainFormTest = TAppTest;

// Shown with nobody signed in, the window offers the login dialog; cancelled,
// it stays signed out and shows its layout.
TEST_F(TMainFormTest, LayoutAndCaptionsAfterACancelledLogin) {
  TMainForm LForm;
  TModalDriver LDriver;
  LDriver.Then<TLoginDialog>([](TLoginDialog *ADialog) { ADialog->reject(); });
  const bool LDialogGone = LDriver.Run([&] {
    LForm.show();
    return QTest::qWaitFor(
        [&] { return LDriver.PendingSteps() == 0 && !QApplication::activeModalWidget(); }, 20000);
  });
  ASSERT_TRUE(LDialogGone);
  ExpectState(LForm, fsSignedOut);
  EXPECT_EQ(LForm.windowTitle(), "Zelvan MARVO Calculator");
  EXPECT_EQ(LForm.centralWidget()->size(), QSize(1008, 730));
  EXPECT_EQ(Child<QWidget>(&LForm, "LogoImage")->geometry(), QRect(0, 0, 1008, 32));
  EXPECT_EQ(Child<QWidget>(&LForm, "MenuPanel")->geometry(), QRect(0, 32, 1008, 52));
  EXPECT_EQ(Child<QWidget>(&LForm, "ReportPanel")->geometry(), QRect(0, 84, 1008, 730 - 84));
  struct TButton {
    const char *Name;
    const char *Text;
    QPoint Place;
  };
  const TButton LButtons[] = {{"NewQueryButton", "New", {4, 4}},
                              {"PrintButton", "Print", {120, 4}},
                              {"ExportButton", "Export", {236, 4}},
                              {"ConfigureButton", "Settings", {777, 4}},
                              {"CloseButton", "Sign In", {893, 4}}};
  for (const TButton &LButton : LButtons) {
    SCOPED_TRACE(LButton.Name);
    auto *LWidget = Child<QPushButton>(&LForm, LButton.Name);
    EXPECT_EQ(LWidget->geometry(), QRect(LButton.Place, QSize(110, 44)));
    EXPECT_EQ(LWidget->text(), LButton.Text);
    EXPECT_EQ(LWidget->iconSize(), QSize(32, 32));
    EXPECT_FALSE(LWidget->icon().isNull());
  }
  // The right-hand buttons keep to the right edge.
  LForm.resize(1200, 730);
  QCoreApplication::processEvents();
  EXPECT_EQ(Child<QPushButton>(&LForm, "CloseButton")->x(), 893 + 192);
}

TEST_F(TMainFormTest, TheStateRuleSetsTheButtons) {
  TMainForm LForm;
  {
    SCOPED_TRACE("start");
    ExpectState(LForm, fsSignedOut);
  }
  SignInOffline({"V1|1AB 2345|Truck|x|Owner"});
  LForm.UpdateMenuState();
  {
    SCOPED_TRACE("signed in");
    ExpectState(LForm, fsSignedIn);
  }
  GLoggedUser.reset();
  LForm.UpdateMenuState();
  {
    SCOPED_TRACE("signed out again");
    ExpectState(LForm, fsSignedOut);
  }
}

// Signed out, the login dialog is offered again whenever the program is
// activated after another one had the activation; its own closing (the
// main window active again) is no such return, and signed in nothing comes.
TEST_F(TMainFormTest, TheLoginDialogComesBackWhenTheProgramIsActivatedAgain) {
  TMainForm LForm;
  // Runs AAction, cancelling up to AOffers login dialogs; the offers made.
  const auto LOffered = [&](int AOffers, const std::function<void()> &AAction) {
    int LCount = 0;
    // A dialog that should not come is closed by the driver, failing the test.
    TModalDriver LDriver(2000);
    for (int i = 0; i < AOffers; ++i)
      LDriver.Then<TLoginDialog>([&](TLoginDialog *ADialog) {
        ++LCount;
        Child<QPushButton>(ADialog, "CancelButton")->click();
      });
    LDriver.Run([&] {
      AAction();
      EXPECT_TRUE(QTest::qWaitFor([&] { return LDriver.PendingSteps() == 0; }, 20000));
      // What the offer queued, and what the closing dialog set off, has run.
      for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    });
    return LCount + static_cast<int>(LDriver.ClosedWindows().size());
  };
  const auto LSetState = [](Qt::ApplicationState AState) {
    emit qGuiApp->applicationStateChanged(AState);
  };
  const auto LLeaveAndReturn = [&] {
    LSetState(Qt::ApplicationInactive);
    LSetState(Qt::ApplicationActive);
  };

  EXPECT_EQ(LOffered(1, [&] { LForm.show(); }), 1) << "first activation";
  EXPECT_EQ(LOffered(0, [&] { LForm.activateWindow(); }), 0) << "activated from inside";
  EXPECT_EQ(LOffered(0, [&] { LSetState(Qt::ApplicationActive); }), 0) << "active, never left";
  EXPECT_EQ(LOffered(1, LLeaveAndReturn), 1) << "back from elsewhere";
  EXPECT_EQ(LOffered(1, LLeaveAndReturn), 1) << "and again";
  EXPECT_EQ(LOffered(0, [&] { LSetState(Qt::ApplicationHidden); }), 0) << "gone";
  SignInOffline({"V1|1AB 2345|Truck|x|Owner"});
  EXPECT_EQ(LOffered(0, LLeaveAndReturn), 0) << "signed in";
  GLoggedUser.reset();
  LForm.UpdateMenuState();
  LForm.hide();
  EXPECT_EQ(LOffered(0, LLeaveAndReturn), 0) << "window not on show";
  ExpectState(LForm, fsSignedOut);
}

// The working window comes up in the program's font and in the middle of
// the main window, wherever that is and whichever window was active.
TEST_F(TMainFormTest, TheWorkingWindowSitsOnTheMainWindowInItsFont) {
  SignInOffline({"V1|1AB 2345|Truck|x|Owner"});
  TMainForm LForm;
  LForm.resize(640, 480);
  LForm.move(10, 20);
  LForm.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&LForm));
  struct TCase {
    const char *Name;
    bool OtherWindowActive;
  };
  const TCase LCases[] = {{"the main window active", false}, {"another window active", true}};
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QWidget LOther;
    LOther.setGeometry(700, 500, 200, 120);
    if (LCase.OtherWindowActive) {
      LOther.show();
      LOther.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&LOther));
    } else {
      LForm.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&LForm));
    }
    TWorkingDialog::Start("Working", "Requesting data...");
    const TWorkingDialog *LWorking = TWorkingDialog::Current();
    ASSERT_NE(LWorking, nullptr);
    // Placed by its frame, so within the width of a window border.
    EXPECT_LE((LWorking->geometry().center() - LForm.geometry().center()).manhattanLength(), 8)
        << LWorking->geometry().center().x() << ',' << LWorking->geometry().center().y();
    EXPECT_EQ(LWorking->font().family(), LForm.font().family());
    EXPECT_EQ(LWorking->font().pointSize(), LForm.font().pointSize());
    TWorkingDialog::Stop();
  }
}

// The whole life of the window against the demo fleet: sign in at the first
// activation, a report, a cancelled query, a query without data, sign-out.
class TMainFormFlowTest : public TDemoServiceTest {
protected:
  // Runs the action through its button with the dialog driven by ADriver.
  static void Click(TMainForm &AForm, const char *AButton, TModalDriver &ADriver) {
    ADriver.Run([&] { Child<QPushButton>(&AForm, AButton)->click(); });
  }
  // Nobody is signed in: showing the window brings the login dialog, which
  // signs in as demo.
  static bool ShowAndSignIn(TMainForm &AForm) {
    TModalDriver LDriver;
    LDriver.Then<TLoginDialog>([](TLoginDialog *ADialog) {
      QTest::keyClicks(Child<QLineEdit>(ADialog, "UserNameEdit"), "demo");
      QTest::keyClicks(Child<QLineEdit>(ADialog, "PasswordEdit"), "demo");
      Child<QPushButton>(ADialog, "LoginButton")->click();
    });
    return LDriver.Run([&] {
      AForm.show();
      return QTest::qWaitFor([] { return GLoggedUser != nullptr; }, 20000);
    });
  }
  static void SetInterval(QWidget *ADialog, const QDate &AStart, const QDate &AEnd) {
    Child<QDateEdit>(ADialog, "QueryIntervalStartPicker")->setDate(AStart);
    Child<QDateEdit>(ADialog, "QueryIntervalEndPicker")->setDate(AEnd);
  }
};

TEST_F(TMainFormFlowTest, FromSignInToReportAndBack) {
  TMainForm LForm;
  ASSERT_TRUE(ShowAndSignIn(LForm));
  {
    SCOPED_TRACE("signed in");
    ExpectState(LForm, fsSignedIn);
  }

  // The default query: the first vehicle, last month, which the demo fleet has.
  TModalDriver LFirstQuery;
  LFirstQuery.Then<TNewQueryDialog>(
      [](TNewQueryDialog *ADialog) { Child<QPushButton>(ADialog, "NewQueryButton")->click(); });
  Click(LForm, "NewQueryButton", LFirstQuery);
  {
    SCOPED_TRACE("first report");
    ExpectState(LForm, fsReportOnShow);
  }
  TCalculateReportFrame *LReport = LForm.ReportFrame();
  ASSERT_NE(LReport, nullptr);
  EXPECT_EQ(LReport->parentWidget(), Child<QWidget>(&LForm, "ReportPanel"));
  EXPECT_TRUE(LReport->isVisible());
  ASSERT_GE(LReport->ReportsPageControl()->count(), 1);
  EXPECT_EQ(LReport->ReportsPageControl()->tabText(0),
            GLoggedUser->Vehicles().front()->DisplayName());
  const TQueryData LFirst = LForm.QueryData();
  EXPECT_EQ(LFirst.VehicleIndex, 0);

  // Cancelled: the report and the remembered query stay as they were.
  TModalDriver LCancelled;
  LCancelled.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
    Child<QComboBox>(ADialog, "VehiclesCombo")->setCurrentIndex(1);
    SetInterval(ADialog, QDate(2001, 1, 1), QDate(2001, 1, 31));
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
  Click(LForm, "NewQueryButton", LCancelled);
  {
    SCOPED_TRACE("after a cancelled query");
    ExpectState(LForm, fsReportOnShow);
  }
  EXPECT_EQ(LForm.ReportFrame(), LReport);
  EXPECT_EQ(LForm.QueryData().VehicleIndex, LFirst.VehicleIndex);
  EXPECT_EQ(LForm.QueryData().IntervalStart, LFirst.IntervalStart);
  EXPECT_EQ(LForm.QueryData().IntervalEnd, LFirst.IntervalEnd);

  // Long before the fleet's history: no data, and the old report is gone.
  QueueMessageBoxAnswer(QMessageBox::Ok);
  TModalDriver LNoData;
  LNoData.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
    Child<QComboBox>(ADialog, "VehiclesCombo")->setCurrentIndex(1);
    SetInterval(ADialog, QDate(2001, 1, 1), QDate(2001, 1, 31));
    Child<QPushButton>(ADialog, "NewQueryButton")->click();
  });
  Click(LForm, "NewQueryButton", LNoData);
  {
    SCOPED_TRACE("after a query without data");
    ExpectState(LForm, fsSignedIn);
  }
  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  ASSERT_EQ(LBoxes.size(), 1);
  EXPECT_EQ(LBoxes[0].Kind, mkInformation);
  EXPECT_EQ(LBoxes[0].Text, "No data available for the specified interval.");
  EXPECT_EQ(Child<QWidget>(&LForm, "ReportPanel")->findChild<TCalculateReportFrame *>(), nullptr);
  const TQueryData LRemembered = LForm.QueryData();
  EXPECT_EQ(LRemembered.VehicleIndex, 1);
  EXPECT_EQ(LRemembered.IntervalStart, FromQDate(QDate(2001, 1, 1)));

  // A report again, then "Sign Out" with the login cancelled: signed out, no
  // report, the query still remembered for the next sign-in.
  TModalDriver LSecondQuery;
  LSecondQuery.Then<TNewQueryDialog>([&](TNewQueryDialog *ADialog) {
    SetInterval(ADialog, ToQDate(LFirst.IntervalStart), ToQDate(LFirst.IntervalEnd));
    Child<QPushButton>(ADialog, "NewQueryButton")->click();
  });
  Click(LForm, "NewQueryButton", LSecondQuery);
  ASSERT_NE(LForm.ReportFrame(), nullptr);
  const TQueryData LLast = LForm.QueryData();

  TModalDriver LSignOut;
  LSignOut.Then<TLoginDialog>([](TLoginDialog *ADialog) {
    EXPECT_EQ(GLoggedUser, nullptr);
    EXPECT_EQ(Child<QLineEdit>(ADialog, "UserNameEdit")->text(), "demo");
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
  Click(LForm, "CloseButton", LSignOut);
  {
    SCOPED_TRACE("signed out");
    ExpectState(LForm, fsSignedOut);
  }
  EXPECT_EQ(GLoggedUser, nullptr);
  EXPECT_EQ(LForm.QueryData().VehicleIndex, LLast.VehicleIndex);
  EXPECT_EQ(LForm.QueryData().IntervalStart, LLast.IntervalStart);
  EXPECT_EQ(LForm.QueryData().IntervalEnd, LLast.IntervalEnd);
}

// Settings saved while a report is on show: the report keeps its amounts and
// says that the rules have changed, but only when they have; New calculates
// anew and the notice is gone.
TEST_F(TMainFormFlowTest, AReportTellsWhenTheRulesChangedUnderIt) {
  TMainForm LForm;
  ASSERT_TRUE(ShowAndSignIn(LForm));
  const auto LQuery = [&] {
    TModalDriver LDriver;
    LDriver.Then<TNewQueryDialog>(
        [](TNewQueryDialog *ADialog) { Child<QPushButton>(ADialog, "NewQueryButton")->click(); });
    Click(LForm, "NewQueryButton", LDriver);
  };
  const auto LNoticeShown = [&] {
    const auto *LFrame =
        qobject_cast<TBasicReportFrame *>(LForm.ReportFrame()->ReportsPageControl()->widget(0));
    return LFrame->RulesNoticeLabel()->isVisibleTo(LFrame);
  };
  LQuery();
  ASSERT_NE(LForm.ReportFrame(), nullptr);
  const int LWait = GSettings->GetCurrentCountry()->MaxAllowedWaitTime();

  struct TCase {
    const char *Name;
    int Wait;
    const char *Button;
    bool Notice;
  };
  const TCase LCases[] = {
      {"saved unchanged", LWait, "SaveButton", false},
      {"changed, cancelled", LWait + 1, "CancelButton", false},
      {"changed, saved", LWait + 1, "SaveButton", true},
      {"saved unchanged since", LWait + 1, "SaveButton", true},
      {"changed back, saved", LWait, "SaveButton", false},
      {"changed again, saved", LWait + 2, "SaveButton", true},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TModalDriver LDriver;
    LDriver.Then<TSettingsDialog>([&](TSettingsDialog *ADialog) {
      Child<QSpinBox>(ADialog, "MaxAllowedWaitSpinEdit")->setValue(LCase.Wait);
      Child<QPushButton>(ADialog, LCase.Button)->click();
    });
    Click(LForm, "ConfigureButton", LDriver);
    ASSERT_NE(LForm.ReportFrame(), nullptr);
    EXPECT_EQ(LForm.ReportFrame()->RulesOutdated(), LCase.Notice);
    EXPECT_EQ(LNoticeShown(), LCase.Notice);
  }

  LQuery();
  ASSERT_NE(LForm.ReportFrame(), nullptr);
  EXPECT_FALSE(LForm.ReportFrame()->RulesOutdated());
  EXPECT_FALSE(LNoticeShown());
}

// An account whose vehicle list is empty signs in all the same, with a notice.
TEST_F(TMainFormTest, AnEmptyVehicleListIsToldAndTheAccountStaysSignedIn) {
  const QDir LFleet(FDir.filePath(QStringLiteral("fleet")));
  ASSERT_TRUE(LFleet.mkpath(QStringLiteral("waypaths")));
  WriteFileBytes(LFleet.filePath(QStringLiteral("vehicles.txt")), QByteArray());
  WriteFileBytes(LFleet.filePath(QStringLiteral("drivers.txt")), "head\nhead\n");
  TSimulatorProcess LService({QStringLiteral("--data"), LFleet.path(), QStringLiteral("--user"),
                              QStringLiteral("u"), QStringLiteral("--password"),
                              QStringLiteral("p")});
  ASSERT_TRUE(LService.IsRunning()) << LService.ErrorOutput().toStdString();
  GSettings->SetServiceURL(LService.BaseURL());

  TMainForm LForm;
  TModalDriver LDriver;
  LDriver
      .Then<TLoginDialog>([](TLoginDialog *ADialog) {
        QTest::keyClicks(Child<QLineEdit>(ADialog, "UserNameEdit"), "u");
        QTest::keyClicks(Child<QLineEdit>(ADialog, "PasswordEdit"), "p");
        Child<QPushButton>(ADialog, "LoginButton")->click();
      })
      .Then<QMessageBox>([](QMessageBox *ABox) {
        EXPECT_EQ(ABox->text(), "The vehicle list is empty.");
        EXPECT_EQ(ABox->icon(), QMessageBox::Information);
        ABox->button(QMessageBox::Ok)->click();
      });
  const bool LSignedIn = LDriver.Run([&] {
    LForm.show();
    return QTest::qWaitFor([] { return GLoggedUser && !QApplication::activeModalWidget(); }, 20000);
  });
  ASSERT_TRUE(LSignedIn);
  EXPECT_TRUE(GLoggedUser->Vehicles().empty());
  ExpectState(LForm, fsSignedIn);
}

// On a Czech desk the first sign-in saves the shipped rules unchanged. The C
// library there reads "33.33" as 33, and a configuration saved from such a
// reading would pay too little ever after, under any locale.
TEST_F(TMainFormFlowTest, ACzechDeskSavesTheShippedRulesUnchanged) {
  const TScopedProcessLocale LCzech("cs_CZ.UTF-8");
  ASSERT_TRUE(LCzech.Active()) << "scripts/setup installs the locale";
  // Read anew on that desk, as the program reads them at start-up.
  GSettings =
      std::make_unique<TSettingsData>(TSettingsData::DetectConfigFilePlace(), ProgramDataDir());
  GSettings->LoadConfig();
  GSettings->SetServiceURL(FSimulator->BaseURL());
  const QString LConfigFile = GSettings->ConfigFileName();
  ASSERT_FALSE(QFileInfo::exists(LConfigFile));

  TMainForm LForm;
  ASSERT_TRUE(ShowAndSignIn(LForm));

  const TIniFile LDefaults(QDir(ProgramDataDir()).filePath("Defaults.ini"));
  const TIniFile LSaved(LConfigFile);
  int LValues = 0;
  for (const QString &LSection : LDefaults.ReadSections()) {
    if (LSection == "Base")
      continue;
    for (const QString &LEntry : LDefaults.ReadSectionValues(LSection)) {
      const QString LKey = LEntry.section(u'=', 0, 0).trimmed();
      SCOPED_TRACE((LSection + " " + LKey).toStdString());
      EXPECT_EQ(LSaved.ReadString(LSection, LKey, "(missing)"),
                LDefaults.ReadString(LSection, LKey, QString()));
      ++LValues;
    }
  }
  EXPECT_GT(LValues, 30);
  EXPECT_EQ(LSaved.ReadString("CZ-CAT", "1-12", QString()), "33.33");
}

} // namespace
