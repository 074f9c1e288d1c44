#pragma once
// One report on screen: the tree of months, days, countries and stays with
// the fee of each day and the explanation of each country's fee beside it,
// and the report's total fee below. The report itself (days, months, totals)
// is built by the core; the frame only shows it.

#include <QWidget>
#include <memory>

class QLabel;
class QTreeView;
class TBasicReport;
class TReportTreeModel;

namespace Ui {
class TBasicReportFrame;
}

class TBasicReportFrame final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TBasicReportFrame)

public:
  // The report must outlive the frame.
  explicit TBasicReportFrame(const TBasicReport &AReport, QWidget *AParent = nullptr);
  ~TBasicReportFrame() override;

  const TBasicReport &Report() const { return FReport; }
  TReportTreeModel *Model() const { return FModel; }
  QTreeView *ReportVST() const;
  QLabel *TotalFeeLabel() const;
  // The notice beside the total that the fee rules have changed since the
  // report was calculated; hidden until SetRulesOutdated(true).
  QLabel *RulesNoticeLabel() const;
  void SetRulesOutdated(bool AOutdated);

protected:
  void showEvent(QShowEvent *AEvent) override;

private:
  void FillVST();
  // The day column as wide as its widest row (expanded or not) needs.
  void FitDayColumn();

  std::unique_ptr<Ui::TBasicReportFrame> FUi;
  const TBasicReport &FReport;
  TReportTreeModel *FModel = nullptr;
  bool FDayColumnFitted = false;
};
