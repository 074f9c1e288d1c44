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

bool TReportQuery::CreateReport(const TQueryData &AQuery, const TStatusCallback &AStatus,
                                const TWayPathRequest &ARequest) {
  DoneReport();
  FQuery = AQuery;
  const auto &LVehicles = FAccount.Vehicles();
  const bool LHasVehicle =
      AQuery.VehicleIndex >= 0 && AQuery.VehicleIndex < static_cast<int>(LVehicles.size());
  if (LHasVehicle) {
    FVehicle = LVehicles[AQuery.VehicleIndex].get();
    QStringList LLines;
    GetToursFromServer(ARequest ? ARequest : ServiceWayPathRequest(FAccount, *FVehicle), AQuery,
                       FSettings, Today(), LLines, AStatus);
    BuildWayPathList(LLines, FSettings, FWayPathList, FDrivers);
  }
  if (FWayPathList.empty()) {
    DoneReport();
    Notifier().ShowInformation(NoDataMessage());
    return false;
  }
  BuildReports(FVehicle->DisplayName(), FWayPathList, FDrivers, AQuery, FSettings, FReports);
  return true;
}

void TReportQuery::DoneReport() {
  FDrivers.clear();
  FWayPathList.clear();
  FReports.clear();
  FVehicle = nullptr;
}
