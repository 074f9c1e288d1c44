#include "common/ExporterProcess.h"
#include "common/SimulatorProcess.h"
#include "common/TestUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <memory>

#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using TRun = TExporterRun;

// Runs the exporter with its own configuration folder, so the user's
// configuration is never read or written.
class TExporterTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  TRun Run(const QStringList &AArguments, const QString &APassword = "secret",
           const QByteArray &AStdin = QByteArray(), const QStringList &AUnset = {}) {
    return RunExporter(AArguments, Environment(APassword, AUnset), AStdin);
  }

  // What Run() gives the exporter.
  QProcessEnvironment Environment(const QString &APassword = "secret",
                                  const QStringList &AUnset = {}) const {
    QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
    for (const QString &LName : AUnset)
      LEnv.remove(LName);
    LEnv.insert("APPDATA", FDir.filePath("appdata"));
    for (auto LEntry = FChildEnv.cbegin(); LEntry != FChildEnv.cend(); ++LEntry)
      LEnv.insert(LEntry.key(), LEntry.value());
    if (APassword.isNull())
      LEnv.remove("MARVO_PASSWORD");
    else
      LEnv.insert("MARVO_PASSWORD", APassword);
    return LEnv;
  }

  QString Out(const QString &AName = QString()) const {
    return AName.isEmpty() ? FDir.filePath("out") : QDir(FDir.filePath("out")).filePath(AName);
  }

  // Runs the exporter under ALocale (LANG and LC_ALL) from now on.
  void SetChildLocale(const QString &ALocale) {
    FChildEnv.insert("LANG", ALocale);
    FChildEnv.insert("LC_ALL", ALocale);
  }

  QTemporaryDir FDir;
  // Set for the exporter beside what this process has.
  QMap<QString, QString> FChildEnv;
};

class TSmallFleetTest : public TExporterTest {
protected:
  static void SetUpTestSuite() {
    FSimulator = new TSimulatorProcess(
        {"--data", SmallFleetDir(), "--user", "dispatch", "--password", "secret"});
  }
  static void TearDownTestSuite() {
    delete FSimulator;
    FSimulator = nullptr;
  }
  void SetUp() override {
    TExporterTest::SetUp();
    ASSERT_TRUE(FSimulator->IsRunning()) << FSimulator->ErrorOutput().toStdString();
    // The files worked out by hand and the messages below are in English
    // with "." decimals, so these runs pin the exporter's locale; the same
    // payroll under the users' locales is compared in its own test.
    SetChildLocale("C.UTF-8");
  }

  QStringList Common(const QString &AFrom = "2026-03-01", const QString &ATo = "2026-03-31") {
    return {"--user", "dispatch", "--from", AFrom,           "--to",
            ATo,      "--out",    Out(),    "--service-url", FSimulator->BaseURL()};
  }

  static TSimulatorProcess *FSimulator;
};

TSimulatorProcess *TSmallFleetTest::FSimulator = nullptr;

// The files match the ones worked out by hand (tests/data/fleet-small/README.md).
TEST_F(TSmallFleetTest, WritesTheVehicleAndDriverFilesAsWorkedOutByHand) {
  const TRun LRun = Run(QStringList{"--vehicle", "V1"} + Common());
  ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  EXPECT_TRUE(WithoutNotes(LRun.Err).isEmpty()) << LRun.Err.toStdString();
  const QStringList LNames = {"Truck (1AB 2345).csv", QString::fromUtf8("Jan Novák.csv")};
  QStringList LPaths;
  for (const QString &LName : LNames)
    LPaths.append(Out(LName));
  EXPECT_EQ(LRun.Out.split('\n', Qt::SkipEmptyParts), LPaths);
  for (const QString &LName : LNames) {
    SCOPED_TRACE(LName.toStdString());
    const QByteArray LExpected = ReadFileBytes(QDir(SmallFleetDir()).filePath("expected/" + LName));
    ASSERT_FALSE(LExpected.isEmpty());
    EXPECT_EQ(ReadFileBytes(Out(LName)), LExpected);
  }
  // The configuration is never saved.
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath("appdata/Zelvan/Config.ini")));
}

// Installed, the programs live in bin/ and find their data files in
// share/zelvan-marvo-calculator/.
TEST_F(TSmallFleetTest, InstalledExporterFindsItsDataFiles) {
  const QString LPrefix = FDir.filePath("prefix");
  QProcess LInstall;
  LInstall.start(MARVO_CMAKE_COMMAND, {"--install", MARVO_BINARY_DIR, "--prefix", LPrefix});
  ASSERT_TRUE(LInstall.waitForFinished(60000));
  ASSERT_EQ(LInstall.exitCode(), 0) << LInstall.readAllStandardError().toStdString();
  for (const char *LFile : {"share/zelvan-marvo-calculator/Defaults.ini",
                            "share/zelvan-marvo-calculator/ZelvanMarvoCalculator_cz.lng",
                            "share/applications/zelvan-marvo-calculator.desktop",
                            "bin/ZelvanMarvoCalculator", "bin/FleetSimulator"})
    EXPECT_TRUE(QFileInfo::exists(QDir(LPrefix).filePath(LFile))) << LFile;

  QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
  LEnv.insert("APPDATA", FDir.filePath("appdata"));
  LEnv.insert("MARVO_PASSWORD", "secret");
  LEnv.insert("LANG", "C.UTF-8");
  LEnv.insert("LC_ALL", "C.UTF-8");
  const TRun LRun = RunExporter(QStringList{"--vehicle", "V1"} + Common(), LEnv, QByteArray(),
                                QString(), QDir(LPrefix).filePath("bin/ZelvanMarvoExport"));
  ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  EXPECT_EQ(
      ReadFileBytes(Out(QString::fromUtf8("Jan Novák.csv"))),
      ReadFileBytes(QDir(SmallFleetDir()).filePath(QString::fromUtf8("expected/Jan Novák.csv"))));
}

