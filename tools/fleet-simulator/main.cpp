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

// Settings gathered by ParseCommandLine for main; the port default matches the parser's "8765"
// default, and FOptions is handed unchanged to TSimulatorServer.
struct TCommandLine {
  int FPort = 8765;
  QString FDataDir; // empty: the demo fleet
  TServerOptions FOptions;
};

// Returns false at the first bad value with AError set, possibly leaving ACommandLine partly
// filled; --help and unknown options never return, because LParser.process exits the program.
bool ParseCommandLine(const QCoreApplication &AApp, TCommandLine &ACommandLine, QString &AError) {
  QCommandLineParser LParser;
  LParser.setApplicationDescription(
      QStringLiteral("Serves a demo fleet or a folder of service files on 127.0.0.1."));
  LParser.addHelpOption();
  // With 0 the real port is known only after Start, which is why main prints LServer.Port() rather
  // than FPort.
  const QCommandLineOption LPort(QStringLiteral("port"),
                                 QStringLiteral("Port on 127.0.0.1; 0 picks a free one."),
                                 QStringLiteral("port"), QStringLiteral("8765"));
  // Carries no value: it only takes part in the clash check with --data, since the demo fleet is
  // chosen whenever FDataDir stays empty.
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
  const QCommandLineOption LFault(
      QStringLiteral("fault"),
      QStringLiteral("Misbehave on purpose, for trying the program: slow:<ms> (wait before "
                     "answering), status:<code> (answer with that HTTP status), html (a 200 HTML "
                     "error page), type:<content-type> (the normal answer labelled so), reset "
                     "(half the answer, then a connection reset), truncate (half the answer, "
                     "then close), huge:<MB> (a 200 answer of up to that many MiB: the answer's "
                     "lines, repeated), garbage (a 200 text answer of binary garbage and lines "
                     "of 5000 fields), trickle:<ms> (the normal answer, one byte every <ms> "
                     "milliseconds)."),
      QStringLiteral("kind"));
  const QCommandLineOption LFaultCommand(
      QStringLiteral("fault-command"),
      QStringLiteral("Only requests of this command meet the fault: exec (sign-in, lists) or "
                     "avlw (way paths)."),
      QStringLiteral("command"));
  // The default "0" lets the fault hit from the first aimed request; with 2 the first two aimed
  // requests are answered normally.
  const QCommandLineOption LFaultAfter(
      QStringLiteral("fault-after"),
      QStringLiteral("Answer the first n requests the fault is aimed at normally."),
      QStringLiteral("n"), QStringLiteral("0"));
  LParser.addOptions(
      {LPort, LDemo, LData, LUser, LPassword, LLog, LFault, LFaultCommand, LFaultAfter});
  LParser.process(AApp); // --help and unknown options end the program here

  bool LOk = false;
  // toInt clears LOk for text such as "abc", while "70000" parses but fails the range check below.
  ACommandLine.FPort = LParser.value(LPort).toInt(&LOk);
  if (!LOk || ACommandLine.FPort < 0 || ACommandLine.FPort > 65535) {
    AError = QStringLiteral("--port needs a number from 0 to 65535");
    return false;
  }
  if (LParser.isSet(LDemo) && LParser.isSet(LData)) {
    AError = QStringLiteral("--demo and --data exclude each other");
    return false;
  }
  // An unset --data has no default, so FDataDir is empty and main generates the demo fleet.
  ACommandLine.FDataDir = LParser.value(LData);
  ACommandLine.FOptions.FUser = LParser.value(LUser);
  ACommandLine.FOptions.FPassword = LParser.value(LPassword);
  ACommandLine.FOptions.FLogFile = LParser.value(LLog);

  TServiceFault &LServiceFault = ACommandLine.FOptions.FFault;
  // Without --fault, FFault keeps its default state, and --fault-command or --fault-after alone
  // are rejected because they would have nothing to aim.
  if (!LParser.isSet(LFault)) {
    if (LParser.isSet(LFaultCommand) || LParser.isSet(LFaultAfter)) {
      AError = QStringLiteral("--fault-command and --fault-after need --fault");
      return false;
    }
    return true;
  }
  // values returns every occurrence, so a second --fault is refused instead of value silently
  // taking the last one.
  if (LParser.values(LFault).size() > 1) {
    AError = QStringLiteral("only one --fault at a time");
    return false;
  }
  // The error from ParseServiceFault gets the option name in front, giving for example "--fault: "
  // followed by its own message.
  if (!ParseServiceFault(LParser.value(LFault), LServiceFault, AError)) {
    AError = QStringLiteral("--fault: ") + AError;
    return false;
  }
  LServiceFault.FCommand = LParser.value(LFaultCommand);
  // A negative count such as -1 is rejected; LOk is reused from the port parse and is overwritten
  // here.
  LServiceFault.FAfter = LParser.value(LFaultAfter).toInt(&LOk);
  if (!LOk || LServiceFault.FAfter < 0) {
    AError = QStringLiteral("--fault-after needs a number from 0 up");
    return false;
  }
  return true;
}

// Prefixes the program name on stderr and returns 1, so callers can write return Fail(...) to exit
// with status 1.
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

  // The fleet data is moved into the server; LData must not be used after this line.
  TSimulatorServer LServer(std::move(LData), LCommandLine.FOptions);
  if (!LServer.Start(LCommandLine.FPort, LError))
    return Fail(LError);
  // Whoever started the simulator reads the port from this one line.
  std::printf("FleetSimulator listening on 127.0.0.1:%d\n", LServer.Port());
  // Flushed at once because stdout to a pipe is block-buffered, and a reader waiting for the port
  // line would otherwise hang.
  std::fflush(stdout);

  int LSignal = 0;
  // The main thread sleeps here until SIGINT or SIGTERM arrives; which of the two came is not
  // used.
  sigwait(&LStopSignals, &LSignal);
  // Stop runs before the server object is destroyed at the end of main, and the exit status is 0
  // for either signal.
  LServer.Stop();
  return 0;
}
