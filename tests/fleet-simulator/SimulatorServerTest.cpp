/*
 * Tests the simulator's normal service. It checks credentials, lists sent in windows-1250 with CR
 * LF endings, routing of unknown requests to 404, and way paths by date range. It also covers form
 * decoding, password masking in the log, the choice of compression, stopping, and the program's
 * command line. Most tests share one server over a demo fleet generated for a fixed date and built
 * once for the suite. Answers are decoded with DecodeAnsi for the Czech locale and compared with
 * the lines TFleetData itself holds.
 */
#include "SimulatorServer.h"
#include "DemoFleet.h"
#include "common/TestUtils.h"
#include "shared/CodePage.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <httplib.h>

#include <memory>

namespace {

// What the calculator sends: a form body labelled as plain Latin-1 text.
const char *const CClientContentType = "text/plain; charset=ISO-8859-1";
// Appended to request bodies. The shared server runs with default options and accepts demo/demo.
const std::string CDemoLogin = "&Gr=demo&Pw=demo";

struct TReply {
  int FStatus = -1;
  std::string FContentType;
  std::string FBody;
};

TReply Post(int APort, const std::string &APath, const std::string &ABody,
            const char *AContentType = CClientContentType) {
  httplib::Client LClient("127.0.0.1", APort);
  LClient.set_connection_timeout(5);
  LClient.set_read_timeout(20);
  const httplib::Result LResult = LClient.Post(APath, ABody, AContentType);
  // A transport failure gives a default TReply, so a status of -1 means no answer arrived.
  if (!LResult)
    return {};
  return {LResult->status, LResult->get_header_value("Content-Type"), LResult->body};
}

// The media type without its parameters, as the calculator compares it.
std::string MediaType(const std::string &AContentType) {
  // E.g. "text/plain; charset=windows-1250" gives "text/plain"; with no ';' find returns npos and
  // the whole string is kept.
  return AContentType.substr(0, AContentType.find(';'));
}

// The body must be empty or end in CR LF. That final CR LF is cut before splitting, so
// "a\r\nb\r\n" gives {a, b} and an empty body gives no lines rather than one empty line.
QStringList DecodedLines(const std::string &ABody) {
  QString LText = DecodeAnsi(QByteArray::fromStdString(ABody), QLocale(QLocale::Czech));
  EXPECT_TRUE(LText.isEmpty() || LText.endsWith(QStringLiteral("\r\n")));
  LText.chop(2);
  return LText.isEmpty() ? QStringList() : LText.split(QStringLiteral("\r\n"));
}

// A simulator on a free port of 127.0.0.1 for the lifetime of the object.
class TTestServer {
public:
  explicit TTestServer(const TFleetData &AData, TServerOptions AOptions = {})
      : FServer(AData, std::move(AOptions)) {
    QString LError;
    FStarted = FServer.Start(0, LError);
    EXPECT_TRUE(FStarted) << LError.toStdString();
  }
  int Port() const { return FServer.Port(); }
  TReply Post(const std::string &APath, const std::string &ABody,
              const char *AContentType = CClientContentType) const {
    return ::Post(Port(), APath, ABody, AContentType);
  }

private:
  TSimulatorServer FServer;
  bool FStarted = false;
};

class SimulatorServerTest : public ::testing::Test {
protected:
  // Built once for all tests of the suite. Teardown deletes the server before the fleet it was
  // built from.
  static void SetUpTestSuite() {
    GData = new TFleetData(GenerateDemoFleet(QDate(2026, 11, 15)));
    GServer = new TTestServer(*GData);
  }
  static void TearDownTestSuite() {
    delete GServer;
    delete GData;
  }

