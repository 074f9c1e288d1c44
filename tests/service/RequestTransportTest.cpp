/*
 * Tests the HTTP request transport against a loopback server. The fixture registers one POST
 * handler, which records what it received under a mutex because the server's thread writes it
 * while the test thread reads it. Table-driven tests call MaskedQueryURL, EncodeRequestBody and
 * SplitResponseLines directly. Other tests drive ProcessRequest through content types, statuses,
 * charsets, time-outs and bad addresses, and check its return value, the output list and the
 * globals GLastErrorMsg and GLastQueryURL. The last test frames ProcessRequestUI with a recording
 * observer and notifier.
 */
#include "service/RequestTransport.h"
#include "common/LoopbackServer.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "service/UserData.h"
#include "shared/CodePage.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace {

// What the server saw of the last request.
struct TSeenRequest {
  std::string Method;
  std::string Path;
  std::string Accept;
  std::string ContentType;
  std::string Body;
};

// Each test gets its own server, and FSeen is only touched while FMutex is held.
class TRequestTransportTest : public ::testing::Test {
protected:
  void SetUp() override {
    // These globals outlive every call, so each test starts from empty ones; tests that need a
    // known earlier value set it themselves.
    GLastErrorMsg.clear();
    GLastQueryURL.clear();
  }

  // Serves every POST with the given status, content type and body.
  void Serve(int AStatus, const std::string &AContentType, const std::string &ABody) {
    // The regex matches any path, so the recorded path is whatever ProcessRequest built from the
    // command, for example "avlw" giving "/avlw.cgi".
    FServer.Server().Post(
        R"(/.*)", [=, this](const httplib::Request &ARequest, httplib::Response &AResponse) {
          {
            std::lock_guard<std::mutex> LLock(FMutex);
            FSeen = {ARequest.method, ARequest.path, ARequest.get_header_value("Accept"),
                     ARequest.get_header_value("Content-Type"), ARequest.body};
          }
          AResponse.status = AStatus;
          // With an empty type only the body is set and set_content is not called, so no content
          // type is passed to the response.
          if (AContentType.empty())
            AResponse.body = ABody;
          else
            AResponse.set_content(ABody, AContentType.c_str());
        });
    // The handler is registered before Start, so the first request already finds it.
    FServer.Start();
  }

  // A null ABaseURL picks this fixture's server. An empty but non-null one, such as
  // QStringLiteral(""), is kept as the address, which InvalidAddressFailsWithoutSending relies on.
  TUserData Account(const QString &AUserName = "dispatch", const QString &APassword = "secret",
                    const QString &ABaseURL = QString()) const {
    TServiceEndpoint LEndpoint;
    LEndpoint.BaseURL = ABaseURL.isNull() ? FServer.BaseURL() : ABaseURL;
    LEndpoint.ConnectTimeoutMs = 2000;
    LEndpoint.ReadTimeoutMs = 2000;
    return TUserData(AUserName, APassword, LEndpoint);
  }

  // Returns a copy taken under the lock, so the caller never reads a record the handler thread is
  // writing.
  TSeenRequest Seen() {
    std::lock_guard<std::mutex> LLock(FMutex);
    return FSeen;
  }

  TLoopbackServer FServer;
  std::mutex FMutex;
  TSeenRequest FSeen;
};

