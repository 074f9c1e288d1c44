#include "MainFrm.h"

#include "Footer.h"

#include "GuiNotifier.h"
#include "LoginDlg.h"
#include "NewQueryDlg.h"
#include "SettingsDlg.h"
#include "config/SettingsData.h"
#include "report/CalculateReportFrm.h"
#include "service/UserData.h"
#include "ui_MainFrm.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QtMath>
#include <iterator>

namespace {

constexpr int ImageSize = 32;

const QColor OutlineColor(0x2d, 0x5d, 0x8a);
const QColor SheetColor(0xfd, 0xfd, 0xfd);
const QColor FoldColor(0xcf, 0xdc, 0xea);
const QColor GreenColor(0x2e, 0x9d, 0x4f);
const QColor SteelColor(0x5f, 0x6b, 0x78);

// A sheet of paper with a folded corner, its text lines included.
void PaintSheet(QPainter &APainter, const QRectF &ARect) {
  const qreal LFold = 6;
  QPainterPath LSheet;
  LSheet.moveTo(ARect.topLeft());
  LSheet.lineTo(ARect.right() - LFold, ARect.top());
  LSheet.lineTo(ARect.right(), ARect.top() + LFold);
  LSheet.lineTo(ARect.bottomRight());
  LSheet.lineTo(ARect.bottomLeft());
  LSheet.closeSubpath();
  APainter.setPen(QPen(OutlineColor, 1.5));
  APainter.setBrush(SheetColor);
  APainter.drawPath(LSheet);
  QPainterPath LCorner;
  LCorner.moveTo(ARect.right() - LFold, ARect.top());
  LCorner.lineTo(ARect.right() - LFold, ARect.top() + LFold);
  LCorner.lineTo(ARect.right(), ARect.top() + LFold);
  LCorner.closeSubpath();
  APainter.setBrush(FoldColor);
  APainter.drawPath(LCorner);
  APainter.setPen(QPen(QColor(0xa0, 0xa8, 0xb0), 1.2));
  for (qreal y = ARect.top() + 10; y < ARect.bottom() - 3; y += 4)
    APainter.drawLine(QPointF(ARect.left() + 3, y), QPointF(ARect.right() - 4, y));
}

void PaintNew(QPainter &APainter) {
  PaintSheet(APainter, QRectF(5.5, 2.5, 19, 26));
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(GreenColor);
  APainter.drawEllipse(QPointF(23, 23), 7.5, 7.5);
  APainter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::FlatCap));
  APainter.drawLine(QPointF(23, 18.5), QPointF(23, 27.5));
  APainter.drawLine(QPointF(18.5, 23), QPointF(27.5, 23));
}

void PaintSettings(QPainter &APainter) {
  const QPointF LCentre(16, 16);
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(SteelColor);
  for (int i = 0; i < 8; ++i) {
    APainter.save();
    APainter.translate(LCentre);
    APainter.rotate(i * 45.0);
    APainter.drawRoundedRect(QRectF(-3, -14.5, 6, 8), 1, 1);
    APainter.restore();
  }
  APainter.drawEllipse(LCentre, 10.5, 10.5);
  APainter.setCompositionMode(QPainter::CompositionMode_Clear);
  APainter.drawEllipse(LCentre, 4.5, 4.5);
}

void PaintKey(QPainter &APainter) {
  const QColor LGold(0xd4, 0xa0, 0x17);
  APainter.setPen(QPen(LGold.darker(130), 4, Qt::SolidLine, Qt::RoundCap));
  APainter.setBrush(Qt::NoBrush);
  APainter.drawEllipse(QPointF(9.5, 16), 6, 6);
  APainter.drawLine(QPointF(15.5, 16), QPointF(29, 16));
  APainter.drawLine(QPointF(24.5, 16), QPointF(24.5, 22));
  APainter.drawLine(QPointF(28.5, 16), QPointF(28.5, 21));
  APainter.setPen(QPen(LGold.lighter(125), 1.5, Qt::SolidLine, Qt::RoundCap));
  APainter.drawArc(QRectF(4.5, 11, 10, 10), 60 * 16, 100 * 16);
}

void PaintPrinter(QPainter &APainter) {
  APainter.setPen(QPen(OutlineColor, 1.5));
  APainter.setBrush(SheetColor);
  APainter.drawRect(QRectF(9.5, 2.5, 13, 10));
  APainter.setPen(QPen(SteelColor.darker(130), 1.5));
  APainter.setBrush(SteelColor);
  APainter.drawRoundedRect(QRectF(2.5, 10.5, 27, 13), 3, 3);
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(GreenColor.lighter(140));
  APainter.drawEllipse(QPointF(25, 14.5), 1.6, 1.6);
  APainter.setPen(QPen(OutlineColor, 1.5));
  APainter.setBrush(SheetColor);
  APainter.drawRect(QRectF(7.5, 18.5, 17, 11));
  APainter.setPen(QPen(QColor(0xa0, 0xa8, 0xb0), 1.2));
  APainter.drawLine(QPointF(10, 22.5), QPointF(22, 22.5));
  APainter.drawLine(QPointF(10, 25.5), QPointF(19, 25.5));
}

