/*
 * Starts the simulator with port 0 plus the caller's arguments and reads its first output line to
 * learn which port it took. On destruction it asks the process to stop and kills it if it lingers.
 * FPort stays 0 when start-up or the announcement fails.
 */
#include "SimulatorProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

TSimulatorProcess::TSimulatorProcess(const QStringList &AArguments) {
  const QString LProgram =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FleetSimulator"));
  FProcess.start(LProgram, QStringList{QStringLiteral("--port"), QStringLiteral("0")} + AArguments);
  if (!FProcess.waitForStarted(5000))
    return;
  // The first line says where it listens: "... listening on 127.0.0.1:<port>".
  QElapsedTimer LClock;
  LClock.start();
  QByteArray LOutput;
  // Collects output until a whole line arrives, ten seconds pass or the process ends, polling in
  // 100 ms steps.
  while (!LOutput.contains('\n') && LClock.elapsed() < 10000 &&
         FProcess.state() == QProcess::Running) {
    FProcess.waitForReadyRead(100);
    LOutput += FProcess.readAllStandardOutput();
  }
  const QByteArray LLine = LOutput.left(LOutput.indexOf('\n')).trimmed();
  const qsizetype LColon = LLine.lastIndexOf(':');
  if (LLine.contains("127.0.0.1") && LColon > 0)
    FPort = LLine.mid(LColon + 1).toInt();
}

TSimulatorProcess::~TSimulatorProcess() {
  if (FProcess.state() == QProcess::NotRunning)
    return;
  FProcess.terminate();
  if (!FProcess.waitForFinished(5000)) {
    FProcess.kill();
    FProcess.waitForFinished(5000);
  }
}

QString TSimulatorProcess::BaseURL() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(FPort);
}

QString TSimulatorProcess::ErrorOutput() {
  return QString::fromLocal8Bit(FProcess.readAllStandardError());
}
