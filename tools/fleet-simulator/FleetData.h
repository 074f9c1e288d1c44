#pragma once
// What the simulator serves, kept as the text lines the service sends: the
// account's vehicle lines, its driver answer and the way-path lines of every
// vehicle. It is filled once at start-up, by the demo generator or from a
// folder of files, and only read afterwards, by any number of server threads.

#include "shared/DateTimeUtils.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One way-path line with the dates by which a range query finds it.
struct TStoredWayPath {
  QString FLine;
  // The date of the line's placing time; for a line whose placing time cannot
  // be read, the date of every time it names. Empty: the line names no time
  // at all and goes into every answer, since nothing places it anywhere.
  QList<QDate> FDates;
};

struct TFleetData {
  QStringList FVehicleLines;
  QStringList FDriverLines; // the whole driver answer, its two header lines included
  QHash<QString, QList<TStoredWayPath>> FWayPaths; // by vehicle id, in time order

  void AddWayPath(const QString &AVehicleId, const QString &ALine);
  // The lines of AVehicleId found on a date from AFirstDay to ALastDay, both
  // included, in the stored order. An unknown vehicle has none.
  QStringList FindWayPaths(const QString &AVehicleId, const QDate &AFirstDay,
                           const QDate &ALastDay) const;
};

// The time that places a way-path line in a day: field 1 for a departure
// ("dep" in field 0, any letter case), field 0 for every other line. False
// when that field is not a time.
bool GetPlacingTime(const QString &ALine, TDateTime &ATime);

// The dates a range query finds the line by (see TStoredWayPath::FDates).
QList<QDate> WayPathDates(const QString &ALine);

// Cuts a text at CR LF, LF or CR; a line break at the very end makes no empty
// last line, an empty line inside stays.
QStringList SplitLines(const QString &AText);

// Reads a folder of UTF-8 files in the service's line formats:
// vehicles.txt (vehicle lines), drivers.txt (the driver answer as sent, with
// its two header lines) and waypaths/<vehicle id>.txt (way-path lines in time
// order; empty lines there are skipped). A missing file leaves its part empty.
// False with AError when ADir is no folder or a file cannot be read.
bool LoadFleetData(const QString &ADir, TFleetData &AData, QString &AError);