void PaintExport(QPainter &APainter) {
  PaintSheet(APainter, QRectF(3.5, 2.5, 19, 26));
  APainter.setPen(QPen(GreenColor, 3.5, Qt::SolidLine, Qt::FlatCap));
  APainter.drawLine(QPointF(13, 20), QPointF(24, 20));
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(GreenColor);
  QPainterPath LHead;
  LHead.moveTo(22, 13);
  LHead.lineTo(30.5, 20);
  LHead.lineTo(22, 27);
  LHead.closeSubpath();
  APainter.drawPath(LHead);
}

} // namespace

QIcon TMainForm::ButtonImage(int AIndex) {
  static void (*const LPainters[])(QPainter &) = {PaintNew, PaintSettings, PaintKey, PaintPrinter,
                                                  PaintExport};
  if (AIndex < 0 || AIndex >= int(std::size(LPainters)))
    return PaintedIcon(ImageSize, [](QPainter &) {});
  return PaintedIcon(ImageSize, LPainters[AIndex]);
}

TMainForm::TMainForm(QWidget *AParent)
    : QMainWindow(AParent), FUi(std::make_unique<Ui::TMainForm>()) {
  FUi->setupUi(this);
  resize(1008, 730);
  if (QScreen *LScreen = screen())
    move(LScreen->availableGeometry().center() - rect().center());

  // A flat line along the bottom edge of the button band.
  FUi->MenuPanel->setStyleSheet(
      QStringLiteral("#MenuPanel { border: none; border-bottom: 1px solid palette(mid); }"));

  struct TButtonBinding {
    QPushButton *Button;
    QAction *Action;
    int Image;
    void (TMainForm::*Execute)();
  };
  const TButtonBinding LBindings[] = {
      {FUi->NewQueryButton, FUi->NewQueryAction, 0, &TMainForm::NewQueryActionExecute},
      {FUi->PrintButton, FUi->PrintAction, 3, &TMainForm::PrintActionExecute},
      {FUi->ExportButton, FUi->ExportAction, 4, &TMainForm::ExportActionExecute},
      {FUi->ConfigureButton, FUi->SettingsAction, 1, &TMainForm::SettingsActionExecute},
      {FUi->CloseButton, FUi->LogoutAction, 2, &TMainForm::LogoutActionExecute},
  };
  for (const TButtonBinding &LBinding : LBindings) {
    const QIcon LImage = ButtonImage(LBinding.Image);
    LBinding.Action->setIcon(LImage);
    LBinding.Button->setIcon(LImage);
    connect(LBinding.Button, &QPushButton::clicked, LBinding.Action, &QAction::trigger);
    connect(LBinding.Action, &QAction::triggered, this, LBinding.Execute);
  }

  FQueryData.Init();
  FPrinterConfig.Load();
  FReportFrame.reset();
  UpdateMenuState();

  // Back from another program while nobody is signed in: the login dialog
  // comes again (see ApplicationStateChange).
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
          &TMainForm::ApplicationStateChange);
}

TMainForm::~TMainForm() {
  // The report refers to the account's vehicle and to the settings: it goes
  // before either of them does.
  ReleaseReport();
}

bool TMainForm::event(QEvent *AEvent) {
  if (AEvent->type() == QEvent::WindowActivate && !FActivated) {
    FActivated = true;
    // The login dialog opens once the window is on screen and the activation
    // has run its course, not from inside the event.
    QMetaObject::invokeMethod(this, &TMainForm::FormActivate, Qt::QueuedConnection);
  }
  return QMainWindow::event(AEvent);
}

void TMainForm::FormActivate() {
  if (!GLoggedUser)
    ShowLoginDialog();
}

void TMainForm::ApplicationStateChange(Qt::ApplicationState AState) {
  // Only a return from elsewhere counts. The login dialog closing hands the
  // activation back to this window within the program, which is no such
  // return: a Cancel must not bring the dialog straight back.
  if (AState != Qt::ApplicationActive) {
    FApplicationLeft = true;
    return;
  }
  if (!FApplicationLeft)
    return;
  FApplicationLeft = false;
  // As at the first activation: once the activation has run its course.
  QMetaObject::invokeMethod(this, &TMainForm::OfferLoginAgain, Qt::QueuedConnection);
}

