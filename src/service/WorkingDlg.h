#pragma once
// The small window that stays on screen while a service request blocks the
// program. It is application-modal, so no other window takes input while the
// request waits, and it is painted before the request starts because nothing
// repaints it until the answer is in. There is at most one.

#include "RequestTransport.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TWorkingDialog;
}

class TWorkingDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TWorkingDialog)

public:
  ~TWorkingDialog() override;

  // Shows the window with these texts, unless one is on show already (that
  // one keeps its texts).
  static void Start(const QString &ACaption, const QString &AMessage);
  // Removes the window if there is one.
  static void Stop();
  static void SetCaption(const QString &ACaption);
  static void SetMessage(const QString &AMessage);

  // The window on show, or nullptr.
  static TWorkingDialog *Current();
  QString Message() const;

protected:
  void closeEvent(QCloseEvent *AEvent) override;
  void keyPressEvent(QKeyEvent *AEvent) override;

private:
  TWorkingDialog();

  std::unique_ptr<Ui::TWorkingDialog> FUi;
};

// Shows the working window for every service request.
class TWorkingObserver final : public TRequestObserver {
public:
  void RequestStarted(const QString &ACaption, const QString &AMessage) override;
  void RequestFinished() override;
};
