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

constexpr int BodyPointSize = 8;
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
// to half the size, before it is clipped: a stay time cut to "4:00:0" would
// read as another time and be signed as such.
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
  QFont LSmaller = FFont;
  LSmaller.setPointSizeF(
      std::max(FFont.pointSizeF() / 2, FFont.pointSizeF() * LAvailable / LNeeded * 0.95));
  FPainter->setFont(LSmaller);
  DrawText(ARect, LFlags, AText);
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
  int LDateWidth = 0;
  int LFeeWidth = 0;
  int LCurrencyWidth = 0;
  int LCountryWidth = 0;
  // The measuring pass does not know the longest texts yet; only the row
  // height matters to it.
  if (!FDetect) {
    const int LWidth = AMarginRect.Width();
    // The fee column is measured by the last column's longest text, the
    // currency codes: a day with several currencies has as many amounts as
    // codes, so the two grow together.
    LDateWidth = RoundHalfEven(1.5 * TextWidth(FDrawData.LongestDateStr));
    LFeeWidth = RoundHalfEven(1.5 * TextWidth(FDrawData.LongestFeeStr));
    LCurrencyWidth = RoundHalfEven(1.5 * TextWidth(TExportBuilder::tr("Currency")));
    const int LMeasured = LDateWidth + LFeeWidth + LCurrencyWidth;
    if (LCountryCount > 0)
      LCountryWidth = (LWidth - LDateWidth - LFeeWidth - LCurrencyWidth) / LCountryCount;
    if (LCountryCount == 0 || LCountryWidth <= 0) {
      // Without country columns the three columns share the whole width.
      // When they are wider than the page, all columns shrink in proportion
      // to what they would like to have, a country column a stay time, so
      // that every column keeps a part of the page; text is clipped to it.
      const int LCountryWanted = RoundHalfEven(1.5 * TextWidth(FormatSecToHourSec(SecsPerDay)));
      const double LWanted = double(LMeasured) + double(LCountryCount) * LCountryWanted;
      const double LScale = LWanted > 0 ? LWidth / LWanted : 0;
      LDateWidth = qMax(1, int(LDateWidth * LScale));
      LFeeWidth = qMax(1, int(LFeeWidth * LScale));
      LCurrencyWidth = qMax(1, int(LCurrencyWidth * LScale));
      if (LCountryCount > 0)
        LCountryWidth = qMax(1, (LWidth - LDateWidth - LFeeWidth - LCurrencyWidth) / LCountryCount);
      else
        LCurrencyWidth = qMax(1, LWidth - LDateWidth - LFeeWidth);
    }
  }
  TCellBounds LBounds;
  LBounds.reserve(size_t(LCountryCount) + 3);
  LBounds.push_back({LDateWidth, LRowHeight});
  for (int LIndex = 0; LIndex < LCountryCount; ++LIndex)
    LBounds.push_back({LCountryWidth, LRowHeight});
  LBounds.push_back({LFeeWidth, LRowHeight});
  LBounds.push_back({LCurrencyWidth, LRowHeight});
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

void Print(const TExportData &AExportData, QPagedPaintDevice &ADevice, TPrintDrawData &ADrawData) {
  TReportPrinter(AExportData, ADevice, ADrawData, true).Run();
  TReportPrinter(AExportData, ADevice, ADrawData, false).Run();
}

bool PrintToPdf(const TExportData &AExportData, const QString &AFileName, QString &AError) {
  // Drawn into memory first, then written in one step, so a failure never
  // leaves half a PDF where the last good one was.
  QBuffer LBuffer;
  LBuffer.open(QIODevice::WriteOnly);
  try {
    QPdfWriter LWriter(&LBuffer);
    LWriter.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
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
