#include "WorkingDlg.h"

#include "ui_WorkingDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>

namespace {

TWorkingDialog *GWorkingFrm = nullptr;

// The program's main window when it is on screen, else nullptr.
QWidget *ShownMainWindow() {
  const QWidgetList LWindows = QApplication::topLevelWidgets();
  for (QWidget *LWindow : LWindows)
    if (qobject_cast<QMainWindow *>(LWindow) && LWindow->isVisible() && !LWindow->isMinimized())
      return LWindow;
  return nullptr;
}

void PaintNow(QWidget *AWidget) {
  AWidget->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TWorkingDialog::TWorkingDialog() : QDialog(nullptr), FUi(std::make_unique<Ui::TWorkingDialog>()) {
  FUi->setupUi(this);
  // A dialog border with no title-bar buttons: the window cannot be closed by hand.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(250, 93);
}

TWorkingDialog::~TWorkingDialog() = default;

void TWorkingDialog::closeEvent(QCloseEvent *AEvent) {
  AEvent->ignore();
}

void TWorkingDialog::keyPressEvent(QKeyEvent *AEvent) {
  // Esc would reject the dialog; the request decides when it goes away.
  AEvent->ignore();
}

TWorkingDialog *TWorkingDialog::Current() {
  return GWorkingFrm;
}

QString TWorkingDialog::Message() const {
  return FUi->MessageLabel->text();
}

void TWorkingDialog::Start(const QString &ACaption, const QString &AMessage) {
  if (GWorkingFrm)
    return;
  GWorkingFrm = new TWorkingDialog();
  GWorkingFrm->setWindowTitle(ACaption);
  GWorkingFrm->FUi->MessageLabel->setText(AMessage);
  // Centred on the program's main window, wherever the user has put it:
  // the window that was active a moment ago may be a dialog that has just
  // closed, or none at all. Without a main window on show, the active window.
  QWidget *LAnchor = ShownMainWindow();
  if (!LAnchor)
    LAnchor = QApplication::activeWindow();
  if (LAnchor) {
    GWorkingFrm->move(LAnchor->geometry().center() - GWorkingFrm->rect().center());
  } else if (QScreen *LScreen = QGuiApplication::primaryScreen()) {
    GWorkingFrm->move(LScreen->availableGeometry().center() - GWorkingFrm->rect().center());
  }
  GWorkingFrm->show();
  PaintNow(GWorkingFrm);
}

void TWorkingDialog::Stop() {
  if (!GWorkingFrm)
    return;
  GWorkingFrm->hide();
  delete GWorkingFrm;
  GWorkingFrm = nullptr;
}

void TWorkingDialog::SetCaption(const QString &ACaption) {
  if (!GWorkingFrm)
    return;
  GWorkingFrm->setWindowTitle(ACaption);
  PaintNow(GWorkingFrm);
}

void TWorkingDialog::SetMessage(const QString &AMessage) {
  if (!GWorkingFrm)
    return;
  GWorkingFrm->FUi->MessageLabel->setText(AMessage);
  PaintNow(GWorkingFrm);
}

void TWorkingObserver::RequestStarted(const QString &ACaption, const QString &AMessage) {
  TWorkingDialog::Start(ACaption, AMessage);
}

void TWorkingObserver::RequestFinished() {
  TWorkingDialog::Stop();
}
