#pragma once
// A notifier that records what the core told the user, installed for the
// lifetime of the object.

#include "shared/Notifier.h"

#include <QStringList>

class TRecordingNotifier final : public TNotifier {
public:
  TRecordingNotifier() { SetNotifier(this); }
  ~TRecordingNotifier() override { SetNotifier(nullptr); }

  void ShowInformation(const QString &AMessage) override { Messages.append("info: " + AMessage); }
  void ShowWarning(const QString &AMessage) override { Messages.append("warning: " + AMessage); }
  void ShowError(const QString &AMessage) override { Messages.append("error: " + AMessage); }

  QStringList Messages;
};
