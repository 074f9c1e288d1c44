/*
 * Tests the simulator's fault injection. ParseServiceFault turns a text such as "slow:300" into a
 * TServiceFault, and TServerOptions carries it to TSimulatorServer together with the command it
 * targets (FCommand) and how many matching requests it lets through first (FAfter). Each case
 * starts a server over the small test fleet on a free port. It then compares what a client gets
 * with the answer a fault-free server gives to the same request. Post shows the httplib client's
 * view, status or transport error. RawPost reads the bare socket to see exactly which bytes came
 * and how the connection ended.
 */
#include "FleetData.h"
#include "ServiceFault.h"
#include "SimulatorServer.h"
#include "common/TestUtils.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <httplib.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace {

// A way-path request for vehicle V1 over March, with the credentials u/p that FaultOptions sets.
const std::string WayPathBody =
    "L=0&Xlat=txt%2Fwaypath.txt&C=V1&SLo=2026-03-01&SHi=2026-03-31&Gr=u&Pw=p";
const std::string VehicleBody = "Xlat=txt%2Fcarlist.txt&Gr=u&Pw=p";

// EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions returning
// void.
TFleetData SmallFleet() {
  TFleetData LData;
  QString LError;
  EXPECT_TRUE(LoadFleetData(TestDataDir() + QStringLiteral("/fleet-small"), LData, LError))
      << LError.toStdString();
  return LData;
}

// An empty fault text leaves the default fault in place, but the command and the after-count are
// set in every case.
TServerOptions FaultOptions(const QString &AFault, const QString &ACommand = QString(),
                            int AAfter = 0) {
  TServerOptions LOptions;
  LOptions.FUser = QStringLiteral("u");
  LOptions.FPassword = QStringLiteral("p");
  if (!AFault.isEmpty()) {
    QString LError;
    EXPECT_TRUE(ParseServiceFault(AFault, LOptions.FFault, LError)) << LError.toStdString();
  }
  LOptions.FFault.FCommand = ACommand;
  LOptions.FFault.FAfter = AAfter;
  return LOptions;
}

// A simulator of the small fleet on a free port for the lifetime of the object.
class TFaultyServer {
public:
  // Port 0 lets the system pick a free port; Port() reports the one actually bound.
  explicit TFaultyServer(const TServerOptions &AOptions) : FServer(SmallFleet(), AOptions) {
    QString LError;
    EXPECT_TRUE(FServer.Start(0, LError)) << LError.toStdString();
  }
  int Port() const { return FServer.Port(); }
  int FaultTargets() const { return FServer.FaultTargets(); }
  void Stop() { FServer.Stop(); }

private:
  TSimulatorServer FServer;
};

// What a plain HTTP client gets: an answer, or the error that took its place.
struct TClientView {
  // The defaults mean "nothing received": an unknown error and status -1.
  httplib::Error Error = httplib::Error::Unknown;
  int Status = -1;
  std::string ContentType;
  std::string Body;
};

TClientView Post(int APort, const std::string &APath, const std::string &ABody,
                 int AReadTimeoutMs = 5000) {
  httplib::Client LClient("127.0.0.1", APort);
  LClient.set_connection_timeout(5);
  // The timeout is split into seconds and microseconds, e.g. 500 ms gives 0 s and 500000 µs, and
  // 5000 ms gives 5 s and 0 µs.
  LClient.set_read_timeout(AReadTimeoutMs / 1000, (AReadTimeoutMs % 1000) * 1000);
  const httplib::Result LResult = LClient.Post(APath, ABody, "text/plain; charset=ISO-8859-1");
  if (!LResult)
    return {LResult.error(), -1, {}, {}};
  return {LResult.error(), LResult->status, LResult->get_header_value("Content-Type"),
          LResult->body};
}

// The bytes of one exchange over a bare socket, and how the connection ended:
// 0 for an orderly close, else the errno of the failed read.
struct TRawExchange {
  std::string Bytes;
  int EndError = -1;
  int Reads = 0; // reads that brought bytes

