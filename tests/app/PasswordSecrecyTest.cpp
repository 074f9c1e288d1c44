// The service password is typed once and travels only in request bodies: a
// whole session with its errors (a refused password, lines the calculation
// cannot use, a service that has gone away) writes it to no file, no log
// line, no message and no address shown.

#include "AppTestFixture.h"
#include "app/LoginDlg.h"
#include "app/MainFrm.h"
#include "app/NewQueryDlg.h"
#include "export/CsvExport.h"
#include "export/ExportData.h"
#include "report/CalculateReportFrm.h"
#include "service/RequestTransport.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

const QString CSecret = QStringLiteral("Kv8-Secret-Pw-4471");

// Everything Qt logs, every category, while the object lives, with the
// calculation's trace switched on.
class TAllMessages {
public:
  TAllMessages() {
    GLines = &Lines;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    FPrevious = qInstallMessageHandler(Handler);
  }
  ~TAllMessages() {
    qInstallMessageHandler(FPrevious);
    QLoggingCategory::setFilterRules(QString());
    GLines = nullptr;
  }
  TAllMessages(const TAllMessages &) = delete;
  TAllMessages &operator=(const TAllMessages &) = delete;
  QStringList Lines;

private:
  static void Handler(QtMsgType, const QMessageLogContext &AContext, const QString &AMessage) {
    if (GLines)
      GLines->append(QString::fromLatin1(AContext.category ? AContext.category : "") + u' ' +
                     AMessage);
  }
  static inline QStringList *GLines = nullptr;
  QtMessageHandler FPrevious = nullptr;
};

// Standard error of the process goes to a file while the object lives.
class TStdErrToFile {
public:
  explicit TStdErrToFile(const QString &AFileName) {
    std::fflush(stderr);
    FSaved = dup(STDERR_FILENO);
    if (std::FILE *LFile = std::fopen(QFile::encodeName(AFileName).constData(), "w")) {
      dup2(fileno(LFile), STDERR_FILENO);
      std::fclose(LFile);
    }
  }
  ~TStdErrToFile() {
    std::fflush(stderr);
    dup2(FSaved, STDERR_FILENO);
    close(FSaved);
  }
  TStdErrToFile(const TStdErrToFile &) = delete;
  TStdErrToFile &operator=(const TStdErrToFile &) = delete;

private:
  int FSaved = -1;
};

class TPasswordSecrecyTest : public TAppTest {
protected:
  static void Click(TMainForm &AForm, const char *AButton, TModalDriver &ADriver) {
    ADriver.Run([&] { Child<QPushButton>(&AForm, AButton)->click(); });
  }