  static TFleetData *GData;
  static TTestServer *GServer;
};

TFleetData *SimulatorServerTest::GData = nullptr;
TTestServer *SimulatorServerTest::GServer = nullptr;

// The password is compared case-sensitively, both fields are required, and an empty password
// fails. Credentials are checked before the request is routed, so an empty body gets 401 rather
// than 404. Refusals are HTML pages and answers are plain text.
TEST_F(SimulatorServerTest, CredentialsDecideBetweenTheAnswerAndAnErrorPage) {
  struct TCase {
    std::string Body;
    int Status;
  };
  const TCase LCases[] = {
      {"Xlat=txt%2Fcarlist.txt&Gr=demo&Pw=demo", 200},
      {"Xlat=txt%2Fcarlist.txt&Gr=demo&Pw=wrong", 401},
      {"Xlat=txt%2Fcarlist.txt&Gr=demo&Pw=Demo", 401},
      {"Xlat=txt%2Fcarlist.txt&Gr=nobody&Pw=demo", 401},
      {"Xlat=txt%2Fcarlist.txt&Gr=demo", 401},
      {"Xlat=txt%2Fcarlist.txt&Pw=demo", 401},
      {"Xlat=txt%2Fcarlist.txt&Gr=demo&Pw=", 401},
      {"", 401},
      {"L=0&Xlat=txt%2Fwaypath.txt&C=3101&SLo=2026-11-01&SHi=2026-11-02&Gr=demo&Pw=bad", 401},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Body);
    const std::string LPath =
        LCase.Body.find("waypath") != std::string::npos ? "/avlw.cgi" : "/exec.cgi";
    const TReply LReply = GServer->Post(LPath, LCase.Body);
    EXPECT_EQ(LReply.FStatus, LCase.Status);
    if (LCase.Status == 200) {
      EXPECT_EQ(MediaType(LReply.FContentType), "text/plain");
    } else {
      EXPECT_EQ(LReply.FContentType, "text/html");
      EXPECT_NE(LReply.FBody.find("<html>"), std::string::npos);
    }
  }
}

TEST_F(SimulatorServerTest, ListsAreSentInWindows1250WithCrLf) {
  const TReply LDrivers = GServer->Post("/exec.cgi", "Xlat=txt%2Fdrvlist.txt" + CDemoLogin);
  ASSERT_EQ(LDrivers.FStatus, 200);
  EXPECT_EQ(MediaType(LDrivers.FContentType), "text/plain");
  // "Jiří Dvořák" in windows-1250, not in UTF-8.
  EXPECT_NE(LDrivers.FBody.find("Ji\xF8\xED Dvo\xF8\xE1k"), std::string::npos);
  EXPECT_EQ(LDrivers.FBody.find("\xC5\x99"), std::string::npos);
  // Every line ends in CR LF; a bare LF would split lines differently.
  for (size_t i = 0; i < LDrivers.FBody.size(); ++i) {
    if (LDrivers.FBody[i] == '\n') {
      ASSERT_TRUE(i > 0 && LDrivers.FBody[i - 1] == '\r') << "at " << i;
    }
  }
  const QStringList LDriverLines = DecodedLines(LDrivers.FBody);
  EXPECT_EQ(LDriverLines, GData->FDriverLines);
  // The demo fleet has five drivers.
  ASSERT_EQ(LDriverLines.size(), 2 + 5); // two header lines before the drivers
  EXPECT_TRUE(LDriverLines[2].contains(QStringLiteral("Jiří Dvořák")));

  const TReply LVehicles = GServer->Post("/exec.cgi", "Xlat=txt%2Fcarlist.txt" + CDemoLogin);
  ASSERT_EQ(LVehicles.FStatus, 200);
  EXPECT_EQ(DecodedLines(LVehicles.FBody), GData->FVehicleLines);
}

// 404 covers an unknown list, a list asked of the wrong command, a missing Xlat, an unknown path
// and the root. These refusals stay plain text, unlike the HTML of a 401. A GET is refused even on
// a known path.
TEST_F(SimulatorServerTest, UnknownRequestsAreNotFound) {
  struct TCase {
    std::string Path;
    std::string Body;
  };
  const TCase LCases[] = {
      {"/exec.cgi", "Xlat=txt%2Fother.txt" + CDemoLogin},
      {"/exec.cgi", "Xlat=txt%2Fwaypath.txt" + CDemoLogin},
      {"/exec.cgi", CDemoLogin.substr(1)},
      {"/avlw.cgi", "L=0&Xlat=txt%2Fcarlist.txt&C=3101&SLo=2026-11-01&SHi=2026-11-02" + CDemoLogin},
      {"/other.cgi", "Xlat=txt%2Fcarlist.txt" + CDemoLogin},
      {"/", ""},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Path + "?" + LCase.Body);
    const TReply LReply = GServer->Post(LCase.Path, LCase.Body);
    EXPECT_EQ(LReply.FStatus, 404);
    EXPECT_EQ(MediaType(LReply.FContentType), "text/plain");
  }
  httplib::Client LClient("127.0.0.1", GServer->Port());
  const httplib::Result LGet = LClient.Get("/exec.cgi");
  ASSERT_TRUE(LGet);
  EXPECT_EQ(LGet->status, 404);
}

