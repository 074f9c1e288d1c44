// The measurements are only as good as their data: the generated vehicle must
// have the size asked for and must make a query go the whole way (widening
// at both ends, several drivers, every kind of line).

#include "BenchFleet.h"
#include "calc/ReportQuery.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "service/WayPath.h"

#include <QTemporaryDir>

namespace {

class TBenchFleetTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
  void SetUp() override { FSettings = ShippedSettingsAtHome(FDir.path()); }

  QTemporaryDir FDir;
  std::unique_ptr<TSettingsData> FSettings;
};

TEST_P(TBenchFleetTest, HasTheSizeAskedForAndMakesTheQueryWidenOnceAtBothEnds) {
  const auto [LTarget, LDrivers] = GetParam();
  const TBenchFleet LFleet = GenerateBenchFleet(LTarget, LDrivers);
  EXPECT_NEAR(double(LFleet.Lines.size()), LTarget, LTarget * 0.1);
  EXPECT_EQ(LFleet.DriverNames.size(), LDrivers);
  EXPECT_EQ(LFleet.FirstDay.daysTo(LFleet.LastDay) + 1, 151);
  EXPECT_EQ(ToQDate(LFleet.Query.IntervalStart).daysTo(ToQDate(LFleet.Query.IntervalEnd)), 90);

  // Every kind of line, and now and then one the service cannot use.
  int LInvalid = 0;
  QSet<int> LTypes;
  QSet<QString> LCountries;
  for (const QString &LLine : LFleet.Lines) {
    const TWayPath LWayPath(LLine, *FSettings);
    if (!LWayPath.IsValid()) {
      ++LInvalid;
      continue;
    }
    LTypes.insert(LWayPath.PathType());
    LCountries.insert(LWayPath.PlateCode());
  }
  EXPECT_GT(LInvalid, 0);
  EXPECT_LT(LInvalid, LFleet.Lines.size() / 500);
  EXPECT_EQ(LTypes.size(), 5);
  EXPECT_GE(LCountries.size(), 8);

  TUserData LAccount("u", "p", TServiceEndpoint{});
  LAccount.AddVehicle(std::make_unique<TVehicle>(LFleet.Data.FVehicleLines.first()));
  TBenchService LService(LFleet);
  QStringList LAsked;
  const TWayPathRequest LRequest = [&](const TQueryData &AInterval, QStringList &AOut) {
    LAsked.append(DateToStr(AInterval.IntervalStart) + " - " + DateToStr(AInterval.IntervalEnd));
    return LService.Request()(AInterval, AOut);
  };
  TReportQuery LQuery(LAccount, *FSettings);
  ASSERT_TRUE(LQuery.CreateReport(LFleet.Query, {}, LRequest));
  EXPECT_EQ(LAsked, QStringList({"2025-03-03 - 2025-06-01", "2025-02-01 - 2025-07-01"}));
  EXPECT_EQ(LQuery.Drivers(), LFleet.DriverNames);
  ASSERT_EQ(LQuery.Reports().size(), size_t(LDrivers + 1));
  // The days the user chose, all of them shown in the vehicle's report.
  size_t LDays = 0;
  for (const auto &LMonth : LQuery.Reports().front()->Months())
    LDays += LMonth.Days.size();
  EXPECT_EQ(LDays, 91u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TBenchFleetTest,
                         ::testing::Values(std::pair(5000, 1), std::pair(5000, 4),
                                           std::pair(20000, 4)));

} // namespace
