#include "ReportPrinter.h"

#include <algorithm>

#include "shared/FileUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int TotalPointSize = 10;
constexpr qint32 MarginTenthsOfMm = 150;
// Lines are a tenth of a millimetre wide whatever the resolution, so that
// borders and the dotted blanks look the same on a printer and in a PDF.
constexpr qint32 LineTenthsOfMm = 1;
// The footer needs a gap, the total line, two lines of space and the name band.
constexpr int FooterRows = 5;
const QColor BodyBorderColor(192, 192, 192);

// A rectangle in device pixels whose edges the layout moves one by one, as
// a page fills up; right and bottom lie just outside it.
struct TLayoutRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
};

struct TCellSize {
  int Width = 0;
  int Height = 0;
};
using TCellBounds = std::vector<TCellSize>;

int RoundHalfEven(double AValue) {
  return static_cast<int>(std::nearbyint(AValue));
}

// Cells of one table line; empty cells are kept, and a plate code with the
// separator in it stays one cell.
QStringList SplitRow(const QString &ARow) {
  return SplitTableRow(ARow);
}

// One pass over one document. The measuring pass runs exactly the same
// layout as the drawing pass, so both agree on every page break; it only
// skips the painting and remembers the longest texts and the page count.
class TReportPrinter {
  Q_DECLARE_TR_FUNCTIONS(TReportPrinter)

public:
  TReportPrinter(const TExportData &AExportData, QPagedPaintDevice &ADevice,
                 TPrintDrawData &ADrawData, bool ADetect)
      : FData(AExportData), FDevice(ADevice), FDrawData(ADrawData), FDetect(ADetect) {}

  void Run();

private:
  TCellBounds CalculateCellBounds(const TLayoutRect &AMarginRect) const;
  void DoNewPage(const TCellBounds &ACellBounds, TLayoutRect &AMarginRect, int &APageNum);
  bool DrawCSVRow(const QString &ARow, const TCellBounds &ACellBounds, TLayoutRect &AMarginRect);
  void DrawFooter(const TCellBounds &ACellBounds, TLayoutRect &AMarginRect, int &APageNum);
  void BreakPage(const TCellBounds &ACellBounds, TLayoutRect &AMarginRect, int &APageNum);

  // The canvas: the font is measured against the device in both passes;
  // painting happens only when the painter is open (the drawing pass).
  void SetFont(int APointSize, bool ABold);
  // Every text of one font has the same height, as on a printer canvas.
  int TextHeight(const QString & /*AText*/) const { return FMetrics->height(); }
  int TextWidth(const QString &AText) const { return FMetrics->horizontalAdvance(AText); }
  bool Drawing() const { return FPainter.has_value(); }
  void DrawText(const TLayoutRect &ARect, int AFlags, const QString &AText);
  void DrawCellText(const TLayoutRect &ARect, const QString &AText);
  void DrawRectangle(const TLayoutRect &ARect);
  void DrawHorizontalLine(int AFromX, int AToX, int AY);
  QPen LinePen() const;

  const TExportData &FData;
  QPagedPaintDevice &FDevice;
  TPrintDrawData &FDrawData;
  const bool FDetect;

  std::optional<QPainter> FPainter;
  QFont FFont;
  std::optional<QFontMetrics> FMetrics;
  QColor FPenColor = Qt::black;
  Qt::PenStyle FPenStyle = Qt::SolidLine;
  int FLineWidth = 1;
  int FPageWidth = 0;
  TLayoutRect FOriginalMarginRect;
};

void TReportPrinter::SetFont(int APointSize, bool ABold) {
  FFont.setPointSize(APointSize);
  FFont.setBold(ABold);
  FMetrics.emplace(FFont, &FDevice);
  if (Drawing())
    FPainter->setFont(FFont);
}

// Text is always black: the pen colour only ever meant the lines.
void TReportPrinter::DrawText(const TLayoutRect &ARect, int AFlags, const QString &AText) {
  if (!Drawing())
    return;
  FPainter->setPen(QPen(Qt::black));
  // drawText clips to the rectangle unless told otherwise, so a cell's text
  // never runs into its neighbours.
  FPainter->drawText(ARect.ToQRect(), AFlags, AText);
}

