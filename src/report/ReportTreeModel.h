#pragma once
// The report tree: one report (the vehicle's or one driver's) as months, the
// days shown in each, the countries touched on a day and the stays in each
// country, with the day's fee and the explanation of each country's fee in a
// second column. The model reads the core's report as it is asked: a node
// record only refers to the month, day, country or stay it stands for, and
// the records under a node are made the first time a view looks below it.
// Texts, fonts and colours are worked out for each cell when it is drawn.

#include "calc/BasicReport.h"

#include <QAbstractItemModel>
#include <memory>
#include <vector>

class TReportTreeModel final : public QAbstractItemModel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TReportTreeModel)

public:
  enum TReportVSTItemType { itMonth = 0, itDay = 1, itCountry = 2, itStay = 3 };
  enum TColumn { colDay = 0, colDailyFee = 1, colCount = 2 };

  // The report must outlive the model.
  explicit TReportTreeModel(const TBasicReport &AReport, QObject *AParent = nullptr);
  ~TReportTreeModel() override;

  const TBasicReport &Report() const { return FReport; }

  QModelIndex index(int ARow, int AColumn, const QModelIndex &AParent = {}) const override;
  QModelIndex parent(const QModelIndex &AChild) const override;
  int rowCount(const QModelIndex &AParent = {}) const override;
  int columnCount(const QModelIndex &AParent = {}) const override;
  QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

private:
  // What one tree node refers to; every node knows its day (a month node the
  // first day shown in that month).
  struct TNode {
    TReportVSTItemType ItemType = itMonth;
    const TBasicReport::TMonth *Month = nullptr;
    const TDayReport *Day = nullptr;
    const TDayReport::TCountryStay *Country = nullptr;
    const TDayReport::TStayData *Stay = nullptr;
    TNode *Parent = nullptr;
    int Row = 0;
    bool ChildrenMade = false;
    // Made at once with their final count and never added to, so a pointer
    // to a child (an index's internal pointer) stays valid.
    std::vector<TNode> Children;
  };

  TNode *NodeOf(const QModelIndex &AIndex) const;
  // The number of children of the node, straight from the report.
  int ChildCount(const TNode &ANode) const;
  // The node's children, made on first use.
  std::vector<TNode> &ChildrenOf(TNode &ANode) const;

  QString GetText(const TNode &ANode, int AColumn) const;
  QString StayText(const TDayReport::TStayData &AStay) const;
  QVariant GetFont(const TNode &ANode, int AColumn) const;
  QVariant GetColor(const TNode &ANode, int AColumn) const;

  const TBasicReport &FReport;
  // The invisible root: its children are the months.
  mutable TNode FRoot;
  // Asked for every visible cell: translated and built once per model (the
  // language never changes while a report is on show).
  struct TTexts {
    QString MonthlyTotal, TotalStay, Wait, OnTheWay, BeginsAbroad, NotFinished;
  } FTexts;
  QVariant FBoldFont;
};
