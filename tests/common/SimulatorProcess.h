#pragma once
// Runs the FleetSimulator program (built beside the tests) on a free port of
// 127.0.0.1 for the lifetime of the object.

#include <QProcess>
#include <QString>
#include <QStringList>

class TSimulatorProcess {
public:
  // AArguments come after "--port 0", e.g. {"--demo"}.
  explicit TSimulatorProcess(const QStringList &AArguments = {QStringLiteral("--demo")});
  ~TSimulatorProcess();
  TSimulatorProcess(const TSimulatorProcess &) = delete;
  TSimulatorProcess &operator=(const TSimulatorProcess &) = delete;

  // False when the program did not start or announce its port in time.
  bool IsRunning() const { return FPort > 0; }
  int Port() const { return FPort; }
  QString BaseURL() const;
  // What it printed so far on standard error, for failure messages.
  QString ErrorOutput();

private:
  QProcess FProcess;
  int FPort = 0;
};