// A cell's text that is wider than its cell is drawn in a smaller font, down
// to the floor; still too wide there, it is broken over the two lines the row
// has room for (a stay time after its minutes): a stay time cut to "4:00:0"
// would read as another time and be signed as such.
void TReportPrinter::DrawCellText(const TLayoutRect &ARect, const QString &AText) {
  constexpr int LFlags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
  if (!Drawing())
    return;
  const int LAvailable = ARect.ToQRect().width();
  const int LNeeded = FMetrics->horizontalAdvance(AText);
  if (LNeeded <= LAvailable || LAvailable <= 0 || FFont.pointSizeF() <= 0) {
    DrawText(ARect, LFlags, AText);
    return;
  }
  const qreal LFitting = FFont.pointSizeF() * LAvailable / LNeeded * 0.95;
  QFont LSmaller = FFont;
  LSmaller.setPointSizeF(std::max(MinCellPointSize, LFitting));
  FPainter->setFont(LSmaller);
  if (LFitting >= MinCellPointSize) {
    DrawText(ARect, LFlags, AText);
  } else if (!AText.contains(u' ') && AText.contains(u':')) {
    const qsizetype LBreak = AText.lastIndexOf(u':') + 1;
    // Still wider than the cell (more countries than even a landscape page
    // holds at the floor): whole but smaller beats cut.
    const int LLineWidth = QFontMetrics(LSmaller, &FDevice).horizontalAdvance(AText.left(LBreak));
    if (LLineWidth > LAvailable)
      LSmaller.setPointSizeF(LSmaller.pointSizeF() * LAvailable / LLineWidth * 0.95);
    FPainter->setFont(LSmaller);
    DrawText(ARect, Qt::AlignCenter, AText.left(LBreak) + u'\n' + AText.mid(LBreak));
  } else {
    // Words wrap onto the row's second line; what does not fit even so (a
    // header such as a long currency name in a narrow column) is shortened
    // with an ellipsis rather than written smaller than the floor.
    const QFontMetrics LFloor(LSmaller, &FDevice);
    const QRect LWrapped =
        LFloor.boundingRect(ARect.ToQRect(), Qt::AlignCenter | Qt::TextWordWrap, AText);
    if (LWrapped.width() <= LAvailable && LWrapped.height() <= ARect.Height())
      DrawText(ARect, Qt::AlignCenter | Qt::TextWordWrap, AText);
    else
      DrawText(ARect, LFlags, LFloor.elidedText(AText, Qt::ElideRight, LAvailable));
  }
  FPainter->setFont(FFont);
}

QPen TReportPrinter::LinePen() const {
  // Dots as fine as the borders would print as a grey line; the blanks are
  // meant to be written on and must read as dotted.
  const int LWidth = FPenStyle == Qt::SolidLine ? FLineWidth : 2 * FLineWidth;
  QPen LPen(FPenColor, LWidth, FPenStyle);
  LPen.setCapStyle(Qt::FlatCap);
  return LPen;
}

void TReportPrinter::DrawRectangle(const TLayoutRect &ARect) {
  if (!Drawing())
    return;
  FPainter->setPen(LinePen());
  FPainter->setBrush(Qt::NoBrush);
  FPainter->drawRect(ARect.ToQRect());
}

void TReportPrinter::DrawHorizontalLine(int AFromX, int AToX, int AY) {
  if (!Drawing())
    return;
  FPainter->setPen(LinePen());
  FPainter->drawLine(AFromX, AY, AToX, AY);
}

