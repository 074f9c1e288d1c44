#pragma once
// The report container: runs one query (tours, days, drivers) through the
// core's TReportQuery and shows its reports, one tab each (the vehicle's
// first, then each driver's), with the address of the last service request in
// a read-only status line below (after the warning when the widening of the
// tours stopped at its limit). The main window makes a fresh container for
// every query and releases it on the next query, sign-out or exit.

#include "calc/ReportQuery.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QTabWidget;
class TBasicReportFrame;
class TSettingsData;
class TUserData;

class TCalculateReportFrame final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TCalculateReportFrame)

public:
  // The account and settings must outlive the container.
  TCalculateReportFrame(const TUserData &AAccount, const TSettingsData &ASettings);
  ~TCalculateReportFrame() override;

  // Runs the query. True: the reports are on their tabs and the container has
  // placed itself inside AParentToSet (filling it). False: the user has been
  // told "No data available for the specified interval." and nothing is kept.
  // ARequest replaces the service request (tests).
  bool CreateReport(QWidget *AParentToSet, const TQueryData &AQueryData,
                    const TWayPathRequest &ARequest = {});
  // Releases the reports, the driver names and the way paths.
  void DoneReport();

  // Compares the fee rules of the settings now with those the reports were
  // calculated with; when they differ, every report says so beside its total
  // (the amounts stay as they were calculated). The main window asks after
  // the settings were saved.
  void CheckRules();
  // True while the notice is up.
  bool RulesOutdated() const { return FRulesOutdated; }

  const TReportQuery &Query() const { return *FQuery; }
  QTabWidget *ReportsPageControl() const { return FReportsPageControl; }
  QLineEdit *StatusEdit() const { return FStatusEdit; }

private:
  void StatusEditClick();
  bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

  const TSettingsData &FSettings;
  std::unique_ptr<TReportQuery> FQuery;
  // The rules the reports on the tabs were calculated with.
  QByteArray FRulesText;
  bool FRulesOutdated = false;
  QTabWidget *FReportsPageControl = nullptr;
  QLineEdit *FStatusEdit = nullptr;
  bool FURLSelected = false;
};