TEST_F(SimulatorServerTest, WayPathsOfTheDaysAsked) {
  struct TCase {
    std::string Vehicle;
    std::string Low;
    std::string High;
    int Status;
    QDate First; // of the answer when Status is 200
    QDate Last;
  };
  const QDate LFirst(2026, 10, 1), LLast(2026, 10, 31);
  // "+00%3A00%3A00" is a form-encoded " 00:00:00". A time after the date is accepted but ignored,
  // so SLo 2026-10-07 12:30 with SHi 2026-10-07 gives the whole 7th. An unknown vehicle is a 200
  // with no lines. A missing bound, month 13 or a dotted date gives 400, still as plain text.
  const TCase LCases[] = {
      {"3101", "2026-10-01", "2026-10-31", 200, LFirst, LLast},
      {"3103", "2026-10-01+00%3A00%3A00", "2026-10-31+23%3A59%3A59", 200, LFirst, LLast},
      {"3102", "2026-10-07+12%3A30%3A00", "2026-10-07", 200, QDate(2026, 10, 7),
       QDate(2026, 10, 7)},
      {"9999", "2026-10-01", "2026-10-31", 200, {}, {}},
      {"3101", "", "2026-10-31", 400, {}, {}},
      {"3101", "2026-10-01", "2026-13-01", 400, {}, {}},
      {"3101", "1.10.2026", "2026-10-31", 400, {}, {}},
  };
  for (const TCase &LCase : LCases) {
    const std::string LBody = "L=0&Xlat=txt%2Fwaypath.txt&C=" + LCase.Vehicle +
                              (LCase.Low.empty() ? "" : "&SLo=" + LCase.Low) +
                              "&SHi=" + LCase.High + CDemoLogin;
    SCOPED_TRACE(LBody);
    const TReply LReply = GServer->Post("/avlw.cgi", LBody);
    EXPECT_EQ(LReply.FStatus, LCase.Status);
    EXPECT_EQ(MediaType(LReply.FContentType), "text/plain");
    if (LCase.Status != 200)
      continue;
    const QStringList LExpected =
        GData->FindWayPaths(QString::fromStdString(LCase.Vehicle), LCase.First, LCase.Last);
    EXPECT_EQ(DecodedLines(LReply.FBody), LExpected);
    // Only vehicle 9999 may come back empty, so the other cases really compare lines.
    EXPECT_EQ(LExpected.isEmpty(), LCase.Vehicle == "9999");
  }
}

// '+' becomes a blank, %XX bytes are read as UTF-8 in names and values alike, and hex digits may
// be in either case. Only the first '=' splits a field, a field without '=' gets an empty value,
// and empty pieces between '&' are skipped. Percent signs not followed by two hex digits stay as
// they are.
TEST(ParseFormBodyTest, DecodesTheFormEncodingByHand) {
  struct TCase {
    QByteArray Body;
    TFormFields Fields;
  };
  const TCase LCases[] = {
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"Gr=Petr+%C4%8Cern%C3%BD", {{"Gr", QStringLiteral("Petr Černý")}}},
      {"x=%2B%26%3D%25", {{"x", "+&=%"}}},
      {"Xlat=txt%2fwaypath.txt", {{"Xlat", "txt/waypath.txt"}}},
      {"%C5%99=v", {{QStringLiteral("ř"), "v"}}},
      {"x=1=2", {{"x", "1=2"}}},
      {"flag&y=", {{"flag", ""}, {"y", ""}}},
      {"a=&&b=2&", {{"a", ""}, {"b", "2"}}},
      {"x=%4&y=%zz&z=100%", {{"x", "%4"}, {"y", "%zz"}, {"z", "100%"}}},
      {"", {}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Body.toStdString());
    EXPECT_EQ(ParseFormBody(LCase.Body), LCase.Fields);
  }
}