void TReportPrinter::Run() {
  if (FDetect) {
    FDrawData.LongestFeeStr.clear();
    FDrawData.LongestDateStr.clear();
  }
  int LPageNum = 1;
  const int LDpiX = FDevice.logicalDpiX();
  const int LDpiY = FDevice.logicalDpiY();
  FPenStyle = Qt::SolidLine;
  FPenColor = Qt::black;
  FLineWidth = qMax(1, MilimeterToPixel(LineTenthsOfMm, qMax(LDpiX, LDpiY)));
  FFont = QFont(QGuiApplication::font().family());
  SetFont(BodyPointSize, false);

  // The page is the device's printable area; the margins come on top of it.
  FPageWidth = FDevice.width();
  TLayoutRect LMarginRect;
  LMarginRect.Top = MilimeterToPixel(MarginTenthsOfMm, LDpiY);
  LMarginRect.Left = MilimeterToPixel(MarginTenthsOfMm, LDpiX);
  LMarginRect.Right = FPageWidth - LMarginRect.Left;
  LMarginRect.Bottom = FDevice.height() - LMarginRect.Top;
  FOriginalMarginRect = LMarginRect;

  const TCellBounds LCellBounds = CalculateCellBounds(LMarginRect);

  if (!FDetect) {
    FPainter.emplace();
    if (!FPainter->begin(&FDevice)) {
      FPainter.reset();
      throw std::runtime_error(
          tr("The document could not be started on the printer.").toStdString());
    }
    FPainter->setFont(FFont);
  }
  // From here on the painter is ended whatever happens: by end() below, or
  // by its destructor when an error leaves this pass.

  DoNewPage(LCellBounds, LMarginRect, LPageNum);
  for (const QString &LLine : FData.DayCSVLines)
    if (!DrawCSVRow(LLine, LCellBounds, LMarginRect))
      BreakPage(LCellBounds, LMarginRect, LPageNum);
  DrawFooter(LCellBounds, LMarginRect, LPageNum);

  if (FDetect)
    FDrawData.PageCount = LPageNum - 1;
  else if (!FPainter->end())
    throw std::runtime_error(
        tr("The document could not be finished on the printer.").toStdString());
}

void TReportPrinter::BreakPage(const TCellBounds &ACellBounds, TLayoutRect &AMarginRect,
                               int &APageNum) {
  if (Drawing() && !FDevice.newPage())
    throw std::runtime_error(tr("The printer could not begin a new page.").toStdString());
  AMarginRect = FOriginalMarginRect;
  DoNewPage(ACellBounds, AMarginRect, APageNum);
}

TCellBounds TReportPrinter::CalculateCellBounds(const TLayoutRect &AMarginRect) const {
  const int LCountryCount = qMax(0, int(FData.CountryCount));
  const int LRowHeight = 2 * TextHeight(QStringLiteral("M"));
  // The measuring pass does not know the longest texts yet; only the row
  // height matters to it.
  std::vector<int> LWidths(size_t(LCountryCount) + 3, 0);
  if (!FDetect)
    LWidths = LayoutTable(TTableTexts{FDrawData.LongestDateStr, FDrawData.LongestFeeStr,
                                      TExportBuilder::tr("Currency"), LCountryCount},
                          AMarginRect.Width(), FFont, FDevice)
                  .Widths;
  TCellBounds LBounds;
  LBounds.reserve(LWidths.size());
  for (const int LWidth : LWidths)
    LBounds.push_back({LWidth, LRowHeight});
  return LBounds;
}

bool TReportPrinter::DrawCSVRow(const QString &ARow, const TCellBounds &ACellBounds,
                                TLayoutRect &AMarginRect) {
  const QStringList LCells = SplitRow(ARow);
  if (FDetect && !LCells.isEmpty()) {
    // Counted in characters; of equally long texts the first one stays.
    if (LCells.first().size() > FDrawData.LongestDateStr.size())
      FDrawData.LongestDateStr = LCells.first();
    if (LCells.last().size() > FDrawData.LongestFeeStr.size())
      FDrawData.LongestFeeStr = LCells.last();
  }
  const int LRowHeight = ACellBounds.front().Height;
  TLayoutRect LCell;
  LCell.Left = AMarginRect.Left;
  LCell.Top = AMarginRect.Top;
  LCell.Right = LCell.Left + ACellBounds.front().Width;
  LCell.Bottom = LCell.Top + LRowHeight;
  // A malformed line with more cells than columns loses the surplus.
  const qsizetype LCellCount = qMin(LCells.size(), qsizetype(ACellBounds.size()));
  for (qsizetype LIndex = 0; LIndex < LCellCount; ++LIndex) {
    DrawRectangle(LCell);
    DrawCellText(LCell, LCells[LIndex]);
    LCell.Left += ACellBounds[size_t(LIndex)].Width;
    if (LIndex + 1 < LCellCount)
      LCell.Right = LCell.Left + ACellBounds[size_t(LIndex) + 1].Width;
  }
  AMarginRect.Top += LRowHeight;
  return AMarginRect.Height() > LRowHeight;
}

