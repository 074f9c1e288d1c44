#pragma once
// Drives the modal windows (dialogs, message boxes) that a blocking call
// opens. A 10 ms timer, armed before the call, looks at
// QApplication::activeModalWidget() and runs the next step once that window
// is of the step's kind. The steps run inside the blocking call's own event
// loop, so a step that opens a further modal window (a message box over a
// dialog) is followed by the next step on that window. A window that no step
// takes within the time limit fails the test and is closed, so a test never
// hangs on a forgotten box.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

class TModalDriver {
public:
  using TStep = std::function<void(QWidget *)>;

  explicit TModalDriver(int ATimeoutMs = 20000);
  ~TModalDriver();
  TModalDriver(const TModalDriver &) = delete;
  TModalDriver &operator=(const TModalDriver &) = delete;

  // Adds a step for the next modal window that inherits AClassName.
  TModalDriver &Then(const char *AClassName, TStep AStep);
  // The same, typed: Then<QMessageBox>([](QMessageBox *ABox) {...}).
  template <class TWindow, class TFunction> TModalDriver &Then(TFunction &&AStep) {
    return Then(TWindow::staticMetaObject.className(),
                [LStep = std::forward<TFunction>(AStep)](QWidget *AWindow) mutable {
                  LStep(static_cast<TWindow *>(AWindow));
                });
  }

  // Runs ABlockingCall with the timer armed; returns what it returns. A step
  // still waiting when the call returns fails the test.
  template <class TFunction> auto Run(TFunction &&ABlockingCall) {
    Arm();
    if constexpr (std::is_void_v<decltype(ABlockingCall())>) {
      ABlockingCall();
      Disarm();
    } else {
      auto LResult = ABlockingCall();
      Disarm();
      return LResult;
    }
  }

  // The steps that have not run.
  int PendingSteps() const { return static_cast<int>(FSteps.size()); }
  // The class names of the windows the driver had to close.
  const QStringList &ClosedWindows() const { return FClosed; }

private:
  struct TPendingStep {
    QByteArray ClassName;
    TStep Step;
  };

  void Arm();
  void Disarm();
  void Tick();
  void CloseStuckWindow(QWidget *AWindow);

  int FTimeoutMs;
  std::deque<TPendingStep> FSteps;
  // Owns the pending single-shot ticks: they die with the driver.
  std::unique_ptr<QObject> FContext;
  bool FArmed = false;
  qint64 FWaitingSince = 0;
  QPointer<QWidget> FWaitingFor;
  QStringList FClosed;
};
