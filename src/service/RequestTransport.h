#pragma once
// Every exchange with the fleet-tracking service goes through ProcessRequest:
// a command name and its parameters go out as an HTTP POST to
// "<base>/<command>.cgi" with the account's credentials appended; a plain-text
// answer comes back as lines. Failures never escape as exceptions: they are a
// result of -1 and a text in GLastErrorMsg. ProcessRequestUI adds what the
// user sees: the working window while the request blocks, and on request an
// error box, both through hooks the program installs.

#include <QString>
#include <QStringList>

class TUserData;

// The address of the last request with its parameters, the password masked.
extern QString GLastQueryURL;
// The error text of the last failed request; a success leaves it as it was.
extern QString GLastErrorMsg;

// Where requests go and how long they may take. The read time-out counts
// silence only: a service that sends a byte now and then would keep it from
// ever running out, so each request also has an overall deadline.
struct TServiceEndpoint {
  QString BaseURL;
  int ConnectTimeoutMs = 60000;
  int ReadTimeoutMs = 120000;
  int DeadlineMs = 600000;
};

// Told when a request begins and ends, so the program can show a working window.
class TRequestObserver {
public:
  virtual ~TRequestObserver() = default;
  virtual void RequestStarted(const QString &ACaption, const QString &AMessage) = 0;
  virtual void RequestFinished() = 0;
};
// The installed observer (not owned), or nullptr.
extern TRequestObserver *GRequestObserver;

// What ProcessRequest returns: success; the service could not be reached or
// answered with an error (no answer, time-out, an HTTP error, an answer that
// is no text); the service answered and refused the credentials (HTTP 401
// or 403).
constexpr int RequestSucceeded = 0;
constexpr int RequestFailed = -1;
constexpr int RequestRefused = -2;

// RequestSucceeded (AOutList then holds the answer's lines), else
// RequestFailed or RequestRefused (AOutList untouched, GLastErrorMsg says why). AAcceptHttpResponse
// also admits an answer of type text/html. The account gives the credentials and the endpoint. An
// answer of more than 64 MB is refused, not read to its end.
int ProcessRequest(const TUserData &AAccount, const QString &ACommand, const QStringList &AParams,
                   QStringList &AOutList, bool AAcceptHttpResponse);
// ProcessRequest with the working window on show; AShowError shows
// GLastErrorMsg as an error when the request fails.
int ProcessRequestUI(const TUserData &AAccount, const QString &ACommand, const QStringList &AParams,
                     QStringList &AOutList, bool AAcceptHttpResponse, bool AShowError);

// The pieces of a request, for whoever needs to build or show one.
// The form-encoded body: each parameter cut at its first "=", both halves
// encoded ("+" for a blank, %XX per UTF-8 byte outside the unreserved set).
QByteArray EncodeRequestBody(const QStringList &AParams);
// The address followed by "?p1&p2...", every parameter holding "Pw=" shown
// as "Pw=*****".
QString MaskedQueryURL(const QString &AAddress, const QStringList &AParams);
// Cuts text at CR LF, LF or CR; a break at the very end adds no empty line.
QStringList SplitResponseLines(const QString &AText);
