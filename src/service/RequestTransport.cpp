#include "RequestTransport.h"

#include "UserData.h"
#include "shared/CodePage.h"
#include "shared/Notifier.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

QString GLastQueryURL;
QString GLastErrorMsg;
TRequestObserver *GRequestObserver = nullptr;

namespace {

const QString NotTextMessage =
    QStringLiteral("HTTP request fail. Response content type is not text!");

// The largest answer taken. The whole answer is held in memory, and again as
// text and as lines, some eight times its size in all, while a year of way
// paths of a busy vehicle is about 20 MB. A service that sends more than this
// is refused instead of exhausting the memory.
constexpr qint64 MaxAnswerBytes = 64 * 1024 * 1024;
const QString TooLargeMessage =
    QStringLiteral("HTTP request fail. Response too large (more than 64 MB).");

QByteArray EncodeFormPart(const QString &AText) {
  return QUrl::toPercentEncoding(AText).replace("%20", "+");
}

// Errors of the connection itself, as opposed to an HTTP answer that came
// back with an error status: no answer, or only part of one.
bool IsTransportError(QNetworkReply::NetworkError AError) {
  const int LCode = static_cast<int>(AError);
  return (LCode >= 1 && LCode <= 199) || (LCode >= 301 && LCode <= 399);
}

// Restores the observer's state whatever way the request ends.
class TRequestScope {
public:
  TRequestScope() {
    if (GRequestObserver)
      GRequestObserver->RequestStarted(
          QCoreApplication::translate("TWorkingDialog", "Working"),
          QCoreApplication::translate("TWorkingDialog", "Requesting data..."));
  }
  ~TRequestScope() {
    if (GRequestObserver)
      GRequestObserver->RequestFinished();
  }
  TRequestScope(const TRequestScope &) = delete;
  TRequestScope &operator=(const TRequestScope &) = delete;
};

} // namespace

QByteArray EncodeRequestBody(const QStringList &AParams) {
  QByteArrayList LParts;
  for (const QString &LParam : AParams) {
    const qsizetype LEq = LParam.indexOf(u'=');
    if (LEq < 0)
      LParts.append(EncodeFormPart(LParam));
    else
      LParts.append(EncodeFormPart(LParam.left(LEq)) + '=' + EncodeFormPart(LParam.mid(LEq + 1)));
  }
  return LParts.join('&');
}

QString MaskedQueryURL(const QString &AAddress, const QStringList &AParams) {
  QString LResult = AAddress;
  for (qsizetype i = 0; i < AParams.size(); ++i) {
    LResult += i == 0 ? u'?' : u'&';
    LResult += AParams[i].contains(QStringLiteral("Pw=")) ? QStringLiteral("Pw=*****") : AParams[i];
  }
  return LResult;
}

QStringList SplitResponseLines(const QString &AText) {
  QStringList LLines;
  qsizetype LStart = 0;
  const qsizetype n = AText.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = AText[i];
    if (c != u'\r' && c != u'\n')
      continue;
    LLines.append(AText.mid(LStart, i - LStart));
    if (c == u'\r' && i + 1 < n && AText[i + 1] == u'\n')
      ++i;
    LStart = i + 1;
  }
  if (LStart < n)
    LLines.append(AText.mid(LStart));
  return LLines;
}