// A field named pw in any case is printed as "Pw=*****", even when empty, so the log does not show
// whether a password was sent. A field whose value contains "Pw=" is printed the same way. Other
// fields are printed as name=value joined by '&'.
TEST(MaskedParametersTest, NeverShowsAPassword) {
  struct TCase {
    TFormFields Fields;
    QString Text;
  };
  const TCase LCases[] = {
      {{{"Xlat", "txt/carlist.txt"}, {"Gr", "demo"}, {"Pw", "secret"}},
       "Xlat=txt/carlist.txt&Gr=demo&Pw=*****"},
      {{{"pw", "secret"}}, "Pw=*****"},
      {{{"Note", "Pw=secret"}}, "Pw=*****"},
      {{{"Pw", ""}}, "Pw=*****"},
      {{{"C", "3101"}, {"flag", ""}}, "C=3101&flag="},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Text.toStdString());
    EXPECT_EQ(MaskedParameters(LCase.Fields), LCase.Text);
  }
}

// The credentials are read from the form body under any Content-Type label. In LGood the
// password's plus is escaped as %2B and its blank is sent as '+'. The name is sent as
// percent-encoded UTF-8.
TEST(SimulatorCredentialsTest, ComeFromTheFormBodyWhateverItsLabel) {
  TServerOptions LOptions;
  LOptions.FUser = QStringLiteral("Jiří Dvořák");
  LOptions.FPassword = QStringLiteral("a+b c%&=");
  const TTestServer LServer(GenerateDemoFleet(QDate(2026, 11, 15)), LOptions);
  struct TCase {
    std::string Body;
    const char *ContentType;
    int Status;
  };
  const std::string LGood =
      "Xlat=txt%2Fcarlist.txt&Gr=Ji%C5%99%C3%AD+Dvo%C5%99%C3%A1k&Pw=a%2Bb+c%25%26%3D";
  const TCase LCases[] = {
      {LGood, CClientContentType, 200},
      {LGood, "application/x-www-form-urlencoded", 200},
      {LGood, "text/plain", 200},
      // "+" stands for a blank, so an unescaped plus is not the password's.
      {"Xlat=txt%2Fcarlist.txt&Gr=Ji%C5%99%C3%AD+Dvo%C5%99%C3%A1k&Pw=a+b+c%25%26%3D",
       CClientContentType, 401},
      // The name in windows-1250 bytes is not the name.
      {"Xlat=txt%2Fcarlist.txt&Gr=Ji%F8%ED+Dvo%F8%E1k&Pw=a%2Bb+c%25%26%3D", CClientContentType,
       401},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Body + " as " + LCase.ContentType);
    EXPECT_EQ(LServer.Post("/exec.cgi", LCase.Body, LCase.ContentType).FStatus, LCase.Status);
  }
}

// The log is appended to, and each line is a timestamp, the command stem, the decoded parameters
// with the password masked, and "-> status". Neither the right nor the wrong password may appear,
// and the server is destroyed before the file is read.
TEST(SimulatorLogTest, RecordsEachRequestWithThePasswordMasked) {
  QTemporaryDir LDir;
  TServerOptions LOptions;
  LOptions.FPassword = QStringLiteral("Tajne-Heslo");
  LOptions.FLogFile = LDir.filePath(QStringLiteral("requests.log"));
  WriteFileBytes(LOptions.FLogFile, "an earlier line\n");
  {
    const TTestServer LServer(GenerateDemoFleet(QDate(2026, 11, 15)), LOptions);
    EXPECT_EQ(LServer.Post("/exec.cgi", "Xlat=txt%2Fcarlist.txt&Gr=demo&Pw=Tajne-Heslo").FStatus,
              200);
    EXPECT_EQ(LServer.Post("/exec.cgi", "Xlat=txt%2Fdrvlist.txt&Gr=demo&Pw=Spatne-Heslo").FStatus,
              401);
    EXPECT_EQ(LServer
                  .Post("/avlw.cgi", "L=0&Xlat=txt%2Fwaypath.txt&C=3101&SLo=2026-10-01&SHi=2026-10-"
                                     "31+23%3A59%3A59&Gr=demo&Pw=Tajne-Heslo")
                  .FStatus,
              200);
  }
  const QString LLog = QString::fromUtf8(ReadFileBytes(LOptions.FLogFile));
  EXPECT_FALSE(LLog.contains(QStringLiteral("Heslo")));
  const QStringList LLines = LLog.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(LLines.size(), 4) << LLog.toStdString();
  EXPECT_EQ(LLines[0], QStringLiteral("an earlier line")); // appended, not replaced
  const QRegularExpression LTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
  for (qsizetype i = 1; i < LLines.size(); ++i)
    EXPECT_TRUE(LTime.match(LLines[i]).hasMatch()) << LLines[i].toStdString();
  EXPECT_TRUE(
      LLines[1].endsWith(QStringLiteral("exec Xlat=txt/carlist.txt&Gr=demo&Pw=***** -> 200")))
      << LLines[1].toStdString();
  EXPECT_TRUE(
      LLines[2].endsWith(QStringLiteral("exec Xlat=txt/drvlist.txt&Gr=demo&Pw=***** -> 401")))
      << LLines[2].toStdString();
  EXPECT_TRUE(LLines[3].endsWith(
      QStringLiteral("avlw L=0&Xlat=txt/waypath.txt&C=3101&SLo=2026-10-01&SHi=2026-10-31 23:59:59"
                     "&Gr=demo&Pw=***** -> 200")))
      << LLines[3].toStdString();
}

