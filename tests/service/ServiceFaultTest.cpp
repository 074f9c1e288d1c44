// The program's service code against a FleetSimulator that misbehaves: one
// fault per simulator, aimed at the way-path requests (or at the sign-in),
// with short time-outs.
#include "calc/ReportQuery.h"
#include "common/LoopbackServer.h"
#include "common/RecordingNotifier.h"
#include "common/SimulatorProcess.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "service/UserData.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

const QString Password = QStringLiteral("Tajne-Heslo-42");
const QString NotText = QStringLiteral("HTTP request fail. Response content type is not text!");
const QString AuthenticationFailed =
    QStringLiteral("info: Authentication failed. Please correct the credentials and try again.");

// The fleet of tests/data/fleet-faults with one fault, aimed at ACommand and
// held back for the first AAfter of its requests.
QStringList FaultyService(const QString &AFault, const QString &ACommand, int AAfter = 0) {
  return {QStringLiteral("--data"),          TestDataDir() + QStringLiteral("/fleet-faults"),
          QStringLiteral("--user"),          QStringLiteral("u"),
          QStringLiteral("--password"),      Password,
          QStringLiteral("--fault"),         AFault,
          QStringLiteral("--fault-command"), ACommand,
          QStringLiteral("--fault-after"),   QString::number(AAfter)};
}

// A read time-out of one second, so that a stalled answer is given up soon.
TServiceEndpoint ShortEndpoint(const TSimulatorProcess &AService) {
  return TServiceEndpoint{AService.BaseURL(), 2000, 1000};
}

// The request of one month of the first vehicle's way paths, as the tour
// acquisition makes it.
const QStringList MarchOfV1 = {"L=0", "Xlat=txt/waypath.txt", "C=V1", "SLo=2026-03-01",
                               "SHi=2026-03-31"};

// Records the observer calls.
class TRecordingObserver final : public TRequestObserver {
public:
  TRecordingObserver() { GRequestObserver = this; }
  ~TRecordingObserver() override { GRequestObserver = nullptr; }
  void RequestStarted(const QString &, const QString &) override { Calls.append("start"); }
  void RequestFinished() override { Calls.append("stop"); }
  QStringList Calls;
};

void ExpectNoPassword(const QStringList &ATexts) {
  for (const QString &LText : ATexts)
    EXPECT_FALSE(LText.contains(Password)) << LText.toStdString();
}

// One way-path request per fault: its result and error text, the error box
// (the way-path request asks for one), the working window framing it, and
// the output list left alone on failure.
TEST(ServiceFaultTest, EachFaultOfAWayPathRequest) {
  struct TCase {
    QString Fault;
    int Result;
    QString Error; // empty when the request succeeds
    qsizetype Lines;
    int MaxMs;
  };
  const QString TooLarge =
      QStringLiteral("HTTP request fail. Response too large (more than 64 MB).");
  const TCase LCases[] = {
      {"slow:3000", -1, "Read timed out.", 0, 2500},
      {"status:500", -1, "HTTP request fail. (HTTP/1.1 500 Internal Server Error)", 0, 1000},
      {"status:503", -1, "HTTP request fail. (HTTP/1.1 503 Service Unavailable)", 0, 1000},
      // A refusal, whatever its page says.
      {"status:401", RequestRefused, NotText, 0, 1000},
      {"html", -1, NotText, 0, 1000},
      {"type:application/json", -1, NotText, 0, 1000},
      {"type:text/plain; charset=utf-8", 0, "", 5, 1000},
      // Qt says the same of a reset and of an answer that stops short; what
      // matters is that neither half answer is taken.
      {"reset", -1, "Connection closed", 0, 1000},
      {"truncate", -1, "Connection closed", 0, 1000},
      // Taken whole: 103 003 copies of the month's five lines.
      {"huge:50", 0, "", 5 * 103003, 10000},
      // Refused before it fills the memory.
      {"huge:100", -1, TooLarge, 0, 10000},
      // Garbage comes as lines like any text; the calculation sorts them out.
      {"garbage", 0, "", 492, 2000},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Fault.toStdString());
    TSimulatorProcess LService(FaultyService(LCase.Fault, QStringLiteral("avlw")));
    ASSERT_TRUE(LService.IsRunning()) << LService.ErrorOutput().toStdString();
    TRecordingNotifier LNotifier;
    std::unique_ptr<TUserData> LAccount;
    ASSERT_TRUE(LoginToService(LAccount, "u", Password, ShortEndpoint(LService), nullptr));

    TRecordingObserver LObserver;
    GLastErrorMsg = QStringLiteral("before");
    QStringList LLines = {"kept"};
    QElapsedTimer LClock;
    LClock.start();
    EXPECT_EQ(ProcessRequestUI(*LAccount, "avlw", MarchOfV1, LLines, false, true), LCase.Result);
    EXPECT_LT(LClock.elapsed(), LCase.MaxMs);
    EXPECT_EQ(LObserver.Calls, QStringList({"start", "stop"}));
    EXPECT_TRUE(GLastQueryURL.endsWith("&SHi=2026-03-31&Gr=u&Pw=*****"))
        << GLastQueryURL.toStdString();
    if (LCase.Result == 0) {
      EXPECT_EQ(GLastErrorMsg, "before");
      EXPECT_EQ(LLines.size(), LCase.Lines);
      EXPECT_TRUE(LNotifier.Messages.isEmpty()) << LNotifier.Messages.join('\n').toStdString();
    } else {
      EXPECT_EQ(GLastErrorMsg, LCase.Error);
      EXPECT_EQ(LLines.size(), 1);
      EXPECT_EQ(LLines.value(0), "kept");
      EXPECT_EQ(LNotifier.Messages, QStringList({"error: " + LCase.Error}));
    }
    ExpectNoPassword(LNotifier.Messages + QStringList{GLastErrorMsg, GLastQueryURL});
  }
}

