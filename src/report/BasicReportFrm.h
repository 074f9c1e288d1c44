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

private:
  void FillVST();

  std::unique_ptr<Ui::TBasicReportFrame> FUi;
  const TBasicReport &FReport;
  TReportTreeModel *FModel = nullptr;
};