// A month of a busy vehicle: 20 000 way-path lines, two minutes apart.
TFleetData BusyVehicle() {
  TFleetData LData;
  const QDateTime LStart(QDate(2026, 10, 1), QTime(0, 0), Qt::UTC);
  const QString LFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
  for (int i = 0; i < 20000; ++i) {
    const QDateTime LFrom = LStart.addSecs(i * 120);
    LData.AddWayPath(QStringLiteral("3101"),
                     LFrom.toString(LFormat) + u';' + LFrom.addSecs(90).toString(LFormat) +
                         QStringLiteral(";0.%1;%2;0:01;D,Nürnberg,Hafenstraße %3;S;0;49.40600;"
                                        "11.03800;Jiří Dvořák")
                             .arg(i % 10)
                             .arg(1000 + i)
                             .arg(i % 97));
  }
  return LData;
}

// httplib packs a text answer with brotli at its slowest quality whenever the
// client offers "br" (Qt offers "zstd, br, gzip"): seconds for such a month.
// The simulator packs with gzip when the client takes it, else sends the
// answer as it is, and never brotli; the client unpacks the same lines.
TEST(SimulatorCompressionTest, GzipWhenTakenElseAsItIsNeverBrotli) {
  const TFleetData LData = BusyVehicle();
  const TTestServer LServer(LData);
  TServerOptions LFaulty;
  QString LError;
  ASSERT_TRUE(ParseServiceFault(QStringLiteral("html"), LFaulty.FFault, LError));
  // A second server answers with the HTML fault, so the choice of encoding is checked for fault
  // pages too.
  const TTestServer LFaultyServer(LData, LFaulty);
  const QStringList LLines =
      LData.FindWayPaths(QStringLiteral("3101"), QDate(2026, 10, 1), QDate(2026, 10, 31));
  ASSERT_EQ(LLines.size(), 20000);
  struct TCase {
    const char *AcceptEncoding; // nullptr: no such header
    std::string ContentEncoding;
  };
  // gzip wins whenever it is offered with a nonzero weight, whatever the case and even when brotli
  // is weighted higher. Offering only br, gzip;q=0, identity or nothing gives no Content-Encoding.
  const TCase LCases[] = {
      {"zstd, br, gzip", "gzip"},
      {"br, gzip", "gzip"},
      {"GZIP", "gzip"},
      {"br;q=1.0, gzip;q=0.5", "gzip"},
      {"br", ""},
      {"br, gzip;q=0", ""},
      {"identity", ""},
      {nullptr, ""},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.AcceptEncoding ? LCase.AcceptEncoding : "no Accept-Encoding");
    for (const TTestServer *LOne : {&LServer, &LFaultyServer}) {
      httplib::Client LClient("127.0.0.1", LOne->Port());
      LClient.set_read_timeout(20);
      httplib::Headers LHeaders;
      if (LCase.AcceptEncoding)
        LHeaders.emplace("Accept-Encoding", LCase.AcceptEncoding);
      else
        LClient.set_decompress(false); // else httplib offers its own codings
      const httplib::Result LResult = LClient.Post(
          "/avlw.cgi", LHeaders,
          "L=0&Xlat=txt%2Fwaypath.txt&C=3101&SLo=2026-10-01&SHi=2026-10-31" + CDemoLogin,
          CClientContentType);
      ASSERT_TRUE(LResult);
      EXPECT_EQ(LResult->status, 200);
      EXPECT_EQ(LResult->get_header_value("Content-Encoding"), LCase.ContentEncoding);
      if (LOne == &LServer)
        EXPECT_EQ(DecodedLines(LResult->body), LLines);
      else
        EXPECT_EQ(MediaType(LResult->get_header_value("Content-Type")), "text/html");
    }
  }
}