  // With no blank line in the bytes, find returns npos and Head is everything received; Body is
  // then empty.
  std::string Head() const { return Bytes.substr(0, Bytes.find("\r\n\r\n")); }
  std::string Body() const {
    const size_t LEnd = Bytes.find("\r\n\r\n");
    return LEnd == std::string::npos ? std::string() : Bytes.substr(LEnd + 4);
  }
  long long ContentLength() const {
    // The leading CR LF keeps the match off the status line. The header name is matched
    // case-sensitively, and -1 means no such header.
    static const QRegularExpression LHeader(QStringLiteral("\r\nContent-Length: (\\d+)"));
    const auto LMatch = LHeader.match(QString::fromStdString(Head()));
    return LMatch.hasMatch() ? LMatch.captured(1).toLongLong() : -1;
  }
};

// The 5 s receive timeout makes a stalled server end the read loop with an errno instead of
// hanging. "Connection: close" makes a finished answer end with an orderly close, so EndError 0
// means the server closed cleanly. If connect fails, the exchange comes back empty with EndError
// -1.
TRawExchange RawPost(int APort, const std::string &APath, const std::string &ABody) {
  TRawExchange LExchange;
  const int LSocket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in LAddress{};
  LAddress.sin_family = AF_INET;
  LAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  LAddress.sin_port = htons(static_cast<uint16_t>(APort));
  timeval LTimeout{5, 0};
  setsockopt(LSocket, SOL_SOCKET, SO_RCVTIMEO, &LTimeout, sizeof LTimeout);
  if (connect(LSocket, reinterpret_cast<sockaddr *>(&LAddress), sizeof LAddress) != 0) {
    close(LSocket);
    return LExchange;
  }
  const std::string LRequest = "POST " + APath +
                               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n"
                               "Connection: close\r\nContent-Length: " +
                               std::to_string(ABody.size()) + "\r\n\r\n" + ABody;
  // MSG_NOSIGNAL keeps a send on a connection the server already reset from raising SIGPIPE in the
  // test process.
  send(LSocket, LRequest.data(), LRequest.size(), MSG_NOSIGNAL);
  char LBuffer[4096];
  for (;;) {
    const ssize_t LRead = recv(LSocket, LBuffer, sizeof LBuffer, 0);
    if (LRead > 0) {
      LExchange.Bytes.append(LBuffer, static_cast<size_t>(LRead));
      ++LExchange.Reads;
      continue;
    }
    // recv gives 0 on an orderly close and -1 with errno set on failure, e.g. ECONNRESET after a
    // reset or a timeout errno after 5 s of silence.
    LExchange.EndError = LRead == 0 ? 0 : errno;
    break;
  }
  close(LSocket);
  return LExchange;
}

// slow accepts 0, but huge and trickle need a positive amount. Status must lie within the HTTP
// range (99 and 600 fail), type needs text after the colon, html takes no amount, and names are
// case-sensitive. For every accepted text, FaultName gives back exactly the text parsed.
TEST(ServiceFaultTextTest, NamesAndNumbersAreChecked) {
  struct TCase {
    QString Text;
    bool Ok;
    TFaultKind Kind;
    int Amount;
    QString ContentType;
  };
  const TCase LCases[] = {
      {"slow:3000", true, fkSlow, 3000, ""},
      {"slow:0", true, fkSlow, 0, ""},
      {"status:500", true, fkStatus, 500, ""},
      {"status:401", true, fkStatus, 401, ""},
      {"html", true, fkHtml, 0, ""},
      {"type:application/json", true, fkType, 0, "application/json"},
      {"type:text/plain; charset=utf-8", true, fkType, 0, "text/plain; charset=utf-8"},
      {"reset", true, fkReset, 0, ""},
      {"truncate", true, fkTruncate, 0, ""},
      {"huge:50", true, fkHuge, 50, ""},
      {"garbage", true, fkGarbage, 0, ""},
      {"trickle:200", true, fkTrickle, 200, ""},
      {"slow", false, fkNone, 0, ""},
      {"slow:-1", false, fkNone, 0, ""},
      {"slow:soon", false, fkNone, 0, ""},
      {"status:99", false, fkNone, 0, ""},
      {"status:600", false, fkNone, 0, ""},
      {"huge:0", false, fkNone, 0, ""},
      {"trickle", false, fkNone, 0, ""},
      {"trickle:0", false, fkNone, 0, ""},
      {"type:", false, fkNone, 0, ""},
      {"html:1", false, fkNone, 0, ""},
      {"Reset", false, fkNone, 0, ""},
      {"", false, fkNone, 0, ""},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Text.toStdString());
    TServiceFault LFault;
    QString LError;
    ASSERT_EQ(ParseServiceFault(LCase.Text, LFault, LError), LCase.Ok);
    // The error text is filled exactly when parsing fails.
    EXPECT_EQ(LError.isEmpty(), LCase.Ok);
    if (!LCase.Ok)
      continue;
    EXPECT_EQ(LFault.FKind, LCase.Kind);
    EXPECT_EQ(LFault.FAmount, LCase.Amount);
    EXPECT_EQ(LFault.FContentType, LCase.ContentType);
    EXPECT_EQ(FaultName(LFault), LCase.Text);
  }
}