int ProcessRequest(const TUserData &AAccount, const QString &ACommand, const QStringList &AParams,
                   QStringList &AOutList, bool AAcceptHttpResponse) {
  GLastQueryURL.clear();
  const TServiceEndpoint &LEndpoint = AAccount.Endpoint();

  QStringList LParams = AParams;
  LParams.append(QStringLiteral("Gr=") + AAccount.UserName());
  LParams.append(QStringLiteral("Pw=") + AAccount.Password());
  const QString LAddress = QStringLiteral("%1/%2.cgi").arg(LEndpoint.BaseURL, ACommand);
  GLastQueryURL = MaskedQueryURL(LAddress, LParams);

  const QUrl LUrl(LAddress, QUrl::StrictMode);
  const QString LScheme = LUrl.scheme().toLower();
  if (!LUrl.isValid() || LUrl.host().isEmpty() || (LScheme != u"http" && LScheme != u"https")) {
    GLastErrorMsg = QStringLiteral("Invalid URL: %1").arg(LAddress);
    return -1;
  }

  QNetworkAccessManager LManager;
  QNetworkRequest LRequest(LUrl);
  LRequest.setRawHeader("Accept", "text/plain");
  LRequest.setRawHeader("Content-Type", "text/plain; charset=ISO-8859-1");
  // A redirect is an answer like any other that is not 200.
  LRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::ManualRedirectPolicy);
  LRequest.setTransferTimeout(LEndpoint.ReadTimeoutMs);

  QNetworkReply *LReply = LManager.post(LRequest, EncodeRequestBody(LParams));
  QEventLoop LLoop;
  QTimer LConnectTimer;
  LConnectTimer.setSingleShot(true);
  LConnectTimer.setInterval(LEndpoint.ConnectTimeoutMs);
  bool LConnectTimedOut = false;
  QObject::connect(LReply, &QNetworkReply::socketStartedConnecting, &LConnectTimer,
                   qOverload<>(&QTimer::start));
  QObject::connect(LReply, &QNetworkReply::requestSent, &LConnectTimer, &QTimer::stop);
  QObject::connect(&LConnectTimer, &QTimer::timeout, LReply, [&] {
    LConnectTimedOut = true;
    LReply->abort();
  });
  // However the answer trickles in, the request ends at its deadline; it is
  // told like a read time-out, since the answer did not come in time.
  QTimer LDeadlineTimer;
  LDeadlineTimer.setSingleShot(true);
  LDeadlineTimer.setInterval(LEndpoint.DeadlineMs);
  bool LDeadlinePassed = false;
  QObject::connect(&LDeadlineTimer, &QTimer::timeout, LReply, [&] {
    LDeadlinePassed = true;
    LReply->abort();
  });
  LDeadlineTimer.start();
  bool LTooLarge = false;
  QObject::connect(LReply, &QNetworkReply::downloadProgress, LReply,
                   [&](qint64 AReceived, qint64 ATotal) {
                     if (LTooLarge || (AReceived <= MaxAnswerBytes && ATotal <= MaxAnswerBytes))
                       return;
                     LTooLarge = true;
                     LReply->abort();
                   });
  QObject::connect(LReply, &QNetworkReply::finished, &LLoop, &QEventLoop::quit);
  if (!LReply->isFinished())
    LLoop.exec(QEventLoop::ExcludeUserInputEvents);

  const QNetworkReply::NetworkError LError = LReply->error();
  const QVariant LStatus = LReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  int LResult = RequestFailed;
  if (LConnectTimedOut) {
    GLastErrorMsg = QStringLiteral("Connect timed out.");
  } else if (LTooLarge) {
    GLastErrorMsg = TooLargeMessage;
  } else if (LDeadlinePassed || LError == QNetworkReply::OperationCanceledError ||
             LError == QNetworkReply::TimeoutError) {
    GLastErrorMsg = QStringLiteral("Read timed out.");
  } else if (IsTransportError(LError) || !LStatus.isValid() ||
             (LError != QNetworkReply::NoError && LStatus.toInt() == 200)) {
    // An error with a 200 answer is the client's own, not the service's: a
    // body it could not unpack. What it read of it is no answer.
    GLastErrorMsg = LReply->errorString();
  } else {
    const QByteArray LBody = LReply->readAll();
    const QString LContentType = LReply->header(QNetworkRequest::ContentTypeHeader).toString();
    const QString LType = LContentType.section(u';', 0, 0).trimmed();
    const int LCode = LStatus.toInt();
    // Whatever the page says, these two mean that the service is there and
    // does not take the user name and password.
    const bool LRefused = LCode == 401 || LCode == 403;
    if (LType != u"text/plain" && !(LType == u"text/html" && AAcceptHttpResponse)) {
      GLastErrorMsg = NotTextMessage;
    } else if (LCode != 200) {
      const QString LReason = QString::fromLatin1(
          LReply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
      GLastErrorMsg = QStringLiteral("HTTP request fail. (%1)")
                          .arg(QStringLiteral("HTTP/1.1 %1 %2").arg(LCode).arg(LReason).trimmed());
    } else {
      // The service says which character set it answers in; a desk whose
      // own code page differs (an English one has windows-1252) would
      // otherwise show "Jiøí" for a windows-1250 "Jiří".
      AOutList = SplitResponseLines(DecodeCharset(LBody, CharsetOfContentType(LContentType)));
      LResult = RequestSucceeded;
    }
    if (LRefused)
      LResult = RequestRefused;
  }
  delete LReply;
  return LResult;
}

int ProcessRequestUI(const TUserData &AAccount, const QString &ACommand, const QStringList &AParams,
                     QStringList &AOutList, bool AAcceptHttpResponse, bool AShowError) {
  int LResult;
  {
    const TRequestScope LScope;
    LResult = ProcessRequest(AAccount, ACommand, AParams, AOutList, AAcceptHttpResponse);
  }
  if (AShowError && LResult != 0)
    Notifier().ShowError(GLastErrorMsg);
  return LResult;
}