// An empty fleet and default options are enough to start and stop. The second Stop must not fail.
// Afterwards the former port no longer answers, so Post returns -1.
TEST(SimulatorServerStopTest, StopsRightAfterStartAndMoreThanOnce) {
  // A stop that comes before the serving loop has begun must still end it.
  TSimulatorServer LServer{TFleetData(), TServerOptions()};
  QString LError;
  ASSERT_TRUE(LServer.Start(0, LError)) << LError.toStdString();
  LServer.Stop();
  LServer.Stop();
  EXPECT_EQ(Post(LServer.Port(), "/exec.cgi", "Xlat=txt%2Fcarlist.txt" + CDemoLogin).FStatus, -1);
}

class FleetSimulatorProgramTest : public ::testing::Test {
protected:
  static QString Program() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/FleetSimulator");
  }
};

TEST_F(FleetSimulatorProgramTest, AnnouncesItsPortServesAndEndsOnTerminate) {
  QProcess LProcess;
  LProcess.start(Program(), {"--demo", "--port", "0", "--user", "u", "--password", "p"});
  ASSERT_TRUE(LProcess.waitForStarted(10000));
  ASSERT_TRUE(LProcess.waitForReadyRead(30000)) << LProcess.readAllStandardError().toStdString();
  // The announcement must be the first line on standard output, exactly as matched below,
  // including its newline.
  const QByteArray LFirst = LProcess.readLine();
  const QRegularExpression LAnnounce(
      QStringLiteral("^FleetSimulator listening on 127\\.0\\.0\\.1:(\\d+)\\n$"));
  const QRegularExpressionMatch LMatch = LAnnounce.match(QString::fromUtf8(LFirst));
  ASSERT_TRUE(LMatch.hasMatch()) << LFirst.toStdString();
  const int LPort = LMatch.captured(1).toInt();
  ASSERT_GT(LPort, 0);

  const TReply LReply = Post(LPort, "/exec.cgi", "Xlat=txt%2Fcarlist.txt&Gr=u&Pw=p");
  EXPECT_EQ(LReply.FStatus, 200);
  // The demo fleet has three vehicles.
  EXPECT_EQ(DecodedLines(LReply.FBody).size(), 3);

  LProcess.terminate(); // SIGTERM
  ASSERT_TRUE(LProcess.waitForFinished(10000));
  EXPECT_EQ(LProcess.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(LProcess.exitCode(), 0);
  EXPECT_TRUE(LProcess.readAllStandardOutput().isEmpty()); // the one line was all
}

TEST_F(FleetSimulatorProgramTest, RefusesWhatItCannotServe) {
  QTemporaryDir LDir;
  // Each case is refused: --demo together with --data, a missing data folder, a port above 65535,
  // a log in a folder that does not exist, an unknown fault, a bad amount, two faults, a negative
  // after-count, and --fault-command or --fault-after without --fault.
  const QStringList LCases[] = {
      {"--demo", "--data", LDir.path(), "--port", "0"},
      {"--data", LDir.filePath(QStringLiteral("missing")), "--port", "0"},
      {"--port", "70000"},
      {"--port", "0", "--log", LDir.filePath(QStringLiteral("no/such/folder/log.txt"))},
      {"--port", "0", "--fault", "sometimes"},
      {"--port", "0", "--fault", "slow:soon"},
      {"--port", "0", "--fault", "reset", "--fault", "html"},
      {"--port", "0", "--fault", "reset", "--fault-after", "-1"},
      {"--port", "0", "--fault-command", "avlw"},
      {"--port", "0", "--fault-after", "2"},
  };
  for (const QStringList &LArguments : LCases) {
    SCOPED_TRACE(LArguments.join(u' ').toStdString());
    QProcess LProcess;
    LProcess.start(Program(), LArguments);
    ASSERT_TRUE(LProcess.waitForFinished(30000));
    EXPECT_NE(LProcess.exitCode(), 0);
    // A refusal must print nothing on standard output, where the port announcement would go, and
    // must explain itself on standard error.
    EXPECT_TRUE(LProcess.readAllStandardOutput().isEmpty());
    EXPECT_FALSE(LProcess.readAllStandardError().isEmpty());
  }
}

} // namespace