// The printed layout as PDF files beside the CSV files or instead of them,
// per report the CSV file first. Without a display and without a platform
// chosen (a cron job), the exporter draws offscreen and says nothing about it.
TEST_F(TSmallFleetTest, PdfFilesWithThePrintedLayout) {
  const QStringList LNoDisplay = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                  "XDG_RUNTIME_DIR"};
  const struct {
    QStringList Arguments;
    QStringList Unset;
    QStringList Files;
  } LCases[] = {
      {{"--format", "both"},
       {},
       {"Truck (1AB 2345).csv", "Truck (1AB 2345).pdf", "Jan Novák.csv", "Jan Novák.pdf"}},
      {{"--pdf"},
       LNoDisplay,
       {"Truck (1AB 2345).csv", "Truck (1AB 2345).pdf", "Jan Novák.csv", "Jan Novák.pdf"}},
      {{"--format", "pdf"}, LNoDisplay, {"Truck (1AB 2345).pdf", "Jan Novák.pdf"}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Arguments.join(' ').toStdString());
    QDir(Out()).removeRecursively();
    const TRun LRun =
        Run(QStringList{"--vehicle", "V1"} + LCase.Arguments + Common(), "secret", {}, LCase.Unset);
    ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
    EXPECT_TRUE(WithoutNotes(LRun.Err).isEmpty()) << LRun.Err.toStdString();
    QStringList LPaths;
    for (const QString &LFile : LCase.Files)
      LPaths.append(Out(LFile));
    EXPECT_EQ(LRun.Out.split('\n', Qt::SkipEmptyParts), LPaths);
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files).size(), LCase.Files.size());
    for (const QString &LFile : LCase.Files) {
      SCOPED_TRACE(LFile.toStdString());
      if (LFile.endsWith(".csv")) {
        EXPECT_EQ(ReadFileBytes(Out(LFile)),
                  ReadFileBytes(QDir(SmallFleetDir()).filePath("expected/" + LFile)));
        continue;
      }
      QProcess LText;
      LText.start("pdftotext", {"-raw", "-enc", "UTF-8", Out(LFile), "-"});
      ASSERT_TRUE(LText.waitForFinished(30000));
      const QString LPdf = QString::fromUtf8(LText.readAllStandardOutput());
      const QString LName = QFileInfo(LFile).completeBaseName();
      EXPECT_TRUE(LPdf.contains("Fleet Owner - Truck (1AB 2345)")) << LPdf.toStdString();
      // Beside the ID in the header, and under the signature line.
      EXPECT_EQ(LPdf.count(LName), LName.startsWith("Truck") ? 3 : 2) << LPdf.toStdString();
      EXPECT_TRUE(LPdf.contains("2026-03-01 - 2026-03-31"));
      EXPECT_TRUE(LPdf.contains("Total: "));
      EXPECT_TRUE(LPdf.contains("1 / 1")) << LPdf.toStdString();
    }
  }
}

TEST_F(TSmallFleetTest, VehicleByDisplayNameAndPasswordFromStandardInput) {
  const TRun LRun = Run(QStringList{"--vehicle", "Truck (1AB 2345)", "--password-stdin"} + Common(),
                        QString(), "secret\n");
  ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  EXPECT_EQ(ReadFileBytes(Out("Truck (1AB 2345).csv")),
            ReadFileBytes(QDir(SmallFleetDir()).filePath("expected/Truck (1AB 2345).csv")));
}

TEST_F(TSmallFleetTest, FailuresEndWithTheirMessageAndExitCode) {
  struct TCase {
    QStringList Arguments;
    QString Password;
    int ExitCode;
    QString Message;
  } LCases[] = {
      {QStringList{"--vehicle", "V1"} + Common(), "wrong", 3,
       "Authentication failed. Please correct the credentials and try again."},
      {QStringList{"--vehicle", "V1"} + Common("2026-05-01", "2026-05-31"), "secret", 1,
       "No data available for the specified interval."},
      {QStringList{"--vehicle", "V1"} + Common("2026-03-31", "2026-03-30"), "secret", 2,
       "The end of the query interval must be later than its start."},
      {QStringList{"--vehicle", "V1"} + Common("2026-01-01", "2026-04-02"), "secret", 2,
       "Too long time interval selected. The maximum is 90 days."},
      {QStringList{"--vehicle", "V9"} + Common(), "secret", 2, "Unknown vehicle \"V9\""},
      {QStringList{"--vehicle", "V1"} + Common(), QString(), 2, "MARVO_PASSWORD"},
      {QStringList{"--vehicle", "V1"} + Common("2026-02-30"), "secret", 2, "--from"},
      {QStringList{"--out", Out()}, "secret", 2, "--vehicle"},
      {QStringList{"--vehicle", "V1", "--format", "xls"} + Common(), "secret", 2, "--format"},
      {QStringList{"--vehicle", "V1", "--pdf", "--format", "csv"} + Common(), "secret", 2, "--pdf"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Arguments.join(' ').toStdString());
    const TRun LRun = Run(LCase.Arguments, LCase.Password);
    EXPECT_EQ(LRun.ExitCode, LCase.ExitCode) << LRun.Err.toStdString();
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LRun.Err.toStdString();
    EXPECT_TRUE(LRun.Out.isEmpty()) << LRun.Out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Out()));
  }
}

