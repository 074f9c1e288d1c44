#pragma once
// Runs the ZelvanMarvoExport program (built beside the tests) to its end, for
// the suites that try it as a cron job or a clerk's script would.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TExporterRun {
  int ExitCode = -1; // -1 when it did not end normally
  QString Out;
  QString Err;
};

// The exporter with AArguments in exactly AEnvironment, AStdin on its
// standard input; in AWorkingDirectory when given (the exporter looks for
// its language files in the current folder first). AProgram replaces the
// exporter beside the tests (an installed copy).
TExporterRun RunExporter(const QStringList &AArguments, const QProcessEnvironment &AEnvironment,
                         const QByteArray &AStdin = QByteArray(),
                         const QString &AWorkingDirectory = QString(),
                         const QString &AProgram = QString());

// AErr without its "note: " lines: the home country the exporter names when
// no configuration file chooses one, as in most runs of the tests.
QString WithoutNotes(const QString &AErr);

// The small fleet of tests/data/fleet-small, with the files worked out by hand.
QString SmallFleetDir();
