#include "ModalDriver.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int TickMs = 10;

qint64 NowMs() {
  return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

TModalDriver::TModalDriver(int ATimeoutMs)
    : FTimeoutMs(ATimeoutMs), FContext(std::make_unique<QObject>()) {}

TModalDriver::~TModalDriver() = default;

TModalDriver &TModalDriver::Then(const char *AClassName, TStep AStep) {
  FSteps.push_back(TPendingStep{QByteArray(AClassName), std::move(AStep)});
  return *this;
}

void TModalDriver::Arm() {
  FArmed = true;
  FWaitingFor = nullptr;
  FWaitingSince = NowMs();
  QTimer::singleShot(TickMs, FContext.get(), [this] { Tick(); });
}

void TModalDriver::Disarm() {
  FArmed = false;
  for (const TPendingStep &LStep : FSteps)
    ADD_FAILURE() << "no modal window " << LStep.ClassName.toStdString() << " came up";
  FSteps.clear();
}

void TModalDriver::Tick() {
  if (!FArmed)
    return;
  // The next tick is armed first: a step that blocks in a nested event loop
  // (a button that opens a message box) must not stop the polling.
  QTimer::singleShot(TickMs, FContext.get(), [this] { Tick(); });

  QWidget *LWindow = QApplication::activeModalWidget();
  if (!LWindow || !LWindow->isVisible()) {
    FWaitingFor = nullptr;
    return;
  }
  if (!FSteps.empty() && LWindow->inherits(FSteps.front().ClassName.constData())) {
    TPendingStep LStep = std::move(FSteps.front());
    FSteps.pop_front();
    FWaitingFor = nullptr;
    LStep.Step(LWindow);
    return;
  }
  // A window nobody expects (or not yet): give it the time limit, then close it.
  if (FWaitingFor != LWindow) {
    FWaitingFor = LWindow;
    FWaitingSince = NowMs();
  } else if (NowMs() - FWaitingSince > FTimeoutMs) {
    CloseStuckWindow(LWindow);
  }
}

void TModalDriver::CloseStuckWindow(QWidget *AWindow) {
  const QString LClass = QString::fromLatin1(AWindow->metaObject()->className());
  ADD_FAILURE() << "modal window " << LClass.toStdString() << " (\""
                << AWindow->windowTitle().toStdString() << "\") was left waiting; next step for "
                << (FSteps.empty() ? std::string("nothing")
                                   : FSteps.front().ClassName.toStdString());
  FClosed.append(LClass);
  FWaitingFor = nullptr;
  if (auto *LDialog = qobject_cast<QDialog *>(AWindow))
    LDialog->reject();
  else
    AWindow->close();
}
