#include "ReportTreeModel.h"

#include <QColor>
#include <QFont>
#include <QLocale>

namespace {

const QColor InvalidColor(255, 0, 0);
// The data begin or end while the vehicle is abroad.
const QColor AbroadColor(255, 140, 0);

QVariant BoldFont() {
  // Only the weight is set, so the view keeps its own family and size.
  QFont LFont;
  LFont.setBold(true);
  return LFont;
}

// "2024.March". A bare month name in the nominative: in Czech the date
// format's month is the genitive ("března"), the stand-alone one is not.
QString MonthCaption(TDateTime ADay) {
  const QDate LDate = ToQDate(ADay);
  return QStringLiteral("%1.%2")
      .arg(LDate.year(), 4, 10, QLatin1Char('0'))
      .arg(QLocale().standaloneMonthName(LDate.month(), QLocale::LongFormat));
}

// "Tuesday (05)".
QString DayCaption(TDateTime ADay) {
  const QDate LDate = ToQDate(ADay);
  return QStringLiteral("%1 (%2)").arg(
      QLocale().dayName(LDate.dayOfWeek(), QLocale::LongFormat),
      QStringLiteral("%1").arg(LDate.day(), 2, 10, QLatin1Char('0')));
}

} // namespace

TReportTreeModel::TReportTreeModel(const TBasicReport &AReport, QObject *AParent)
    : QAbstractItemModel(AParent), FReport(AReport) {}

TReportTreeModel::~TReportTreeModel() = default;

TReportTreeModel::TNode *TReportTreeModel::NodeOf(const QModelIndex &AIndex) const {
  if (!AIndex.isValid())
    return &FRoot;
  return static_cast<TNode *>(AIndex.internalPointer());
}

int TReportTreeModel::ChildCount(const TNode &ANode) const {
  if (&ANode == &FRoot)
    return static_cast<int>(FReport.Months().size());
  switch (ANode.ItemType) {
  case itMonth:
    return static_cast<int>(ANode.Month->Days.size());
  case itDay:
    return static_cast<int>(ANode.Day->TouchedCountries().size());
  case itCountry:
    return static_cast<int>(ANode.Country->Stays().size());
  case itStay:
    break;
  }
  return 0;
}

const std::vector<std::unique_ptr<TReportTreeModel::TNode>> &
TReportTreeModel::ChildrenOf(TNode &ANode) const {
  if (ANode.ChildrenMade)
    return ANode.Children;
  ANode.ChildrenMade = true;
  const int LCount = ChildCount(ANode);
  ANode.Children.reserve(LCount);
  for (int LRow = 0; LRow < LCount; ++LRow) {
    auto LChild = std::make_unique<TNode>();
    LChild->Parent = &ANode;
    LChild->Row = LRow;
    LChild->Day = ANode.Day;
    if (&ANode == &FRoot) {
      LChild->ItemType = itMonth;
      LChild->Month = &FReport.Months()[LRow];
      LChild->Day = LChild->Month->Days.front();
    } else if (ANode.ItemType == itMonth) {
      LChild->ItemType = itDay;
      LChild->Day = ANode.Month->Days[LRow];
    } else if (ANode.ItemType == itDay) {
      LChild->ItemType = itCountry;
      LChild->Country = ANode.Day->TouchedCountries()[LRow].get();
    } else {
      LChild->ItemType = itStay;
      LChild->Country = ANode.Country;
      LChild->Stay = ANode.Country->Stays()[LRow].get();
    }
    ANode.Children.push_back(std::move(LChild));
  }
  return ANode.Children;
}

QModelIndex TReportTreeModel::index(int ARow, int AColumn, const QModelIndex &AParent) const {
  if (!hasIndex(ARow, AColumn, AParent))
    return {};
  return createIndex(ARow, AColumn, ChildrenOf(*NodeOf(AParent))[ARow].get());
}

QModelIndex TReportTreeModel::parent(const QModelIndex &AChild) const {
  if (!AChild.isValid())
    return {};
  const TNode *LParent = NodeOf(AChild)->Parent;
  if (!LParent || LParent == &FRoot)
    return {};
  return createIndex(LParent->Row, 0, const_cast<TNode *>(LParent));
}