// Each fault as a plain HTTP client sees it, against the answer the same
// request gets from a well-behaved simulator.
TEST(SimulatorFaultTest, WhatAPlainClientSeesOfEachFault) {
  // The reference answer comes from a server without a fault, which the lambda destroys before the
  // faulty ones start.
  const TClientView LNormal = [] {
    TFaultyServer LServer(FaultOptions(QString()));
    return Post(LServer.Port(), "/avlw.cgi", WayPathBody);
  }();
  ASSERT_EQ(LNormal.Status, 200);
  ASSERT_GT(LNormal.Body.size(), 100u);
  const std::string LFirstLine = LNormal.Body.substr(0, LNormal.Body.find("\r\n"));

  using TCheck = std::function<void(const TClientView &)>;
  // Answer requires a delivered response, then checks the status and the exact Content-Type before
  // running the body check. Failure requires a transport error and no status. Holds looks for a
  // substring and prints the first 200 bytes if it is missing.
  const auto Answer = [](int AStatus, std::string AContentType, TCheck ABody) -> TCheck {
    return [=](const TClientView &AView) {
      ASSERT_EQ(AView.Error, httplib::Error::Success);
      EXPECT_EQ(AView.Status, AStatus);
      EXPECT_EQ(AView.ContentType, AContentType);
      ABody(AView);
    };
  };
  const auto Failure = [](httplib::Error AError) -> TCheck {
    return [=](const TClientView &AView) {
      EXPECT_EQ(AView.Error, AError);
      EXPECT_EQ(AView.Status, -1);
    };
  };
  const auto Holds = [](std::string APart) -> TCheck {
    return [=](const TClientView &AView) {
      EXPECT_NE(AView.Body.find(APart), std::string::npos) << AView.Body.substr(0, 200);
    };
  };
  const TCheck NormalBody = [&](const TClientView &AView) { EXPECT_EQ(AView.Body, LNormal.Body); };
  // The type that undisturbed answers carry; type faults replace only this header and keep the
  // body.
  const std::string AnsiText = "text/plain; charset=windows-1250";

  struct TCase {
    QString Fault;
    int ReadTimeoutMs;
    TCheck Check;
    int MinMs; // the answer takes at least this long
  };
  const TCase LCases[] = {
      {"slow:1500", 500, Failure(httplib::Error::Read), 400},
      {"slow:300", 5000, Answer(200, AnsiText, NormalBody), 300},
      {"status:500", 5000, Answer(500, "text/plain", Holds("status 500")), 0},
      {"status:503", 5000, Answer(503, "text/plain", Holds("status 503")), 0},
      {"status:401", 5000, Answer(401, "text/html", Holds("<h1>Unauthorized</h1>")), 0},
      {"html", 5000, Answer(200, "text/html", Holds("<html>")), 0},
      {"type:application/octet-stream", 5000, Answer(200, "application/octet-stream", NormalBody),
       0},
      {"type:text/plain; charset=utf-8", 5000, Answer(200, "text/plain; charset=utf-8", NormalBody),
       0},
      {"reset", 5000, Failure(httplib::Error::Read), 0},
      {"truncate", 5000, Failure(httplib::Error::Read), 0},
      {"huge:3", 5000,
       Answer(200, AnsiText,
              [&](const TClientView &AView) {
                // The way paths of the request, over and over, as many
                // whole copies as fit in 3 MiB.
                const size_t LCopies = (3u << 20) / LNormal.Body.size();
                // E.g. a 400-byte answer gives 3145728 / 400 = 7864 copies and 3145600 bytes. The
                // loop then samples every 1123rd copy, which is copies 0, 1123, ... up to 7861.
                ASSERT_EQ(AView.Body.size(), LCopies * LNormal.Body.size());
                for (size_t i = 0; i < LCopies; i += LCopies / 7)
                  EXPECT_EQ(AView.Body.substr(i * LNormal.Body.size(), LNormal.Body.size()),
                            LNormal.Body)
                      << "copy " << i;
              }),
       0},
      {"garbage", 5000,
       Answer(200, "text/plain",
              [&](const TClientView &AView) {
                // Besides raw NUL, CR, LF and 0xFF bytes, the body must hold one line counting up
                // from 1 to 5000 and a run of 4999 semicolons.
                const std::string &LBody = AView.Body;
                EXPECT_NE(LBody.find('\0'), std::string::npos);
                EXPECT_NE(LBody.find('\r'), std::string::npos);
                EXPECT_NE(LBody.find('\n'), std::string::npos);
                EXPECT_NE(LBody.find('\xFF'), std::string::npos);
                EXPECT_NE(LBody.find("\r\n1;2;3;"), std::string::npos);
                EXPECT_NE(LBody.find(";4999;5000\r\n"), std::string::npos);
                EXPECT_NE(LBody.find(std::string(4999, ';')), std::string::npos);
                // The first way path, drowned in surplus fields.
                EXPECT_NE(LBody.find("\r\n" + LFirstLine + ";x;x;x;"), std::string::npos);
              }),
       0},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Fault.toStdString());
    TFaultyServer LServer(FaultOptions(LCase.Fault));
    QElapsedTimer LClock;
    LClock.start();
    LCase.Check(Post(LServer.Port(), "/avlw.cgi", WayPathBody, LCase.ReadTimeoutMs));
    // Each case must take at least MinMs and no more than 3 s beyond it, so a fault that blocks
    // too long also fails.
    EXPECT_GE(LClock.elapsed(), LCase.MinMs);
    EXPECT_LT(LClock.elapsed(), LCase.MinMs + 3000);
  }
}