void TReportPrinter::DoNewPage(const TCellBounds &ACellBounds, TLayoutRect &AMarginRect,
                               int &APageNum) {
  SetFont(FFont.pointSize(), true);
  DrawText(AMarginRect, Qt::AlignHCenter | Qt::AlignTop, FData.GlobalHeader);
  AMarginRect.Top += 2 * TextHeight(FData.GlobalHeader);

  DrawText(AMarginRect, Qt::AlignLeft | Qt::AlignTop, FData.DriverName);
  DrawText(AMarginRect, Qt::AlignHCenter | Qt::AlignTop, FData.DriverID);
  const QString LInterval = QStringLiteral("%1 - %2").arg(DateTimeToStr(FData.Query.IntervalStart),
                                                          DateTimeToStr(FData.Query.IntervalEnd));
  DrawText(AMarginRect, Qt::AlignRight | Qt::AlignTop, LInterval);
  AMarginRect.Top += 2 * TextHeight(FData.DriverName);

  FPenColor = Qt::black;
  DrawCSVRow(FData.TableCSVHeader, ACellBounds, AMarginRect);
  AMarginRect.Top += 1;
  SetFont(FFont.pointSize(), false);

  // The page number stands in the bottom margin, right under the printable
  // rectangle.
  TLayoutRect LNumberBand = AMarginRect;
  LNumberBand.Top = AMarginRect.Bottom;
  LNumberBand.Bottom = LNumberBand.Top + TextHeight(QStringLiteral("M"));
  const QString LPageText = QStringLiteral("%1 / %2").arg(APageNum).arg(FDrawData.PageCount);
  // The body rows that follow get light borders.
  FPenColor = BodyBorderColor;
  DrawText(LNumberBand, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, LPageText);
  ++APageNum;
}

void TReportPrinter::DrawFooter(const TCellBounds &ACellBounds, TLayoutRect &AMarginRect,
                                int &APageNum) {
  const int LRowHeight = ACellBounds.front().Height;
  if (AMarginRect.Height() < FooterRows * LRowHeight)
    BreakPage(ACellBounds, AMarginRect, APageNum);
  AMarginRect.Top += LRowHeight;

  const QString LTotal = QStringLiteral("%1: %2").arg(tr("Total"), FData.TotalFee);
  FPenColor = Qt::black;
  SetFont(TotalPointSize, true);
  DrawText(AMarginRect, Qt::AlignRight | Qt::AlignTop, LTotal);
  SetFont(BodyPointSize, false);

  // The band of the blanks: place, date and signature.
  AMarginRect.Top += 2 * LRowHeight;
  AMarginRect.Bottom = AMarginRect.Top + LRowHeight;
  FPenStyle = Qt::DotLine;
  const int LBlankWidth = FPageWidth / 5;
  DrawHorizontalLine(AMarginRect.Left, AMarginRect.Left + LBlankWidth, AMarginRect.Bottom);
  AMarginRect.Left += LBlankWidth;
  const QString LComma = QStringLiteral(" , ");
  DrawText(AMarginRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, LComma);
  AMarginRect.Left += TextWidth(LComma);
  DrawHorizontalLine(AMarginRect.Left, AMarginRect.Left + LBlankWidth, AMarginRect.Bottom);
  AMarginRect.Left = AMarginRect.Right - LBlankWidth;
  DrawHorizontalLine(AMarginRect.Left, AMarginRect.Right, AMarginRect.Bottom);

  // The driver's name under the signature line.
  AMarginRect.Top += LRowHeight;
  AMarginRect.Bottom += LRowHeight;
  DrawText(AMarginRect, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, FData.DriverName);
}

} // namespace

