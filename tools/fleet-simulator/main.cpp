// FleetSimulator: a stand-in for the fleet-tracking service, for trying the
// program on this machine and for tests. See SimulatorServer.h.
#include "DemoFleet.h"
#include "FleetData.h"
#include "SimulatorServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

struct TCommandLine {
  int FPort = 8765;
  QString FDataDir; // empty: the demo fleet
  TServerOptions FOptions;
};

bool ParseCommandLine(const QCoreApplication &AApp, TCommandLine &ACommandLine, QString &AError) {
  QCommandLineParser LParser;
  LParser.setApplicationDescription(
      QStringLiteral("Serves a demo fleet or a folder of service files on 127.0.0.1."));
  LParser.addHelpOption();
  const QCommandLineOption LPort(QStringLiteral("port"),
                                 QStringLiteral("Port on 127.0.0.1; 0 picks a free one."),
                                 QStringLiteral("port"), QStringLiteral("8765"));
  const QCommandLineOption LDemo(QStringLiteral("demo"),
                                 QStringLiteral("Serve the built-in demo fleet (the default)."));
  const QCommandLineOption LData(
      QStringLiteral("data"),
      QStringLiteral("Serve vehicles.txt, drivers.txt and waypaths/<id>.txt from this folder."),
      QStringLiteral("dir"));
  const QCommandLineOption LUser(QStringLiteral("user"), QStringLiteral("Account user name."),
                                 QStringLiteral("name"), QStringLiteral("demo"));
  const QCommandLineOption LPassword(QStringLiteral("password"),
                                     QStringLiteral("Account password."), QStringLiteral("pw"),
                                     QStringLiteral("demo"));
  const QCommandLineOption LLog(QStringLiteral("log"),
                                QStringLiteral("Append one line per request to this file."),
                                QStringLiteral("file"));
  LParser.addOptions({LPort, LDemo, LData, LUser, LPassword, LLog});
  LParser.process(AApp); // --help and unknown options end the program here

  bool LOk = false;
  ACommandLine.FPort = LParser.value(LPort).toInt(&LOk);
  if (!LOk || ACommandLine.FPort < 0 || ACommandLine.FPort > 65535) {
    AError = QStringLiteral("--port needs a number from 0 to 65535");
    return false;
  }
  if (LParser.isSet(LDemo) && LParser.isSet(LData)) {
    AError = QStringLiteral("--demo and --data exclude each other");
    return false;
  }
  ACommandLine.FDataDir = LParser.value(LData);
  ACommandLine.FOptions.FUser = LParser.value(LUser);
  ACommandLine.FOptions.FPassword = LParser.value(LPassword);
  ACommandLine.FOptions.FLogFile = LParser.value(LLog);
  return true;
}

int Fail(const QString &AMessage) {
  std::fprintf(stderr, "FleetSimulator: %s\n", qPrintable(AMessage));
  return 1;
}

} // namespace

int main(int argc, char **argv) {
  // The stop signals are blocked before any thread exists: every server
  // thread inherits the mask, and only sigwait below ever receives them, so
  // the server is stopped from ordinary code rather than a signal handler.
  sigset_t LStopSignals;
  sigemptyset(&LStopSignals);
  sigaddset(&LStopSignals, SIGINT);
  sigaddset(&LStopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &LStopSignals, nullptr);

  QCoreApplication LApp(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("FleetSimulator"));
  TCommandLine LCommandLine;
  QString LError;
  if (!ParseCommandLine(LApp, LCommandLine, LError))
    return Fail(LError);

  TFleetData LData;
  if (LCommandLine.FDataDir.isEmpty())
    LData = GenerateDemoFleet(QDate::currentDate());
  else if (!LoadFleetData(LCommandLine.FDataDir, LData, LError))
    return Fail(LError);

  TSimulatorServer LServer(std::move(LData), LCommandLine.FOptions);
  if (!LServer.Start(LCommandLine.FPort, LError))
    return Fail(LError);
  // Whoever started the simulator reads the port from this one line.
  std::printf("FleetSimulator listening on 127.0.0.1:%d\n", LServer.Port());
  std::fflush(stdout);

  int LSignal = 0;
  sigwait(&LStopSignals, &LSignal);
  LServer.Stop();
  return 0;
}
