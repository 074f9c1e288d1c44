/*
 * Runs one query for one vehicle. CreateReport first clears any earlier results, then fetches the
 * tour lines through the given or the default service request, cuts them into day pieces within
 * the widened interval, and builds the vehicle report and the driver reports from those pieces.
 * DoneReport empties all state, both before a run and after a run that yields no way paths.
 */
#include "ReportQuery.h"

#include "DaySplitting.h"
#include "DriverReports.h"
#include "service/UserData.h"
#include "shared/Notifier.h"

TReportQuery::TReportQuery(const TUserData &AAccount, const TSettingsData &ASettings)
    : FAccount(AAccount), FSettings(ASettings) {}

QString TReportQuery::NoDataMessage() {
  return tr("No data available for the specified interval.");
}

QString TReportQuery::WideningWarningText(const TTourWidening &AWidening) {
  QStringList LParts;
  if (AWidening.StartLimitReached)
    LParts.append(tr("The tour at the start of the interval was still abroad a year earlier; "
                     "the way paths before %1 were not fetched.")
                      .arg(DateToStr(AWidening.Interval.IntervalStart)));
  if (AWidening.EndLimitReached)
    LParts.append(tr("The tour at the end of the interval was still abroad a year later; "
                     "the way paths after %1 were not fetched.")
                      .arg(DateToStr(AWidening.Interval.IntervalEnd)));
  // When both limits were reached, the two sentences are joined by one space; when neither was,
  // the result is empty.
  return LParts.join(u' ');
}

bool TReportQuery::CreateReport(const TQueryData &AQuery, const TStatusCallback &AStatus,
                                const TWayPathRequest &ARequest) {
  // BuildWayPathList and BuildReports append, so an earlier query's results must go first.
  DoneReport();
  FQuery = AQuery;
  const auto &LVehicles = FAccount.Vehicles();
  // An index out of range leaves FWayPathList empty, and the no-data branch below then returns
  // false.
  const bool LHasVehicle =
      AQuery.VehicleIndex >= 0 && AQuery.VehicleIndex < static_cast<int>(LVehicles.size());
  if (LHasVehicle) {
    FVehicle = LVehicles[AQuery.VehicleIndex].get();
    QStringList LLines;
    const TTourWidening LWidening =
        GetToursFromServer(ARequest ? ARequest : ServiceWayPathRequest(FAccount, *FVehicle), AQuery,
                           FSettings, Today(), LLines, AStatus);
    // Nothing that lies outside the interval asked for can cost more than
    // the days of that interval.
    BuildWayPathList(LLines, FSettings, FWayPathList, FDrivers, TDayWindow(LWidening.Interval));
    FWideningWarning = WideningWarningText(LWidening);
  }
  if (FWayPathList.empty()) {
    DoneReport();
    Notifier().ShowInformation(NoDataMessage());
    return false;
  }
  // FVehicle is set here, because the list is non-empty only when a vehicle was found.
  BuildReports(FVehicle->DisplayName(), FWayPathList, FDrivers, AQuery, FSettings, FReports);
  return true;
}

void TReportQuery::DoneReport() {
  FDrivers.clear();
  FWayPathList.clear();
  FWideningWarning.clear();
  FReports.clear();
  FVehicle = nullptr;
}
