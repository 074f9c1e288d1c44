#pragma once
// The main window and the spine of the program. It keeps what ties the
// other windows together: whether an account is signed in (GLoggedUser), the
// last query (kept for the whole run, also across sign-out and sign-in) and
// the report on show. Every user action starts at one of its five buttons
// and hands the work on: the login dialog, the new-query dialog and the
// report container, the print dialog, the settings dialog.
//
// Three states, told apart by GLoggedUser and the report: signed out (only
// the sign-in button works), signed in without a report (New, Settings,
// sign-out), signed in with a report (all five).

#include "export/PrintReportDlg.h"
#include "shared/CommonThings.h"

#include <QMainWindow>
#include <memory>

namespace Ui {
class TMainForm;
}

class TCalculateReportFrame;

class TMainForm final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TMainForm)

public:
  // GSettings must exist already: start-up creates it first.
  explicit TMainForm(QWidget *AParent = nullptr);
  // Releases a report still on show.
  ~TMainForm() override;

  // Enables the buttons for the current state and names the sign-in button.
  void UpdateMenuState();

  // The report on show, or nullptr.
  TCalculateReportFrame *ReportFrame() const { return FReportFrame.get(); }
  const TQueryData &QueryData() const { return FQueryData; }
  // Replaces the report on show with the one for AQuery (what New does once
  // the query dialog is accepted); signed in only. False when no report came.
  bool RunQuery(const TQueryData &AQuery);

  // The five button images of the window, painted here: 0 New, 1 Settings,
  // 2 sign in/out, 3 Print, 4 Export.
  static QIcon ButtonImage(int AIndex);

protected:
  bool event(QEvent *AEvent) override;

private:
  void FormActivate();
  // Notes when the program loses the activation to another one, and offers
  // the login dialog when it comes back signed out (OfferLoginAgain).
  void ApplicationStateChange(Qt::ApplicationState AState);
  void OfferLoginAgain();
  void NewQueryActionExecute();
  void PrintActionExecute();
  void ExportActionExecute();
  void SettingsActionExecute();
  void LogoutActionExecute();
  // The print dialog over the report on show, for printing or for export.
  void ShowPrintDialog(TPrintMode AMode);
  // Signs the current account out and offers the login dialog.
  void ShowLoginDialog();
  void ReleaseReport();

  std::unique_ptr<Ui::TMainForm> FUi;
  TQueryData FQueryData;
  std::unique_ptr<TCalculateReportFrame> FReportFrame;
  // The printer and the folders the print dialog used last; for the run only.
  TPrinterConfig FPrinterConfig;
  bool FActivated = false;
  bool FLoginDialogOpen = false;
  // Another program has had the activation since the last offer.
  bool FApplicationLeft = false;
};
