#include "SimulatorServer.h"

#include "shared/CodePage.h"
#include "shared/DateTimeUtils.h"

#include <QDateTime>
#include <QLocale>

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include <zlib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

const QString CWayPathXlat = QStringLiteral("txt/waypath.txt");
const QString CVehicleXlat = QStringLiteral("txt/carlist.txt");
const QString CDriverXlat = QStringLiteral("txt/drvlist.txt");

const char *const CPlainText = "text/plain";
const char *const CAnsiText = "text/plain; charset=windows-1250";

const QByteArray CredentialsPage =
    QByteArrayLiteral("<html><head><title>401 Unauthorized</title></head>"
                      "<body><h1>Unauthorized</h1>"
                      "<p>Wrong user name or password.</p></body></html>");
// What a proxy in front of the service shows while the service is away.
const QByteArray MaintenancePage =
    QByteArrayLiteral("<html><head><title>Service Unavailable</title></head>"
                      "<body><h1>The service is down for maintenance</h1>"
                      "<p>Please try again later.</p></body></html>");
// The body of an answer that breaks off when the real answer has none to cut.
const QByteArray BrokenOffFiller = QByteArrayLiteral("This answer breaks off here.\r\n");
// A huge answer goes out in writes of this size.
constexpr int HugeBlockBytes = 64 * 1024;

int HexDigit(char AChar) {
  if (AChar >= '0' && AChar <= '9')
    return AChar - '0';
  if (AChar >= 'a' && AChar <= 'f')
    return AChar - 'a' + 10;
  if (AChar >= 'A' && AChar <= 'F')
    return AChar - 'A' + 10;
  return -1;
}

QString DecodeFormPart(QByteArrayView APart) {
  QByteArray LBytes;
  LBytes.reserve(APart.size());
  for (qsizetype i = 0; i < APart.size(); ++i) {
    const char LChar = APart[i];
    if (LChar == '+') {
      LBytes += ' ';
    } else if (LChar == '%' && i + 2 < APart.size() && HexDigit(APart[i + 1]) >= 0 &&
               HexDigit(APart[i + 2]) >= 0) {
      LBytes += static_cast<char>(HexDigit(APart[i + 1]) * 16 + HexDigit(APart[i + 2]));
      i += 2;
    } else {
      LBytes += LChar;
    }
  }
  return QString::fromUtf8(LBytes);
}

QString FieldValue(const TFormFields &AFields, const QString &AName) {
  for (const auto &LField : AFields) {
    if (LField.first == AName)
      return LField.second;
  }
  return QString();
}

bool HasField(const TFormFields &AFields, const QString &AName) {
  for (const auto &LField : AFields) {
    if (LField.first == AName)
      return true;
  }
  return false;
}

// The lines as the service sends them: windows-1250, each ended by CR LF.
QByteArray EncodeLines(const QStringList &ALines) {
  QString LText;
  for (const QString &LLine : ALines)
    LText += LLine + QStringLiteral("\r\n");
  return EncodeAnsi(LText, QLocale(QLocale::Czech));
}

// "exec.cgi" is the command "exec"; any other path is logged as it is.
QString CommandOfPath(const std::string &APath) {
  QString LCommand = QString::fromStdString(APath);
  if (LCommand.startsWith(u'/'))
    LCommand.remove(0, 1);
  if (LCommand.endsWith(QLatin1String(".cgi")))
    LCommand.chop(4);
  return LCommand;
}

bool IsPasswordField(const QPair<QString, QString> &AField) {
  return AField.first.compare(QLatin1String("Pw"), Qt::CaseInsensitive) == 0 ||
         AField.first.contains(QLatin1String("Pw="), Qt::CaseInsensitive) ||
         AField.second.contains(QLatin1String("Pw="), Qt::CaseInsensitive);
}

bool ReadDay(const TFormFields &AFields, const QString &AName, QDate &ADay) {
  TDateTime LValue = 0;
  if (!HasField(AFields, AName) || !TryStrToDateTime(FieldValue(AFields, AName), LValue))
    return false;
  ADay = ToQDate(LValue);
  return true;
}

