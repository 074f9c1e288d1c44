/*
 * Turns a fault text from the command line into a TServiceFault and back into the name the log
 * shows, both through one table of names, kinds and whether an argument follows a colon. It also
 * builds the bodies of two faults: garbage, pseudo-random bytes around very long ";" lines, and
 * the lines a huge answer repeats. The garbage comes from a fixed seed, so one first line always
 * gives the same body.
 */
#include "ServiceFault.h"

#include <QStringList>

#include <cstdint>

namespace {

struct TFaultName {
  const char *Name;
  TFaultKind Kind;
  bool HasArgument;
};

// fkNone has no row, so FaultName gives an empty text for it.
const TFaultName FaultNames[] = {
    {"slow", fkSlow, true}, {"status", fkStatus, true},    {"html", fkHtml, false},
    {"type", fkType, true}, {"reset", fkReset, false},     {"truncate", fkTruncate, false},
    {"huge", fkHuge, true}, {"garbage", fkGarbage, false}, {"trickle", fkTrickle, true},
};

// A way path at home, for a huge answer to a request that has no lines of its own.
const QByteArray FillerLine = QByteArrayLiteral(
    "2026-03-02 06:00:00;2026-03-02 08:00:00;0;1000;2:00;CZ,Humpolec,Depot;S;0;49.54;15.37;;"
    "1AB 2345\r\n");

// Fields per long garbage line: "1;2;…;5000", and 4999 semicolons making 5000 empty fields.
constexpr int LongLineFields = 5000;
constexpr int GarbageBlockBytes = 32 * 1024;

// False for text that is no number as well as for one out of range; AAmount is overwritten in both
// cases.
bool ReadAmount(const QString &AText, int AMin, int AMax, int &AAmount) {
  bool LOk = false;
  AAmount = AText.toInt(&LOk);
  return LOk && AAmount >= AMin && AAmount <= AMax;
}

// xorshift32: the same bytes on every run and every machine.
QByteArray PseudoRandomBytes(int ACount, std::uint32_t &AState) {
  QByteArray LBytes;
  LBytes.reserve(ACount);
  for (int i = 0; i < ACount; ++i) {
    // AState carries over between calls, so the second garbage block continues the sequence
    // instead of repeating the first.
    AState ^= AState << 13;
    AState ^= AState >> 17;
    AState ^= AState << 5;
    LBytes += static_cast<char>(AState >> 24);
  }
  return LBytes;
}

} // namespace

bool ParseServiceFault(const QString &AText, TServiceFault &AFault, QString &AError) {
  // Everything after the first colon is the argument, so "type:text/html;x=1:2" keeps its later
  // colons.
  const QString LName = AText.section(u':', 0, 0);
  const QString LArgument = AText.section(u':', 1);
  const bool LHasArgument = AText.contains(u':');
  for (const TFaultName &LEntry : FaultNames) {
    if (LName != QLatin1String(LEntry.Name))
      continue;
    // A name with the wrong argument presence, such as "html:1" or bare "slow", ends the search
    // and gets the unknown-fault error.
    if (LHasArgument != LEntry.HasArgument)
      break;
    // FCommand and FAfter are left as the caller set them.
    AFault.FKind = LEntry.Kind;
    AFault.FAmount = 0;
    AFault.FContentType.clear();
    switch (LEntry.Kind) {
    case fkSlow:
      if (ReadAmount(LArgument, 0, 3600 * 1000, AFault.FAmount))
        return true;
      AError = QStringLiteral("slow:<ms> needs 0 to 3600000 milliseconds");
      return false;
    case fkStatus:
      if (ReadAmount(LArgument, 200, 599, AFault.FAmount))
        return true;
      AError = QStringLiteral("status:<code> needs an HTTP status from 200 to 599");
      return false;
    case fkHuge:
      if (ReadAmount(LArgument, 1, 4096, AFault.FAmount))
        return true;
      AError = QStringLiteral("huge:<MB> needs 1 to 4096 megabytes");
      return false;
    case fkTrickle:
      if (ReadAmount(LArgument, 1, 3600 * 1000, AFault.FAmount))
        return true;
      AError = QStringLiteral("trickle:<ms> needs 1 to 3600000 milliseconds");
      return false;
    case fkType:
      AFault.FContentType = LArgument;
      if (!LArgument.isEmpty())
        return true;
      AError = QStringLiteral("type:<content-type> needs a content type");
      return false;
    default:
      return true;
    }
  }
  AError = QStringLiteral("unknown fault \"%1\"; one of slow:<ms>, status:<code>, html, "
                          "type:<content-type>, reset, truncate, huge:<MB>, garbage, trickle:<ms>")
               .arg(AText);
  return false;
}

QString FaultName(const TServiceFault &AFault) {
  for (const TFaultName &LEntry : FaultNames) {
    if (LEntry.Kind != AFault.FKind)
      continue;
    QString LName = QLatin1String(LEntry.Name);
    if (AFault.FKind == fkType)
      LName += u':' + AFault.FContentType;
    else if (LEntry.HasArgument)
      LName += u':' + QString::number(AFault.FAmount);
    return LName;
  }
  return QString();
}

QByteArray GarbageBody(const QByteArray &AFirstLine) {
  // A fresh seed per call makes every garbage body for the same first line byte-identical.
  std::uint32_t LState = 0x2545F491u;
  QByteArray LBody = PseudoRandomBytes(GarbageBlockBytes, LState);
  LBody += "\r\n";
  // Numbered fields; empty fields; a record followed by thousands of extras.
  QByteArrayList LNumbered;
  for (int i = 1; i <= LongLineFields; ++i)
    LNumbered.append(QByteArray::number(i));
  LBody += LNumbered.join(';') + "\r\n";
  LBody += QByteArray(LongLineFields - 1, ';') + "\r\n";
  if (!AFirstLine.isEmpty()) {
    LBody += AFirstLine;
    for (int i = 0; i < LongLineFields; ++i)
      LBody += ";x";
    LBody += "\r\n";
  }
  LBody += PseudoRandomBytes(GarbageBlockBytes, LState);
  return LBody;
}

QByteArray HugeAnswerLines(const QByteArray &ABody) {
  // An empty body, as the caller passes for a non-200 answer, would repeat nothing, so the filler
  // line stands in.
  return ABody.isEmpty() ? FillerLine : ABody;
}
