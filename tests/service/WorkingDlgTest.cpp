/*
 * Checks the single application-modal working window that TWorkingDialog manages through static
 * calls, and that ProcessRequestUI shows it for as long as a request lasts. The first test calls
 * Start, SetMessage, SetCaption and Stop directly. The second installs a TWorkingObserver as the
 * global request observer and looks at the window from a timer that fires while a slow local
 * service is still answering.
 */
#include "service/WorkingDlg.h"
#include "common/LoopbackServer.h"
#include "common/TestUtils.h"
#include "service/UserData.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

// A second Start while the window exists changes neither its title nor its message; Stop without a
// window and SetCaption after it must not fail.
TEST(WorkingDialogTest, OneWindowWhoseTextsTheFirstStartSets) {
  ASSERT_EQ(TWorkingDialog::Current(), nullptr);
  TWorkingDialog::Start("First", "first message");
  TWorkingDialog::Start("Second", "second message");
  TWorkingDialog *LWindow = TWorkingDialog::Current();
  ASSERT_NE(LWindow, nullptr);
  EXPECT_TRUE(LWindow->isVisible());
  EXPECT_EQ(LWindow->windowTitle(), "First");
  EXPECT_EQ(LWindow->Message(), "first message");
  EXPECT_EQ(LWindow->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(LWindow->size(), QSize(250, 93));

  TWorkingDialog::SetMessage("changed");
  EXPECT_EQ(LWindow->Message(), "changed");

  TWorkingDialog::Stop();
  EXPECT_EQ(TWorkingDialog::Current(), nullptr);
  TWorkingDialog::Stop(); // nothing left to remove
  TWorkingDialog::SetCaption("no window");
}

// While a request waits for its answer the working window is on show; it is
// gone afterwards, whether the request succeeded or failed.
TEST(WorkingDialogTest, ShownDuringEveryRequestAndRemovedAfter) {
  TLoopbackServer LServer;
  LServer.Server().Post("/exec.cgi",
                        [](const httplib::Request &ARequest, httplib::Response &AResponse) {
                          // The 100 ms delay gives the 30 ms timer time to fire while the request
                          // is still pending.
                          std::this_thread::sleep_for(std::chrono::milliseconds(100));
                          if (ARequest.body.find("fail") != std::string::npos)
                            AResponse.status = 500;
                          AResponse.set_content("x", "text/plain");
                        });
  LServer.Start();
  TWorkingObserver LObserver;
  // Requests report through this global; it is reset at the end so that it does not outlive
  // LObserver.
  GRequestObserver = &LObserver;
  const TUserData LAccount("u", "p", TServiceEndpoint{LServer.BaseURL(), 2000, 2000});

  for (const QString &LParam : {QStringLiteral("ok=1"), QStringLiteral("fail=1")}) {
    SCOPED_TRACE(LParam.toStdString());
    QString LSeenDuring;
    // LSeenDuring stays empty if the timer did not fire during the request, and becomes "hidden"
    // if the window exists but is not shown.
    QTimer::singleShot(30, [&] {
      if (TWorkingDialog *LWindow = TWorkingDialog::Current())
        LSeenDuring = LWindow->isVisible() ? LWindow->Message() : "hidden";
    });
    QStringList LLines;
    ProcessRequestUI(LAccount, "exec", {LParam}, LLines, false, false);
    EXPECT_EQ(LSeenDuring, "Requesting data...");
    // The window is gone after both the 200 answer and the 500 one.
    EXPECT_EQ(TWorkingDialog::Current(), nullptr);
  }
  GRequestObserver = nullptr;
}

} // namespace
