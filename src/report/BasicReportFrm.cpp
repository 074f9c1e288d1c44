#include "BasicReportFrm.h"

#include "ReportTreeModel.h"
#include "calc/BasicReport.h"
#include "ui_BasicReportFrm.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

constexpr int DayColumnWidth = 62;
constexpr int FeeColumnWidth = 400;
constexpr int HeaderFontPixels = 11;
constexpr int TotalFontPixels = 16;

// A row can be selected (and so be reached with the keyboard), but the
// selection is never drawn: the red and orange warnings must stay readable on
// whichever row the user last clicked.
class TUnselectedLookDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *AOption, const QModelIndex &AIndex) const override {
    QStyledItemDelegate::initStyleOption(AOption, AIndex);
    AOption->state &= ~QStyle::State_Selected;
  }
};

} // namespace

TBasicReportFrame::TBasicReportFrame(const TBasicReport &AReport, QWidget *AParent)
    : QWidget(AParent), FUi(std::make_unique<Ui::TBasicReportFrame>()), FReport(AReport) {
  FUi->setupUi(this);

  QTreeView *LTree = FUi->ReportVST;
  LTree->setItemDelegate(new TUnselectedLookDelegate(LTree));
  // The row band and the branch area are painted with the highlight colour
  // outside the delegate; a transparent highlight hides the selection there too.
  QPalette LPalette = LTree->palette();
  LPalette.setBrush(QPalette::All, QPalette::Highlight, Qt::transparent);
  LTree->setPalette(LPalette);

  QHeaderView *LHeader = LTree->header();
  QFont LHeaderFont = LHeader->font();
  LHeaderFont.setPixelSize(HeaderFontPixels);
  LHeader->setFont(LHeaderFont);
  LHeader->setSectionsMovable(true);
  LHeader->setDefaultSectionSize(DayColumnWidth);

  QFont LTotalFont = FUi->TotalFeeLabel->font();
  LTotalFont.setPixelSize(TotalFontPixels);
  LTotalFont.setBold(true);
  FUi->TotalFeeLabel->setFont(LTotalFont);

  FModel = new TReportTreeModel(FReport, this);
  LTree->setModel(FModel);
  // The day column takes whatever width the fee column leaves.
  LHeader->setSectionResizeMode(TReportTreeModel::colDay, QHeaderView::Stretch);
  LHeader->setSectionResizeMode(TReportTreeModel::colDailyFee, QHeaderView::Interactive);
  LHeader->resizeSection(TReportTreeModel::colDailyFee, FeeColumnWidth);

  FillVST();
}

TBasicReportFrame::~TBasicReportFrame() = default;

QTreeView *TBasicReportFrame::ReportVST() const {
  return FUi->ReportVST;
}

QLabel *TBasicReportFrame::TotalFeeLabel() const {
  return FUi->TotalFeeLabel;
}

void TBasicReportFrame::FillVST() {
  // The first month opens, everything else stays collapsed.
  if (FModel->rowCount() > 0)
    FUi->ReportVST->expand(FModel->index(0, TReportTreeModel::colDay));
  FUi->TotalFeeLabel->setText(QStringLiteral("%1: %2").arg(tr("Total Fee"), FReport.TotalStr()));
}
