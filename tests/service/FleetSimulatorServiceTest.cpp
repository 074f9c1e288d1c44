/*
 * Runs the program's own sign-in and way-path request code against a simulator process that serves
 * a demo fleet. The process starts once for the whole suite and is shared by every test; SetUp
 * stops a test early if it is not running. One test checks sign-in and the vehicle and driver
 * lists. The other fetches a month of way paths for each vehicle, parses them as TWayPath records,
 * and checks that they fall within the interval in time order.
 */
#include "common/RecordingNotifier.h"
#include "common/SimulatorProcess.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "service/WayPath.h"
#include "shared/CommonThings.h"

#include <QTemporaryDir>

namespace {

// The program's own service code against the demo fleet of the simulator.
class TFleetSimulatorTest : public ::testing::Test {
protected:
  // One process serves all tests in the suite and is deleted after the last of them.
  static void SetUpTestSuite() { FSimulator = new TSimulatorProcess({"--demo"}); }
  static void TearDownTestSuite() {
    delete FSimulator;
    FSimulator = nullptr;
  }
  void SetUp() override {
    // The simulator's error output explains why it failed to start.
    ASSERT_TRUE(FSimulator->IsRunning()) << FSimulator->ErrorOutput().toStdString();
  }

  TServiceEndpoint Endpoint() const { return TServiceEndpoint{FSimulator->BaseURL(), 5000, 30000}; }

  static TSimulatorProcess *FSimulator;
  TRecordingNotifier FNotifier;
};

TSimulatorProcess *TFleetSimulatorTest::FSimulator = nullptr;

TEST_F(TFleetSimulatorTest, SignInListsTheFleetAndAWrongPasswordIsRefused) {
  std::unique_ptr<TUserData> LAccount;
  // A refused sign-in returns false, leaves the account empty, and sends exactly one message to
  // the notifier.
  EXPECT_FALSE(LoginToService(LAccount, "demo", "wrong", Endpoint(), nullptr));
  EXPECT_FALSE(LAccount);
  EXPECT_EQ(FNotifier.Messages.size(), 1);

  ASSERT_TRUE(LoginToService(LAccount, "demo", "demo", Endpoint(), nullptr));
  ASSERT_EQ(LAccount->Vehicles().size(), 3u);
  ASSERT_EQ(LAccount->Drivers().size(), 5u);
  for (const auto &LVehicle : LAccount->Vehicles()) {
    EXPECT_FALSE(LVehicle->ID().isEmpty());
    EXPECT_TRUE(LVehicle->DisplayName().contains(" (")) << LVehicle->DisplayName().toStdString();
  }
  // Names with diacritics survive the trip through the code page.
  QStringList LNames;
  for (const auto &LDriver : LAccount->Drivers()) {
    EXPECT_FALSE(LDriver->ID().isEmpty());
    LNames.append(LDriver->Name());
  }
  // A single "ř" anywhere among the names shows that the text was decoded correctly.
  EXPECT_TRUE(LNames.join(' ').contains(QString::fromUtf8("ř"))) << LNames.join(", ").toStdString();
}

TEST_F(TFleetSimulatorTest, AMonthOfWayPathsReadsAsValidRecords) {
  std::unique_ptr<TUserData> LAccount;
  ASSERT_TRUE(LoginToService(LAccount, "demo", "demo", Endpoint(), nullptr));
  QTemporaryDir LDir;
  TSettingsData LSettings(LDir.filePath("Config.ini"), ProgramDataDir());
  LSettings.LoadConfig();
  ASSERT_EQ(LSettings.CurrentCountryPlateCode(), "CZ");

  TQueryData LQuery;
  // The interval comes from Init and is used both for the request and for the checks.
  LQuery.Init();
  int LValid = 0;
  int LInvalid = 0;
  for (const auto &LVehicle : LAccount->Vehicles()) {
    SCOPED_TRACE(LVehicle->ID().toStdString());
    QStringList LLines;
    ASSERT_EQ(ProcessRequestUI(*LAccount, "avlw",
                               {"L=0", "Xlat=txt/waypath.txt", "C=" + LVehicle->ID(),
                                "SLo=" + DateTimeToStr(LQuery.IntervalStart),
                                "SHi=" + DateTimeToStr(LQuery.IntervalEnd)},
                               LLines, false, true),
              0);
    EXPECT_GT(LLines.size(), 20);
    // Starting at 0 lets the first record pass the order check.
    TDateTime LPrevious = 0;
    for (const QString &LLine : LLines) {
      const TWayPath LPath(LLine, LSettings);
      if (!LPath.IsValid()) {
        ++LInvalid; // the demo has a few damaged lines, as a real unit sends
        continue;
      }
      ++LValid;
      // Every record lies in the month asked for, in time order.
      const TDateTime LTime = LPath.GetValidTimeInDay();
      EXPECT_GE(LTime, LQuery.IntervalStart) << LLine.toStdString();
      EXPECT_LE(LTime, LQuery.IntervalEnd) << LLine.toStdString();
      EXPECT_GE(LTime, LPrevious) << LLine.toStdString();
      LPrevious = LTime;
    }
  }
  // The thresholds allow for the demo's damaged lines while still requiring mostly valid data.
  EXPECT_GT(LValid, 60);
  EXPECT_LE(LInvalid, 6);
  EXPECT_TRUE(FNotifier.Messages.isEmpty()) << FNotifier.Messages.join('\n').toStdString();
}

} // namespace