// What went wrong decides the exit code, so that a payroll script can tell a
// service outage (try again later) from wrong rules (fix them) and from a
// month without tours.
TEST_F(TSmallFleetTest, ExitCodesTellWhatHappened) {
  const QString LConfigFile = FDir.filePath("appdata/Zelvan/Config.ini");
  // Rules without a fee for Germany, where the small fleet goes.
  const QByteArray LGappedRules = "[Base]\nConfigVersion=1\nCurrentCountry=CZ\n"
                                  "[CZ-COMMON]\nMaxAllowedWaitTime=8\n"
                                  "[CZ-FEE]\nSK=40.00/EUR\n[CZ-CAT]\n0-24=100.00\n";
  const QByteArray LRejected = "[Base]\nConfigVersion=1.0\n[CZ-FEE]\nD=50.00/EUR\n";
  const QStringList LFaultyWayPaths = {"--fault", "status:500", "--fault-command", "avlw"};
  const QStringList LFaultySignIn = {"--fault", "status:503", "--fault-command", "exec"};
  quint16 LDeadPort = 0;
  {
    QTcpServer LServer;
    ASSERT_TRUE(LServer.listen(QHostAddress::LocalHost, 0));
    LDeadPort = LServer.serverPort();
  }
  const QString LDeadService = QStringLiteral("http://127.0.0.1:%1").arg(LDeadPort);
  const QString LServiceFailed = "The service could not be reached or answered with an error";
  struct TCase {
    const char *Name;
    QStringList Fault; // a simulator of its own with this fault
    QString Url;       // else this address, else the suite's simulator
    QByteArray Config; // Config.ini, when not empty
    int ExitCode;
    QStringList Messages; // on standard error
    QStringList NotSaid;  // not on standard error
    bool FilesWritten;
  };
  const TCase LCases[] = {
      {"connection refused at sign-in",
       {},
       LDeadService,
       {},
       5,
       {"error: " + LServiceFailed, "Connection refused"},
       {"Authentication failed"},
       false},
      {"HTTP error at sign-in",
       LFaultySignIn,
       {},
       {},
       5,
       {"error: " + LServiceFailed, "503"},
       {"Authentication failed"},
       false},
      {"HTTP error for the way paths",
       LFaultyWayPaths,
       {},
       {},
       5,
       {"error: HTTP request fail. (HTTP/1.1 500 Internal Server Error)"},
       {"No data available"},
       false},
      {"a day without a fee",
       {},
       {},
       LGappedRules,
       6,
       {"error: Invalid configuration. Fee not found for country. (Germany (D))"},
       {},
       true},
      {"a rejected configuration",
       {},
       {},
       LRejected,
       6,
       {"error: The configuration file " + LConfigFile + " cannot be used", "ConfigVersion \"1.0\"",
        "Nothing was calculated"},
       {},
       false},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QDir(Out()).removeRecursively();
    QFile::remove(LConfigFile);
    if (!LCase.Config.isEmpty()) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(LConfigFile).path()));
      WriteFileBytes(LConfigFile, LCase.Config);
    }
    std::unique_ptr<TSimulatorProcess> LOwn;
    QString LUrl = LCase.Url.isEmpty() ? FSimulator->BaseURL() : LCase.Url;
    if (!LCase.Fault.isEmpty()) {
      LOwn = std::make_unique<TSimulatorProcess>(
          QStringList{"--data", SmallFleetDir(), "--user", "dispatch", "--password", "secret"} +
          LCase.Fault);
      ASSERT_TRUE(LOwn->IsRunning()) << LOwn->ErrorOutput().toStdString();
      LUrl = LOwn->BaseURL();
    }
    QStringList LArguments = QStringList{"--vehicle", "V1"} + Common();
    LArguments[LArguments.indexOf("--service-url") + 1] = LUrl;
    const TRun LRun = Run(LArguments);
    EXPECT_EQ(LRun.ExitCode, LCase.ExitCode) << LRun.Err.toStdString();
    for (const QString &LMessage : LCase.Messages)
      EXPECT_TRUE(LRun.Err.contains(LMessage)) << LMessage.toStdString() << " not in\n"
                                               << LRun.Err.toStdString();
    for (const QString &LMessage : LCase.NotSaid)
      EXPECT_FALSE(LRun.Err.contains(LMessage)) << LRun.Err.toStdString();
    EXPECT_EQ(QFileInfo::exists(Out("Truck (1AB 2345).csv")), LCase.FilesWritten);
    // The exporter never moves or rewrites the configuration.
    if (!LCase.Config.isEmpty()) {
      EXPECT_EQ(ReadFileBytes(LConfigFile), LCase.Config);
    }
  }
}

// MARVO_SERVICE_URL points the exporter at another service than the one in
// ServiceConfig.ini beside it; --service-url still wins over the variable.
TEST_F(TSmallFleetTest, ServiceAddressFromTheEnvironmentUnlessGivenOnTheCommandLine) {
  // A port that nothing listens on.
  QTcpServer LClosed;
  ASSERT_TRUE(LClosed.listen(QHostAddress::LocalHost));
  const QString LDeadUrl = QStringLiteral("http://127.0.0.1:%1").arg(LClosed.serverPort());
  LClosed.close();
  const struct {
    const char *Name;
    QString Variable;
    QString Option; // null: no --service-url
  } LCases[] = {
      {"the variable instead of ServiceConfig.ini", FSimulator->BaseURL(), QString()},
      {"the option before the variable", LDeadUrl, FSimulator->BaseURL()},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QDir(Out()).removeRecursively();
    FChildEnv.insert("MARVO_SERVICE_URL", LCase.Variable);
    QStringList LArguments = QStringList{"--vehicle", "V1"} + Common();
    const qsizetype LUrlAt = LArguments.indexOf("--service-url");
    if (LCase.Option.isNull())
      LArguments.remove(LUrlAt, 2);
    else
      LArguments[LUrlAt + 1] = LCase.Option;
    const TRun LRun = Run(LArguments);
    EXPECT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Out("Truck (1AB 2345).csv")));
  }
}