// A service that sends a byte every 200 ms is never silent for the read
// time-out of one second, and its answer would take minutes: the request's
// deadline ends it, told like a read time-out.
TEST(ServiceFaultTest, ATrickledAnswerEndsAtTheDeadline) {
  TSimulatorProcess LService(FaultyService(QStringLiteral("trickle:200"), QStringLiteral("avlw")));
  ASSERT_TRUE(LService.IsRunning()) << LService.ErrorOutput().toStdString();
  TRecordingNotifier LNotifier;
  std::unique_ptr<TUserData> LAccount;
  TServiceEndpoint LEndpoint = ShortEndpoint(LService);
  LEndpoint.DeadlineMs = 1500;
  ASSERT_TRUE(LoginToService(LAccount, "u", Password, LEndpoint, nullptr));

  GLastErrorMsg = QStringLiteral("before");
  QStringList LLines = {"kept"};
  EXPECT_EQ(ProcessRequestUI(*LAccount, "avlw", MarchOfV1, LLines, false, true), -1);
  EXPECT_EQ(GLastErrorMsg, "Read timed out.");
  EXPECT_EQ(LLines, QStringList({"kept"}));
  EXPECT_EQ(LNotifier.Messages, QStringList({"error: Read timed out."}));
}

// Sends one fixed answer, byte for byte, to every connection, then closes
// it: for answers that an HTTP library would not send as they are.
class TFixedAnswerServer {
public:
  explicit TFixedAnswerServer(QByteArray AAnswer) : FAnswer(std::move(AAnswer)) {
    FListener = ListenOnLoopback(4, FPort);
    FThread = std::thread([this] { Serve(); });
  }
  ~TFixedAnswerServer() {
    shutdown(FListener, SHUT_RDWR);
    FThread.join();
    close(FListener);
  }
  QString BaseURL() const { return QStringLiteral("http://127.0.0.1:%1").arg(FPort); }

private:
  void Serve() {
    for (;;) {
      const int LClient = accept(FListener, nullptr, nullptr);
      if (LClient < 0)
        return;
      // The whole request is read first: closing on unread bytes would reset.
      QByteArray LRequest;
      char LBuffer[4096];
      while (!LRequest.contains("\r\n\r\n") ||
             LRequest.size() - LRequest.indexOf("\r\n\r\n") - 4 < ContentLength(LRequest)) {
        const ssize_t LRead = recv(LClient, LBuffer, sizeof LBuffer, 0);
        if (LRead <= 0)
          break;
        LRequest.append(LBuffer, LRead);
      }
      for (qsizetype LSent = 0; LSent < FAnswer.size();) {
        const ssize_t LWritten =
            send(LClient, FAnswer.constData() + LSent, FAnswer.size() - LSent, MSG_NOSIGNAL);
        if (LWritten <= 0)
          break; // the client gave up
        LSent += LWritten;
      }
      shutdown(LClient, SHUT_WR);
      while (recv(LClient, LBuffer, sizeof LBuffer, 0) > 0) {
      }
      close(LClient);
    }
  }
  static qsizetype ContentLength(const QByteArray &ARequest) {
    const qsizetype LAt = ARequest.toLower().indexOf("\r\ncontent-length:");
    return LAt < 0 ? 0 : ARequest.mid(LAt + 17, 12).split('\r').value(0).trimmed().toLongLong();
  }

