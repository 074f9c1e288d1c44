/*
 * Checks how vehicle and driver list lines are split into fields, how an account fetches both
 * lists from a local HTTP service, and how signing in tells success, refusal and an unreachable
 * service apart. The parsing tests build TVehicle and TDriver from one line each. The account
 * tests start a TLoopbackServer whose /exec.cgi handler chooses its answer by the request body and
 * encodes the text in the Czech ANSI code page. TLoginTest adds settings in a temporary folder,
 * preset to the user name "previous", and a recording notifier, so each login test can check what
 * was saved and which messages were shown.
 */
#include "service/UserData.h"
#include "common/LoopbackServer.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "shared/CodePage.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

namespace {

// Text the getters return for a field the line is too short to hold; the cases below expect it as
// a vehicle's display name and as a driver's name.
const QString ParseError = "Error parsing data";
// The exact message, with its severity prefix, that the notifier must record when the service
// refuses the credentials.
const QString AuthFailed =
    "info: Authentication failed. Please correct the credentials and try again.";

// The owner is the fifth pipe field, and the display name joins the third and second fields as
// "name (plate)". A line with fewer than five fields keeps its first field as ID but gets an empty
// owner and ParseError as its name; "17|AB123CD|Truck 7|x", for example, has only four fields. A
// quoted field keeps its delimiter, so "\"1|2\"" gives the ID 1|2.
TEST(VehicleLineTest, FieldsAndFallbacks) {
  struct TCase {
    QString Line;
    QString ID, Owner, DisplayName;
  } LCases[] = {
      {"17|AB123CD|Truck 7|x|Zelvan s.r.o.|more|fields", "17", "Zelvan s.r.o.",
       "Truck 7 (AB123CD)"},
      {"17|AB123CD|Truck 7|x|Owner", "17", "Owner", "Truck 7 (AB123CD)"},
      {"17|||x|", "17", "", " ()"},
      {"", "", "", ParseError},
      {"17", "17", "", ParseError},
      // Too short to hold the owner: shown like an empty line, but never read
      // past its end.
      {"17|AB123CD", "17", "", ParseError},
      {"17|AB123CD|Truck 7|x", "17", "", ParseError},
      {"\"1|2\"|AB|Name|x|O", "1|2", "O", "Name (AB)"},
  };
  for (const TCase &LCase : LCases) {
    // Labels any failing expectation with the line under test.
    SCOPED_TRACE(LCase.Line.toStdString());
    const TVehicle LVehicle(LCase.Line);
    EXPECT_EQ(LVehicle.ID(), LCase.ID);
    EXPECT_EQ(LVehicle.Owner(), LCase.Owner);
    EXPECT_EQ(LVehicle.DisplayName(), LCase.DisplayName);
  }
}

// The group is field one, the name field three and the ID field nine. A line with fewer than nine
// fields, like the eight-field case, gets an empty ID and group and ParseError as its name. Fields
// are not trimmed, so the blanks around the name survive.
TEST(DriverLineTest, FieldsAndFallbacks) {
  struct TCase {
    QString Line;
    QString ID, Name, Group;
  } LCases[] = {
      {"Crew A|x| Jan Novák |3|4|5|6|7|D-17|9", "D-17", " Jan Novák ", "Crew A"},
      {"G||Name||||||ID", "ID", "Name", "G"},
      {"", "", ParseError, ""},
      {"G|x|Name|3|4|5|6|7", "", ParseError, ""},
      {"G", "", ParseError, ""},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Line.toStdString());
    const TDriver LDriver(LCase.Line);
    EXPECT_EQ(LDriver.ID(), LCase.ID);
    EXPECT_EQ(LDriver.Name(), LCase.Name);
    EXPECT_EQ(LDriver.Group(), LCase.Group);
  }
}

// A service with one account; answers the two lists as given.
class TAccountTest : public ::testing::Test {
protected:
  // The lambda captures both list texts by value, so they outlive this call. Any body without the
  // exact pair Gr=dispatch&Pw=right gets a 401. A body that contains drvlist is the driver
  // request: with ADriversFail set it gets a 500. Every other accepted request gets the vehicle
  // text.
  void StartService(const QString &AVehicles, const QString &ADrivers, bool ADriversFail = false) {
    FServer.Server().Post("/exec.cgi", [=, this](const httplib::Request &ARequest,
                                                 httplib::Response &AResponse) {
      ++FRequests;
      if (ARequest.body.find("Gr=dispatch&Pw=right") == std::string::npos) {
        AResponse.status = 401;
        AResponse.set_content("<html><body>Unauthorized</body></html>", "text/html");
        return;
      }
      const bool LDrivers = ARequest.body.find("drvlist") != std::string::npos;
      if (LDrivers && ADriversFail) {
        AResponse.status = 500;
        AResponse.set_content("down", "text/plain");
        return;
      }
      // The lists are sent as Czech code-page bytes, not UTF-8, so the account's decoding is
      // exercised on non-ASCII names.
      const QByteArray LBody = EncodeAnsi(LDrivers ? ADrivers : AVehicles, QLocale(QLocale::Czech));
      AResponse.set_content(LBody.toStdString(), "text/plain");
    });
    FServer.Start();
  }

