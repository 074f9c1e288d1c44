#pragma once
// Turns the way-path lines of a query into records of which none spans more
// than one calendar day: stops over midnights are cut into one piece per day,
// every midnight passed on the way gets an end-of-day marker of its own, and
// the driver names are collected in order of first occurrence.

#include "service/WayPath.h"
#include "shared/CommonThings.h"

#include <QStringList>
#include <memory>

class TSettingsData;

// The calendar days that way paths are cut into: those that the service was
// asked for. A line dated far outside them (a year 9999 from a broken clock)
// would otherwise cost a piece for every day up to it; the default covers
// every date a line can hold.
struct TDayWindow {
  TDayWindow();
  // The dates of the interval's start and end, both included, and the day
  // on either side: a service that places lines by its own clock may send
  // one from just before midnight, and such a line still shapes the first
  // or the last day as it always did.
  explicit TDayWindow(const TQueryData &AInterval);
  bool Contains(TDateTime ATime) const;

  TDateTime FirstDate;
  TDateTime LastDate;
};

// Appends the day pieces of all lines, in order, to AOutList and every new
// non-empty driver name to ADrivers. A line that the service placed on a day
// outside AWindow is taken as not sent, and no piece lies outside it.
void BuildWayPathList(const QStringList &ALines, const TSettingsData &ASettings,
                      TWayPathList &AOutList, QStringList &ADrivers,
                      const TDayWindow &AWindow = TDayWindow());

// The pieces of one line. APrevWay is the previous line's way path (empty
// before the first line) and becomes a copy of this line's. A usable line
// placed outside AWindow gives no piece and leaves APrevWay alone; ATaken
// (when given) tells whether the line was taken.
TWayPathList SplitPathDataIntoDays(const QString &ALine, bool AFirst,
                                   std::unique_ptr<TWayPath> &APrevWay,
                                   const TSettingsData &ASettings,
                                   const TDayWindow &AWindow = TDayWindow(),
                                   bool *ATaken = nullptr);
// The pieces, inside AWindow, of a stop over ADays midnights: ADays + 1 when
// it lies within the window.
void InsertWaitDays(int ADays, const TWayPath &AWayPath, bool AFirst, TWayPathList &APieces,
                    const TDayWindow &AWindow = TDayWindow());
// One end-of-day marker per midnight passed between APrev and AWayPath, for
// the midnights inside AWindow.
void InsertOnWayDays(int ADays, const TWayPath &APrev, const TWayPath &AWayPath,
                     TWayPathList &APieces, const TDayWindow &AWindow = TDayWindow());
// Calendar days from A's date to B's date.
int DaysBetweenDates(TDateTime A, TDateTime B);
