#include "DriverReports.h"

#include "config/SettingsData.h"

#include <QHash>

#include <utility>

TDriverData::TDriverData(const QString &AName, const TWayPathList &ARecords,
                         std::shared_ptr<const THomeIndices> AHome)
    : FName(AName), FHome(std::move(AHome)), FWayPaths(ARecords, FHome, FName) {}

void TDriverData::CatchUpHome() {
  const int LHomeCount = static_cast<int>(FHome->size());
  FWayPaths.AddHome(FHomeSeen, LHomeCount);
  FHomeSeen = LHomeCount;
}

void TDriverData::AddTour(int AFrom, int ATo, bool ADiscardFirst) {
  CatchUpHome();
  FWayPaths.AddTour(AFrom, ATo, ADiscardFirst);
}

TWayPathList TDriverData::WayPathList() const {
  TWayPathList LCopies;
  LCopies.reserve(FWayPaths.Count());
  FWayPaths.ForEach([&LCopies](const TWayPathView &AView) {
    auto LCopy = std::make_unique<TWayPath>(AView.WayPath, AView.First);
    LCopy->SetDriver(AView.Driver);
    LCopy->SetDiscard(AView.Discard);
    LCopies.push_back(std::move(LCopy));
  });
  return LCopies;
}

namespace {

// The drivers of one distribution and the state of the tour under way.
class TDriverDistribution {
public:
  TDriverDistribution(const TWayPathList &AWayPaths, const QStringList &ADrivers,
                      const TSettingsData &ASettings)
      : FWayPaths(AWayPaths), FSettings(ASettings) {
    CreateDriverList(ADrivers);
  }

  TDriverDataList Run();

private:
  void CreateDriverList(const QStringList &ADrivers);
  TDriverData *FindDriver(const QString &AName) const;
  void SetDriversAbroadIndices(int AIndex);
  // Gives ADriver, under his own name, the way paths from his abroad index up
  // to ALast. Only the tour's first way path handed to a driver who joins the
  // tour late is marked discarded: the drive up to that border crossing was
  // somebody else's.
  void HandOverTour(TDriverData &ADriver, int ALast, bool AMayDiscard);
  void CloseDriversTour(int AIndex, const TDriverData *ACurrent, bool AEndsAtHome);

  const TWayPathList &FWayPaths;
  const TSettingsData &FSettings;
  // The home way paths, which every driver sees: appended once here, not
  // once per driver.
  std::shared_ptr<THomeIndices> FHome = std::make_shared<THomeIndices>();
  TDriverDataList FDrivers;
  QHash<QString, TDriverData *> FDriversByName;
};

void TDriverDistribution::CreateDriverList(const QStringList &ADrivers) {
  FDrivers.reserve(ADrivers.size());
  for (const QString &LName : ADrivers) {
    FDrivers.push_back(std::make_unique<TDriverData>(LName, FWayPaths, FHome));
    // The first driver of a name is the one found.
    if (!LName.isEmpty() && !FDriversByName.contains(LName))
      FDriversByName.insert(LName, FDrivers.back().get());
  }
}

TDriverData *TDriverDistribution::FindDriver(const QString &AName) const {
  return FDriversByName.value(AName, nullptr);
}

void TDriverDistribution::SetDriversAbroadIndices(int AIndex) {
  for (const auto &LDriver : FDrivers) {
    LDriver->SetAbroadWayIndex(AIndex);
    LDriver->SetDriveInThisTour(false);
  }
}

void TDriverDistribution::HandOverTour(TDriverData &ADriver, int ALast, bool AMayDiscard) {
  const int LFirst = ADriver.AbroadWayIndex();
  if (ALast < LFirst)
    return;
  ADriver.AddTour(LFirst, ALast, AMayDiscard && !ADriver.DriveInThisTour());
  ADriver.SetAbroadWayIndex(ALast + 1);
}

void TDriverDistribution::CloseDriversTour(int AIndex, const TDriverData *ACurrent,
                                           bool AEndsAtHome) {
  for (const auto &LDriver : FDrivers) {
    if (!LDriver->DriveInThisTour())
      continue;
    // The driver who brings the vehicle home gets that way path from the home
    // step, under his own name; it must not reach him twice.
    const int LLast = (AEndsAtHome && LDriver.get() == ACurrent) ? AIndex - 1 : AIndex;
    HandOverTour(*LDriver, LLast, false);
  }
  for (const auto &LDriver : FDrivers)
    LDriver->SetDriveInThisTour(false);
}

TDriverDataList TDriverDistribution::Run() {
  bool LAbroad = false;
  const TDriverData *LCurrent = nullptr;
  const int LCount = static_cast<int>(FWayPaths.size());
  for (int LIndex = 0; LIndex < LCount; ++LIndex) {
    const TWayPath &LWayPath = *FWayPaths[LIndex];
    if (!LWayPath.IsValid())
      continue;
    TDriverData *LDriver = FindDriver(LWayPath.Driver());
    if (!LDriver)
      continue;
    LCurrent = LDriver;

    if (FSettings.IsForeignCountryPlate(LWayPath.PlateCode())) {
      if (!LAbroad) {
        LAbroad = true;
        SetDriversAbroadIndices(LIndex);
      }
      // Whatever the driver has not received of this tour yet (the stints of
      // other drivers, way paths without a driver) comes before his own.
      HandOverTour(*LDriver, LIndex - 1, true);
      LDriver->SetDriveInThisTour(true);
      LDriver->AddTour(LIndex, LIndex, false);
      LDriver->SetAbroadWayIndex(LIndex + 1);
    } else {
      if (LAbroad) {
        LAbroad = false;
        CloseDriversTour(LIndex, LDriver, true);
      }
      // At home every driver sees every way path under its own driver's
      // name: it moves the accounting time, and counts only for its driver.
      FHome->push_back(LIndex);
    }
  }
  if (LAbroad)
    CloseDriversTour(LCount - 1, LCurrent, false);
  for (const auto &LDriver : FDrivers)
    LDriver->CatchUpHome();
  return std::move(FDrivers);
}

} // namespace

TDriverDataList DistributeWayPaths(const TWayPathList &AWayPaths, const QStringList &ADrivers,
                                   const TSettingsData &ASettings) {
  return TDriverDistribution(AWayPaths, ADrivers, ASettings).Run();
}

void BuildReports(const QString &AVehicleName, const TWayPathList &AWayPaths,
                  const QStringList &ADrivers, const TQueryData &AQuery,
                  const TSettingsData &ASettings, TReportList &AReports) {
  AReports.push_back(
      std::make_unique<TBasicReport>(AQuery, AWayPaths, AVehicleName, QString(), ASettings));
  // What the drivers see is needed only while their reports are built.
  const TDriverDataList LDrivers = DistributeWayPaths(AWayPaths, ADrivers, ASettings);
  for (const auto &LDriver : LDrivers)
    AReports.push_back(std::make_unique<TBasicReport>(AQuery, LDriver->WayPaths(), LDriver->Name(),
                                                      LDriver->Name(), ASettings));
}