  TServiceEndpoint Endpoint() const { return TServiceEndpoint{FServer.BaseURL(), 2000, 2000}; }

  TLoopbackServer FServer;
  std::atomic<int> FRequests{0};
};

// Each case runs its own server, so each list is answered exactly as given. Vehicle lines keep
// their order. A blank line before the final line break still becomes a record, shown as
// ParseError. The first two driver lines are skipped as a header, so a single line gives no
// drivers.
TEST_F(TAccountTest, ListsKeepTheServiceOrderAndSkipTheDriverHeader) {
  struct TCase {
    QString Vehicles;
    QString Drivers;
    QStringList VehicleNames;
    QStringList DriverNames;
  } LCases[] = {
      {"1|P1|Alpha|x|O\r\n2|P2|Beta|x|O\r\n\r\n",
       "h1\r\nh2\r\n",
       {"Alpha (P1)", "Beta (P2)", ParseError},
       {}},
      {"1|P1|Alpha|x|O",
       QString::fromUtf8("h1\r\nh2\r\nG||Jiří Dvořák||||||7\r\n"),
       {"Alpha (P1)"},
       {QString::fromUtf8("Jiří Dvořák")}},
      {"", "only one header", {}, {}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Vehicles.toStdString());
    TLoopbackServer LServer;
    // The handler captures the case by reference; the server lives only for this pass of the loop.
    LServer.Server().Post(
        "/exec.cgi", [&](const httplib::Request &ARequest, httplib::Response &AResponse) {
          const bool LDrivers = ARequest.body.find("drvlist") != std::string::npos;
          AResponse.set_content(
              EncodeAnsi(LDrivers ? LCase.Drivers : LCase.Vehicles, QLocale(QLocale::Czech))
                  .toStdString(),
              "text/plain");
        });
    LServer.Start();
    TUserData LAccount("dispatch", "right", TServiceEndpoint{LServer.BaseURL(), 2000, 2000});
    // The sync calls return 0 on success and -1 when the request fails, as the next test shows.
    ASSERT_EQ(LAccount.SyncVehicles(), 0);
    ASSERT_EQ(LAccount.SyncDrivers(), 0);
    QStringList LVehicles, LDrivers;
    for (const auto &LVehicle : LAccount.Vehicles())
      LVehicles.append(LVehicle->DisplayName());
    for (const auto &LDriver : LAccount.Drivers())
      LDrivers.append(LDriver->Name());
    EXPECT_EQ(LVehicles, LCase.VehicleNames);
    EXPECT_EQ(LDrivers, LCase.DriverNames);
  }
}

// A 500 on the driver list makes SyncDrivers return -1 and leaves the drivers empty, while the
// vehicle already fetched stays.
TEST_F(TAccountTest, FailedListLeavesTheAccountAsItWas) {
  StartService("1|P1|Alpha|x|O", "h1\r\nh2\r\nG||N||||||7", true);
  TUserData LAccount("dispatch", "right", Endpoint());
  ASSERT_EQ(LAccount.SyncVehicles(), 0);
  EXPECT_EQ(LAccount.SyncDrivers(), -1);
  EXPECT_TRUE(LAccount.Drivers().empty());
  EXPECT_EQ(LAccount.Vehicles().size(), 1u);
}

// The stored user name starts as "previous", so a test can tell whether a login overwrote it; the
// tests read the notifier's Messages to see what the user was told.
class TLoginTest : public TAccountTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    // Both the settings file and the data folder lie in the temporary folder. Test 179 shows that
    // building the settings and setting a name write no file.
    FSettings = std::make_unique<TSettingsData>(FDir.filePath("Config.ini"), FDir.path());
    FSettings->SetUserName("previous");
  }

  QTemporaryDir FDir;
  std::unique_ptr<TSettingsData> FSettings;
  TRecordingNotifier FNotifier;
};