// The garbage is the same on every run, so a test that meets it always
// meets the same bytes.
TEST(SimulatorFaultTest, GarbageIsTheSameEveryTime) {
  // With no command and no after-count, both requests are faulted.
  TFaultyServer LServer(FaultOptions(QStringLiteral("garbage")));
  const TClientView LFirst = Post(LServer.Port(), "/avlw.cgi", WayPathBody);
  const TClientView LSecond = Post(LServer.Port(), "/avlw.cgi", WayPathBody);
  // The body must be large (over 60000 bytes) and identical both times.
  EXPECT_GT(LFirst.Body.size(), 60000u);
  EXPECT_EQ(LFirst.Body, LSecond.Body);
}

// Over a bare socket: both faults announce the whole answer and send half of
// it; a reset ends the connection with ECONNRESET, a truncation with an
// orderly close.
TEST(SimulatorFaultTest, ResetAndTruncateBreakOffInTheMiddleOfTheBody) {
  const TRawExchange LNormal = [] {
    TFaultyServer LServer(FaultOptions(QString()));
    return RawPost(LServer.Port(), "/avlw.cgi", WayPathBody);
  }();
  // The reference must end cleanly, with a Content-Length equal to the body it sent.
  ASSERT_EQ(LNormal.EndError, 0);
  ASSERT_EQ(LNormal.ContentLength(), static_cast<long long>(LNormal.Body().size()));
  struct TCase {
    QString Fault;
    int EndError;
  };
  for (const TCase &LCase : {TCase{"reset", ECONNRESET}, TCase{"truncate", 0}}) {
    SCOPED_TRACE(LCase.Fault.toStdString());
    TFaultyServer LServer(FaultOptions(LCase.Fault));
    const TRawExchange LBroken = RawPost(LServer.Port(), "/avlw.cgi", WayPathBody);
    EXPECT_EQ(LBroken.EndError, LCase.EndError);
    EXPECT_EQ(LBroken.Head().substr(0, 15), "HTTP/1.1 200 OK");
    EXPECT_EQ(LBroken.ContentLength(), LNormal.ContentLength());
    // Half means integer division, e.g. a 901-byte body breaks off after 450 bytes.
    EXPECT_EQ(LBroken.Body(), LNormal.Body().substr(0, LNormal.Body().size() / 2));
  }
}

