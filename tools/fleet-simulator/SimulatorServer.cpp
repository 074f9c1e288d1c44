#include "SimulatorServer.h"

#include "shared/CodePage.h"
#include "shared/DateTimeUtils.h"

#include <QDateTime>
#include <QLocale>

#include <httplib.h>

#include <chrono>

namespace {

const QString CWayPathXlat = QStringLiteral("txt/waypath.txt");
const QString CVehicleXlat = QStringLiteral("txt/carlist.txt");
const QString CDriverXlat = QStringLiteral("txt/drvlist.txt");

const char *const CPlainText = "text/plain";
const char *const CAnsiText = "text/plain; charset=windows-1250";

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
  AResponse.status = LAnswer.FStatus;
  AResponse.set_content(LAnswer.FBody.constData(), static_cast<size_t>(LAnswer.FBody.size()),
                        LAnswer.FContentType.c_str());
  Log(LCommand, LFields, LAnswer.FStatus);
}

TSimulatorServer::TAnswer TSimulatorServer::Answer(const QString &ACommand,
                                                   const TFormFields &AFields) const {
  if (ACommand != QLatin1String("exec") && ACommand != QLatin1String("avlw"))
    return {404, CPlainText, QByteArrayLiteral("Unknown command.\r\n")};
  if (!CredentialsMatch(AFields))
    return {401, "text/html",
            QByteArrayLiteral("<html><head><title>401 Unauthorized</title></head>"
                              "<body><h1>Unauthorized</h1>"
                              "<p>Wrong user name or password.</p></body></html>")};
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

void TSimulatorServer::Log(const QString &ACommand, const TFormFields &AFields, int AStatus) {
  if (!FLog.isOpen())
    return;
  const QString LLine =
      QStringLiteral("%1 %2 %3 -> %4\n")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
               ACommand, MaskedParameters(AFields), QString::number(AStatus));
  const std::lock_guard<std::mutex> LLock(FLogMutex);
  FLog.write(LLine.toUtf8());
  FLog.flush();
}
