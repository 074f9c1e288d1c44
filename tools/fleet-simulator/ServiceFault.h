#pragma once
// A fault the simulator can be told to show, so that the program can be
// tried against a service that misbehaves: one that stalls, answers with an
// error status or an HTML page, labels its text wrongly, drops the
// connection in the middle of an answer, sends far too much, sends
// garbage, or trickles its answer so slowly that it never seems to stall. A fault can be aimed at
// one command and held back for the first requests, so that the sign-in works and only a later
// request fails.

#include <QByteArray>
#include <QString>

enum TFaultKind {
  fkNone,     // a well-behaved service
  fkSlow,     // waits FAmount ms before answering
  fkStatus,   // answers with the HTTP status FAmount
  fkHtml,     // a 200 answer that is an HTML error page
  fkType,     // the normal answer labelled FContentType
  fkReset,    // part of the normal answer, then the connection is reset
  fkTruncate, // part of the normal answer, then the connection is closed
  fkHuge,     // a 200 answer of FAmount MiB of whole lines
  fkGarbage,  // a 200 text/plain answer of binary garbage and very long lines
  fkTrickle   // the normal answer, one byte every FAmount ms
};

struct TServiceFault {
  TFaultKind FKind = fkNone;
  int FAmount = 0;      // slow, trickle: milliseconds; status: the code; huge: MiB
  QString FContentType; // type: what the answer is labelled
  QString FCommand;     // only requests of this command meet it; empty: all
  int FAfter = 0;       // so many of those requests are answered normally first
};

// Reads "slow:<ms>", "status:<code>", "html", "type:<content-type>", "reset",
// "truncate", "huge:<MiB>", "garbage" or "trickle:<ms>" into AFault (kind and amount only).
// False with AError when the text names no fault or its number is out of range.
bool ParseServiceFault(const QString &AText, TServiceFault &AFault, QString &AError);

// The fault as the command line names it, for the log: "slow:3000".
QString FaultName(const TServiceFault &AFault);

// The garbage answer: deterministic pseudo-random bytes of every value (NUL,
// CR, LF and bytes above 0x7F among them) around lines of thousands of
// ";"-separated fields. When AFirstLine is not empty, one of those long lines
// begins with it, so that a reader that ignores surplus fields still finds
// that one record.
QByteArray GarbageBody(const QByteArray &AFirstLine);

// The lines that a huge answer repeats: ABody when it holds any, else a
// filler way path at home.
QByteArray HugeAnswerLines(const QByteArray &ABody);