// Gr and Pw come after the caller's parameters. The name "jan novák" becomes "jan+nov%C3%A1k", and
// the password "p&ř w=" becomes "p%26%C5%99+w%3D": "&" gives %26, "ř" gives %C5%99, the blank
// gives "+", and "=" gives %3D.
TEST_F(TRequestTransportTest, PostsTheFormWithCredentialsAndMasksThePassword) {
  Serve(200, "text/plain", "1|AB 123|Truck|x|Owner\r\n");
  const TUserData LAccount = Account(QString::fromUtf8("jan novák"), "p&ř w=");
  QStringList LLines;
  ASSERT_EQ(ProcessRequest(LAccount, "avlw", {"L=0", "Xlat=txt/waypath.txt", "SLo=2024-03-01"},
                           LLines, false),
            0);

  const TSeenRequest LSeen = Seen();
  EXPECT_EQ(LSeen.Method, "POST");
  EXPECT_EQ(LSeen.Path, "/avlw.cgi");
  EXPECT_EQ(LSeen.Accept, "text/plain");
  EXPECT_EQ(LSeen.ContentType, "text/plain; charset=ISO-8859-1");
  // Each half of a parameter is encoded on its own: "/" and "=" inside a
  // value are escaped, blanks become "+", other characters their UTF-8 bytes.
  EXPECT_EQ(LSeen.Body, "L=0&Xlat=txt%2Fwaypath.txt&SLo=2024-03-01&Gr=jan+nov%C3%A1k"
                        "&Pw=p%26%C5%99+w%3D");
  // The logged address keeps the parameters unencoded and puts "*****" in place of the password,
  // so it can be shown without the secret.
  EXPECT_EQ(GLastQueryURL, FServer.BaseURL() + QString::fromUtf8("/avlw.cgi?L=0&Xlat=txt/"
                                                                 "waypath.txt&SLo=2024-03-01&Gr="
                                                                 "jan novák&Pw=*****"));
  // The trailing CRLF ends the only line and adds no empty one.
  EXPECT_EQ(LLines, QStringList({"1|AB 123|Truck|x|Owner"}));
}

// Any parameter whose text contains "Pw=" is replaced whole by "Pw=*****", even "XPw=mine" and
// "note=Pw=abc". An empty list adds no "?".
TEST(RequestPiecesTest, QueryUrlMasksEveryParameterHoldingThePasswordKey) {
  struct TCase {
    QStringList Params;
    QString Expected;
  } LCases[] = {
      {{"Xlat=txt/carlist.txt", "Gr=me", "Pw=secret"},
       "http://h/exec.cgi?Xlat=txt/carlist.txt&Gr=me&Pw=*****"},
      {{"XPw=mine", "Gr=me", "Pw=secret"}, "http://h/exec.cgi?Pw=*****&Gr=me&Pw=*****"},
      {{"note=Pw=abc"}, "http://h/exec.cgi?Pw=*****"},
      {{}, "http://h/exec.cgi"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Expected.toStdString());
    EXPECT_EQ(MaskedQueryURL("http://h/exec.cgi", LCase.Params), LCase.Expected);
  }
}

// Name and value are split at the first "=", so in "a b=c=d" the later "=" is escaped as part of
// the value. A parameter without "=" is encoded whole. "~-._" pass unchanged, and "+" becomes %2B
// so that it cannot be read back as a blank.
TEST(RequestPiecesTest, BodyEncodesNameAndValueApart) {
  struct TCase {
    QStringList Params;
    QByteArray Expected;
  } LCases[] = {
      {{"a=b c"}, "a=b+c"},
      {{"a b=c=d"}, "a+b=c%3Dd"},
      {{"plain"}, "plain"},
      {{"no key here"}, "no+key+here"},
      {{"=v"}, "=v"},
      {{"k="}, "k="},
      {{"x=~-._"}, "x=~-._"},
      {{"d=Dvořák+1"}, "d=Dvo%C5%99%C3%A1k%2B1"},
      {{"a=1", "b=2"}, "a=1&b=2"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Expected.toStdString());
    EXPECT_EQ(EncodeRequestBody(LCase.Params), LCase.Expected);
  }
}