// A trickled answer is the normal one, whole, but it comes byte by byte,
// each after a pause, so a client that waits out only silence (here 1 s, far
// longer than the pause) takes it in the end.
TEST(SimulatorFaultTest, TrickleSendsTheAnswerByteByByte) {
  const TRawExchange LNormal = [] {
    TFaultyServer LServer(FaultOptions(QString()));
    // The vehicle list goes through /exec.cgi, the command that the trickle below targets.
    return RawPost(LServer.Port(), "/exec.cgi", VehicleBody);
  }();
  ASSERT_EQ(LNormal.EndError, 0);
  ASSERT_GT(LNormal.Body().size(), 10u);

  TFaultyServer LServer(FaultOptions(QStringLiteral("trickle:20"), QStringLiteral("exec")));
  const TRawExchange LTrickled = RawPost(LServer.Port(), "/exec.cgi", VehicleBody);
  EXPECT_EQ(LTrickled.EndError, 0);
  EXPECT_EQ(LTrickled.ContentLength(), LNormal.ContentLength());
  EXPECT_EQ(LTrickled.Body(), LNormal.Body());
  // The head comes in one piece, the body in about one piece per byte
  // (some may meet in one read on a busy machine).
  EXPECT_GT(LTrickled.Reads, static_cast<int>(LNormal.Body().size()) / 2);

  // httplib's read timeout waits out silence, so with 1000 ms it still reads the whole trickled
  // answer.
  const TClientView LPlain = Post(LServer.Port(), "/exec.cgi", VehicleBody, 1000);
  EXPECT_EQ(LPlain.Status, 200);
  EXPECT_EQ(LPlain.Body, LNormal.Body());
}

// Aimed at a command and held back: the sign-in works, and only the second
// way-path request and those after it fail.
TEST(SimulatorFaultTest, AimedAtACommandAndHeldBackForTheFirstRequests) {
  // FCommand names the stem of the request path; an empty one matches every request, and one that
  // matches nothing ("other") lets all through. FAfter is how many matching requests pass before
  // the fault strikes. E.g. exec after 1 lets the first carlist through and fails only the second,
  // while the way paths go untouched.
  struct TCase {
    QString Command;
    int After;
    std::vector<int> Statuses; // carlist, avlw, carlist, avlw, avlw
  };
  const TCase LCases[] = {
      {"avlw", 1, {200, 200, 200, 500, 500}},  {"avlw", 0, {200, 500, 200, 500, 500}},
      {"exec", 1, {200, 200, 500, 200, 200}},  {"", 2, {200, 200, 500, 500, 500}},
      {"other", 0, {200, 200, 200, 200, 200}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Command.toStdString() + " after " + std::to_string(LCase.After));
    // A fresh server per case starts the count of passed requests at zero.
    TFaultyServer LServer(FaultOptions(QStringLiteral("status:500"), LCase.Command, LCase.After));
    std::vector<int> LStatuses;
    for (const char *LPath : {"/exec.cgi", "/avlw.cgi", "/exec.cgi", "/avlw.cgi", "/avlw.cgi"}) {
      const bool LWayPaths = std::string(LPath) == "/avlw.cgi";
      LStatuses.push_back(
          Post(LServer.Port(), LPath, LWayPaths ? WayPathBody : VehicleBody).Status);
    }
    EXPECT_EQ(LStatuses, LCase.Statuses);
  }
}

// A stalled answer does not hold up the end of the simulator.
TEST(SimulatorFaultTest, StopsWithoutWaitingForAStalledAnswer) {
  // The client's 30 s read timeout is longer than the 20 s delay, so it is still waiting when Stop
  // is called.
  TFaultyServer LServer(FaultOptions(QStringLiteral("slow:20000")));
  std::thread LClient([&] { Post(LServer.Port(), "/avlw.cgi", WayPathBody, 30000); });
  // Stop only once the request is in the server, held by the fault.
  QElapsedTimer LWait;
  LWait.start();
  // FaultTargets reports the requests that the fault has taken hold of. It is polled every 5 ms
  // for up to 10 s, because the client thread starts asynchronously.
  while (LServer.FaultTargets() == 0 && LWait.elapsed() < 10000)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(LServer.FaultTargets(), 1);
  QElapsedTimer LClock;
  LClock.start();
  LServer.Stop();
  // Stop must return within 2 s, although the held answer still has most of its 20 s to run.
  EXPECT_LT(LClock.elapsed(), 2000);
  LClient.join();
}