void TMainForm::OfferLoginAgain() {
  // Not over a dialog the user is in (a message box, the working window, the
  // login dialog itself), and not for a window the user cannot see.
  if (GLoggedUser || FLoginDialogOpen || QApplication::activeModalWidget() || !isVisible() ||
      isMinimized())
    return;
  ShowLoginDialog();
}

void TMainForm::UpdateMenuState() {
  const bool LSignedIn = GLoggedUser != nullptr;
  const bool LReportOnShow = LSignedIn && FReportFrame != nullptr;
  const std::pair<QPushButton *, QAction *> LButtons[] = {
      {FUi->NewQueryButton, FUi->NewQueryAction},
      {FUi->ConfigureButton, FUi->SettingsAction},
      {FUi->PrintButton, FUi->PrintAction},
      {FUi->ExportButton, FUi->ExportAction},
      {FUi->CloseButton, FUi->LogoutAction}};
  for (const auto &[LButton, LAction] : LButtons) {
    bool LEnabled = true;
    if (LButton == FUi->NewQueryButton || LButton == FUi->ConfigureButton)
      LEnabled = LSignedIn;
    else if (LButton == FUi->PrintButton || LButton == FUi->ExportButton)
      LEnabled = LReportOnShow;
    LButton->setEnabled(LEnabled);
    // The actions follow, so nothing can run them past a disabled button.
    LAction->setEnabled(LEnabled);
  }
  // The action keeps its own caption; only the button says which way it goes.
  FUi->CloseButton->setText(LSignedIn ? tr("Sign Out") : tr("Sign In"));
  // What to do first: New is no use before the sign-in.
  FUi->ReportPanelCaption->setText(LSignedIn ? tr("Click New to calculate")
                                             : tr("Sign in to calculate"));
  FUi->ReportPanelCaption->setVisible(!FReportFrame);
}

void TMainForm::ReleaseReport() {
  if (!FReportFrame)
    return;
  FReportFrame->DoneReport();
  FReportFrame.reset();
}

void TMainForm::ShowLoginDialog() {
  // The activation and the sign-in button may both ask while one is open.
  if (FLoginDialogOpen)
    return;
  FLoginDialogOpen = true;
  // A report refers to the account's vehicle: it never outlives the account.
  ReleaseReport();
  GLoggedUser.reset();
  UpdateMenuState();
  if (TLoginDialog::Execute() && GLoggedUser && GLoggedUser->Vehicles().empty())
    ShowInformationBox(tr("The vehicle list is empty."));
  FLoginDialogOpen = false;
  UpdateMenuState();
}

void TMainForm::LogoutActionExecute() {
  ReleaseReport();
  ShowLoginDialog();
}

void TMainForm::NewQueryActionExecute() {
  if (!GLoggedUser)
    return;
  if (!TNewQueryDialog::Execute(FQueryData))
    return; // cancelled: the report on show stays
  RunQuery(FQueryData);
}

bool TMainForm::RunQuery(const TQueryData &AQuery) {
  if (!GLoggedUser)
    return false;
  FQueryData = AQuery;
  ReleaseReport();
  FReportFrame = std::make_unique<TCalculateReportFrame>(*GLoggedUser, *GSettings);
  // Without data the container has told the user and kept nothing; an older
  // report is gone all the same.
  if (!FReportFrame->CreateReport(FUi->ReportPanel, FQueryData))
    FReportFrame.reset();
  UpdateMenuState();
  return FReportFrame != nullptr;
}

void TMainForm::PrintActionExecute() {
  ShowPrintDialog(pmPrint);
}

void TMainForm::ExportActionExecute() {
  ShowPrintDialog(pmExport);
}

void TMainForm::ShowPrintDialog(TPrintMode AMode) {
  if (!GLoggedUser || !FReportFrame)
    return;
  // The dialog only reads the container's lists; they stay the container's.
  const TReportQuery &LQuery = FReportFrame->Query();
  TPrintData LPrintData;
  LPrintData.FMode = AMode;
  LPrintData.FVehicle = LQuery.Vehicle();
  LPrintData.FDrivers = &LQuery.Drivers();
  LPrintData.FReports = &LQuery.Reports();
  LPrintData.FQueryData = FQueryData;
  TPrintReportDialog::Execute(FPrinterConfig, LPrintData, GLoggedUser.get(), *GSettings);
}

void TMainForm::SettingsActionExecute() {
  // New rules take effect with the next query: a report on show keeps the
  // figures it was built with, and says so once the rules have changed, so
  // that nobody prints them as if they were current.
  if (TSettingsDialog::Execute() && FReportFrame)
    FReportFrame->CheckRules();
}
