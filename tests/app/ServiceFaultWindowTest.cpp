// The main window against a FleetSimulator that misbehaves while a query
// runs: what the user is told, in which boxes and in which order, and that
// the window is left in one of its states, with no working window and no
// half report.
#include "AppTestFixture.h"
#include "app/MainFrm.h"
#include "app/NewQueryDlg.h"
#include "report/CalculateReportFrm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString Password = QStringLiteral("Tajne-Heslo-42");
const QString NoData = QStringLiteral("No data available for the specified interval.");
const QString NotText = QStringLiteral("HTTP request fail. Response content type is not text!");

// A message box as the user saw it, and what else was on screen then.
struct TSeenBox {
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QString Text;
  bool WorkingWindowShown = false;
  bool ReportShown = false;
};

// The boxes of one run, in order.
struct TBox {
  QMessageBox::Icon Icon;
  QString Text;
};

class TServiceFaultWindowTest : public TAppTest {
protected:
  void TearDown() override {
    FForm.reset();
    TAppTest::TearDown();
  }

  // The fleet of tests/data/fleet-faults with the fault aimed at the way-path
  // requests, held back for the first AAfter of them; signed in with a read
  // time-out of one second, and the main window on show.
  void Start(const QString &AFault, int AAfter) {
    FService = std::make_unique<TSimulatorProcess>(QStringList{
        "--data", TestDataDir() + "/fleet-faults", "--user", "u", "--password", Password, "--fault",
        AFault, "--fault-command", "avlw", "--fault-after", QString::number(AAfter)});
    ASSERT_TRUE(FService->IsRunning()) << FService->ErrorOutput().toStdString();
    ASSERT_TRUE(LoginToService(GLoggedUser, "u", Password,
                               TServiceEndpoint{FService->BaseURL(), 2000, 1000}, nullptr));
    FForm = std::make_unique<TMainForm>();
    FForm->UpdateMenuState();
    FForm->show();
  }

  // Every box that comes up answered with OK, recorded as the user saw it.
  void AnswerBoxes(TModalDriver &ADriver, int ACount) {
    for (int i = 0; i < ACount; ++i)
      ADriver.Then<QMessageBox>([this](QMessageBox *ABox) {
        QWidget *LPanel = FForm->findChild<QWidget *>("ReportPanel");
        const auto LFrames = LPanel->findChildren<TCalculateReportFrame *>();
        FBoxes.append(
            {ABox->icon(), ABox->text(), TWorkingDialog::Current() != nullptr, !LFrames.isEmpty()});
        ABox->button(QMessageBox::Ok)->click();
      });
  }

  void ExpectBoxes(const QList<TBox> &AExpected) {
    ASSERT_EQ(FBoxes.size(), AExpected.size());
    for (qsizetype i = 0; i < FBoxes.size(); ++i) {
      SCOPED_TRACE("box " + std::to_string(i));
      EXPECT_EQ(FBoxes[i].Icon, AExpected[i].Icon);
      EXPECT_EQ(FBoxes[i].Text, AExpected[i].Text);
      EXPECT_FALSE(FBoxes[i].Text.contains(Password));
      // The request is over before anything is said; nothing half built shows.
      EXPECT_FALSE(FBoxes[i].WorkingWindowShown);
      EXPECT_FALSE(FBoxes[i].ReportShown);
    }
  }

