#include "ReportTreeModel.h"

#include <QColor>
#include <QFont>
#include <QLocale>

#include <algorithm>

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
    : QAbstractItemModel(AParent), FReport(AReport),
      FTexts{tr("Monthly Total"),
             tr("Total Stay"),
             tr("Wait"),
             tr("On the way"),
             tr("No previous data available, and the vehicle tour begins abroad."),
             tr("The vehicles tour is not finished.")},
      FBoldFont(BoldFont()) {}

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

std::vector<TReportTreeModel::TNode> &TReportTreeModel::ChildrenOf(TNode &ANode) const {
  if (ANode.ChildrenMade)
    return ANode.Children;
  ANode.ChildrenMade = true;
  const int LCount = ChildCount(ANode);
  ANode.Children.reserve(LCount);
  for (int LRow = 0; LRow < LCount; ++LRow) {
    TNode *LChild = &ANode.Children.emplace_back();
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
  }
  return ANode.Children;
}

QModelIndex TReportTreeModel::index(int ARow, int AColumn, const QModelIndex &AParent) const {
  if (!hasIndex(ARow, AColumn, AParent))
    return {};
  return createIndex(ARow, AColumn, &ChildrenOf(*NodeOf(AParent))[ARow]);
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
  // Every index comes from index() with a node behind it; a full
  // checkIndex() would walk up to the parent for each of the many cells.
  if (!AIndex.isValid() || AIndex.model() != this)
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
        .arg(MonthCaption(ANode.Day->Day()), FTexts.MonthlyTotal, ANode.Month->MonthlyTotal);
  case itDay: {
    QString LText = DayCaption(ANode.Day->Day());
    // A day that begins the data abroad and also ends them keeps the first
    // note only: the tour's beginning is the stronger doubt.
    if (ANode.Day->AbroadAtDayStart())
      LText += QStringLiteral(" / ") + FTexts.BeginsAbroad;
    else if (ANode.Day->AbroadAtDayEnd())
      LText += QStringLiteral(" / ") + FTexts.NotFinished;
    return LText;
  }
  case itCountry:
    return QStringLiteral("%1 - %2: %3")
        .arg(ANode.Country->DisplayName(), FTexts.TotalStay, ANode.Country->GetTotalStayStr());
  case itStay:
    return StayText(*ANode.Stay);
  }
  return QString();
}

QString TReportTreeModel::StayText(const TDayReport::TStayData &AStay) const {
  const QString &LType = AStay.StayType() == TDayReport::stWait ? FTexts.Wait : FTexts.OnTheWay;
  const QString &LDriver = AStay.Driver();
  const qint64 LSeconds = SecondsBetweenEx(AStay.StayBegin(), AStay.StayEnd());
  // The most frequent text of the tree: written straight into one string.
  QString LText(64 + LType.size() + LDriver.size(), Qt::Uninitialized);
  char16_t *const LStart = reinterpret_cast<char16_t *>(LText.data());
  char16_t *p = LStart;
  const auto LPut = [&p](QStringView APart) {
    std::copy(APart.utf16(), APart.utf16() + APart.size(), p);
    p += APart.size();
  };
  const qsizetype LBegin = WriteDateTimeStr(AStay.StayBegin(), p);
  p += LBegin;
  LPut(u" - ");
  const qsizetype LEnd = WriteDateTimeStr(AStay.OriginalStayEnd(), p);
  p += LEnd;
  if (LBegin == 0 || LEnd == 0) {
    // A year the fast writer leaves to Qt.
    return QStringLiteral("%1 - %2 (%3: %4) / %5")
        .arg(DateTimeToStr(AStay.StayBegin()), DateTimeToStr(AStay.OriginalStayEnd()), LType,
             FormatSecToHourSec(LSeconds), LDriver);
  }
  LPut(u" (");
  LPut(LType);
  LPut(u": ");
  p += WriteSecToHourSec(LSeconds, p);
  LPut(u") / ");
  LPut(LDriver);
  LText.truncate(p - LStart);
  return LText;
}

QVariant TReportTreeModel::GetFont(const TNode &ANode, int AColumn) const {
  if (AColumn == colDailyFee)
    return ANode.ItemType == itDay ? FBoldFont : QVariant();
  switch (ANode.ItemType) {
  case itMonth:
    return FBoldFont;
  case itCountry:
    // "-" means no fee was worked out for the country.
    if (ANode.Country->CalculateStr() != QLatin1String("-"))
      return FBoldFont;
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