  QByteArray FAnswer;
  int FListener = -1;
  int FPort = 0;
  std::thread FThread;
};

// Lines of pseudo-random digits, which pack to about half their size.
QByteArray DigitLines(qsizetype ASize) {
  QByteArray LText;
  LText.reserve(ASize + 64);
  quint32 LState = 0x12345678u;
  while (LText.size() < ASize) {
    for (int i = 0; i < 60; ++i) {
      LState ^= LState << 13;
      LState ^= LState >> 17;
      LState ^= LState << 5;
      LText += static_cast<char>('0' + LState % 10);
    }
    LText += "\r\n";
  }
  return LText;
}

// An answer that the client unpacks is measured unpacked: 80 MB that travel
// as less than half of that, without a length, are cut off at the limit all
// the same.
TEST(ServiceFaultTest, ACompressedAnswerIsMeasuredUnpacked) {
  const QByteArray LPacked = qCompress(DigitLines(80 << 20), 1).mid(4); // the zlib stream
  ASSERT_LT(LPacked.size(), 60 << 20);
  const TFixedAnswerServer LServer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                   "Content-Encoding: deflate\r\nConnection: close\r\n\r\n" +
                                   LPacked);
  const TUserData LAccount("u", Password, TServiceEndpoint{LServer.BaseURL(), 2000, 5000});
  QStringList LLines = {"kept"};
  EXPECT_EQ(ProcessRequest(LAccount, "avlw", MarchOfV1, LLines, false), -1);
  EXPECT_EQ(GLastErrorMsg, "HTTP request fail. Response too large (more than 64 MB).");
  EXPECT_EQ(LLines.size(), 1);
}

// A 200 answer that the client cannot read whole is a failure with the
// client's own words, not the bytes it managed to read.
TEST(ServiceFaultTest, AnAnswerThatCannotBeUnpackedIsAFailure) {
  const TFixedAnswerServer LServer("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                   "Content-Encoding: gzip\r\nContent-Length: 26\r\n\r\n"
                                   "this is not a gzip stream\n");
  const TUserData LAccount("u", Password, TServiceEndpoint{LServer.BaseURL(), 2000, 5000});
  QStringList LLines = {"kept"};
  GLastErrorMsg.clear();
  EXPECT_EQ(ProcessRequest(LAccount, "avlw", MarchOfV1, LLines, false), -1);
  EXPECT_TRUE(GLastErrorMsg.startsWith("Decompression failed")) << GLastErrorMsg.toStdString();
  EXPECT_EQ(LLines, QStringList({"kept"}));
}