// Without a Config.ini the home country, and with it every amount, follows
// the computer's time zone: the exporter says which it took and how to
// choose; a configuration that names the home country silences it.
TEST_F(TSmallFleetTest, SaysWhichHomeCountryItTookAndFromWhere) {
  const QString LConfigFile = FDir.filePath("appdata/Zelvan/Config.ini");
  // The note is in the language of the location (Czech in Prague): its
  // names, codes and paths are the same in every language.
  const struct {
    const char *Zone;
    QByteArray Config;
    QStringList Note; // empty: none
  } LCases[] = {
      {"Europe/Prague", {}, {"note: ", "Czechia (CZ)", "Europe/Prague"}},
      {"Europe/Bratislava", {}, {"note: ", "Slovakia (SK)", "Europe/Bratislava"}},
      {"Europe/Bratislava",
       "[Base]\nConfigVersion=1\nCurrentCountry=CZ\n[CZ-FEE]\nD=50.00/EUR\n"
       "[CZ-CAT]\n0-24=100.00\n",
       {}},
  };
  QStringList LTotals;
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Zone);
    QFile::remove(LConfigFile);
    if (!LCase.Config.isEmpty()) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(LConfigFile).path()));
      WriteFileBytes(LConfigFile, LCase.Config);
    }
    FChildEnv.insert("TZ", LCase.Zone);
    const TRun LRun = Run(QStringList{"--vehicle", "V1"} + Common());
    ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
    if (LCase.Note.isEmpty()) {
      EXPECT_FALSE(LRun.Err.contains("note:")) << LRun.Err.toStdString();
    } else {
      EXPECT_TRUE(LRun.Err.startsWith("note: ")) << LRun.Err.toStdString();
      for (const QString &LPart : LCase.Note + QStringList{LConfigFile, "TZ=Europe/"})
        EXPECT_TRUE(LRun.Err.contains(LPart))
            << LPart.toStdString() << " not in " << LRun.Err.toStdString();
    }
    const QList<QByteArray> LLines = ReadFileBytes(Out("Jan Novák.csv")).split('\n');
    LTotals.append(QString::fromLatin1(LLines.value(LLines.size() - 5)));
  }
  // Other rules, other pay: the reason the note is given.
  EXPECT_NE(LTotals[0], LTotals[1]);
}

// Typed at a terminal, the password is asked for on standard error and is
// not shown as it is typed.
TEST_F(TSmallFleetTest, PasswordTypedAtATerminalIsNotEchoed) {
  const int LMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(LMaster, 0);
  const auto LCloseMaster = qScopeGuard([&] { ::close(LMaster); });
  ASSERT_EQ(::grantpt(LMaster), 0);
  ASSERT_EQ(::unlockpt(LMaster), 0);
  const QString LTerminal = QString::fromLocal8Bit(::ptsname(LMaster));

  QProcess LProcess;
  LProcess.setProcessEnvironment(Environment(QString()));
  LProcess.setStandardInputFile(LTerminal);
  LProcess.start(QDir(QCoreApplication::applicationDirPath()).filePath("ZelvanMarvoExport"),
                 QStringList{"--vehicle", "V1", "--password-stdin"} + Common());
  ASSERT_TRUE(LProcess.waitForStarted(5000));
  QByteArray LErr;
  QElapsedTimer LClock;
  LClock.start();
  while (!LErr.contains("Password: ") && LClock.elapsed() < 20000 &&
         LProcess.state() == QProcess::Running) {
    LProcess.waitForReadyRead(200);
    LErr += LProcess.readAllStandardError();
  }
  ASSERT_TRUE(LErr.contains("Password: ")) << LErr.toStdString();
  ASSERT_EQ(::write(LMaster, "secret\n", 7), 7);
  ASSERT_TRUE(LProcess.waitForFinished(60000));
  LErr += LProcess.readAllStandardError();
  EXPECT_EQ(LProcess.exitCode(), 0) << LErr.toStdString();

  // What the terminal showed: the line break, never the password.
  QByteArray LShown;
  ::fcntl(LMaster, F_SETFL, ::fcntl(LMaster, F_GETFL) | O_NONBLOCK);
  char LBuffer[256];
  for (ssize_t n; (n = ::read(LMaster, LBuffer, sizeof LBuffer)) > 0;)
    LShown.append(LBuffer, n);
  EXPECT_FALSE(LShown.contains("secret")) << LShown.toStdString();
  EXPECT_FALSE(LErr.contains("secret")) << LErr.toStdString();
}

