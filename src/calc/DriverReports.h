#pragma once
// Builds the reports of a query: the vehicle report over all way paths, then
// one report per driver. A driver's report gets private copies: every way
// path at home, and for every tour abroad in which the driver drove, the whole
// tour under the driver's own name, from its first way path abroad up to the
// return home. The report then counts only the stays that carry its driver's
// name.

#include "BasicReport.h"

#include <QStringList>
#include <memory>
#include <vector>

class TSettingsData;

class TDriverData {
public:
  explicit TDriverData(const QString &AName) : FName(AName) {}

  // Appends a copy that is never first; with ASetDriverName the copy carries
  // this driver's name; ADiscard marks it for the border rule of the day.
  void AddWayPath(const TWayPath &AWayPath, bool ASetDriverName, bool ADiscard);

  const QString &Name() const { return FName; }
  const TWayPathList &WayPathList() const { return FWayPathList; }
  int AbroadWayIndex() const { return FAbroadWayIndex; }
  void SetAbroadWayIndex(int AIndex) { FAbroadWayIndex = AIndex; }
  bool DriveInThisTour() const { return FDriveInThisTour; }
  void SetDriveInThisTour(bool AValue) { FDriveInThisTour = AValue; }

private:
  QString FName;
  TWayPathList FWayPathList;
  int FAbroadWayIndex = -1;
  bool FDriveInThisTour = false;
};

using TDriverDataList = std::vector<std::unique_ptr<TDriverData>>;

// Hands the way paths to the drivers of ADrivers, tour by tour.
TDriverDataList DistributeWayPaths(const TWayPathList &AWayPaths, const QStringList &ADrivers,
                                   const TSettingsData &ASettings);

// Appends the vehicle report (captioned AVehicleName) and then one report per
// name of ADrivers, in that order, to AReports.
void BuildReports(const QString &AVehicleName, const TWayPathList &AWayPaths,
                  const QStringList &ADrivers, const TQueryData &AQuery,
                  const TSettingsData &ASettings, TReportList &AReports);
