#include "calc/DriverReports.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"

#include <QHash>

#include <cctype>
#include <memory>
#include <vector>

namespace {

// Home is CZ; the rules matter only for the reports, not for who receives what.
std::unique_ptr<TSettingsData> MakeSettings() {
  auto LSettings = std::make_unique<TSettingsData>(QString(), QString());
  LSettings->Countries().push_back(std::make_unique<TCountryData>("CZ"));
  TCountryData &LHome = *LSettings->Countries().back();
  LHome.SetMaxAllowedWaitTime(24);
  LHome.AddFee(std::make_unique<TCountryData::TFee>("EUR", 45, "EUR"));
  LHome.Categories().Add(std::make_unique<TCountryData::TCategory>(0, 24, 50.0));
  LSettings->SetCurrentCountryPlateCode("CZ");
  return LSettings;
}

struct TStep {
  const char *Plate; // "" makes an invalid way path
  const char *Driver;
};

// The way path at index i starts at 08:00 on day i + 1 of March, so that its
// depart time tells which way path a copy came from.
TWayPathList MakeWayPaths(const std::vector<TStep> &ASteps, const TSettingsData &ASettings) {
  TWayPathList LList;
  for (size_t LIndex = 0; LIndex < ASteps.size(); ++LIndex) {
    const QString LDay = QStringLiteral("2024-03-%1").arg(LIndex + 1, 2, 10, QChar(u'0'));
    const QString LLine = QStringLiteral("%1 08:00:00;%1 09:30:00;x;x;x;%2,Place;x;x;50.0;14.4;%3")
                              .arg(LDay, QString::fromUtf8(ASteps[LIndex].Plate),
                                   QString::fromUtf8(ASteps[LIndex].Driver));
    LList.push_back(std::make_unique<TWayPath>(LLine, ASettings));
  }
  if (!LList.empty())
    LList.front()->SetFirst(true);
  return LList;
}

// "3B*": a copy of the way path at index 3 carrying driver B, marked
// discarded. A copy marked first shows as "!".
QString DescribeCopies(const TWayPathList &ACopies, const TWayPathList &ASource) {
  QHash<qint64, int> LIndexByTime;
  for (size_t LIndex = 0; LIndex < ASource.size(); ++LIndex)
    LIndexByTime.insert(DateTimeToMSecs(ASource[LIndex]->DepartTime()), int(LIndex));
  QStringList LItems;
  for (const auto &LCopy : ACopies) {
    QString LItem = QString::number(LIndexByTime.value(DateTimeToMSecs(LCopy->DepartTime()), -1)) +
                    LCopy->Driver();
    if (LCopy->Discard())
      LItem += u'*';
    if (LCopy->First())
      LItem += u'!';
    LItems.append(LItem);
  }
  return LItems.join(u' ');
}

struct TDistributionCase {
  const char *Name;
  std::vector<TStep> Steps;
  std::vector<const char *> Drivers;
  std::vector<const char *> Expected; // per driver, in the order of Drivers
};

const TDistributionCase DistributionCases[] = {
    {"driver alone abroad, another brings the vehicle home",
     {{"CZ", "A"}, {"D", "A"}, {"D", "A"}, {"A", "A"}, {"CZ", "X"}},
     {"A", "X"},
     // A gets the home way path that ends the tour under his name and, like
     // everybody, under its own driver's name; each way path abroad once.
     {"0A 1A 2A 3A 4A 4X", "0A 4X"}},
    {"a driver takes over abroad and hands back, with a driverless stint",
     {{"CZ", "A"},
      {"D", "A"},
      {"D", "A"},
      {"D", "B"},
      {"D", ""},
      {"D", "B"},
      {"D", "A"},
      {"CZ", "A"}},
     {"A", "B"},
     {"0A 1A 2A 3A 4A 5A 6A 7A", "0A 1B* 2B 3B 4B 5B 6B 7B 7A"}},
    {"the data end abroad",
     {{"CZ", "A"}, {"D", "A"}, {"D", "B"}, {"D", "A"}, {"D", ""}},
     {"A", "B"},
     {"0A 1A 2A 3A 4A", "0A 1B* 2B 3B 4B"}},
    {"the data begin abroad",
     {{"D", "A"}, {"D", "B"}, {"CZ", "B"}},
     {"A", "B"},
     {"0A 1A 2A 2B", "0B* 1B 2B"}},
    {"each tour starts afresh: a driver of the first tour joins the second late",
     {{"CZ", "A"}, {"D", "A"}, {"CZ", "A"}, {"D", "B"}, {"D", "A"}, {"CZ", "B"}},
     {"A", "B"},
     {"0A 1A 2A 3A* 4A 5A 5B", "0A 2A 3B 4B 5B"}},
    {"home way paths of any driver reach every driver under their own names",
     {{"CZ", "A"}, {"CZ", "B"}, {"CZ", ""}, {"", "A"}, {"CZ", "Z"}, {"CZ", "A"}},
     {"A", "B"},
     {"0A 1B 5A", "0A 1B 5A"}},
    {"a tour without a known driver reaches nobody",
     {{"CZ", "A"}, {"D", ""}, {"D", "Z"}, {"CZ", ""}, {"CZ", "B"}},
     {"A", "B"},
     {"0A 4B", "0A 4B"}},
    {"a driverless way path at home inside a tour belongs to the tour",
     {{"CZ", "A"}, {"D", "A"}, {"CZ", ""}, {"D", "B"}, {"CZ", "B"}},
     {"A", "B"},
     {"0A 1A 2A 3A 4A 4B", "0A 1B* 2B 3B 4B"}},
};

void PrintTo(const TDistributionCase &ACase, std::ostream *AOut) {
  *AOut << ACase.Name;
}

class TDistributionTest : public ::testing::TestWithParam<TDistributionCase> {};

TEST_P(TDistributionTest, EveryDriverReceivesHisToursOnce) {
  const TDistributionCase &LCase = GetParam();
  const auto LSettings = MakeSettings();
  const TWayPathList LWayPaths = MakeWayPaths(LCase.Steps, *LSettings);
  QStringList LNames;
  for (const char *LName : LCase.Drivers)
    LNames.append(QString::fromUtf8(LName));

  const TDriverDataList LDrivers = DistributeWayPaths(LWayPaths, LNames, *LSettings);

  ASSERT_EQ(LDrivers.size(), LCase.Drivers.size());
  for (size_t LIndex = 0; LIndex < LDrivers.size(); ++LIndex) {
    EXPECT_EQ(LDrivers[LIndex]->Name(), LNames[int(LIndex)]);
    EXPECT_EQ(DescribeCopies(LDrivers[LIndex]->WayPathList(), LWayPaths),
              QString::fromUtf8(LCase.Expected[LIndex]))
        << "driver " << LCase.Drivers[LIndex];
    EXPECT_FALSE(LDrivers[LIndex]->DriveInThisTour());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TDistributionTest, ::testing::ValuesIn(DistributionCases),
                         [](const ::testing::TestParamInfo<TDistributionCase> &AInfo) {
                           std::string LName;
                           for (const char *LChar = AInfo.param.Name; *LChar; ++LChar)
                             if (std::isalnum(static_cast<unsigned char>(*LChar)))
                               LName += *LChar;
                           return LName;
                         });

TEST(DriverDistribution, OneDriverThroughoutGetsTheVehiclesWayPathsNeverFirst) {
  const auto LSettings = MakeSettings();
  const QString LDriver = QStringLiteral("Jan Novák");
  TWayPathList LWayPaths;
  const char *const LLines[] = {
      "2024-03-04 18:00:00;2024-03-05 06:00:00;x;x;x;CZ,Praha;x;x;50.0;14.4;Jan Novák",
      "2024-03-05 09:00:00;border;x;x;x;CZ,Rozvadov;x;x;49.6;12.5;Jan Novák",
      "2024-03-05 12:00:00;2024-03-05 13:00:00;x;x;x;D,Nürnberg;x;x;49.4;11.1;Jan Novák",
      "2024-03-05 16:00:00;arr;x;x;x;D,München;x;x;48.1;11.6;Jan Novák",
      "dep;2024-03-06 07:00:00;x;x;x;D,München;x;x;48.1;11.6;Jan Novák",
      "2024-03-06 11:00:00;border;x;x;x;D,Waidhaus;x;x;49.6;12.5;Jan Novák",
      "2024-03-06 15:00:00;2024-03-06 23:00:00;x;x;x;CZ,Praha;x;x;50.0;14.4;Jan Novák",
  };
  for (const char *LLine : LLines)
    LWayPaths.push_back(std::make_unique<TWayPath>(QString::fromUtf8(LLine), *LSettings));
  LWayPaths.front()->SetFirst(true);

  const TDriverDataList LDrivers = DistributeWayPaths(LWayPaths, {LDriver}, *LSettings);

  ASSERT_EQ(LDrivers.size(), 1u);
  const TWayPathList &LCopies = LDrivers[0]->WayPathList();
  ASSERT_EQ(LCopies.size(), LWayPaths.size());
  for (size_t LIndex = 0; LIndex < LCopies.size(); ++LIndex) {
    SCOPED_TRACE(LIndex);
    const TWayPath &LCopy = *LCopies[LIndex];
    const TWayPath &LSource = *LWayPaths[LIndex];
    EXPECT_FALSE(LCopy.First());
    EXPECT_EQ(LCopy.PathType(), LSource.PathType());
    EXPECT_EQ(LCopy.Driver(), LDriver);
    EXPECT_FALSE(LCopy.Discard());
    EXPECT_EQ(LCopy.PlateCode(), LSource.PlateCode());
    EXPECT_EQ(DateTimeToMSecs(LCopy.DepartTime()), DateTimeToMSecs(LSource.DepartTime()));
    EXPECT_EQ(DateTimeToMSecs(LCopy.ArrivalTime()), DateTimeToMSecs(LSource.ArrivalTime()));
    EXPECT_EQ(LCopy.LongWait(), LSource.LongWait());
    EXPECT_EQ(LCopy.Latitude(), LSource.Latitude());
    EXPECT_EQ(LCopy.Longitude(), LSource.Longitude());
  }
  // The vehicle's list is left as it was.
  EXPECT_TRUE(LWayPaths.front()->First());
}

TEST(DriverDistribution, FirstOfTwoSameNamedDriversReceives) {
  const auto LSettings = MakeSettings();
  const TWayPathList LWayPaths = MakeWayPaths({{"CZ", "A"}, {"D", "A"}, {"CZ", "A"}}, *LSettings);

  const TDriverDataList LDrivers = DistributeWayPaths(LWayPaths, {"A", "A"}, *LSettings);

  ASSERT_EQ(LDrivers.size(), 2u);
  EXPECT_EQ(DescribeCopies(LDrivers[0]->WayPathList(), LWayPaths), "0A 1A 2A");
  EXPECT_EQ(DescribeCopies(LDrivers[1]->WayPathList(), LWayPaths), "0A 2A");
}

// A day's way paths of a busy vehicle with many drivers: a stop at home
// every AStepMinutes, and every twenty stops a short trip abroad (a stop in
// D and a border back into CZ), driven by the drivers of ADrivers in turn.
TWayPathList MakeFleet(int ACount, int AStepMinutes, const QStringList &ADrivers,
                       const TSettingsData &ASettings) {
  TWayPathList LList;
  const TDateTime LStart = EncodeDate(2024, 3, 1);
  for (int i = 0; i < ACount; ++i) {
    const TDateTime LAt = IncMilliSecond(LStart, qint64(i) * AStepMinutes * 60000);
    const QString LFrom = DateTimeToStr(LAt);
    const QString LTo = DateTimeToStr(IncMilliSecond(LAt, qint64(AStepMinutes) * 30000));
    const QString &LDriver = ADrivers[i % ADrivers.size()];
    QString LLine;
    if (i % 20 == 10 || i % 20 == 11)
      LLine = QStringLiteral("%1;%2;x;x;x;D,Cheb;x;x;50.0;12.3;%3").arg(LFrom, LTo, LDriver);
    else if (i % 20 == 12)
      LLine = QStringLiteral("%1;border;x;x;x;CZ,Cheb;x;x;50.0;12.3;%2").arg(LFrom, LDriver);
    else
      LLine = QStringLiteral("%1;%2;x;x;x;CZ,Praha;x;x;50.0;14.4;%3").arg(LFrom, LTo, LDriver);
    LList.push_back(std::make_unique<TWayPath>(LLine, ASettings));
  }
  LList.front()->SetFirst(true);
  return LList;
}

QStringList DriverNames(int ACount) {
  QStringList LNames;
  for (int i = 0; i < ACount; ++i)
    LNames.append(QStringLiteral("Driver %1").arg(i, 5, 10, QChar(u'0')));
  return LNames;
}

// Every driver sees every way path at home. Ten thousand drivers, each named
// once in ten thousand way paths, used to get a copy each of every home way
// path: a hundred million records and gigabytes. What the drivers hold now
// grows with the way paths, not with drivers times way paths.
TEST(DriverDistribution, TenThousandDriversShareTheWayPaths) {
  const auto LSettings = MakeSettings();
  const QStringList LNames = DriverNames(10000);
  const TWayPathList LWayPaths = MakeFleet(10000, 4, LNames, *LSettings);

  const TDriverDataList LDrivers = DistributeWayPaths(LWayPaths, LNames, *LSettings);

  ASSERT_EQ(LDrivers.size(), 10000u);
  size_t LHeld = 0;
  for (const auto &LDriver : LDrivers)
    LHeld += LDriver->WayPaths().StretchCount();
  EXPECT_LE(LHeld, 2 * LWayPaths.size());
  // Nothing is lost: the 9 000 way paths at home (the borders back into CZ
  // among them) reach everybody, and the drivers abroad their tours besides
  // (driver 10 hands over to driver 11, who gets the stop of driver 10
  // discarded, and neither brings the truck home: both get the border under
  // their own names).
  const size_t LHome = 9000;
  EXPECT_EQ(LDrivers[0]->WayPaths().Count(), LHome);
  EXPECT_EQ(LDrivers[10]->WayPaths().Count(), LHome + 3);
  EXPECT_EQ(LDrivers[11]->WayPaths().Count(), LHome + 3);
  EXPECT_EQ(LDrivers[12]->WayPaths().Count(), LHome);
}

// A driver's report reads the shared way paths exactly as it read its own
// copies: the same days, stays and fees.
TEST(DriverDistribution, AReportOverTheSharedWayPathsIsTheReportOverCopies) {
  const auto LSettings = MakeSettings();
  const QStringList LNames = DriverNames(7);
  const TWayPathList LWayPaths = MakeFleet(400, 130, LNames, *LSettings);
  TQueryData LQuery;
  LQuery.IntervalStart = EncodeDate(2024, 3, 5);
  LQuery.IntervalEnd = EncodeDate(2024, 3, 31);
  const auto Describe = [](const TBasicReport &AReport) {
    QStringList LDays{AReport.TotalStr()};
    for (const auto &LDay : AReport.DayReports()) {
      QString LText = DateToStr(LDay->Day());
      for (const auto &LCountry : LDay->TouchedCountries())
        LText +=
            QStringLiteral(" %1 %2 %3")
                .arg(LCountry->PlateCode(), LCountry->GetTotalStayStr(), LCountry->CalculateStr());
      LDays.append(LText);
    }
    return LDays;
  };

  const TDriverDataList LDrivers = DistributeWayPaths(LWayPaths, LNames, *LSettings);

  for (const auto &LDriver : LDrivers) {
    SCOPED_TRACE(LDriver->Name().toStdString());
    const TWayPathList LCopies = LDriver->WayPathList();
    const TBasicReport LOverCopies(LQuery, LCopies, LDriver->Name(), LDriver->Name(), *LSettings);
    const TBasicReport LShared(LQuery, LDriver->WayPaths(), LDriver->Name(), LDriver->Name(),
                               *LSettings);
    EXPECT_GT(LShared.DayReports().size(), 20u);
    EXPECT_EQ(Describe(LShared), Describe(LOverCopies));
  }
}

TEST(DriverDistribution, BuildReportsGivesTheVehicleThenEachDriverInListOrder) {
  const auto LSettings = MakeSettings();
  const TWayPathList LWayPaths =
      MakeWayPaths({{"CZ", "Petr Dvořák"}, {"D", "Jan Novák"}, {"CZ", "Jan Novák"}}, *LSettings);
  TQueryData LQuery;
  LQuery.VehicleIndex = 0;
  LQuery.IntervalStart = EncodeDate(2024, 3, 1);
  LQuery.IntervalEnd = EncodeDate(2024, 3, 31);
  TReportList LReports;

  BuildReports("Truck (1AB 2345)", LWayPaths, {"Jan Novák", "Petr Dvořák"}, LQuery, *LSettings,
               LReports);

  ASSERT_EQ(LReports.size(), 3u);
  EXPECT_EQ(LReports[0]->GetTabName(), "Truck (1AB 2345)");
  EXPECT_EQ(LReports[0]->Driver(), "");
  EXPECT_EQ(LReports[1]->GetTabName(), "Jan Novák");
  EXPECT_EQ(LReports[1]->Driver(), "Jan Novák");
  EXPECT_EQ(LReports[2]->GetTabName(), "Petr Dvořák");
  EXPECT_EQ(LReports[2]->Driver(), "Petr Dvořák");
  for (const auto &LReport : LReports)
    EXPECT_EQ(LReport->Query().IntervalEnd, LQuery.IntervalEnd);
  // A driver's report keeps only its own driver's stays.
  for (int LIndex : {1, 2}) {
    int LStayCount = 0;
    for (const auto &LDay : LReports[LIndex]->DayReports())
      for (const auto &LCountry : LDay->TouchedCountries())
        for (const auto &LStay : LCountry->Stays()) {
          EXPECT_EQ(LStay->Driver(), LReports[LIndex]->Driver());
          ++LStayCount;
        }
    EXPECT_GT(LStayCount, 0) << LReports[LIndex]->Driver().toStdString();
  }
}

} // namespace