bool SamePort(const sockaddr_in &AAddress, int APort) {
  return AAddress.sin_family == AF_INET && ntohs(AAddress.sin_port) == APort;
}

// Resets the connection whose ends are these two ports: RST, not the FIN of
// an orderly close. httplib does not hand out the socket of a request, so it
// is found among the open files by its two ends. Disconnecting it (connect
// to AF_UNSPEC) sends the reset and leaves the descriptor for httplib to
// close as usual. False when no such socket is open.
bool ResetConnection(int ALocalPort, int ARemotePort) {
  DIR *LDir = opendir("/proc/self/fd");
  if (!LDir)
    return false;
  bool LReset = false;
  while (const dirent *LEntry = readdir(LDir)) {
    bool LNumber = false;
    const int LSocket = QByteArray(LEntry->d_name).toInt(&LNumber);
    if (!LNumber)
      continue;
    sockaddr_in LLocal{}, LPeer{};
    socklen_t LLocalLength = sizeof LLocal, LPeerLength = sizeof LPeer;
    if (getsockname(LSocket, reinterpret_cast<sockaddr *>(&LLocal), &LLocalLength) != 0 ||
        getpeername(LSocket, reinterpret_cast<sockaddr *>(&LPeer), &LPeerLength) != 0 ||
        !SamePort(LLocal, ALocalPort) || !SamePort(LPeer, ARemotePort))
      continue;
    sockaddr LUnspecified{};
    LUnspecified.sa_family = AF_UNSPEC;
    LReset = connect(LSocket, &LUnspecified, sizeof LUnspecified) == 0;
    break;
  }
  closedir(LDir);
  return LReset;
}

// True when the client's Accept-Encoding names gzip (any letter case), not
// refused with a quality of 0.
bool AcceptsGzip(const httplib::Request &ARequest) {
  const QString LHeader = QString::fromStdString(ARequest.get_header_value("Accept-Encoding"));
  for (const QString &LCoding : LHeader.split(u',')) {
    const QStringList LParts = LCoding.split(u';');
    if (LParts.first().trimmed().compare(QLatin1String("gzip"), Qt::CaseInsensitive) != 0)
      continue;
    for (qsizetype i = 1; i < LParts.size(); ++i) {
      const QString LParameter = LParts[i].trimmed().remove(u' ');
      if (LParameter.startsWith(QLatin1String("q="), Qt::CaseInsensitive) &&
          LParameter.sliced(2).toDouble() <= 0)
        return false;
    }
    return true;
  }
  return false;
}

// ABody as a gzip stream at the fastest level: a month of way paths packs in
// a few milliseconds. False when zlib fails.
bool GzipFast(const QByteArray &ABody, std::string &APacked) {
  z_stream LStream{};
  // 16 + 15: a gzip header and trailer around a deflate stream of 32 KiB window.
  if (deflateInit2(&LStream, Z_BEST_SPEED, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  APacked.resize(deflateBound(&LStream, static_cast<uLong>(ABody.size())) + 32);
  LStream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(ABody.constData()));
  LStream.avail_in = static_cast<uInt>(ABody.size());
  LStream.next_out = reinterpret_cast<Bytef *>(APacked.data());
  LStream.avail_out = static_cast<uInt>(APacked.size());
  const bool LDone = deflate(&LStream, Z_FINISH) == Z_STREAM_END;
  APacked.resize(LStream.total_out);
  deflateEnd(&LStream);
  return LDone;
}

// Puts ABody into the response. Left to itself, httplib packs every text
// body, with brotli at its best (and slowest) quality whenever the client
// offers "br", as Qt does: seconds for a month of way paths, so that every
// test and the demo would wait for the simulator. A body of known length from
// a content provider it sends untouched; so the body goes out that way,
// packed with gzip at the fastest level when the client takes gzip.
void SetBody(const httplib::Request &ARequest, httplib::Response &AResponse,
             const QByteArray &ABody, const std::string &AContentType) {
  if (ABody.isEmpty()) {
    AResponse.set_content(std::string(), AContentType);
    return;
  }
  auto LBody = std::make_shared<std::string>();
  if (AcceptsGzip(ARequest) && GzipFast(ABody, *LBody))
    AResponse.set_header("Content-Encoding", "gzip");
  else
    *LBody = ABody.toStdString();
  AResponse.set_header("Vary", "Accept-Encoding");
  AResponse.set_content_provider(LBody->size(), AContentType,
                                 [LBody](size_t AOffset, size_t ALength, httplib::DataSink &ASink) {
                                   return ASink.write(LBody->data() + AOffset,
                                                      std::min(ALength, LBody->size() - AOffset));
                                 });
}

} // namespace

