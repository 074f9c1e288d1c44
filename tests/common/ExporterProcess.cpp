/*
 * Runs the exporter as a child process with a chosen environment, feeds it standard input, waits
 * for it to end and returns its exit code and both output streams as UTF-8 text. It also strips
 * "note: " lines from error output and names the small fleet fixture folder.
 */
#include "ExporterProcess.h"

#include "TestUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

TExporterRun RunExporter(const QStringList &AArguments, const QProcessEnvironment &AEnvironment,
                         const QByteArray &AStdin, const QString &AWorkingDirectory,
                         const QString &AProgram) {
  QProcess LProcess;
  LProcess.setProcessEnvironment(AEnvironment);
  if (!AWorkingDirectory.isEmpty())
    LProcess.setWorkingDirectory(AWorkingDirectory);
  // With no AProgram, the exporter is taken from the test executable's own folder.
  LProcess.start(AProgram.isEmpty()
                     ? QDir(QCoreApplication::applicationDirPath()).filePath("ZelvanMarvoExport")
                     : AProgram,
                 AArguments);
  EXPECT_TRUE(LProcess.waitForStarted(5000));
  LProcess.write(AStdin);
  // Closing the write channel sends end of file, so an exporter that reads standard input to its
  // end can finish.
  LProcess.closeWriteChannel();
  EXPECT_TRUE(LProcess.waitForFinished(120000));
  // A crash or kill gives -1, whatever exitCode() holds.
  return TExporterRun{LProcess.exitStatus() == QProcess::NormalExit ? LProcess.exitCode() : -1,
                      QString::fromUtf8(LProcess.readAllStandardOutput()),
                      QString::fromUtf8(LProcess.readAllStandardError())};
}

QString WithoutNotes(const QString &AErr) {
  QStringList LLines = AErr.split(u'\n');
  LLines.removeIf([](const QString &ALine) { return ALine.startsWith(QStringLiteral("note: ")); });
  return LLines.join(u'\n');
}

QString SmallFleetDir() {
  return QDir(TestDataDir()).filePath(QStringLiteral("fleet-small"));
}