namespace {

// The width the table has on a page ADeviceWidth pixels wide.
int TableWidth(int ADeviceWidth, int ADpiX) {
  return ADeviceWidth - 2 * MilimeterToPixel(MarginTenthsOfMm, ADpiX);
}

QFont BodyFont() {
  QFont LFont(QGuiApplication::font().family());
  LFont.setPointSize(BodyPointSize);
  return LFont;
}

// Turns a paged device back to the orientation it had when it goes.
class TOrientationRestorer {
public:
  explicit TOrientationRestorer(QPagedPaintDevice &ADevice)
      : FDevice(ADevice), FOrientation(ADevice.pageLayout().orientation()) {}
  ~TOrientationRestorer() {
    if (FDevice.pageLayout().orientation() != FOrientation)
      FDevice.setPageOrientation(FOrientation);
  }
  TOrientationRestorer(const TOrientationRestorer &) = delete;
  TOrientationRestorer &operator=(const TOrientationRestorer &) = delete;

private:
  QPagedPaintDevice &FDevice;
  const QPageLayout::Orientation FOrientation;
};

} // namespace

TTableLayout LayoutTable(const TTableTexts &ATexts, int AWidth, const QFont &ABodyFont,
                         const QPaintDevice &ADevice) {
  const QFontMetrics LMetrics(ABodyFont, &ADevice);
  const auto LPadded = [&](const QString &AText, double AFactor) {
    return RoundHalfEven(AFactor * LMetrics.horizontalAdvance(AText));
  };
  const int LCountryCount = qMax(0, ATexts.CountryCount);
  const qreal LBodySize = ABodyFont.pointSizeF() > 0 ? ABodyFont.pointSizeF() : BodyPointSize;
  // A stay time never exceeds a day; a tenth more leaves it clear of the
  // borders.
  const double LStayWanted = 1.1 * LMetrics.horizontalAdvance(FormatSecToHourSec(SecsPerDay));
  // The fee column is measured by the last column's longest text, the
  // currency codes: a day with several currencies has as many amounts as
  // codes, so the two grow together.
  int LDateWidth = LPadded(ATexts.LongestDate, 1.5);
  int LFeeWidth = LPadded(ATexts.LongestFee, 1.5);
  int LCurrencyWidth = LPadded(ATexts.CurrencyHeader, 1.5);
  const auto LCountryWidth = [&] {
    return LCountryCount > 0 ? (AWidth - LDateWidth - LFeeWidth - LCurrencyWidth) / LCountryCount
                             : 0;
  };
  int LCountry = LCountryWidth();
  if (LCountryCount > 0 && LCountry < LStayWanted) {
    // The other columns' padding goes before the stay times' size.
    LDateWidth = LPadded(ATexts.LongestDate, 1.1);
    LFeeWidth = LPadded(ATexts.LongestFee, 1.1);
    LCurrencyWidth = LPadded(ATexts.CurrencyHeader, 1.1);
    LCountry = LCountryWidth();
  }
  if (LCountryCount == 0 || LCountry <= 0) {
    // Without country columns the three columns share the whole width.
    // When they are wider than the page, all columns shrink in proportion
    // to what they would like to have, a country column a stay time, so
    // that every column keeps a part of the page; text is clipped to it.
    const double LWanted = double(LDateWidth + LFeeWidth + LCurrencyWidth) +
                           double(LCountryCount) * RoundHalfEven(LStayWanted);
    const double LScale = LWanted > 0 ? AWidth / LWanted : 0;
    LDateWidth = qMax(1, int(LDateWidth * LScale));
    LFeeWidth = qMax(1, int(LFeeWidth * LScale));
    LCurrencyWidth = qMax(1, int(LCurrencyWidth * LScale));
    if (LCountryCount > 0)
      LCountry = qMax(1, (AWidth - LDateWidth - LFeeWidth - LCurrencyWidth) / LCountryCount);
    else
      LCurrencyWidth = qMax(1, AWidth - LDateWidth - LFeeWidth);
  }
  TTableLayout LLayout;
  if (LCountryCount > 0) {
    LLayout.StayPointSize = qBound(MinCellPointSize, LBodySize * LCountry / LStayWanted, LBodySize);
    LLayout.Fits = LStayWanted * LLayout.StayPointSize / LBodySize <= LCountry;
  }
  LLayout.Widths.push_back(LDateWidth);
  LLayout.Widths.insert(LLayout.Widths.end(), size_t(LCountryCount), LCountry);
  LLayout.Widths.push_back(LFeeWidth);
  LLayout.Widths.push_back(LCurrencyWidth);
  return LLayout;
}

