#include "Notifier.h"

#include "CommonThings.h"

#include <QStringList>

#include <cstdio>

namespace {

TNotifier *GNotifier = nullptr;

// Messages carry text from the service (an HTTP reason phrase, names): an
// escape sequence in it must not reach the terminal as one. Line breaks
// stay, as messages may span lines.
QString EscapedLines(const QString &AMessage) {
  QStringList LLines = AMessage.split(u'\n');
  for (QString &LLine : LLines)
    LLine = EscapeControlChars(LLine);
  return LLines.join(u'\n');
}

void WriteLine(const char *AKind, const QString &AMessage) {
  const QByteArray LText = EscapedLines(AMessage).toLocal8Bit();
  if (*AKind)
    std::fprintf(stderr, "%s: %s\n", AKind, LText.constData());
  else
    std::fprintf(stderr, "%s\n", LText.constData());
  std::fflush(stderr);
}

} // namespace

void TStdErrNotifier::ShowInformation(const QString &AMessage) {
  WriteLine("", AMessage);
}

void TStdErrNotifier::ShowWarning(const QString &AMessage) {
  WriteLine("warning", AMessage);
}

void TStdErrNotifier::ShowError(const QString &AMessage) {
  WriteLine("error", AMessage);
}

TNotifier &Notifier() {
  static TStdErrNotifier LDefault;
  return GNotifier ? *GNotifier : LDefault;
}

void SetNotifier(TNotifier *ANotifier) {
  GNotifier = ANotifier;
}
