#include "Notifier.h"

#include <cstdio>

namespace {

TNotifier *GNotifier = nullptr;

void WriteLine(const char *AKind, const QString &AMessage) {
  if (*AKind)
    std::fprintf(stderr, "%s: %s\n", AKind, AMessage.toLocal8Bit().constData());
  else
    std::fprintf(stderr, "%s\n", AMessage.toLocal8Bit().constData());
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