  // Every place the password must not be, with what was found there.
  void ExpectNowhere(const QStringList &AShown) {
    const QByteArray LBytes = CSecret.toLatin1();
    QDirIterator LFiles(FDir.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
    int LFileCount = 0;
    while (LFiles.hasNext()) {
      const QString LName = LFiles.next();
      ++LFileCount;
      const QByteArray LData = ReadFileBytes(LName);
      EXPECT_FALSE(LData.contains(LBytes)) << LName.toStdString();
      EXPECT_FALSE(LData.contains(CSecret.toUtf8().toBase64())) << LName.toStdString();
    }
    // The configuration, the exported files, the simulator's log and the
    // captured standard error at least.
    EXPECT_GE(LFileCount, 4);
    for (const QString &LText : AShown)
      EXPECT_FALSE(LText.contains(CSecret)) << LText.toStdString();
  }
};

TEST_F(TPasswordSecrecyTest, ASessionWithErrorsWritesThePasswordNowhere) {
  const QString LLog = FDir.filePath("simulator.log");
  auto LSimulator = std::make_unique<TSimulatorProcess>(
      QStringList{"--demo", "--user", "dispatch", "--password", CSecret, "--log", LLog});
  ASSERT_TRUE(LSimulator->IsRunning()) << LSimulator->ErrorOutput().toStdString();
  GSettings->SetServiceURL(LSimulator->BaseURL());

  QStringList LShown;
  {
    TAllMessages LMessages;
    TStdErrToFile LStdErr(FDir.filePath("stderr.txt"));
    TMainForm LForm;

    // A wrong password first, then the right one.
    QueueMessageBoxAnswer(QMessageBox::Ok);
    TModalDriver LLogin;
    LLogin.Then<TLoginDialog>([](TLoginDialog *ADialog) {
      QTest::keyClicks(Child<QLineEdit>(ADialog, "UserNameEdit"), "dispatch");
      QTest::keyClicks(Child<QLineEdit>(ADialog, "PasswordEdit"), "not-the-password");
      Child<QPushButton>(ADialog, "LoginButton")->click();
      Child<QLineEdit>(ADialog, "PasswordEdit")->clear();
      QTest::keyClicks(Child<QLineEdit>(ADialog, "PasswordEdit"), CSecret);
      Child<QPushButton>(ADialog, "LoginButton")->click();
    });
    ASSERT_TRUE(LLogin.Run([&] {
      LForm.show();
      return QTest::qWaitFor([] { return GLoggedUser != nullptr; }, 20000);
    }));
    LShown.append(GLastQueryURL);
    LShown.append(GLastErrorMsg);

    // The previous month of the demo fleet, with the lines the service
    // sends now and then that the calculation cannot use.
    TModalDriver LQuery;
    LQuery.Then<TNewQueryDialog>(
        [](TNewQueryDialog *ADialog) { Child<QPushButton>(ADialog, "NewQueryButton")->click(); });
    Click(LForm, "NewQueryButton", LQuery);
    ASSERT_NE(LForm.ReportFrame(), nullptr);
    LShown.append(LForm.ReportFrame()->StatusEdit()->text());
    const TReportQuery &LReport = LForm.ReportFrame()->Query();
    const TExportBuilder LBuilder(*LReport.Vehicle(), LForm.QueryData(), GLoggedUser.get(),
                                  *GSettings);
    ASSERT_TRUE(QDir(FDir.path()).mkpath("export"));
    for (const auto &LEach : LReport.Reports())
      ExportToCSV(LBuilder.CreateExportData(*LEach), FDir.filePath("export"));

    // The service goes away: the next query fails with an error box, and
    // then there is no data to show.
    LSimulator.reset();
    QueueMessageBoxAnswer(QMessageBox::Ok);
    QueueMessageBoxAnswer(QMessageBox::Ok);
    TModalDriver LFailing;
    LFailing.Then<TNewQueryDialog>(
        [](TNewQueryDialog *ADialog) { Child<QPushButton>(ADialog, "NewQueryButton")->click(); });
    Click(LForm, "NewQueryButton", LFailing);
    EXPECT_EQ(LForm.ReportFrame(), nullptr);
    LShown.append(GLastQueryURL);
    LShown.append(GLastErrorMsg);
    EXPECT_TRUE(GLastQueryURL.contains("Pw=*****")) << GLastQueryURL.toStdString();
    EXPECT_FALSE(GLastErrorMsg.isEmpty());
    LShown.append(LForm.windowTitle());
    LShown += LMessages.Lines;
    // The trace was on and said something, so its silence about the
    // password means something.
    EXPECT_FALSE(LMessages.Lines.isEmpty());
  }
  const QList<TAnsweredMessageBox> LBoxes = TakeAnsweredMessageBoxes();
  // The refused password, the failed request, no data.
  ASSERT_EQ(LBoxes.size(), 3);
  for (const TAnsweredMessageBox &LBox : LBoxes)
    LShown.append(LBox.Text);
  // The sign-in wrote the user name into the configuration.
  ASSERT_TRUE(ReadFileBytes(GSettings->ConfigFileName()).contains("UserName=dispatch"));
  ASSERT_TRUE(ReadFileBytes(LLog).contains("Pw=*****"));
  ExpectNowhere(LShown);
}

} // namespace