TEST(SimulatorFaultTest, TheLogNamesTheFault) {
  QTemporaryDir LDir;
  TServerOptions LOptions = FaultOptions(QStringLiteral("status:503"), QStringLiteral("avlw"), 1);
  LOptions.FLogFile = LDir.filePath(QStringLiteral("requests.log"));
  {
    TFaultyServer LServer(LOptions);
    Post(LServer.Port(), "/exec.cgi", VehicleBody);
    Post(LServer.Port(), "/avlw.cgi", WayPathBody);
    Post(LServer.Port(), "/avlw.cgi", WayPathBody);
  }
  const QStringList LLines =
      QString::fromUtf8(ReadFileBytes(LOptions.FLogFile)).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(LLines.size(), 3);
  // Only the faulted request names its fault: avlw after 1 lets the first way-path request pass
  // and fails the second with 503.
  EXPECT_TRUE(LLines[0].endsWith(QStringLiteral("Pw=***** -> 200"))) << LLines[0].toStdString();
  EXPECT_TRUE(LLines[1].endsWith(QStringLiteral("Pw=***** -> 200"))) << LLines[1].toStdString();
  EXPECT_TRUE(LLines[2].endsWith(QStringLiteral("Pw=***** -> 503 (fault status:503)")))
      << LLines[2].toStdString();
}

// The program itself: the switches reach the server, and a huge answer is
// streamed rather than built in memory.
TEST(SimulatorFaultProgramTest, StreamsAHugeAnswerWithoutHoldingIt) {
  QProcess LProcess;
  // The program binary sits next to the test binary; port 0 makes it choose one and announce it.
  LProcess.start(QCoreApplication::applicationDirPath() + QStringLiteral("/FleetSimulator"),
                 {"--data", TestDataDir() + QStringLiteral("/fleet-small"), "--user", "u",
                  "--password", "p", "--port", "0", "--fault", "huge:50", "--fault-command", "avlw",
                  "--fault-after", "1"});
  ASSERT_TRUE(LProcess.waitForReadyRead(30000)) << LProcess.readAllStandardError().toStdString();
  // The port is the number after the last colon of the first line on standard output.
  const int LPort = QString::fromUtf8(LProcess.readLine()).section(u':', -1).trimmed().toInt();
  ASSERT_GT(LPort, 0);

  EXPECT_EQ(Post(LPort, "/exec.cgi", VehicleBody).Status, 200);
  // The first way-path request passes because of --fault-after 1 and shows the size of one normal
  // answer.
  const size_t LNormalSize = Post(LPort, "/avlw.cgi", WayPathBody).Body.size();
  EXPECT_LT(LNormalSize, 1000u);
  const size_t LHugeSize = Post(LPort, "/avlw.cgi", WayPathBody).Body.size();
  EXPECT_LE(LHugeSize, 50u << 20);
  // Only whole copies are sent, so the huge answer falls short of 50 MiB by less than one normal
  // answer.
  EXPECT_GT(LHugeSize, (50u << 20) - LNormalSize);

  // The most memory it ever held stays far below the 50 MiB it sent.
  const QString LStatus = QString::fromLatin1(
      ReadFileBytes(QStringLiteral("/proc/%1/status").arg(LProcess.processId())));
  // VmHWM in /proc/<pid>/status is the peak resident memory in kB, so 40 * 1024 means 40 MiB.
  const QRegularExpression LPeak(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
  const auto LMatch = LPeak.match(LStatus);
  ASSERT_TRUE(LMatch.hasMatch()) << LStatus.toStdString();
  EXPECT_LT(LMatch.captured(1).toLongLong(), 40 * 1024);

  LProcess.terminate();
  ASSERT_TRUE(LProcess.waitForFinished(10000));
  EXPECT_EQ(LProcess.exitCode(), 0);
}

} // namespace
