#include "BasicReportFrm.h"

#include "ReportTreeModel.h"
#include "calc/BasicReport.h"
#include "ui_BasicReportFrm.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int MinDayColumnWidth = 62;
constexpr int HeaderFontPixels = 11;
constexpr int TotalFontPixels = 16;

// A row can be selected (and so be reached with the keyboard), but neither
// the selection nor the current row's focus frame is drawn: the red and orange
// warnings must stay readable on whichever row the user last clicked, and a
// frame around a row that does not look selected would only puzzle.
class TUnselectedLookDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *AOption, const QModelIndex &AIndex) const override {
    QStyledItemDelegate::initStyleOption(AOption, AIndex);
    AOption->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
  }
};

// The most rows measured for the day column's first width. Laying out a
// row's text is the expensive part: a busy quarter has a few thousand rows,
// while a service's 50 MB answer makes half a million, which took a minute
// to measure. Beyond this the column keeps the widest seen so far; the user
// can still widen it.
constexpr int MaxMeasuredRows = 5000;

// The width the day column needs for every row of the tree, expanded or
// not: the indentation of the row's level, its text in its own font and the
// delegate's margins. Measured once, before anything is shown, and for at
// most MaxMeasuredRows rows.
int DayColumnContentWidth(const QTreeView &ATree) {
  const QAbstractItemModel *LModel = ATree.model();
  const QAbstractItemDelegate *LDelegate = ATree.itemDelegate();
  QStyleOptionViewItem LOption;
  LOption.initFrom(&ATree);
  LOption.widget = &ATree;
  LOption.font = ATree.font();
  LOption.fontMetrics = ATree.fontMetrics();
  const int LRootLevel = ATree.rootIsDecorated() ? 1 : 0;
  int LWidth = 0;
  int LMeasured = 0;
  const auto LMeasure = [&](const auto &ASelf, const QModelIndex &AParent, int ALevel) -> void {
    for (int LRow = 0; LRow < LModel->rowCount(AParent) && LMeasured < MaxMeasuredRows;
         ++LRow, ++LMeasured) {
      const QModelIndex LIndex = LModel->index(LRow, TReportTreeModel::colDay, AParent);
      LWidth = std::max(LWidth, (ALevel + LRootLevel) * ATree.indentation() +
                                    LDelegate->sizeHint(LOption, LIndex).width());
      ASelf(ASelf, LIndex, ALevel + 1);
    }
  };
  LMeasure(LMeasure, QModelIndex(), 0);
  return LWidth;
}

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
  LHeader->setDefaultSectionSize(MinDayColumnWidth);

  QFont LTotalFont = FUi->TotalFeeLabel->font();
  LTotalFont.setPixelSize(TotalFontPixels);
  LTotalFont.setBold(true);
  FUi->TotalFeeLabel->setFont(LTotalFont);

  FModel = new TReportTreeModel(FReport, this);
  LTree->setModel(FModel);
  // The user may widen or narrow the day column; it starts as wide as its
  // widest row needs (and as its title), and the fee column, whose
  // explanations are the long texts, takes whatever width is left.
  LHeader->setStretchLastSection(true);
  LHeader->setSectionResizeMode(TReportTreeModel::colDay, QHeaderView::Interactive);
  FitDayColumn();

  FUi->RulesNoticeLabel->setText(tr("Calculated with the previous rules; New calculates again."));
  FUi->RulesNoticeLabel->setVisible(false);

  FillVST();
}

TBasicReportFrame::~TBasicReportFrame() = default;

void TBasicReportFrame::FitDayColumn() {
  QHeaderView *LHeader = FUi->ReportVST->header();
  LHeader->resizeSection(TReportTreeModel::colDay,
                         std::max({DayColumnContentWidth(*FUi->ReportVST), MinDayColumnWidth,
                                   LHeader->sectionSizeHint(TReportTreeModel::colDay)}));
}

void TBasicReportFrame::showEvent(QShowEvent *AEvent) {
  QWidget::showEvent(AEvent);
  // Measured again in the font of the window the frame has landed in; after
  // that the width is the user's.
  if (!FDayColumnFitted) {
    FDayColumnFitted = true;
    FitDayColumn();
  }
}

QTreeView *TBasicReportFrame::ReportVST() const {
  return FUi->ReportVST;
}

QLabel *TBasicReportFrame::TotalFeeLabel() const {
  return FUi->TotalFeeLabel;
}

QLabel *TBasicReportFrame::RulesNoticeLabel() const {
  return FUi->RulesNoticeLabel;
}

void TBasicReportFrame::SetRulesOutdated(bool AOutdated) {
  FUi->RulesNoticeLabel->setVisible(AOutdated);
}

void TBasicReportFrame::FillVST() {
  // The first month opens, everything else stays collapsed.
  if (FModel->rowCount() > 0)
    FUi->ReportVST->expand(FModel->index(0, TReportTreeModel::colDay));
  FUi->TotalFeeLabel->setText(QStringLiteral("%1: %2").arg(tr("Total Fee"), FReport.TotalStr()));
}