// The password is in the exporter's memory for the whole run: an abort must
// not write it into a core file, whatever core size the caller allows.
TEST_F(TSmallFleetTest, NoCoreFileCanHoldThePassword) {
  rlimit LOld{};
  ASSERT_EQ(::getrlimit(RLIMIT_CORE, &LOld), 0);
  if (LOld.rlim_max == 0)
    GTEST_SKIP() << "core files are already impossible here";
  rlimit LAllowed = LOld;
  LAllowed.rlim_cur = LOld.rlim_max;
  ASSERT_EQ(::setrlimit(RLIMIT_CORE, &LAllowed), 0);
  const auto LRestore = qScopeGuard([&] { ::setrlimit(RLIMIT_CORE, &LOld); });

  QProcess LProcess;
  LProcess.setProcessEnvironment(Environment(QString()));
  LProcess.start(QDir(QCoreApplication::applicationDirPath()).filePath("ZelvanMarvoExport"),
                 QStringList{"--vehicle", "V1", "--password-stdin"} + Common());
  ASSERT_TRUE(LProcess.waitForStarted(5000));
  // Waiting for the password: read the limits the process runs with.
  const QString LLimitsFile = QStringLiteral("/proc/%1/limits").arg(LProcess.processId());
  QString LCoreLine;
  QElapsedTimer LClock;
  LClock.start();
  while (LClock.elapsed() < 5000) {
    const QString LLimits = QString::fromLatin1(ReadFileBytes(LLimitsFile));
    const qsizetype LAt = LLimits.indexOf("Max core file size");
    LCoreLine = LAt < 0 ? QString() : LLimits.mid(LAt).section('\n', 0, 0).simplified();
    if (LCoreLine == "Max core file size 0 0 bytes")
      break;
    QThread::msleep(20);
  }
  LProcess.write("secret\n");
  LProcess.closeWriteChannel();
  ASSERT_TRUE(LProcess.waitForFinished(60000));
  EXPECT_EQ(LProcess.exitCode(), 0) << LProcess.readAllStandardError().toStdString();
  EXPECT_EQ(LCoreLine, "Max core file size 0 0 bytes");
}