TFormFields ParseFormBody(const QByteArray &ABody) {
  TFormFields LFields;
  for (const QByteArray &LPart : ABody.split('&')) {
    if (LPart.isEmpty())
      continue;
    const qsizetype LEqual = LPart.indexOf('=');
    if (LEqual < 0)
      LFields.append({DecodeFormPart(LPart), QString()});
    else
      LFields.append({DecodeFormPart(QByteArrayView(LPart).first(LEqual)),
                      DecodeFormPart(QByteArrayView(LPart).sliced(LEqual + 1))});
  }
  return LFields;
}

QString MaskedParameters(const TFormFields &AFields) {
  QStringList LParts;
  for (const auto &LField : AFields) {
    if (IsPasswordField(LField))
      LParts.append(QStringLiteral("Pw=*****"));
    else
      LParts.append(LField.first + u'=' + LField.second);
  }
  return LParts.join(u'&');
}

TSimulatorServer::TSimulatorServer(TFleetData AData, TServerOptions AOptions)
    : FData(std::move(AData)), FOptions(std::move(AOptions)) {}

TSimulatorServer::~TSimulatorServer() {
  Stop();
}

bool TSimulatorServer::Start(int APort, QString &AError) {
  if (!FOptions.FLogFile.isEmpty()) {
    FLog.setFileName(FOptions.FLogFile);
    if (!FLog.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
      AError =
          QStringLiteral("Cannot open the log %1: %2").arg(FLog.fileName(), FLog.errorString());
      return false;
    }
  }
  FServer = std::make_unique<httplib::Server>();
  FServer->set_payload_max_length(1 << 20);
  const auto LHandler = [this](const httplib::Request &ARequest, httplib::Response &AResponse) {
    Handle(ARequest, AResponse);
  };
  FServer->Get(".*", LHandler);
  FServer->Post(".*", LHandler);
  // Loopback only: the simulator is for this machine and its tests.
  if (APort == 0)
    FPort = FServer->bind_to_any_port("127.0.0.1");
  else
    FPort = FServer->bind_to_port("127.0.0.1", APort) ? APort : -1;
  if (FPort <= 0) {
    AError = QStringLiteral("Cannot listen on 127.0.0.1:%1").arg(APort);
    return false;
  }
  FServing = true;
  FThread = std::thread([this] {
    FServer->listen_after_bind();
    FServing = false;
  });
  return true;
}