  // The buttons of the state, signed in, with or without a report.
  void ExpectState(bool AReportOnShow) {
    struct TButton {
      const char *Name;
      bool Enabled;
    };
    const TButton LButtons[] = {{"NewQueryButton", true},
                                {"PrintButton", AReportOnShow},
                                {"ExportButton", AReportOnShow},
                                {"ConfigureButton", true},
                                {"CloseButton", true}};
    for (const TButton &LButton : LButtons) {
      SCOPED_TRACE(LButton.Name);
      EXPECT_EQ(Child<QPushButton>(FForm.get(), LButton.Name)->isEnabled(), LButton.Enabled);
    }
    EXPECT_EQ(Child<QPushButton>(FForm.get(), "CloseButton")->text(), "Sign Out");
    EXPECT_EQ(FForm->ReportFrame() != nullptr, AReportOnShow);
    const auto LFrames =
        Child<QWidget>(FForm.get(), "ReportPanel")->findChildren<TCalculateReportFrame *>();
    EXPECT_EQ(LFrames.size(), AReportOnShow ? 1 : 0);
    EXPECT_EQ(Child<QLabel>(FForm.get(), "ReportPanelCaption")->isVisibleTo(FForm.get()),
              !AReportOnShow);
    EXPECT_EQ(TWorkingDialog::Current(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }

  static TQueryData March(int AVehicleIndex) {
    TQueryData LQuery;
    LQuery.VehicleIndex = AVehicleIndex;
    LQuery.IntervalStart = EncodeDate(2026, 3, 1);
    LQuery.IntervalEnd = EncodeDate(2026, 3, 31);
    return LQuery;
  }

  std::unique_ptr<TSimulatorProcess> FService;
  std::unique_ptr<TMainForm> FForm;
  QList<TSeenBox> FBoxes;
};

// A report of March is on show; New asks for it again and the service fails
// in its own way. The old report is gone either way; the new one comes only
// from a text answer of status 200.
TEST_F(TServiceFaultWindowTest, NewQueryAgainstEachFault) {
  const QString TooLarge =
      QStringLiteral("HTTP request fail. Response too large (more than 64 MB).");
  // A huge answer is the month's tour over and over, all on 2 March: a day
  // of far more hours than any category holds, in both reports.
  const QString NoCategory =
      QStringLiteral("Invalid configuration. Category not found. (28319:00:00)");
  struct TCase {
    QString Fault;
    QList<TBox> Boxes;
    bool Report;
    int MaxMs;
  };
  const TCase LCases[] = {
      {"slow:3000",
       {{QMessageBox::Critical, "Read timed out."}, {QMessageBox::Information, NoData}},
       false,
       2500},
      {"status:500",
       {{QMessageBox::Critical, "HTTP request fail. (HTTP/1.1 500 Internal Server Error)"},
        {QMessageBox::Information, NoData}},
       false,
       1000},
      {"status:401",
       {{QMessageBox::Critical, NotText}, {QMessageBox::Information, NoData}},
       false,
       1000},
      {"html", {{QMessageBox::Critical, NotText}, {QMessageBox::Information, NoData}}, false, 1000},
      {"type:application/json",
       {{QMessageBox::Critical, NotText}, {QMessageBox::Information, NoData}},
       false,
       1000},
      {"reset",
       {{QMessageBox::Critical, "Connection closed"}, {QMessageBox::Information, NoData}},
       false,
       1000},
      {"truncate",
       {{QMessageBox::Critical, "Connection closed"}, {QMessageBox::Information, NoData}},
       false,
       1000},
      {"huge:100",
       {{QMessageBox::Critical, TooLarge}, {QMessageBox::Information, NoData}},
       false,
       3000},
      // 50 MiB are taken: about 515 000 lines, some seconds in a debug build.
      {"huge:50",
       {{QMessageBox::Critical, NoCategory}, {QMessageBox::Critical, NoCategory}},
       true,
       60000},
      {"garbage", {}, true, 2000},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Fault.toStdString());
    Start(LCase.Fault, 1);
    ASSERT_TRUE(FForm->RunQuery(March(0)));
    ASSERT_NE(FForm->ReportFrame(), nullptr);

    FBoxes.clear();
    TModalDriver LDriver;
    LDriver.Then<TNewQueryDialog>(
        [](TNewQueryDialog *ADialog) { Child<QPushButton>(ADialog, "NewQueryButton")->click(); });
    AnswerBoxes(LDriver, LCase.Boxes.size());
    QElapsedTimer LClock;
    LClock.start();
    LDriver.Run([&] { Child<QPushButton>(FForm.get(), "NewQueryButton")->click(); });
    EXPECT_LT(LClock.elapsed(), LCase.MaxMs);
    ExpectBoxes(LCase.Boxes);
    ExpectState(LCase.Report);
    if (LCase.Report) {
      const QTabWidget *LTabs = FForm->ReportFrame()->ReportsPageControl();
      ASSERT_EQ(LTabs->count(), 2);
      EXPECT_EQ(LTabs->tabText(0), "Truck (1AB 2345)");
      EXPECT_EQ(LTabs->tabText(1), QString::fromUtf8("Jan Novák"));
    }
    FForm.reset();
    GLoggedUser.reset();
  }
}

// The second vehicle's query widens twice; the second or the third request
// fails. One error, then "No data"; no report; the last address is the
// failed request's.
TEST_F(TServiceFaultWindowTest, AFailedWideningRequestEndsTheQuery) {
  struct TCase {
    QString Fault;
    int After;
    QString Error;
    QString FailedStart;
  };
  const TCase LCases[] = {
      {"status:500", 1, "HTTP request fail. (HTTP/1.1 500 Internal Server Error)", "2026-01-30"},
      {"status:500", 2, "HTTP request fail. (HTTP/1.1 500 Internal Server Error)", "2025-12-31"},
      {"reset", 2, "Connection closed", "2025-12-31"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Fault.toStdString() + " after " + std::to_string(LCase.After));
    Start(LCase.Fault, LCase.After);
    FBoxes.clear();
    TModalDriver LDriver;
    AnswerBoxes(LDriver, 2);
    EXPECT_FALSE(LDriver.Run([&] { return FForm->RunQuery(March(1)); }));
    ExpectBoxes({{QMessageBox::Critical, LCase.Error}, {QMessageBox::Information, NoData}});
    ExpectState(false);
    EXPECT_TRUE(GLastQueryURL.contains("&C=V2&SLo=" + LCase.FailedStart + "&SHi=2026-03-31&"))
        << GLastQueryURL.toStdString();
    EXPECT_TRUE(GLastQueryURL.endsWith("&Pw=*****")) << GLastQueryURL.toStdString();
    FForm.reset();
    GLoggedUser.reset();
  }
}

} // namespace