// LoginToService replaces the account it is given: the stale one, built with old credentials,
// becomes one signed in as dispatch and holding both lists. Because settings are passed, the user
// name is saved, and no message is shown.
TEST_F(TLoginTest, AcceptedLoginFetchesBothListsAndSavesTheUserName) {
  StartService("1|P1|Alpha|x|O\r\n2|P2|Beta|x|O", "h1\r\nh2\r\nG||Petr Černý||||||D1");
  std::unique_ptr<TUserData> LAccount =
      std::make_unique<TUserData>("old", "old", TServiceEndpoint{});
  ASSERT_TRUE(LoginToService(LAccount, "dispatch", "right", Endpoint(), FSettings.get()));
  ASSERT_TRUE(LAccount);
  EXPECT_EQ(LAccount->UserName(), "dispatch");
  EXPECT_EQ(LAccount->Vehicles().size(), 2u);
  ASSERT_EQ(LAccount->Drivers().size(), 1u);
  EXPECT_EQ(LAccount->Drivers()[0]->ID(), "D1");
  EXPECT_TRUE(FNotifier.Messages.isEmpty());

  // A second settings object read from the same file proves that the name reached the disk, not
  // only memory.
  TSettingsData LReread(FDir.filePath("Config.ini"), FDir.path());
  LReread.LoadConfig();
  EXPECT_EQ(LReread.UserName(), "dispatch");
  // The password goes nowhere near the file.
  EXPECT_FALSE(ReadFileBytes(FDir.filePath("Config.ini")).contains("right"));
}

// With null settings the login writes no configuration and the in-memory name stays "previous";
// the account pointer may also start null.
TEST_F(TLoginTest, UserNameIsSavedOnlyWhenAsked) {
  StartService("1|P1|Alpha|x|O", "h1\r\nh2");
  std::unique_ptr<TUserData> LAccount;
  ASSERT_TRUE(LoginToService(LAccount, "dispatch", "right", Endpoint(), nullptr));
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath("Config.ini")));
  EXPECT_EQ(FSettings->UserName(), "previous");
}

// The driver request fails with a 500, yet the login succeeds with an empty driver list and no
// message.
TEST_F(TLoginTest, DriverListFailureStillSignsIn) {
  StartService("1|P1|Alpha|x|O", "", true);
  std::unique_ptr<TUserData> LAccount;
  ASSERT_TRUE(LoginToService(LAccount, "dispatch", "right", Endpoint(), FSettings.get()));
  EXPECT_TRUE(LAccount->Drivers().empty());
  EXPECT_TRUE(FNotifier.Messages.isEmpty());
}

// A refusal asks for other credentials; a service that cannot be reached
// says so instead, or the clerk would retype a right password for nothing.
TEST_F(TLoginTest, WrongPasswordAndUnreachableServiceAreToldApart) {
  StartService("1|P1|Alpha|x|O", "h1\r\nh2");
  // Nothing listens on this port, so connecting to it fails with "Connection refused".
  const TServiceEndpoint LDead{QStringLiteral("http://127.0.0.1:%1").arg(UnusedLoopbackPort()),
                               2000, 2000};
  // In both cases the login must return false, destroy the account passed in, record exactly one
  // message and leave the stored name alone. The running service answers "wrong" with a 401, which
  // gives lrRefused. The dead port gives lrServiceFailed, with the transport error after a line
  // break.
  const struct {
    TServiceEndpoint Endpoint;
    TLoginResult Result;
    QString Message;
  } LCases[] = {
      {Endpoint(), lrRefused, AuthFailed},
      {LDead, lrServiceFailed,
       "error: The service could not be reached or answered with an error, so the credentials "
       "were not checked.\nConnection refused"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Endpoint.BaseURL.toStdString());
    FNotifier.Messages.clear();
    std::unique_ptr<TUserData> LAccount =
        std::make_unique<TUserData>("dispatch", "right", TServiceEndpoint{});
    // Preset to lrSignedIn, so the check proves that the function wrote the result.
    TLoginResult LResult = lrSignedIn;
    EXPECT_FALSE(
        LoginToService(LAccount, "dispatch", "wrong", LCase.Endpoint, FSettings.get(), &LResult));
    EXPECT_EQ(LResult, LCase.Result);
    EXPECT_FALSE(LAccount);
    EXPECT_EQ(FNotifier.Messages, QStringList({LCase.Message}));
    EXPECT_EQ(FSettings->UserName(), "previous");
  }
  // Neither case may create the configuration file.
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath("Config.ini")));
}

TEST_F(TLoginTest, ConfigurationThatCannotBeSavedDoesNotUndoTheLogin) {
  StartService("1|P1|Alpha|x|O", "h1\r\nh2");
  // A file where the configuration's folder should be.
  WriteFileBytes(FDir.filePath("blocked"), "x");
  // The configuration path leads through that file, so saving must fail; the failure is reported,
  // but the login still returns true and keeps the account.
  TSettingsData LSettings(FDir.filePath("blocked/Config.ini"), FDir.path());
  std::unique_ptr<TUserData> LAccount;
  EXPECT_TRUE(LoginToService(LAccount, "dispatch", "right", Endpoint(), &LSettings));
  EXPECT_TRUE(LAccount);
  EXPECT_EQ(FNotifier.Messages, QStringList({"error: Cannot save config file!"}));
}

} // namespace
