#pragma once
// What the window tests share: a private APPDATA with the program's own
// configuration place under it, fresh settings read from the shipped
// Defaults.ini, message boxes going through the program's wrapper (so a test
// can answer them in advance), the working window during requests, and
// nobody signed in. Suites that talk to the service start one
// "FleetSimulator --demo" for all their tests.

#include "app/GuiNotifier.h"
#include "common/ModalDriver.h"
#include "common/SimulatorProcess.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "service/WorkingDlg.h"

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

class TAppTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FAppData = std::make_unique<TScopedEnv>("APPDATA", FDir.path().toLocal8Bit().constData());
    GSettings =
        std::make_unique<TSettingsData>(TSettingsData::DetectConfigFilePlace(), ProgramDataDir());
    GSettings->LoadConfig();
    ASSERT_TRUE(GSettings->ConfigFileName().startsWith(FDir.path()))
        << GSettings->ConfigFileName().toStdString();
    ClearMessageBoxAnswers();
    SetNotifier(&FNotifier);
    GRequestObserver = &FWorkingObserver;
  }

  void TearDown() override {
    // A queued answer left over means a box the test expected never came.
    EXPECT_EQ(QueuedMessageBoxAnswerCount(), 0);
    ClearMessageBoxAnswers();
    GRequestObserver = nullptr;
    SetNotifier(nullptr);
    GLoggedUser.reset();
    GSettings.reset();
    FAppData.reset();
  }

  // An account with these vehicles ("id|plate|name|…|owner" lines), signed
  // in without the service.
  static void SignInOffline(const QStringList &AVehicleLines) {
    GLoggedUser = std::make_unique<TUserData>("tester", "secret", TServiceEndpoint{});
    for (const QString &LLine : AVehicleLines)
      GLoggedUser->AddVehicle(std::make_unique<TVehicle>(LLine));
  }

  QTemporaryDir FDir;
  std::unique_ptr<TScopedEnv> FAppData;
  TMessageBoxNotifier FNotifier;
  TWorkingObserver FWorkingObserver;
};

// The same against the demo fleet of the simulator.
class TDemoServiceTest : public TAppTest {
protected:
  static void SetUpTestSuite() { FSimulator = new TSimulatorProcess({QStringLiteral("--demo")}); }
  static void TearDownTestSuite() {
    delete FSimulator;
    FSimulator = nullptr;
  }

  void SetUp() override {
    TAppTest::SetUp();
    ASSERT_TRUE(FSimulator->IsRunning()) << FSimulator->ErrorOutput().toStdString();
    GSettings->SetServiceURL(FSimulator->BaseURL());
  }

  static inline TSimulatorProcess *FSimulator = nullptr;
};

// A child widget by its name, failing the test when there is none.
template <class TWidget> TWidget *Child(const QObject *AParent, const char *AName) {
  auto *LChild = AParent->findChild<TWidget *>(QString::fromLatin1(AName));
  EXPECT_NE(LChild, nullptr) << "no " << AName;
  return LChild;
}
