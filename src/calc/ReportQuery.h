#pragma once
// The whole road of one query: fetch the vehicle's tours, cut them into days,
// build the vehicle report and one report per driver. The window shows the
// result on tabs, the command-line exporter writes it to files; both only
// read this object.

#include "BasicReport.h"
#include "TourAcquisition.h"

#include <QCoreApplication>
#include <QStringList>

class TSettingsData;
class TUserData;
class TVehicle;

class TReportQuery {
  Q_DECLARE_TR_FUNCTIONS(TCalculateReportFrame)

public:
  // The account and the settings must outlive the query's results.
  TReportQuery(const TUserData &AAccount, const TSettingsData &ASettings);
  virtual ~TReportQuery() = default;
  TReportQuery(const TReportQuery &) = delete;
  TReportQuery &operator=(const TReportQuery &) = delete;

  // Runs the query for the vehicle at AQuery.VehicleIndex. False when no
  // report could be built; the user has then been told "No data available
  // for the specified interval." and nothing is kept. ARequest replaces the
  // service request (tests); AStatus hears the address of every request.
  bool CreateReport(const TQueryData &AQuery, const TStatusCallback &AStatus = {},
                    const TWayPathRequest &ARequest = {});
  // Releases the driver names, the way paths and the reports.
  void DoneReport();

  static QString NoDataMessage();

  // Empty, or what the user must be told of a report built although the
  // tour at an end of the interval was still abroad after a year of widening:
  // the days at that end may lack the rest of their tour.
  const QString &WideningWarning() const { return FWideningWarning; }

  const TVehicle *Vehicle() const { return FVehicle; }
  const QStringList &Drivers() const { return FDrivers; }
  const TReportList &Reports() const { return FReports; }
  const TWayPathList &WayPathList() const { return FWayPathList; }
  const TQueryData &Query() const { return FQuery; }

private:
  static QString WideningWarningText(const TTourWidening &AWidening);

  const TUserData &FAccount;
  const TSettingsData &FSettings;
  const TVehicle *FVehicle = nullptr;
  QStringList FDrivers;
  TReportList FReports;
  TWayPathList FWayPathList;
  TQueryData FQuery;
  QString FWideningWarning;
};