// The sign-in is the vehicle list: any fault there is a refused sign-in with
// the one message of its own, and no transport text. A broken driver list
// does not stop the sign-in.
TEST(ServiceFaultTest, SignInAgainstAFaultyService) {
  struct TCase {
    QString Fault;
    int After; // exec requests answered normally: 1 lets the vehicle list through
    TLoginResult Result;
    size_t Vehicles;
    size_t Drivers;
  };
  const TCase LCases[] = {
      {"slow:3000", 0, lrServiceFailed, 0, 0},
      {"status:500", 0, lrServiceFailed, 0, 0},
      // Only a refusal is about the credentials.
      {"status:401", 0, lrRefused, 0, 0},
      {"status:403", 0, lrRefused, 0, 0},
      {"html", 0, lrServiceFailed, 0, 0},
      {"reset", 0, lrServiceFailed, 0, 0},
      {"truncate", 0, lrServiceFailed, 0, 0},
      {"reset", 1, lrSignedIn, 2, 0},
      {"status:500", 1, lrSignedIn, 2, 0},
      // The driver list admits an HTML answer; it has no drivers in it.
      {"html", 1, lrSignedIn, 2, 0},
      // A text answer is the list whatever it holds: vehicles and drivers of garbage.
      {"garbage", 0, lrSignedIn, 492, 490},
  };
  const QString LServiceFailed =
      "error: The service could not be reached or answered with an error, so the credentials "
      "were not checked.\n";
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Fault.toStdString() + " after " + std::to_string(LCase.After));
    TSimulatorProcess LService(FaultyService(LCase.Fault, QStringLiteral("exec"), LCase.After));
    ASSERT_TRUE(LService.IsRunning()) << LService.ErrorOutput().toStdString();
    TRecordingNotifier LNotifier;
    std::unique_ptr<TUserData> LAccount;
    TLoginResult LResult = lrSignedIn;
    EXPECT_EQ(LoginToService(LAccount, "u", Password, ShortEndpoint(LService), nullptr, &LResult),
              LCase.Result == lrSignedIn);
    EXPECT_EQ(LResult, LCase.Result);
    EXPECT_EQ(LAccount != nullptr, LCase.Result == lrSignedIn);
    if (LCase.Result == lrSignedIn) {
      EXPECT_TRUE(LNotifier.Messages.isEmpty()) << LNotifier.Messages.join('\n').toStdString();
      EXPECT_EQ(LAccount->Vehicles().size(), LCase.Vehicles);
      EXPECT_EQ(LAccount->Drivers().size(), LCase.Drivers);
    } else if (LCase.Result == lrRefused) {
      EXPECT_EQ(LNotifier.Messages, QStringList({AuthenticationFailed}));
    } else {
      ASSERT_EQ(LNotifier.Messages.size(), 1);
      EXPECT_TRUE(LNotifier.Messages[0].startsWith(LServiceFailed))
          << LNotifier.Messages[0].toStdString();
      EXPECT_EQ(LNotifier.Messages[0].mid(LServiceFailed.size()), GLastErrorMsg);
      ExpectNoPassword(LNotifier.Messages);
    }
  }
}

// The whole query against a faulty service: the second vehicle's tour began
// two months before March, so the query widens backwards twice (three
// requests). A failure of a widening request loses the earlier answers too:
// the error once, then "No data", nothing kept, and the last address is
// that of the failed request.
class TFaultyQueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    FSettings = ShippedSettingsAtHome(FDir.path());
    FQuery.VehicleIndex = 1;
    FQuery.IntervalStart = EncodeDate(2026, 3, 1);
    FQuery.IntervalEnd = EncodeDate(2026, 3, 31);
  }

  // The SLo of every request the query made, from the status line's addresses.
  static QStringList Starts(const QStringList &AURLs) {
    QStringList LStarts;
    for (const QString &LURL : AURLs)
      LStarts.append(LURL.section(QStringLiteral("&SLo="), 1).section(u'&', 0, 0));
    return LStarts;
  }

  QTemporaryDir FDir;
  std::unique_ptr<TSettingsData> FSettings;
  TQueryData FQuery;
  TRecordingNotifier FNotifier;
};

