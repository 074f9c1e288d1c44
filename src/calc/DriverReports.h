#pragma once
// Builds the reports of a query: the vehicle report over all way paths, then
// one report per driver. A driver's report sees every way path at home, and
// for every tour abroad in which the driver drove, the whole tour under the
// driver's own name, from its first way path abroad up to the return home.
// The report then counts only the stays that carry its driver's name. What a
// driver sees is held as stretches of the query's way paths, not as copies
// (ReportWayPaths.h).

#include "BasicReport.h"
#include "ReportWayPaths.h"

#include <QStringList>
#include <memory>
#include <vector>

class TSettingsData;

class TDriverData {
public:
  // ARecords (the query's way paths) and AHome, the home way paths that every
  // driver sees, must outlive the object.
  TDriverData(const QString &AName, const TWayPathList &ARecords,
              std::shared_ptr<const THomeIndices> AHome);

  // Gives the driver the records AFrom to ATo under his own name, after the
  // home way paths that came before them; with ADiscardFirst the one at
  // AFrom is marked for the border rule of the day.
  void AddTour(int AFrom, int ATo, bool ADiscardFirst);
  // Gives the driver the home way paths that came since his last tour.
  void CatchUpHome();

  const QString &Name() const { return FName; }
  // What the driver's report reads.
  const TReportWayPaths &WayPaths() const { return FWayPaths; }
  // Copies of those way paths as the report reads them, never first; made on
  // each call, for whoever must hold them.
  TWayPathList WayPathList() const;
  int AbroadWayIndex() const { return FAbroadWayIndex; }
  void SetAbroadWayIndex(int AIndex) { FAbroadWayIndex = AIndex; }
  bool DriveInThisTour() const { return FDriveInThisTour; }
  void SetDriveInThisTour(bool AValue) { FDriveInThisTour = AValue; }

private:
  QString FName;
  std::shared_ptr<const THomeIndices> FHome;
  TReportWayPaths FWayPaths;
  int FHomeSeen = 0; // home way paths handed to the driver so far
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