// The exporter takes the password from the environment or standard input
// and never gives it back: not in its output, its messages, its trace, nor
// in any file it writes, whether the run succeeds, is refused or loses the
// service.
TEST_F(TExporterTest, ThePasswordAppearsInNoOutputAndNoFile) {
  const QString LSecret = "Zq7-Exporter-Pw-5093";
  auto LSimulator = std::make_unique<TSimulatorProcess>(
      QStringList{"--data", SmallFleetDir(), "--user", "dispatch", "--password", LSecret});
  ASSERT_TRUE(LSimulator->IsRunning()) << LSimulator->ErrorOutput().toStdString();
  const QString LUrl = LSimulator->BaseURL();
  const auto LArguments = [&](const QString &AFormat) {
    return QStringList{"--vehicle",     "V1",   "--user",     "dispatch", "--from",
                       "2026-03-01",    "--to", "2026-03-31", "--out",    Out(),
                       "--service-url", LUrl,   "--format",   AFormat};
  };
  qputenv("QT_LOGGING_RULES", "*.debug=true");
  QList<TRun> LRuns = {
      Run(LArguments("both"), LSecret),
      Run(LArguments("csv") + QStringList{"--password-stdin"}, QString(), LSecret.toUtf8() + "\n"),
      Run(LArguments("csv"), "not-" + LSecret.left(4)),
  };
  EXPECT_EQ(LRuns[0].ExitCode, 0) << LRuns[0].Err.toStdString();
  EXPECT_EQ(LRuns[1].ExitCode, 0) << LRuns[1].Err.toStdString();
  EXPECT_EQ(LRuns[2].ExitCode, 3) << LRuns[2].Err.toStdString();
  // The trace was on: the runs had plenty to say.
  EXPECT_TRUE(LRuns[0].Err.contains("Query:")) << LRuns[0].Err.toStdString();
  LSimulator.reset();
  LRuns.append(Run(LArguments("csv"), LSecret));
  qunsetenv("QT_LOGGING_RULES");
  EXPECT_NE(LRuns[3].ExitCode, 0);
  for (const TRun &LRun : LRuns) {
    EXPECT_FALSE(LRun.Out.contains(LSecret)) << LRun.Out.toStdString();
    EXPECT_FALSE(LRun.Err.contains(LSecret)) << LRun.Err.toStdString();
  }
  int LFiles = 0;
  QDirIterator LIterator(FDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (LIterator.hasNext()) {
    const QString LName = LIterator.next();
    ++LFiles;
    EXPECT_FALSE(ReadFileBytes(LName).contains(LSecret.toLatin1())) << LName.toStdString();
  }
  EXPECT_GE(LFiles, 3); // CSV and PDF files at least
}

TEST_F(TExporterTest, HelpExplainsTheContract) {
  // In the suite's locale (the help may be translated) every option is named;
  // under C.UTF-8 also the English heading of the exit codes.
  const TRun LLocal = Run({"--help"});
  SetChildLocale("C.UTF-8");
  const TRun LEnglish = Run({"--help"});
  for (const TRun &LRun : {LLocal, LEnglish}) {
    EXPECT_EQ(LRun.ExitCode, 0);
    for (const char *LWord : {"--vehicle", "--out", "--from", "--to", "--service-url",
                              "--password-stdin", "--format", "--pdf", "MARVO_PASSWORD"})
      EXPECT_TRUE(LRun.Out.contains(QString::fromLatin1(LWord))) << LWord;
  }
  EXPECT_TRUE(LEnglish.Out.contains("Exit codes")) << LEnglish.Out.toStdString();
}

// The demo fleet over the previous month: one file for the vehicle and one
// for every driver who drove it, each a complete document.
TEST_F(TExporterTest, DemoVehicleOfThePreviousMonth) {
  TSimulatorProcess LSimulator({"--demo"});
  ASSERT_TRUE(LSimulator.IsRunning()) << LSimulator.ErrorOutput().toStdString();
  const TRun LRun = Run({"--vehicle", "3103", "--user", "demo", "--out", Out(), "--service-url",
                         LSimulator.BaseURL()},
                        "demo");
  ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  const QStringList LFiles = LRun.Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(LFiles.size(), 2) << LRun.Out.toStdString();
  EXPECT_TRUE(LFiles[0].endsWith("DAF XF 480 (6J3 4476).csv")) << LFiles[0].toStdString();
  for (const QString &LFile : LFiles) {
    SCOPED_TRACE(LFile.toStdString());
    const QByteArray LData = ReadFileBytes(LFile);
    EXPECT_TRUE(LData.startsWith("Zelvan Trans s.r.o. - DAF XF 480 (6J3 4476)\r\n"));
    EXPECT_TRUE(LData.endsWith("\r\n"));
    // The total: its label (in the user's language) and an amount.
    static const QRegularExpression LTotal(
        QStringLiteral("\r\n;+[^;\r\n]+;\\d+[.,]\\d\\d [A-Z]{3}"));
    EXPECT_TRUE(QString::fromLatin1(LData).contains(LTotal));
    EXPECT_GT(LData.count("\r\n"), 12);
  }
}

// A fleet whose names come from a hostile or careless service: a driver
// named like the vehicle, two names that differ only in characters a file
// name may not hold, terminal control sequences, a name of 300 bytes, a NUL
// byte and a spreadsheet formula. Each drives the small fleet's tour on
// days of his own.
class THostileFleetTest : public TExporterTest {
protected:
  void SetUp() override {
    TExporterTest::SetUp();
    const QString LData = FDir.filePath("fleet");
    ASSERT_TRUE(QDir().mkpath(LData + "/waypaths"));
    WriteFileBytes(LData + "/vehicles.txt", "V1|1AB 2345|Truck|N3|Fleet Owner\n"
                                            "V2|2EV 1111|Evil\x1b]0;pwned\x07|N3|Fleet Owner\n");
    WriteFileBytes(LData + "/drivers.txt",
                   "Fleet Owner|Drivers|1\nGroup|No.|Name|Card|Phone|Licence|Valid|State|ID\n");
    const QStringList LTour = QString::fromUtf8(ReadFileBytes(SmallFleetDir() + "/waypaths/V1.txt"))
                                  .split('\n', Qt::SkipEmptyParts);
    QStringList LLines;
    for (qsizetype i = 0; i < Drivers().size(); ++i) {
      const QDate LFirst(2026, 3, 2 + 2 * int(i));
      for (QString LLine : LTour) {
        LLine.replace("2026-03-03", LFirst.addDays(1).toString(Qt::ISODate));
        LLine.replace("2026-03-02", LFirst.toString(Qt::ISODate));
        LLine.replace(QString::fromUtf8(";Jan Novák;"),
                      ";\"" + QString(Drivers()[i]).replace("\"", "\"\"") + "\";");
        LLines.append(LLine);
      }
    }
    WriteFileBytes(LData + "/waypaths/V1.txt", LLines.join('\n').toUtf8() + '\n');
    FSimulator = std::make_unique<TSimulatorProcess>(
        QStringList{"--data", LData, "--user", "dispatch", "--password", "secret"});
    ASSERT_TRUE(FSimulator->IsRunning()) << FSimulator->ErrorOutput().toStdString();
    SetChildLocale("C.UTF-8");
  }

  static QStringList Drivers() {
    return {"Truck (1AB 2345)",
            "A/B",
            "A:B",
            "Esc\x1b[31mRed\x07",
            QString::fromUtf8("ž").repeated(150),
            QStringLiteral("nul\0byte"),
            "=HYPERLINK(\"http://x\",\"pay\")"};
  }

  QStringList Arguments(const QString &AVehicle, const QString &AOut) const {
    return {"--vehicle", AVehicle,     "--user",        "dispatch",
            "--from",    "2026-03-01", "--to",          "2026-03-31",
            "--out",     AOut,         "--service-url", FSimulator->BaseURL()};
  }

  std::unique_ptr<TSimulatorProcess> FSimulator;
};

// Every report gets files of its own, under names safe for the file system
// and no longer than it allows, the CSV and PDF file of a report under one
// name; a link planted under a name is replaced, not written through; a
// folder planted under a name fails that one file, at the end, with exit
// code 4, and every other file is written.
TEST_F(THostileFleetTest, EveryReportGetsSafeFilesOfItsOwn) {
  ASSERT_TRUE(QDir().mkpath(Out("nul-byte.pdf")));
  WriteFileBytes(FDir.filePath("outside.txt"), "not the exporter's");
  ASSERT_TRUE(QFile::link(FDir.filePath("outside.txt"), Out("A-B.csv")));

  const TRun LRun = Run(Arguments("V1", Out()) + QStringList{"--format", "both"});

  EXPECT_EQ(LRun.ExitCode, 4) << LRun.Err.toStdString();
  const QStringList LBaseNames = {"Truck (1AB 2345)",
                                  "Truck (1AB 2345) (2)",
                                  "A-B",
                                  "A-B (2)",
                                  "Esc-[31mRed-",
                                  QString::fromUtf8("ž").repeated(125),
                                  "nul-byte",
                                  "=HYPERLINK(-http---x-,-pay-)"};
  QStringList LWritten;
  for (const QString &LBase : LBaseNames)
    for (const char *LExtension : {".csv", ".pdf"})
      if (LBase + LExtension != "nul-byte.pdf")
        LWritten.append(Out(LBase + LExtension));
  EXPECT_EQ(LRun.Out.split('\n', Qt::SkipEmptyParts), LWritten);
  EXPECT_EQ(WithoutNotes(LRun.Err),
            "error: Cannot write " + Out("nul-byte.pdf") + ": a folder has that name\n");
  for (const QString &LFile : LWritten) {
    SCOPED_TRACE(LFile.toStdString());
    EXPECT_TRUE(QFileInfo(LFile).isFile() && !QFileInfo(LFile).isSymLink());
    EXPECT_LE(QFile::encodeName(QFileInfo(LFile).fileName()).size(), 255);
  }
  EXPECT_EQ(ReadFileBytes(FDir.filePath("outside.txt")), "not the exporter's");
  // The driver named like the vehicle has his own report: one tour, not all.
  const QByteArray LVehicle = ReadFileBytes(Out("Truck (1AB 2345).csv"));
  const QByteArray LDriver = ReadFileBytes(Out("Truck (1AB 2345) (2).csv"));
  EXPECT_GT(LVehicle.count("\r\n2026-03-"), LDriver.count("\r\n2026-03-"));
  EXPECT_TRUE(LDriver.contains("\r\n2026-03-02 (Mon);"));
  EXPECT_FALSE(LDriver.contains("\r\n2026-03-04 (Wed);"));
  EXPECT_TRUE(ReadFileBytes(Out("A-B (2).csv")).contains("\r\nA:B;;"));
}

// What the exporter prints carries no terminal control characters: the file
// list of an output folder whose name has some, and the unknown vehicle's
// message with the account's vehicles, show them escaped as \xHH.
TEST_F(THostileFleetTest, PrintedNamesHaveTheirControlCharactersEscaped) {
  const QString LOut = FDir.filePath("o\x1b[2Jut");
  const TRun LFiles = Run(Arguments("V1", LOut));
  const TRun LUnknown = Run(Arguments("V9", LOut));

  EXPECT_EQ(LFiles.ExitCode, 0) << LFiles.Err.toStdString();
  ASSERT_FALSE(LFiles.Out.isEmpty());
  for (const QString &LLine : LFiles.Out.split('\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(LLine.startsWith(FDir.filePath("o\\x1b[2Jut/"))) << LLine.toStdString();
  EXPECT_EQ(LUnknown.ExitCode, 2);
  EXPECT_TRUE(LUnknown.Err.contains("V2 (Evil\\x1b]0;pwned\\x07 (2EV 1111))"))
      << LUnknown.Err.toStdString();
  for (const TRun &LRun : {LFiles, LUnknown})
    for (const QString &LText : {LRun.Out, LRun.Err})
      for (QChar LChar : LText)
        EXPECT_TRUE(LChar == u'\n' || LChar.unicode() >= 0x20)
            << "control character " << int(LChar.unicode()) << " in " << LText.toStdString();
}

// A truck abroad every day for years (as a wrong home country makes it look)
// widens the query a year in each direction, no further; the files are
// written from what came, and standard error says where the widening stopped.
TEST_F(TExporterTest, WideningThatNeverComesHomeIsAWarning) {
  const QDir LFleet(FDir.filePath("fleet"));
  ASSERT_TRUE(LFleet.mkpath("waypaths"));
  for (const char *LFile : {"vehicles.txt", "drivers.txt"})
    ASSERT_TRUE(QFile::copy(QDir(SmallFleetDir()).filePath(LFile), LFleet.filePath(LFile)));
  QByteArray LLines;
  for (QDate LDay(2022, 1, 1); LDay < QDate(2026, 1, 1); LDay = LDay.addDays(1)) {
    const QByteArray LDate = LDay.toString(Qt::ISODate).toLatin1();
    LLines += LDate + " 08:00:00;" + LDate +
              " 10:00:00;0;0;0:00;D,Cheb;S;0;50.0;12.3;Jan Novak;1AB 2345\n";
  }
  QFile LWayPaths(LFleet.filePath("waypaths/V1.txt"));
  ASSERT_TRUE(LWayPaths.open(QIODevice::WriteOnly));
  LWayPaths.write(LLines);
  LWayPaths.close();
  TSimulatorProcess LSimulator({"--data", LFleet.path(), "--user", "dispatch", "--password",
                                "secret", "--log", FDir.filePath("requests.log")});
  ASSERT_TRUE(LSimulator.IsRunning()) << LSimulator.ErrorOutput().toStdString();
  SetChildLocale("C.UTF-8");

  const TRun LRun = Run({"--vehicle", "V1", "--user", "dispatch", "--from", "2024-03-01", "--to",
                         "2024-03-31", "--out", Out(), "--service-url", LSimulator.BaseURL()});

  EXPECT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  EXPECT_EQ(WithoutNotes(LRun.Err),
            "warning: The tour at the start of the interval was still abroad a year earlier; the "
            "way paths before 2023-03-01 were not fetched. The tour at the end of the interval "
            "was still abroad a year later; the way paths after 2025-03-31 were not fetched.\n");
  EXPECT_EQ(LRun.Out.split('\n', Qt::SkipEmptyParts),
            QStringList({Out("Truck (1AB 2345).csv"), Out("Jan Novak.csv")}));
  const QString LLog = QString::fromUtf8(ReadFileBytes(FDir.filePath("requests.log")));
  EXPECT_EQ(LLog.count(" avlw "), 14) << LLog.toStdString();
}

// A CSV file of the exporter as its lines of fields, read in the code page
// it was written in.
QList<QStringList> CsvFields(const QString &AFileName, const char *ACodePage) {
  const QString LText = QStringDecoder(ACodePage).decode(ReadFileBytes(AFileName));
  QList<QStringList> LLines;
  for (const QString &LLine : LText.split(QStringLiteral("\r\n")))
    LLines.append(LLine.split(u';'));
  return LLines;
}

// A field as the C locale writes it: "1240,00" is 1240.00, the day name
// after a date, "2026-11-02 (po)", is left out, and so is a label before a
// value ("ID řidiče: 7003").
QString InCForm(QString AField) {
  static const QRegularExpression LLabel(QStringLiteral("^[^\\d:]+: "));
  AField.remove(LLabel);
  static const QRegularExpression LDecimalComma(QStringLiteral("(\\d),(\\d)"));
  static const QRegularExpression LDayName(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d) \\([^)]*\\)"));
  return AField.replace(LDecimalComma, QStringLiteral("\\1.\\2"))
      .replace(LDayName, QStringLiteral("\\1"));
}

bool HasDigit(const QString &AText) {
  return std::any_of(AText.begin(), AText.end(), [](QChar AChar) { return AChar.isDigit(); });
}

// The same payroll on every desk: the demo fleet's three vehicles over two
// months, exported under C.UTF-8 and on a Czech, a Slovak and an English desk,
// give the same files, by the same names, with the same amounts, percentages
// and durations. Only the decimal separator, the day names and the labels
// (fields without digits) may differ. The home country is set to CZ, so that
// the Slovak desk, which would otherwise pick the Slovak rules by its
// location, computes the same. The English desk has windows-1252, where the
// service's windows-1250 names would arrive garbled if read in it.
TEST_F(TExporterTest, TheSamePayrollUnderEveryUsersLocale) {
  TSimulatorProcess LSimulator({"--demo"});
  ASSERT_TRUE(LSimulator.IsRunning()) << LSimulator.ErrorOutput().toStdString();
  QByteArray LConfig = ReadFileBytes(QDir(ProgramDataDir()).filePath("Defaults.ini"));
  ASSERT_TRUE(LConfig.contains("\nCurrentCountry=\n"));
  LConfig.replace("\nCurrentCountry=\n", "\nCurrentCountry=CZ\n");
  ASSERT_TRUE(QDir().mkpath(FDir.filePath("appdata/Zelvan")));
  WriteFileBytes(FDir.filePath("appdata/Zelvan/Config.ini"), LConfig);

  const QDate LFirstOfThisMonth = QDate::currentDate().addDays(1 - QDate::currentDate().day());
  const QDate LEarlier = LFirstOfThisMonth.addMonths(-2);
  const QStringList LIntervals[] = {
      {}, // the previous calendar month, the exporter's default
      {"--from", LEarlier.toString(Qt::ISODate), "--to",
       LEarlier.addMonths(1).addDays(-1).toString(Qt::ISODate)},
  };
  const struct {
    const char *Name;
    const char *CodePage;
  } LLocales[] = {{"C.UTF-8", "windows-1250"},
                  {"cs_CZ.UTF-8", "windows-1250"},
                  {"sk_SK.UTF-8", "windows-1250"},
                  {"en_US.UTF-8", "windows-1252"}};
  int LAmountsCompared = 0;
  for (const char *LVehicle : {"3101", "3102", "3103"}) {
    for (const QStringList &LInterval : LIntervals) {
      SCOPED_TRACE(std::string(LVehicle) + " " + LInterval.join(' ').toStdString());
      QMap<QString, QList<QStringList>> LReference; // file name: the C run's fields
      for (const auto &LLocale : LLocales) {
        SCOPED_TRACE(LLocale.Name);
        SetChildLocale(LLocale.Name);
        const QString LOut = FDir.filePath(QStringLiteral("out-%1-%2-%3")
                                               .arg(LVehicle, LLocale.Name)
                                               .arg(LInterval.isEmpty() ? 1 : 2));
        const TRun LRun = Run(QStringList{"--vehicle", LVehicle, "--user", "demo", "--out", LOut,
                                          "--service-url", LSimulator.BaseURL()} +
                                  LInterval,
                              "demo");
        ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
        const QStringList LFiles = QDir(LOut).entryList(QDir::Files, QDir::Name);
        ASSERT_GE(LFiles.size(), 2);
        if (LReference.isEmpty()) {
          for (const QString &LFile : LFiles)
            LReference.insert(LFile, CsvFields(QDir(LOut).filePath(LFile), LLocale.CodePage));
          continue;
        }
        ASSERT_EQ(LFiles, LReference.keys());
        for (const QString &LFile : LFiles) {
          SCOPED_TRACE(LFile.toStdString());
          const QList<QStringList> LLines = CsvFields(QDir(LOut).filePath(LFile), LLocale.CodePage);
          const QList<QStringList> &LExpected = LReference[LFile];
          ASSERT_EQ(LLines.size(), LExpected.size());
          for (qsizetype i = 0; i < LLines.size(); ++i) {
            ASSERT_EQ(LLines[i].size(), LExpected[i].size()) << "line " << i + 1;
            for (qsizetype k = 0; k < LLines[i].size(); ++k) {
              const QString &LField = LLines[i][k];
              const QString &LWanted = LExpected[i][k];
              if (HasDigit(LWanted) || HasDigit(LField)) {
                EXPECT_EQ(InCForm(LField), InCForm(LWanted))
                    << "line " << i + 1 << " field " << k + 1;
                ++LAmountsCompared;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(LAmountsCompared, 500);
}

} // namespace
