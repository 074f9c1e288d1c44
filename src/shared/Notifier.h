#pragma once
// How the core tells the user something. The core never opens a window: it
// hands its messages to the notifier that the program installed. The window
// program shows message boxes, the command-line tool writes to standard
// error, tests record what was said.

#include <QString>

class TNotifier {
public:
  virtual ~TNotifier() = default;
  virtual void ShowInformation(const QString &AMessage) = 0;
  virtual void ShowWarning(const QString &AMessage) = 0;
  virtual void ShowError(const QString &AMessage) = 0;
};

// Writes each message as one line to standard error: a notice as it is,
// warnings and errors after "warning: " and "error: ".
class TStdErrNotifier final : public TNotifier {
public:
  void ShowInformation(const QString &AMessage) override;
  void ShowWarning(const QString &AMessage) override;
  void ShowError(const QString &AMessage) override;
};

// The installed notifier, or the standard-error one when none is installed.
TNotifier &Notifier();
// Installs ANotifier (not owned); nullptr goes back to standard error.
void SetNotifier(TNotifier *ANotifier);