TEST_F(TFaultyQueryTest, AWideningRequestThatFailsLosesTheWholeQuery) {
  struct TCase {
    QString Fault;
    int After; // way-path requests answered normally first
    QString Error;
    QStringList Starts;
  };
  const TCase LCases[] = {
      {"status:500",
       1,
       "HTTP request fail. (HTTP/1.1 500 Internal Server Error)",
       {"2026-03-01", "2026-01-30"}},
      {"status:500",
       2,
       "HTTP request fail. (HTTP/1.1 500 Internal Server Error)",
       {"2026-03-01", "2026-01-30", "2025-12-31"}},
      {"reset", 1, "Connection closed", {"2026-03-01", "2026-01-30"}},
      {"truncate", 2, "Connection closed", {"2026-03-01", "2026-01-30", "2025-12-31"}},
      {"html", 2, NotText, {"2026-03-01", "2026-01-30", "2025-12-31"}},
      {"slow:3000", 1, "Read timed out.", {"2026-03-01", "2026-01-30"}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Fault.toStdString() + " after " + std::to_string(LCase.After));
    TSimulatorProcess LService(FaultyService(LCase.Fault, QStringLiteral("avlw"), LCase.After));
    ASSERT_TRUE(LService.IsRunning()) << LService.ErrorOutput().toStdString();
    std::unique_ptr<TUserData> LAccount;
    ASSERT_TRUE(LoginToService(LAccount, "u", Password, ShortEndpoint(LService), nullptr));
    FNotifier.Messages.clear();

    TReportQuery LQuery(*LAccount, *FSettings);
    QStringList LURLs;
    EXPECT_FALSE(LQuery.CreateReport(FQuery, [&](const QString &AURL) { LURLs.append(AURL); }));
    EXPECT_EQ(Starts(LURLs), LCase.Starts);
    EXPECT_EQ(GLastQueryURL, LURLs.value(LURLs.size() - 1));
    EXPECT_EQ(FNotifier.Messages,
              QStringList({"error: " + LCase.Error, "info: " + TReportQuery::NoDataMessage()}));
    EXPECT_EQ(LQuery.Vehicle(), nullptr);
    EXPECT_TRUE(LQuery.Reports().empty());
    EXPECT_TRUE(LQuery.WayPathList().empty());
    EXPECT_TRUE(LQuery.Drivers().isEmpty());
  }
}

TEST_F(TFaultyQueryTest, WithoutAFaultTheQueryWidensTwice) {
  // A fault held back for longer than the query runs: the same simulator, the
  // same counting, and a report.
  TSimulatorProcess LService(FaultyService(QStringLiteral("status:500"), "avlw", 3));
  ASSERT_TRUE(LService.IsRunning()) << LService.ErrorOutput().toStdString();
  std::unique_ptr<TUserData> LAccount;
  ASSERT_TRUE(LoginToService(LAccount, "u", Password, ShortEndpoint(LService), nullptr));
  TReportQuery LQuery(*LAccount, *FSettings);
  QStringList LURLs;
  ASSERT_TRUE(LQuery.CreateReport(FQuery, [&](const QString &AURL) { LURLs.append(AURL); }));
  EXPECT_EQ(Starts(LURLs), QStringList({"2026-03-01", "2026-01-30", "2025-12-31"}));
  EXPECT_EQ(LQuery.Reports().size(), 2u);
  EXPECT_TRUE(FNotifier.Messages.isEmpty()) << FNotifier.Messages.join('\n').toStdString();
}

// Garbage is a text answer of status 200: the calculation reads what it can.
// The one record in it, drowned in thousands of surplus fields, is the
// month's first way path; everything else is dropped without a word.
TEST_F(TFaultyQueryTest, GarbageYieldsWhatItHoldsAndNothingElse) {
  TSimulatorProcess LService(FaultyService(QStringLiteral("garbage"), "avlw"));
  ASSERT_TRUE(LService.IsRunning()) << LService.ErrorOutput().toStdString();
  std::unique_ptr<TUserData> LAccount;
  ASSERT_TRUE(LoginToService(LAccount, "u", Password, ShortEndpoint(LService), nullptr));
  TReportQuery LQuery(*LAccount, *FSettings);
  FQuery.VehicleIndex = 0;
  ASSERT_TRUE(LQuery.CreateReport(FQuery));
  ASSERT_EQ(LQuery.WayPathList().size(), 1u);
  const TWayPath &LWayPath = *LQuery.WayPathList().front();
  EXPECT_EQ(LWayPath.PlateCode(), "CZ");
  EXPECT_EQ(LWayPath.DepartTime(), EncodeDateTime(2026, 3, 2, 6, 0, 0, 0));
  EXPECT_EQ(LWayPath.Driver(), QString::fromUtf8("Jan Novák"));
  EXPECT_EQ(LQuery.Drivers(), QStringList({QString::fromUtf8("Jan Novák")}));
  EXPECT_EQ(LQuery.Reports().size(), 2u);
  EXPECT_TRUE(FNotifier.Messages.isEmpty()) << FNotifier.Messages.join('\n').toStdString();
}

} // namespace