int TReportTreeModel::rowCount(const QModelIndex &AParent) const {
  // Only the first column has children, as in any tree view.
  if (AParent.isValid() && AParent.column() != 0)
    return 0;
  return ChildCount(*NodeOf(AParent));
}

int TReportTreeModel::columnCount(const QModelIndex &) const {
  return colCount;
}

QVariant TReportTreeModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const {
  if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole)
    return {};
  switch (ASection) {
  case colDay:
    return tr("Day");
  case colDailyFee:
    return tr("Daily Fee");
  default:
    return {};
  }
}

QVariant TReportTreeModel::data(const QModelIndex &AIndex, int ARole) const {
  if (!checkIndex(AIndex, CheckIndexOption::IndexIsValid))
    return {};
  const TNode &LNode = *NodeOf(AIndex);
  switch (ARole) {
  case Qt::DisplayRole:
    return GetText(LNode, AIndex.column());
  case Qt::FontRole:
    return GetFont(LNode, AIndex.column());
  case Qt::ForegroundRole:
    return GetColor(LNode, AIndex.column());
  default:
    return {};
  }
}

QString TReportTreeModel::GetText(const TNode &ANode, int AColumn) const {
  if (AColumn == colDailyFee) {
    switch (ANode.ItemType) {
    case itDay:
      return ANode.Day->DailyFees().FeesStr();
    case itCountry:
      return ANode.Country->CalculateStr();
    default:
      return QString();
    }
  }

  // One arg() call with every part, so that a "%1" inside a name or an
  // amount is never substituted again.
  switch (ANode.ItemType) {
  case itMonth:
    return QStringLiteral("%1 - %2: %3")
        .arg(MonthCaption(ANode.Day->Day()), tr("Monthly Total"), ANode.Month->MonthlyTotal);
  case itDay: {
    QString LText = DayCaption(ANode.Day->Day());
    // A day that begins the data abroad and also ends them keeps the first
    // note only: the tour's beginning is the stronger doubt.
    if (ANode.Day->AbroadAtDayStart())
      LText += QStringLiteral(" / ") +
               tr("No previous data available, and the vehicle tour begins abroad.");
    else if (ANode.Day->AbroadAtDayEnd())
      LText += QStringLiteral(" / ") + tr("The vehicles tour is not finished.");
    return LText;
  }
  case itCountry:
    return QStringLiteral("%1 - %2: %3")
        .arg(ANode.Country->DisplayName(), tr("Total Stay"), ANode.Country->GetTotalStayStr());
  case itStay: {
    const TDayReport::TStayData &LStay = *ANode.Stay;
    const QString LType = LStay.StayType() == TDayReport::stWait ? tr("Wait") : tr("On the way");
    return QStringLiteral("%1 - %2 (%3: %4) / %5")
        .arg(DateTimeToStr(LStay.StayBegin()), DateTimeToStr(LStay.OriginalStayEnd()), LType,
             FormatSecToHourSec(SecondsBetweenEx(LStay.StayBegin(), LStay.StayEnd())),
             LStay.Driver());
  }
  }
  return QString();
}

QVariant TReportTreeModel::GetFont(const TNode &ANode, int AColumn) const {
  if (AColumn == colDailyFee)
    return ANode.ItemType == itDay ? BoldFont() : QVariant();
  switch (ANode.ItemType) {
  case itMonth:
    return BoldFont();
  case itCountry:
    // "-" means no fee was worked out for the country.
    if (ANode.Country->CalculateStr() != QLatin1String("-"))
      return BoldFont();
    break;
  default:
    break;
  }
  return {};
}

QVariant TReportTreeModel::GetColor(const TNode &ANode, int AColumn) const {
  if (AColumn != colDay)
    return {};
  switch (ANode.ItemType) {
  case itDay:
    if (ANode.Day->HasInvalidItem())
      return InvalidColor;
    if (ANode.Day->AbroadAtDayStart() || ANode.Day->AbroadAtDayEnd())
      return AbroadColor;
    break;
  case itCountry:
    if (ANode.Country->IsInvalid())
      return InvalidColor;
    break;
  case itStay:
    if (ANode.Stay->IsInvalid())
      return InvalidColor;
    break;
  case itMonth:
    break;
  }
  return {};
}
