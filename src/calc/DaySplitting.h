#pragma once
// Turns the way-path lines of a query into records of which none spans more
// than one calendar day: stops over midnights are cut into one piece per day,
// every midnight passed on the way gets an end-of-day marker of its own, and
// the driver names are collected in order of first occurrence.

#include "service/WayPath.h"

#include <QStringList>
#include <memory>

class TSettingsData;

// Appends the day pieces of all lines, in order, to AOutList and every new
// non-empty driver name to ADrivers.
void BuildWayPathList(const QStringList &ALines, const TSettingsData &ASettings,
                      TWayPathList &AOutList, QStringList &ADrivers);

// The pieces of one line. APrevWay is the previous line's way path (empty
// before the first line) and becomes a copy of this line's.
TWayPathList SplitPathDataIntoDays(const QString &ALine, bool AFirst,
                                   std::unique_ptr<TWayPath> &APrevWay,
                                   const TSettingsData &ASettings);
// ADays + 1 pieces of a stop over ADays midnights.
void InsertWaitDays(int ADays, const TWayPath &AWayPath, bool AFirst, TWayPathList &APieces);
// One end-of-day marker per midnight passed between APrev and AWayPath.
void InsertOnWayDays(int ADays, const TWayPath &APrev, const TWayPath &AWayPath,
                     TWayPathList &APieces);
// Calendar days from A's date to B's date.
int DaysBetweenDates(TDateTime A, TDateTime B);