// CRLF counts as one break, and a lone LF or CR as one each, so "\n\r" is two breaks. A final
// break adds no empty line, yet "\r\n" alone yields one empty line, and empty text yields none.
TEST(RequestPiecesTest, LinesBreakAtCrLfLfAndCr) {
  struct TCase {
    QString Text;
    QStringList Expected;
  } LCases[] = {
      {"a\r\nb\n\nc\r", {"a", "b", "", "c"}},
      {"", {}},
      {"\r\n", {""}},
      {"one", {"one"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\n\nx", {"", "", "x"}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Text.toStdString());
    EXPECT_EQ(SplitResponseLines(LCase.Text), LCase.Expected);
  }
}

// The content type is judged before the status, exactly and case-sensitively.
TEST(RequestAnswerTest, ContentTypeAndStatusRules) {
  // In the 401 text/html case without AcceptHtml, the error text is this one while the result is
  // still RequestRefused: the type sets the text, the status sets the code.
  const QString NotText = "HTTP request fail. Response content type is not text!";
  struct TCase {
    int Status;
    std::string ContentType;
    bool AcceptHtml;
    int Result;
    QString Error;
  } LCases[] = {
      {200, "text/plain", false, 0, ""},
      {200, "text/plain; charset=utf-8", false, 0, ""},
      {200, "Text/Plain", false, -1, NotText},
      {200, "text/html", false, -1, NotText},
      {200, "text/html; charset=windows-1250", true, 0, ""},
      {200, "application/json", true, -1, NotText},
      {200, "application/octet-stream", false, -1, NotText},
      {500, "text/plain", false, -1, "HTTP request fail. (HTTP/1.1 500 Internal Server Error)"},
      {404, "text/html", true, -1, "HTTP request fail. (HTTP/1.1 404 Not Found)"},
      // A refusal of the credentials is told apart from every other failure.
      {401, "text/html", false, RequestRefused, NotText},
      {401, "text/plain", false, RequestRefused, "HTTP request fail. (HTTP/1.1 401 Unauthorized)"},
      {403, "text/html", true, RequestRefused, "HTTP request fail. (HTTP/1.1 403 Forbidden)"},
      {302, "text/plain", false, -1, "HTTP request fail. (HTTP/1.1 302 Found)"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(std::to_string(LCase.Status) + " " + LCase.ContentType);
    TLoopbackServer LServer;
    // The handler captures LCase by reference, which holds because the server is destroyed at the
    // end of each pass.
    LServer.Server().Post("/exec.cgi", [&](const httplib::Request &, httplib::Response &AResp) {
      AResp.status = LCase.Status;
      // The handler only serves /exec.cgi. The expected -1 and "302 Found" text show that the
      // redirect is reported, not followed.
      if (LCase.Status == 302)
        AResp.set_header("Location", "/elsewhere.cgi");
      AResp.set_content("line", LCase.ContentType.c_str());
    });
    LServer.Start();
    // These values act as sentinels: success must leave the error text alone, and failure must
    // leave the list alone.
    GLastErrorMsg = "before";
    QStringList LLines = {"kept"};
    // The endpoint fields are the base URL, the connect time-out and the read time-out, in that
    // order.
    const TUserData LAccount("u", "p", TServiceEndpoint{LServer.BaseURL(), 2000, 2000});
    EXPECT_EQ(ProcessRequest(LAccount, "exec", {"Xlat=txt/carlist.txt"}, LLines, LCase.AcceptHtml),
              LCase.Result);
    if (LCase.Result == 0) {
      EXPECT_EQ(LLines, QStringList({"line"}));
      EXPECT_EQ(GLastErrorMsg, "before");
    } else {
      EXPECT_EQ(LLines, QStringList({"kept"}));
      EXPECT_EQ(GLastErrorMsg, LCase.Error);
    }
  }
}

// Names arrive whole on every desk: in the character set the service names,
// else (no name, an unknown one, or bytes that are not valid in it) in the
// code page of the user's locale. An English desk has windows-1252, where
// the service's windows-1250 "Jiří" would read "Jiøí".
TEST_F(TRequestTransportTest, BodyIsReadInTheCharsetTheServiceNames) {
  const QString LNames = QString::fromUtf8("Jiří Dvořák\r\nŠťastný");
  // These are the names' bytes in the Czech locale's code page. The UTF-8-named case sends them
  // too, to force the fallback.
  const QByteArray LWindows1250 = EncodeAnsi(LNames, QLocale(QLocale::Czech));
  const QLocale LEnglish(QLocale::English, QLocale::UnitedStates);
  const QLocale LCzech(QLocale::Czech, QLocale::Czechia);
  const struct {
    const char *Name;
    const char *ContentType;
    QByteArray Body;
    QLocale Desk;
  } LCases[] = {
      {"windows-1250 on an English desk", "text/plain; charset=windows-1250", LWindows1250,
       LEnglish},
      {"quoted, in capitals", "text/plain; Charset=\"WINDOWS-1250\"", LWindows1250, LEnglish},
      {"UTF-8 on a Czech desk", "text/plain; charset=utf-8", LNames.toUtf8(), LCzech},
      {"named UTF-8 but sent in windows-1250", "text/plain; charset=utf-8", LWindows1250, LCzech},
      {"no charset: the desk's code page", "text/plain", LWindows1250, LCzech},
      {"an unknown charset: the desk's code page", "text/plain; charset=x-martian", LWindows1250,
       LCzech},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Each case runs under its own desk locale, the one the fallback cases decode with.
    const TScopedLocale LDesk(LCase.Desk);
    TLoopbackServer LServer;
    LServer.Server().Post(R"(/.*)", [&](const httplib::Request &, httplib::Response &AResponse) {
      AResponse.set_content(LCase.Body.toStdString(), LCase.ContentType);
    });
    LServer.Start();
    TServiceEndpoint LEndpoint;
    LEndpoint.BaseURL = LServer.BaseURL();
    QStringList LLines;
    ASSERT_EQ(ProcessRequest(TUserData("dispatch", "secret", LEndpoint), "exec",
                             {"Xlat=txt/drvlist.txt"}, LLines, true),
              0)
        << GLastErrorMsg.toStdString();
    EXPECT_EQ(LLines,
              QStringList({QString::fromUtf8("Jiří Dvořák"), QString::fromUtf8("Šťastný")}));
  }
}

// An empty successful answer clears the list, whereas a failure leaves it as it was.
TEST_F(TRequestTransportTest, EmptyAnswerReplacesTheListWithNothing) {
  Serve(200, "text/plain", "");
  QStringList LLines = {"old"};
  EXPECT_EQ(ProcessRequest(Account(), "exec", {}, LLines, false), 0);
  EXPECT_TRUE(LLines.isEmpty());
}

TEST_F(TRequestTransportTest, ErrorTextOutlivesALaterSuccess) {
  Serve(200, "text/plain", "ok");
  QStringList LLines;
  // No server listens on this port, so the connection fails. The query address is still recorded,
  // with Gr and Pw appended even though there are no other parameters.
  const TUserData LDead =
      Account("u", "p", QStringLiteral("http://127.0.0.1:%1").arg(UnusedLoopbackPort()));
  ASSERT_EQ(ProcessRequest(LDead, "exec", {}, LLines, false), -1);
  const QString LRefused = GLastErrorMsg;
  EXPECT_FALSE(LRefused.isEmpty());
  EXPECT_TRUE(LLines.isEmpty());
  // The address is there even though the request failed.
  EXPECT_TRUE(GLastQueryURL.endsWith("/exec.cgi?Gr=u&Pw=*****")) << GLastQueryURL.toStdString();

  ASSERT_EQ(ProcessRequest(Account(), "exec", {}, LLines, false), 0);
  // A later success does not clear the earlier error text.
  EXPECT_EQ(GLastErrorMsg, LRefused);
  EXPECT_EQ(LLines, QStringList({"ok"}));
}

TEST_F(TRequestTransportTest, InvalidAddressFailsWithoutSending) {
  // A server on the very host and port the broken addresses name counts
  // what reaches it: nothing may, the credentials included.
  std::atomic<int> LRequests{0};
  FServer.Server().Post("/exec.cgi", [&](const httplib::Request &, httplib::Response &AResp) {
    ++LRequests;
    AResp.set_content("V1|P|N|x|O", "text/plain");
  });
  FServer.Start();
  const QString LHostAndPort = FServer.BaseURL().section(QStringLiteral("://"), 1);
  QStringList LLines = {"kept"};
  // The addresses are: empty, no scheme, a non-HTTP scheme, and a scheme without a host.
  for (const QString &LBase :
       {QStringLiteral(""), LHostAndPort, QStringLiteral("ftp://") + LHostAndPort,
        QStringLiteral("http://")}) {
    SCOPED_TRACE(LBase.toStdString());
    GLastErrorMsg.clear();
    EXPECT_EQ(ProcessRequest(Account("u", "p", LBase), "exec", {}, LLines, false), -1);
    EXPECT_TRUE(GLastErrorMsg.startsWith("Invalid URL")) << GLastErrorMsg.toStdString();
    EXPECT_EQ(LLines, QStringList({"kept"}));
  }
  EXPECT_EQ(LRequests, 0);
  // The same server is reached by a sound address: the count would show a send.
  EXPECT_EQ(ProcessRequest(Account("u", "p", FServer.BaseURL()), "exec", {}, LLines, false), 0);
  EXPECT_EQ(LRequests, 1);
}

TEST_F(TRequestTransportTest, StalledAnswerTimesOut) {
  FServer.Server().Post("/exec.cgi", [](const httplib::Request &, httplib::Response &AResp) {
    // The handler sleeps longer than the 300 ms read time-out. The 1400 ms bound, below the 1500
    // ms sleep, shows the client gave up first.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    AResp.set_content("late", "text/plain");
  });
  FServer.Start();
  TUserData LAccount("u", "p", TServiceEndpoint{FServer.BaseURL(), 2000, 300});
  QStringList LLines;
  QElapsedTimer LClock;
  LClock.start();
  EXPECT_EQ(ProcessRequest(LAccount, "exec", {}, LLines, false), -1);
  EXPECT_LT(LClock.elapsed(), 1400);
  EXPECT_EQ(GLastErrorMsg, "Read timed out.");
  EXPECT_TRUE(LLines.isEmpty());
}

// A listening socket whose backlog is full: the kernel drops further SYNs,
// so a connection attempt hangs until the client gives up.
class TFullBacklog {
public:
  TFullBacklog() {
    // The listener never calls accept, so the nonblocking connects below stay queued. Their
    // results go unchecked because a nonblocking connect is normally still in progress when it
    // returns.
    FListener = ListenOnLoopback(0, FPort);
    sockaddr_in LAddress{};
    LAddress.sin_family = AF_INET;
    LAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    LAddress.sin_port = htons(static_cast<uint16_t>(FPort));
    for (int i = 0; i < 4; ++i) {
      const int LClient = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(LClient, reinterpret_cast<sockaddr *>(&LAddress), sizeof LAddress);
      FClients.push_back(LClient);
    }
  }
  // The clients are closed before the listener that holds their queued connections.
  ~TFullBacklog() {
    for (int LClient : FClients)
      close(LClient);
    close(FListener);
  }
  int Port() const { return FPort; }

private:
  int FListener = -1;
  int FPort = 0;
  std::vector<int> FClients;
};

TEST_F(TRequestTransportTest, ConnectionThatNeverOpensTimesOut) {
  const TFullBacklog LBacklog;
  // A 300 ms connect time-out against a 5000 ms read time-out. The 4000 ms bound shows that it was
  // the connect limit that ended the attempt.
  TUserData LAccount(
      "u", "p",
      TServiceEndpoint{QStringLiteral("http://127.0.0.1:%1").arg(LBacklog.Port()), 300, 5000});
  QStringList LLines;
  QElapsedTimer LClock;
  LClock.start();
  EXPECT_EQ(ProcessRequest(LAccount, "exec", {}, LLines, false), -1);
  EXPECT_LT(LClock.elapsed(), 4000);
  EXPECT_EQ(GLastErrorMsg, "Connect timed out.");
}

// Records the observer calls and what the user was told, in order.
class TRecordingObserver final : public TRequestObserver {
public:
  // Installs itself as the global GRequestObserver, and the destructor resets it to null, so only
  // one instance should live at a time.
  TRecordingObserver() { GRequestObserver = this; }
  ~TRecordingObserver() override { GRequestObserver = nullptr; }
  void RequestStarted(const QString &ACaption, const QString &AMessage) override {
    Calls.append("start " + ACaption + " / " + AMessage);
  }
  void RequestFinished() override { Calls.append("stop"); }
  QStringList Calls;
};

// Every call is framed by one start and one stop, even when it fails. The error text reaches the
// notifier, prefixed "error: ", only when ShowError is set.
TEST_F(TRequestTransportTest, UiWrapperFramesEveryRequestAndShowsErrorsOnlyWhenAsked) {
  Serve(500, "text/plain", "boom");
  struct TCase {
    bool ShowError;
    QStringList Messages;
  } LCases[] = {
      {false, {}},
      {true, {"error: HTTP request fail. (HTTP/1.1 500 Internal Server Error)"}},
  };
  for (const TCase &LCase : LCases) {
    // Both recorders are built inside the loop, so each case sees only its own calls and messages.
    TRecordingObserver LObserver;
    TRecordingNotifier LNotifier;
    QStringList LLines;
    EXPECT_EQ(ProcessRequestUI(Account(), "exec", {}, LLines, false, LCase.ShowError), -1);
    EXPECT_EQ(LObserver.Calls, QStringList({"start Working / Requesting data...", "stop"}));
    EXPECT_EQ(LNotifier.Messages, LCase.Messages);
  }
}

} // namespace