void TSimulatorServer::Stop() {
  if (!FThread.joinable())
    return;
  {
    // A stalled answer gives up waiting rather than holding the stop.
    const std::lock_guard<std::mutex> LLock(FStopMutex);
    FStopping = true;
  }
  FStopSignal.notify_all();
  // httplib's stop() does nothing until the serving loop has begun, and must
  // not be called twice; so wait for the loop, then stop it once.
  while (FServing && !FServer->is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (FServer->is_running())
    FServer->stop();
  FThread.join();
}

void TSimulatorServer::Handle(const httplib::Request &ARequest, httplib::Response &AResponse) {
  const TFormFields LFields = ParseFormBody(QByteArray::fromStdString(ARequest.body));
  const QString LCommand = CommandOfPath(ARequest.path);
  TAnswer LAnswer;
  if (ARequest.method == "POST")
    LAnswer = Answer(LCommand, LFields);
  else
    LAnswer = {404, CPlainText, QByteArrayLiteral("Commands are sent by POST.\r\n")};
  const bool LFaulty = ARequest.method == "POST" && FaultApplies(LCommand);
  if (LFaulty) {
    AnswerWithFault(ARequest, LAnswer, AResponse);
  } else {
    AResponse.status = LAnswer.FStatus;
    SetBody(ARequest, AResponse, LAnswer.FBody, LAnswer.FContentType);
  }
  Log(LCommand, LFields, AResponse.status, LFaulty ? FaultName(FOptions.FFault) : QString());
}

bool TSimulatorServer::FaultApplies(const QString &ACommand) {
  const TServiceFault &LFault = FOptions.FFault;
  if (LFault.FKind == fkNone || (!LFault.FCommand.isEmpty() && LFault.FCommand != ACommand))
    return false;
  return FFaultTargets.fetch_add(1) >= LFault.FAfter;
}

void TSimulatorServer::AnswerWithFault(const httplib::Request &ARequest, const TAnswer &AAnswer,
                                       httplib::Response &AResponse) {
  const TServiceFault &LFault = FOptions.FFault;
  AResponse.status = AAnswer.FStatus;
  switch (LFault.FKind) {
  case fkSlow:
    Stall(LFault.FAmount);
    SetBody(ARequest, AResponse, AAnswer.FBody, AAnswer.FContentType);
    return;
  case fkStatus:
    AResponse.status = LFault.FAmount;
    // A refusal comes as the same page that wrong credentials get.
    if (LFault.FAmount == 401)
      SetBody(ARequest, AResponse, CredentialsPage, "text/html");
    else
      SetBody(ARequest, AResponse,
              QStringLiteral("The service failed with status %1.\r\n").arg(LFault.FAmount).toUtf8(),
              CPlainText);
    return;
  case fkHtml:
    AResponse.status = 200;
    SetBody(ARequest, AResponse, MaintenancePage, "text/html");
    return;
  case fkType:
    SetBody(ARequest, AResponse, AAnswer.FBody, LFault.FContentType.toStdString());
    return;
  case fkReset:
  case fkTruncate: {
    // The whole answer is announced and half of it sent; then the
    // connection is reset, or simply closed so that the rest never comes.
    const QByteArray LBody = AAnswer.FBody.size() >= 2 ? AAnswer.FBody : BrokenOffFiller;
    const size_t LSent = static_cast<size_t>(LBody.size()) / 2;
    const bool LReset = LFault.FKind == fkReset;
    const int LLocalPort = ARequest.local_port;
    const int LRemotePort = ARequest.remote_port;
    AResponse.set_content_provider(static_cast<size_t>(LBody.size()), AAnswer.FContentType,
                                   [=](size_t AOffset, size_t, httplib::DataSink &ASink) {
                                     if (AOffset < LSent)
                                       return ASink.write(LBody.constData() + AOffset,
                                                          LSent - AOffset);
                                     if (LReset)
                                       ResetConnection(LLocalPort, LRemotePort);
                                     return false;
                                   });
    return;
  }
  case fkHuge: {
    // The lines of the answer over and over, as many whole copies as fit in
    // the size, so that the answer still ends where a line ends. Streamed
    // from one block of copies: the answer is never held whole.
    const QByteArray LLines =
        HugeAnswerLines(AAnswer.FStatus == 200 ? AAnswer.FBody : QByteArray());
    QByteArray LBlock;
    while (LBlock.size() < HugeBlockBytes)
      LBlock += LLines;
    const size_t LLinesSize = static_cast<size_t>(LLines.size());
    const size_t LBlockSize = static_cast<size_t>(LBlock.size());
    const size_t LSize = (static_cast<size_t>(LFault.FAmount) << 20) / LLinesSize * LLinesSize;
    AResponse.status = 200;
    AResponse.set_content_provider(
        LSize, CAnsiText,
        [LBlock, LBlockSize](size_t AOffset, size_t ALength, httplib::DataSink &ASink) {
          const size_t LStart = AOffset % LBlockSize;
          return ASink.write(LBlock.constData() + LStart, std::min(ALength, LBlockSize - LStart));
        });
    return;
  }
  case fkGarbage: {
    const QByteArray LFirstLine =
        AAnswer.FStatus == 200 ? AAnswer.FBody.left(AAnswer.FBody.indexOf("\r\n")) : QByteArray();
    AResponse.status = 200;
    SetBody(ARequest, AResponse, GarbageBody(LFirstLine), CPlainText);
    return;
  }
  case fkTrickle: {
    // The whole answer is announced and then sent one byte at a time, each
    // after a pause: the connection is never silent for long, yet the
    // answer takes its length times the pause.
    const QByteArray LBody = AAnswer.FBody;
    const int LPause = LFault.FAmount;
    AResponse.set_content_provider(
        static_cast<size_t>(LBody.size()), AAnswer.FContentType,
        [this, LBody, LPause](size_t AOffset, size_t, httplib::DataSink &ASink) {
          if (Stall(LPause))
            return false;
          return ASink.write(LBody.constData() + AOffset, 1);
        });
    return;
  }
  case fkNone:
    break;
  }
  SetBody(ARequest, AResponse, AAnswer.FBody, AAnswer.FContentType);
}

bool TSimulatorServer::Stall(int AMilliseconds) {
  std::unique_lock<std::mutex> LLock(FStopMutex);
  return FStopSignal.wait_for(LLock, std::chrono::milliseconds(AMilliseconds),
                              [this] { return FStopping; });
}

TSimulatorServer::TAnswer TSimulatorServer::Answer(const QString &ACommand,
                                                   const TFormFields &AFields) const {
  if (ACommand != QLatin1String("exec") && ACommand != QLatin1String("avlw"))
    return {404, CPlainText, QByteArrayLiteral("Unknown command.\r\n")};
  if (!CredentialsMatch(AFields))
    return {401, "text/html", CredentialsPage};
  if (ACommand == QLatin1String("exec"))
    return AnswerExec(AFields);
  return AnswerWayPaths(AFields);
}

TSimulatorServer::TAnswer TSimulatorServer::AnswerExec(const TFormFields &AFields) const {
  const QString LXlat = FieldValue(AFields, QStringLiteral("Xlat"));
  if (LXlat == CVehicleXlat)
    return {200, CAnsiText, EncodeLines(FData.FVehicleLines)};
  if (LXlat == CDriverXlat)
    return {200, CAnsiText, EncodeLines(FData.FDriverLines)};
  return {404, CPlainText, QByteArrayLiteral("Unknown Xlat.\r\n")};
}

TSimulatorServer::TAnswer TSimulatorServer::AnswerWayPaths(const TFormFields &AFields) const {
  if (FieldValue(AFields, QStringLiteral("Xlat")) != CWayPathXlat)
    return {404, CPlainText, QByteArrayLiteral("Unknown Xlat.\r\n")};
  QDate LFirstDay, LLastDay;
  if (!ReadDay(AFields, QStringLiteral("SLo"), LFirstDay))
    return {400, CPlainText, QByteArrayLiteral("SLo is missing or not a date.\r\n")};
  if (!ReadDay(AFields, QStringLiteral("SHi"), LLastDay))
    return {400, CPlainText, QByteArrayLiteral("SHi is missing or not a date.\r\n")};
  const QString LVehicleId = FieldValue(AFields, QStringLiteral("C"));
  return {200, CAnsiText, EncodeLines(FData.FindWayPaths(LVehicleId, LFirstDay, LLastDay))};
}

bool TSimulatorServer::CredentialsMatch(const TFormFields &AFields) const {
  return HasField(AFields, QStringLiteral("Gr")) && HasField(AFields, QStringLiteral("Pw")) &&
         FieldValue(AFields, QStringLiteral("Gr")) == FOptions.FUser &&
         FieldValue(AFields, QStringLiteral("Pw")) == FOptions.FPassword;
}

void TSimulatorServer::Log(const QString &ACommand, const TFormFields &AFields, int AStatus,
                           const QString &AFault) {
  if (!FLog.isOpen())
    return;
  QString LLine =
      QStringLiteral("%1 %2 %3 -> %4")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
               ACommand, MaskedParameters(AFields), QString::number(AStatus));
  if (!AFault.isEmpty())
    LLine += QStringLiteral(" (fault %1)").arg(AFault);
  LLine += u'\n';
  const std::lock_guard<std::mutex> LLock(FLogMutex);
  FLog.write(LLine.toUtf8());
  FLog.flush();
}
