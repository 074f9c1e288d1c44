#pragma once
// FleetSimulator stands in for the fleet-tracking service on this machine.
//
// Data flow: at start-up a TFleetData is filled, either by GenerateDemoFleet
// (DemoFleet.h) or by LoadFleetData from a folder (FleetData.h); it is never
// changed afterwards. TSimulatorServer then listens on 127.0.0.1 only. Each
// POST /<command>.cgi has its form body parsed here (the client labels it
// text/plain, so the body is read by hand), the credentials in Gr and Pw are
// checked, the command picks its lines from the TFleetData, and the answer
// goes back as text/plain in windows-1250 with CR LF line ends, the way the
// real service talks to Windows machines. One log line per request records
// the command and its parameters with the password masked. A client that
// takes gzip gets the answer packed with gzip at the fastest level, any other
// client gets it as it is; never brotli, whose best level httplib would use.
//
// On request it misbehaves (ServiceFault.h): the fault takes the answer that
// would have gone out and stalls it, replaces it, or breaks it off.

#include "FleetData.h"
#include "ServiceFault.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

struct TServerOptions {
  QString FUser = QStringLiteral("demo");
  QString FPassword = QStringLiteral("demo");
  QString FLogFile; // empty: no log
  TServiceFault FFault;
};

// Name and value of each parameter of a form body, in the order sent.
using TFormFields = QList<QPair<QString, QString>>;

// Reads an application/x-www-form-urlencoded body: parameters are split at
// "&", each at its first "=" (a parameter without one has an empty value);
// "+" is a blank and %XX escapes are bytes of the UTF-8 text. A "%" without two
// hex digits after it stays as it is. Empty parameters are skipped.
TFormFields ParseFormBody(const QByteArray &ABody);

// The parameters as a log shows them: "name=value" joined by "&", with every
// password ("Pw", or a parameter that carries "Pw=" inside) as Pw=*****.
QString MaskedParameters(const TFormFields &AFields);

class TSimulatorServer {
public:
  TSimulatorServer(TFleetData AData, TServerOptions AOptions);
  ~TSimulatorServer();
  TSimulatorServer(const TSimulatorServer &) = delete;
  TSimulatorServer &operator=(const TSimulatorServer &) = delete;

  // Binds 127.0.0.1:APort (0 picks a free port) and serves on a thread of its
  // own. False with AError when the port or the log file cannot be opened.
  bool Start(int APort, QString &AError);
  int Port() const { return FPort; }
  // How many requests the fault was aimed at so far (answered normally
  // under --fault-after, or met by the fault).
  int FaultTargets() const { return FFaultTargets; }
  // Stops serving and waits for the serving thread; harmless when not started.
  void Stop();

private:
  struct TAnswer {
    int FStatus = 200;
    std::string FContentType;
    QByteArray FBody;
  };

  void Handle(const httplib::Request &ARequest, httplib::Response &AResponse);
  TAnswer Answer(const QString &ACommand, const TFormFields &AFields) const;
  TAnswer AnswerExec(const TFormFields &AFields) const;
  TAnswer AnswerWayPaths(const TFormFields &AFields) const;
  bool CredentialsMatch(const TFormFields &AFields) const;
  // Counts the requests the fault is aimed at; true once it applies.
  bool FaultApplies(const QString &ACommand);
  void AnswerWithFault(const httplib::Request &ARequest, const TAnswer &AAnswer,
                       httplib::Response &AResponse);
  // Waits so long unless the server stops first.
  // Waits so long, or less when the server stops; true when it stops.
  bool Stall(int AMilliseconds);
  void Log(const QString &ACommand, const TFormFields &AFields, int AStatus, const QString &AFault);

  const TFleetData FData;
  const TServerOptions FOptions;
  std::unique_ptr<httplib::Server> FServer;
  std::thread FThread;
  std::atomic<bool> FServing{false};
  int FPort = -1;
  std::mutex FLogMutex;
  QFile FLog;
  std::atomic<int> FFaultTargets{0};
  std::mutex FStopMutex;
  std::condition_variable FStopSignal;
  bool FStopping = false;
};