void Print(const TExportData &AExportData, QPagedPaintDevice &ADevice, TPrintDrawData &ADrawData) {
  const TOrientationRestorer LRestorer(ADevice);
  TReportPrinter(AExportData, ADevice, ADrawData, true).Run();
  // Stay times that would not fit a portrait page even at the floor: the
  // page is turned, and its rows counted again. A landscape page is what the
  // user chose and stays.
  if (AExportData.CountryCount > 0 && ADevice.pageLayout().orientation() == QPageLayout::Portrait) {
    const TTableTexts LTexts{ADrawData.LongestDateStr, ADrawData.LongestFeeStr,
                             TExportBuilder::tr("Currency"), int(AExportData.CountryCount)};
    const QFont LFont = BodyFont();
    const int LDpiX = ADevice.logicalDpiX();
    const TTableLayout LUpright =
        LayoutTable(LTexts, TableWidth(ADevice.width(), LDpiX), LFont, ADevice);
    if (!LUpright.Fits) {
      QPageLayout LTurned = ADevice.pageLayout();
      LTurned.setOrientation(QPageLayout::Landscape);
      const int LTurnedWidth = TableWidth(LTurned.paintRectPixels(LDpiX).width(), LDpiX);
      // Turned, the country columns get wider (even where they still do
      // not hold a stay time at the floor, they come closer).
      if (LayoutTable(LTexts, LTurnedWidth, LFont, ADevice).Widths[1] > LUpright.Widths[1] &&
          ADevice.setPageOrientation(QPageLayout::Landscape))
        TReportPrinter(AExportData, ADevice, ADrawData, true).Run();
    }
  }
  TReportPrinter(AExportData, ADevice, ADrawData, false).Run();
}

QPageLayout DefaultPdfPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

bool PrintToPdf(const TExportData &AExportData, const QString &AFileName, QString &AError,
                const QPageLayout &ALayout) {
  // Drawn into memory first, then written in one step, so a failure never
  // leaves half a PDF where the last good one was.
  QBuffer LBuffer;
  LBuffer.open(QIODevice::WriteOnly);
  try {
    QPdfWriter LWriter(&LBuffer);
    LWriter.setPageLayout(ALayout.isValid() ? ALayout : DefaultPdfPageLayout());
    LWriter.setTitle(AExportData.DriverName);
    LWriter.setCreator(QStringLiteral("Zelvan MARVO Calculator"));
    TPrintDrawData LDrawData;
    Print(AExportData, LWriter, LDrawData);
  } catch (const std::exception &E) {
    AError = QString::fromStdString(E.what());
    return false;
  }
  try {
    WriteDocumentFile(AFileName, LBuffer.data());
  } catch (const EFileError &E) {
    AError = E.Message();
    return false;
  }
  return true;
}

QString PDFFileName(const TExportData &AExportData, const QString &ADirectory) {
  QSet<QString> LUsedNames;
  return DocumentFileName(AExportData, ADirectory, QStringLiteral(".pdf"), LUsedNames);
}
