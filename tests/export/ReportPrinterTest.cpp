#include "export/ReportPrinter.h"
#include "common/TestUtils.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

// Page geometry in points (1/72 inch) from the top left corner, as the
// poppler tools report it: A4 with 15 mm margins on every side.
constexpr double PointsPerMm = 72.0 / 25.4;
constexpr double PageWidthPt = 210 * PointsPerMm;
constexpr double PageHeightPt = 297 * PointsPerMm;
constexpr double MarginPt = 15 * PointsPerMm;
constexpr double LeftPt = MarginPt;
constexpr double RightPt = PageWidthPt - MarginPt;
constexpr double BottomPt = PageHeightPt - MarginPt;
constexpr double Tolerance = 1.0;

const QString GlobalHeader = QStringLiteral("Fleet Owner - 1AB 2345 (Truck)");
const QString Interval = QStringLiteral("2024-03-01 - 2024-03-31");
const QRegularExpression TableHeader(QStringLiteral("Date\\s+CZ\\s+D\\s+Fee\\s+Currency"));
const QRegularExpression AnyRowDate(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\("));

QString RowDate(int AIndex) {
  return QLocale::c().toString(QDate(2024, 1, 1).addDays(AIndex), "yyyy-MM-dd (ddd)");
}

TExportData MakeHeader() {
  TExportData LData;
  LData.GlobalHeader = GlobalHeader;
  LData.DriverName = "Driver A";
  LData.DriverID = "Driver ID: 4711";
  LData.Query.VehicleIndex = 0;
  LData.Query.IntervalStart = EncodeDate(2024, 3, 1);
  LData.Query.IntervalEnd = EncodeDate(2024, 3, 31);
  return LData;
}

// ALineCount days in CZ and D, one line each, every line with its own date.
TExportData MakeData(int ALineCount) {
  TExportData LData = MakeHeader();
  LData.TableCSVHeader = "Date;CZ;D;Fee;Currency";
  LData.CountryCount = 2;
  for (int LIndex = 0; LIndex < ALineCount; ++LIndex)
    LData.DayCSVLines.append(RowDate(LIndex) + ";05:00:00;19:00:00;45.00;EUR");
  LData.TotalFee = "90.00 EUR";
  return LData;
}

QByteArray RunTool(const QString &AProgram, const QStringList &AArguments) {
  QProcess LProcess;
  LProcess.start(AProgram, AArguments);
  EXPECT_TRUE(LProcess.waitForFinished(30000)) << AProgram.toStdString();
  EXPECT_EQ(LProcess.exitCode(), 0) << LProcess.readAllStandardError().toStdString();
  return LProcess.readAllStandardOutput();
}

// The text of every page in drawing order, spaces as drawn. (-layout would
// glue a line of one-character words such as "1 / 1" into "1/1".)
QStringList PdfPages(const QString &AFileName) {
  QStringList LPages =
      QString::fromUtf8(RunTool("pdftotext", {"-raw", "-enc", "UTF-8", AFileName, "-"}))
          .split(u'\f');
  if (!LPages.isEmpty() && LPages.last().trimmed().isEmpty())
    LPages.removeLast();
  return LPages;
}

struct TBox {
  QString Text;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  double CentreX() const { return (XMin + XMax) / 2; }
  double CentreY() const { return (YMin + YMax) / 2; }
  double Width() const { return XMax - XMin; }
};

struct TPdfPage {
  double Width = 0, Height = 0;
  QList<TBox> Words;

  // The words of APhrase, one after another on one line, as one box.
  TBox Find(const QString &APhrase, int AOccurrence = 0) const {
    const QStringList LParts = APhrase.split(u' ');
    for (qsizetype LFirst = 0; LFirst + LParts.size() <= Words.size(); ++LFirst) {
      bool LMatch = true;
      for (qsizetype LPart = 0; LPart < LParts.size() && LMatch; ++LPart)
        LMatch = Words[LFirst + LPart].Text == LParts[LPart];
      if (LMatch && AOccurrence-- == 0) {
        TBox LBox = Words[LFirst];
        LBox.Text = APhrase;
        LBox.XMax = Words[LFirst + LParts.size() - 1].XMax;
        return LBox;
      }
    }
    ADD_FAILURE() << "no \"" << APhrase.toStdString() << "\" on the page";
    return TBox();
  }

  // The word AText on the line through AY.
  TBox Find(const QString &AText, double ALineY) const {
    for (const TBox &LWord : Words)
      if (LWord.Text == AText && qAbs(LWord.CentreY() - ALineY) < 2)
        return LWord;
    ADD_FAILURE() << "no \"" << AText.toStdString() << "\" on the line";
    return TBox();
  }

  // The word AText on the line through AY, or its beginning with an ellipsis
  // (a header shortened to fit a narrow column).
  TBox FindShortened(const QString &AText, double ALineY) const {
    for (const TBox &LWord : Words) {
      const bool LShortened = LWord.Text.endsWith(QChar(0x2026)) && LWord.Text.size() > 1 &&
                              AText.startsWith(LWord.Text.chopped(1));
      if ((LWord.Text == AText || LShortened) && qAbs(LWord.CentreY() - ALineY) < 2)
        return LWord;
    }
    ADD_FAILURE() << "no \"" << AText.toStdString() << "\" on the line, whole or shortened";
    return TBox();
  }

  // The words whose middle lies on the line through AY, left to right.
  QStringList Line(double AY) const {
    QList<TBox> LWords;
    for (const TBox &LWord : Words)
      if (qAbs(LWord.CentreY() - AY) < 2)
        LWords.append(LWord);
    std::sort(LWords.begin(), LWords.end(),
              [](const TBox &A, const TBox &B) { return A.XMin < B.XMin; });
    QStringList LTexts;
    for (const TBox &LWord : LWords)
      LTexts.append(LWord.Text);
    return LTexts;
  }
};

// Every word with its box, page by page.
QList<TPdfPage> PdfWords(const QString &AFileName) {
  QXmlStreamReader LXml(RunTool("pdftotext", {"-bbox", "-enc", "UTF-8", AFileName, "-"}));
  QList<TPdfPage> LPages;
  while (!LXml.atEnd()) {
    if (LXml.readNext() != QXmlStreamReader::StartElement)
      continue;
    const QXmlStreamAttributes LAttributes = LXml.attributes();
    if (LXml.name() == QLatin1StringView("page")) {
      LPages.append(TPdfPage{
          LAttributes.value("width").toDouble(), LAttributes.value("height").toDouble(), {}});
    } else if (LXml.name() == QLatin1StringView("word") && !LPages.isEmpty()) {
      TBox LWord;
      LWord.XMin = LAttributes.value("xMin").toDouble();
      LWord.YMin = LAttributes.value("yMin").toDouble();
      LWord.XMax = LAttributes.value("xMax").toDouble();
      LWord.YMax = LAttributes.value("yMax").toDouble();
      LWord.Text = LXml.readElementText();
      LPages.last().Words.append(LWord);
    }
  }
  EXPECT_FALSE(LXml.hasError()) << LXml.errorString().toStdString();
  return LPages;
}

// An A4 page like the one PrintToPdf writes, in memory.
void SetUpA4(QPdfWriter &AWriter) {
  AWriter.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

// The pages the measuring pass counts.
int CountPages(const TExportData &AData) {
  QBuffer LBuffer;
  LBuffer.open(QIODevice::WriteOnly);
  QPdfWriter LWriter(&LBuffer);
  SetUpA4(LWriter);
  TPrintDrawData LDrawData;
  Print(AData, LWriter, LDrawData);
  return LDrawData.PageCount;
}

class TReportPrinterTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  QString PrintPdf(const TExportData &AData, const QString &AName = "report.pdf") {
    const QString LFileName = FDir.filePath(AName);
    QString LError;
    EXPECT_TRUE(PrintToPdf(AData, LFileName, LError)) << LError.toStdString();
    return LFileName;
  }

  // Page APage (from 1) rendered in grey levels; AArea (in points) crops it.
  QImage Render(const QString &AFileName, int APage, int ADpi, const QRectF &AArea = QRectF()) {
    const QString LPrefix = FDir.filePath(QStringLiteral("render%1").arg(++FRenders));
    QStringList LArguments = {
        "-r", QString::number(ADpi), "-gray", "-png", "-singlefile", "-f", QString::number(APage),
        "-l", QString::number(APage)};
    if (!AArea.isNull()) {
      const double LScale = ADpi / 72.0;
      LArguments += {"-x", QString::number(qRound(AArea.x() * LScale)),
                     "-y", QString::number(qRound(AArea.y() * LScale)),
                     "-W", QString::number(qRound(AArea.width() * LScale)),
                     "-H", QString::number(qRound(AArea.height() * LScale))};
    }
    RunTool("pdftoppm", LArguments + QStringList{AFileName, LPrefix});
    QImage LImage(LPrefix + ".png");
    EXPECT_FALSE(LImage.isNull());
    return LImage.convertToFormat(QImage::Format_Grayscale8);
  }

  QTemporaryDir FDir;
  int FRenders = 0;
};

// Every page carries the header block, the table header and "n / N"; the rows
// run on in order, and only the last page has the total and the signature.
TEST_F(TReportPrinterTest, PagesAreNumberedAndRepeatTheHeaderBlock) {
  const struct {
    int Lines;
    int Pages;
  } LCases[] = {{1, 1}, {90, 3}};
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Lines);
    const TExportData LData = MakeData(LCase.Lines);
    EXPECT_EQ(CountPages(LData), LCase.Pages);
    const QStringList LPages = PdfPages(PrintPdf(LData));
    ASSERT_EQ(LPages.size(), LCase.Pages);
    int LNextRow = 0;
    for (int LPage = 0; LPage < LPages.size(); ++LPage) {
      SCOPED_TRACE(LPage + 1);
      const QString &LText = LPages[LPage];
      const bool LLast = LPage + 1 == LPages.size();
      EXPECT_TRUE(LText.contains(QStringLiteral("%1 / %2").arg(LPage + 1).arg(LCase.Pages)))
          << LText.toStdString();
      EXPECT_EQ(LText.count(GlobalHeader), 1);
      EXPECT_EQ(LText.count("Driver A"), LLast ? 2 : 1) << "the name under the signature line";
      EXPECT_EQ(LText.count("Driver ID: 4711"), 1);
      EXPECT_EQ(LText.count(Interval), 1);
      EXPECT_EQ(LText.count(TableHeader), 1);
      EXPECT_EQ(LText.contains("Total: 90.00 EUR"), LLast);
      // The rows of this page continue where the last page stopped.
      const int LFirstRow = LNextRow;
      while (LNextRow < LCase.Lines && LText.contains(RowDate(LNextRow)))
        ++LNextRow;
      EXPECT_GT(LNextRow, LFirstRow) << "a page without rows";
      EXPECT_EQ(LText.count(AnyRowDate), LNextRow - LFirstRow);
    }
    EXPECT_EQ(LNextRow, LCase.Lines);
  }
}

// The space left under the last row of APage, and the row height, both
// read off the row dates (their text is centred in the rows).
struct TSpaceLeft {
  double Left = 0;
  double RowHeight = 0;
};
TSpaceLeft SpaceUnderLastRow(const TPdfPage &APage) {
  static const QRegularExpression LDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
  // Below the table header, so the dates of the interval do not count.
  const double LHeaderY = APage.Find("Date").CentreY();
  QList<double> LCentres;
  for (const TBox &LWord : APage.Words)
    if (LWord.CentreY() > LHeaderY && LDate.match(LWord.Text).hasMatch())
      LCentres.append(LWord.CentreY());
  std::sort(LCentres.begin(), LCentres.end());
  if (LCentres.size() < 2) {
    ADD_FAILURE() << "fewer than two rows";
    return TSpaceLeft();
  }
  const double LRowHeight = LCentres[1] - LCentres[0];
  return TSpaceLeft{BottomPt - (LCentres.last() + LRowHeight / 2), LRowHeight};
}

// The footer needs five rows' height below the last row, a row one: with one
// line too many for the footer, the rows stay on the first page and a second
// page holds the header block and the footer alone, until a row itself no
// longer leaves more than a row's height below it.
TEST_F(TReportPrinterTest, AFooterThatDoesNotFitGoesToANewPage) {
  int LFirstTwoPages = 0;
  for (int LLines = 1; LLines <= 80 && LFirstTwoPages == 0; ++LLines)
    if (CountPages(MakeData(LLines)) == 2)
      LFirstTwoPages = LLines;
  ASSERT_GT(LFirstTwoPages, 10);

  const QStringList LOnePage = PdfPages(PrintPdf(MakeData(LFirstTwoPages - 1)));
  ASSERT_EQ(LOnePage.size(), 1);
  EXPECT_TRUE(LOnePage[0].contains("Total: 90.00 EUR"));
  EXPECT_TRUE(LOnePage[0].contains("1 / 1"));

  int LFirstRowOnPage2 = 0;
  for (int LLines = LFirstTwoPages; LLines < LFirstTwoPages + 8 && LFirstRowOnPage2 == 0;
       ++LLines) {
    SCOPED_TRACE(LLines);
    const QString LFile = PrintPdf(MakeData(LLines));
    const QStringList LPages = PdfPages(LFile);
    ASSERT_EQ(LPages.size(), 2);
    const TSpaceLeft LSpace = SpaceUnderLastRow(PdfWords(LFile)[0]);
    if (LPages[1].contains(AnyRowDate)) {
      // The first page ended with the first row that left a row's height
      // or less below it.
      LFirstRowOnPage2 = LLines;
      EXPECT_EQ(LPages[1].count(AnyRowDate), 1);
      // (The text boxes give the rows' places to a fraction of a point.)
      EXPECT_GT(LSpace.Left, -0.25) << "a row runs into the bottom margin";
      EXPECT_LE(LSpace.Left, LSpace.RowHeight + Tolerance);
      break;
    }
    if (LLines == LFirstTwoPages) {
      EXPECT_LT(LSpace.Left, 5 * LSpace.RowHeight + Tolerance);
      EXPECT_GT(LSpace.Left, 4 * LSpace.RowHeight - Tolerance);
    }
    EXPECT_EQ(LPages[0].count(AnyRowDate), LLines);
    EXPECT_FALSE(LPages[0].contains("Total:"));
    EXPECT_TRUE(LPages[0].contains("1 / 2"));
    for (const QString &LPart : {GlobalHeader, QString("Driver ID: 4711"), Interval,
                                 QString("Total: 90.00 EUR"), QString("2 / 2")})
      EXPECT_TRUE(LPages[1].contains(LPart)) << LPart.toStdString();
    EXPECT_TRUE(LPages[1].contains(TableHeader));
    EXPECT_EQ(LPages[1].count("Driver A"), 2);
  }
  EXPECT_GT(LFirstRowOnPage2, LFirstTwoPages + 2);
}

// Where everything stands on the A4 page: margins of 15 mm, the header block,
// columns 1.5 times as wide as their longest texts with the country columns
// sharing the rest, the page number under the printable area, the total at
// the right edge and the name centred under the signature line.
TEST_F(TReportPrinterTest, PageLayout) {
  TExportData LData = MakeHeader();
  LData.TableCSVHeader = "Date;CZ;D;A;Fee;Currency";
  LData.CountryCount = 3;
  LData.DayCSVLines = QStringList{
      "2024-03-18 (Mon);05:00:00;19:00:00;;200.00;CZK",
      "2024-03-18 (Mon);05:00:00;19:00:00;;45.00;EUR",
      "2024-03-19 (Tue);;14:00:00;10:00:00;45.00 + 200.00;EUR + CZK",
  };
  LData.TotalFee = "90.00 EUR + 400.00 CZK";
  const QList<TPdfPage> LPages = PdfWords(PrintPdf(LData));
  ASSERT_EQ(LPages.size(), 1);
  const TPdfPage &LPage = LPages[0];
  EXPECT_NEAR(LPage.Width, PageWidthPt, 0.5);
  EXPECT_NEAR(LPage.Height, PageHeightPt, 0.5);

  const TBox LGlobal = LPage.Find(GlobalHeader);
  EXPECT_NEAR(LGlobal.CentreX(), PageWidthPt / 2, Tolerance);
  EXPECT_NEAR(LGlobal.YMin, MarginPt, 2);
  const TBox LName = LPage.Find("Driver A");
  const TBox LID = LPage.Find("Driver ID: 4711");
  const TBox LInterval = LPage.Find(Interval);
  EXPECT_NEAR(LName.XMin, LeftPt, Tolerance);
  EXPECT_NEAR(LID.CentreX(), PageWidthPt / 2, Tolerance);
  EXPECT_NEAR(LInterval.XMax, RightPt, Tolerance);
  EXPECT_GT(LName.YMin, LGlobal.YMax);
  EXPECT_NEAR(LID.YMin, LName.YMin, 0.5);
  EXPECT_NEAR(LInterval.YMin, LName.YMin, 0.5);

  const TBox LDate = LPage.Find("Date");
  EXPECT_EQ(LPage.Line(LDate.CentreY()), QStringList({"Date", "CZ", "D", "A", "Fee", "Currency"}));
  const TBox LCZ = LPage.Find("CZ", LDate.CentreY());
  const TBox LD = LPage.Find("D", LDate.CentreY());
  const TBox LA = LPage.Find("A", LDate.CentreY());
  const TBox LFee = LPage.Find("Fee", LDate.CentreY());
  const TBox LCurrency = LPage.Find("Currency", LDate.CentreY());
  // The date column: 1.5 times the first column's longest text.
  const double LDateWidth = 1.5 * LPage.Find("2024-03-18 (Mon)").Width();
  EXPECT_NEAR(LDate.CentreX(), LeftPt + LDateWidth / 2, Tolerance);
  // The country columns are equally wide and follow the date column.
  const double LCountryWidth = LD.CentreX() - LCZ.CentreX();
  EXPECT_NEAR(LA.CentreX() - LD.CentreX(), LCountryWidth, Tolerance);
  EXPECT_NEAR(LCZ.CentreX(), LeftPt + LDateWidth + LCountryWidth / 2, Tolerance);
  // The fee column: 1.5 times the last column's longest text.
  const double LFeeWidth = 1.5 * LPage.Find("EUR + CZK").Width();
  EXPECT_NEAR(LFee.CentreX(), LA.CentreX() + LCountryWidth / 2 + LFeeWidth / 2, Tolerance);
  // The currency column ends at the right margin.
  const double LCurrencyLeft = LFee.CentreX() + LFeeWidth / 2;
  EXPECT_NEAR(LCurrency.CentreX(), (LCurrencyLeft + RightPt) / 2, Tolerance);
  EXPECT_GT(RightPt - LCurrencyLeft, LCurrency.Width());

  const TBox LPageNumber = LPage.Find("1 / 1");
  EXPECT_NEAR(LPageNumber.CentreX(), PageWidthPt / 2, Tolerance);
  EXPECT_GE(LPageNumber.YMin, BottomPt - Tolerance);
  EXPECT_LE(LPageNumber.YMax, BottomPt + 15);

  const TBox LTotal = LPage.Find("Total: 90.00 EUR + 400.00 CZK");
  EXPECT_NEAR(LTotal.XMax, RightPt, Tolerance);
  const TBox LSignedName = LPage.Find("Driver A", 1);
  EXPECT_NEAR(LSignedName.CentreX(), RightPt - PageWidthPt / 10, Tolerance);
  EXPECT_GT(LSignedName.YMin, LTotal.YMax);
}

// Without country columns the date, fee and currency columns share the whole
// printable width in the proportion of their longest texts.
TEST_F(TReportPrinterTest, WithoutCountriesTheThreeColumnsFillTheWidth) {
  TExportData LData = MakeHeader();
  LData.TableCSVHeader = "Date;Fee;Currency";
  LData.DayCSVLines = QStringList{"2024-03-18 (Mon);45.00 + 200.00;EUR + CZK"};
  LData.TotalFee = "45.00 EUR + 200.00 CZK";
  const QList<TPdfPage> LPages = PdfWords(PrintPdf(LData));
  ASSERT_EQ(LPages.size(), 1);
  const TPdfPage &LPage = LPages[0];
  const TBox LDate = LPage.Find("Date");
  const TBox LFee = LPage.Find("Fee");
  const TBox LCurrency = LPage.Find("Currency");
  const double LDateWidth = 2 * (LDate.CentreX() - LeftPt);
  const double LCurrencyWidth = 2 * (RightPt - LCurrency.CentreX());
  const double LFeeWidth = RightPt - LeftPt - LDateWidth - LCurrencyWidth;
  EXPECT_NEAR(LFee.CentreX(), LeftPt + LDateWidth + LFeeWidth / 2, Tolerance);
  EXPECT_NEAR(LDateWidth / LFeeWidth,
              LPage.Find("2024-03-18 (Mon)").Width() / LPage.Find("EUR + CZK").Width(), 0.02);
}

// Measured columns wider than the page: every column keeps a place of its
// own on the page, in order; a header too long for its narrow column is
// shortened rather than written below the floor.
TEST_F(TReportPrinterTest, ColumnsWiderThanThePageShrinkAndStayOnThePage) {
  const QString LLong = QString(150, u'W');
  const struct {
    const char *Name;
    QString Header;
    int Countries;
    QString Line;
  } LCases[] = {
      {"long date", "Date;CZ;D;A;Fee;Currency", 3,
       "2024-03-18 (Mon) " + LLong + ";05:00:00;19:00:00;;45.00;EUR"},
      {"long currency", "Date;CZ;D;A;Fee;Currency", 3,
       "2024-03-18 (Mon);05:00:00;19:00:00;;45.00;EUR " + LLong},
      {"long date, no countries", "Date;Fee;Currency", 0,
       "2024-03-18 (Mon) " + LLong + ";45.00;EUR"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TExportData LData = MakeHeader();
    LData.TableCSVHeader = LCase.Header;
    LData.CountryCount = LCase.Countries;
    LData.DayCSVLines = QStringList{LCase.Line};
    LData.TotalFee = "45.00 EUR";
    const QList<TPdfPage> LPages = PdfWords(PrintPdf(LData));
    ASSERT_EQ(LPages.size(), 1);
    const QStringList LHeader = LCase.Header.split(u';');
    const double LHeaderY = LPages[0].Find("Date").CentreY();
    // (The page may have been turned for the country columns.)
    const double LRight = LPages[0].Width - MarginPt;
    double LPrevious = LeftPt;
    for (const QString &LCell : LHeader) {
      const TBox LBox = LPages[0].FindShortened(LCell, LHeaderY);
      EXPECT_GT(LBox.CentreX(), LPrevious + 0.5) << LCell.toStdString();
      EXPECT_LT(LBox.CentreX(), LRight) << LCell.toStdString();
      LPrevious = LBox.CentreX();
    }
  }
}

// With many countries the columns get narrower than a stay time: the time is
// written smaller so that it stays whole inside its cell, instead of being cut
// to something like "4:00:0" that reads as another time.
TEST_F(TReportPrinterTest, StayTimesInNarrowColumnsStayWhole) {
  const QStringList LCountries = {"CZ", "D", "A", "SK", "PL",  "H",  "NL",
                                  "B",  "F", "I", "CH", "SLO", "HR", "RO"};
  TExportData LData = MakeHeader();
  LData.CountryCount = LCountries.size();
  LData.TableCSVHeader = "Date;" + LCountries.join(u';') + ";Fee;Currency";
  LData.DayCSVLines = QStringList{
      "2024-03-18 (Mon);" + QStringList(LCountries.size(), "24:00:00").join(u';') + ";45.00;EUR"};
  LData.TotalFee = "45.00 EUR";
  const QList<TPdfPage> LPages = PdfWords(PrintPdf(LData));
  ASSERT_EQ(LPages.size(), 1);
  const TPdfPage &LPage = LPages[0];
  const double LHeaderY = LPage.Find("Date").CentreY();
  // A column is as wide as the distance between two neighbouring headers.
  const double LColumn = LPage.Find("D", LHeaderY).CentreX() - LPage.Find("CZ", LHeaderY).CentreX();
  const TBox LTime = LPage.Find("24:00:00");
  EXPECT_LT(LTime.Width(), LColumn);
  EXPECT_EQ(LPage.Line(LTime.CentreY()).count("24:00:00"), LCountries.size());
}

// The column layout on A4 pages, portrait and landscape, from no country to
// more than a landscape page holds: every column is there, inside the width,
// and stay times are never written below the floor; where they fit, they
// fit at the size given.
TEST_F(TReportPrinterTest, TheTableLayoutKeepsEveryColumnAndTheFloor) {
  QPdfWriter LDevice(FDir.filePath("measure.pdf"));
  SetUpA4(LDevice);
  const int LDpi = LDevice.logicalDpiX();
  const auto LPixels = [LDpi](double APoints) { return int(APoints * LDpi / 72); };
  const int LPortrait = LPixels(RightPt - LeftPt);
  const int LLandscape = LPixels(PageHeightPt - 2 * MarginPt);
  QFont LFont(QGuiApplication::font().family());
  LFont.setPointSize(BodyPointSize);
  const QFontMetricsF LMetrics(LFont, &LDevice);
  const double LStay = LMetrics.horizontalAdvance("24:00:00");

  const QString LDate = RowDate(0);
  const struct {
    const char *Name;
    int Countries;
    int Width;
    QString Currency;
    bool Fits;
  } LCases[] = {
      {"no country", 0, LPortrait, "Currency", true},
      {"3 countries", 3, LPortrait, "Currency", true},
      {"12 countries, portrait", 12, LPortrait, "Currency", false},
      {"12 countries, landscape", 12, LLandscape, "Currency", true},
      {"12 countries, a long currency header", 12, LLandscape, "Currency of the fee", true},
      {"30 countries, landscape", 30, LLandscape, "Currency", false},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TTableLayout LLayout =
        LayoutTable(TTableTexts{LDate, "EUR + CZK", LCase.Currency, LCase.Countries}, LCase.Width,
                    LFont, LDevice);
    ASSERT_EQ(LLayout.Widths.size(), size_t(LCase.Countries) + 3);
    int LTotal = 0;
    for (const int LWidth : LLayout.Widths) {
      EXPECT_GT(LWidth, 0);
      LTotal += LWidth;
    }
    EXPECT_LE(LTotal, LCase.Width);
    EXPECT_GE(LLayout.StayPointSize, MinCellPointSize);
    EXPECT_LE(LLayout.StayPointSize, BodyPointSize);
    EXPECT_EQ(LLayout.Fits, LCase.Fits);
    if (LCase.Countries == 0) {
      // Without countries the table spans the page.
      EXPECT_GT(LTotal, LCase.Width - 3);
    } else if (LLayout.Fits) {
      const double LAtSize = LStay * LLayout.StayPointSize / BodyPointSize;
      for (int LCountry = 1; LCountry <= LCase.Countries; ++LCountry)
        EXPECT_GE(LLayout.Widths[size_t(LCountry)], LAtSize) << LCountry;
    }
    // The date and the currency header are never cut in a table that fits.
    if (LLayout.Fits) {
      EXPECT_GE(LLayout.Widths.front(), LMetrics.horizontalAdvance(LDate));
      EXPECT_GE(LLayout.Widths.back(), LMetrics.horizontalAdvance(LCase.Currency));
    }
  }
}

// A quarter's sheet through twelve countries: too wide for a portrait page
// at a size that reads, it comes out on the page turned; every stay time is
// whole and no smaller than the floor against the body text.
TEST_F(TReportPrinterTest, ManyCountriesTurnThePageRatherThanShrinkTheTimes) {
  const QStringList LCountries = {"CZ", "D", "A", "SK", "PL", "H",
                                  "NL", "B", "F", "I",  "CH", "SLO"};
  TExportData LData = MakeHeader();
  LData.CountryCount = LCountries.size();
  LData.TableCSVHeader = "Date;" + LCountries.join(u';') + ";Fee;Currency";
  for (int LDay = 0; LDay < 90; ++LDay) {
    QStringList LStays(LCountries.size(), QString());
    LStays[LDay % LCountries.size()] = "13:45:10";
    LStays[(LDay + 5) % LCountries.size()] = "10:14:50";
    LData.DayCSVLines.append(RowDate(LDay) + u';' + LStays.join(u';') +
                             ";45.00 + 200.00;EUR + CZK");
  }
  LData.TotalFee = "4050.00 EUR + 18000.00 CZK";
  const QString LFile = PrintPdf(LData);
  if (qEnvironmentVariableIsSet("MARVO_KEEP_SHEET"))
    QFile::copy(LFile, qEnvironmentVariable("MARVO_KEEP_SHEET"));
  const QList<TPdfPage> LPages = PdfWords(LFile);
  ASSERT_GE(LPages.size(), 2);
  int LTimes = 0;
  for (const TPdfPage &LPage : LPages) {
    EXPECT_NEAR(LPage.Width, PageHeightPt, 0.5);
    EXPECT_NEAR(LPage.Height, PageWidthPt, 0.5);
    const TBox LDate = LPage.Find("Date");
    const QStringList LHeader = QStringList{"Date"} + LCountries + QStringList{"Fee", "Currency"};
    EXPECT_EQ(LPage.Line(LDate.CentreY()), LHeader);
    // The row dates are body text: the times are measured against them.
    static const QRegularExpression LDay(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
    double LBodyHeight = 0;
    for (const TBox &LWord : LPage.Words)
      if (LBodyHeight == 0 && LWord.CentreY() > LDate.CentreY() &&
          LDay.match(LWord.Text).hasMatch())
        LBodyHeight = LWord.YMax - LWord.YMin;
    ASSERT_GT(LBodyHeight, 0);
    for (const TBox &LWord : LPage.Words) {
      if (LWord.Text != "13:45:10" && LWord.Text != "10:14:50")
        continue;
      ++LTimes;
      EXPECT_GE(LWord.YMax - LWord.YMin, LBodyHeight * MinCellPointSize / BodyPointSize - 0.2)
          << LWord.Text.toStdString();
    }
  }
  EXPECT_EQ(LTimes, 2 * 90);
}

// A text far wider than the page is cut at its cell's borders: the page
// differs from the one without that text only inside the cell, never where
// the neighbouring cells' texts are or in the margins.
TEST_F(TReportPrinterTest, ACellTextIsClippedToItsCell) {
  TExportData LWide = MakeData(0);
  LWide.DayCSVLines = QStringList{"2024-03-18 (Mon);" + QString(200, u'W') + ";19:00:00;45.00;EUR"};
  TExportData LEmpty = LWide;
  LEmpty.DayCSVLines = QStringList{"2024-03-18 (Mon);;19:00:00;45.00;EUR"};
  const QImage LWideImage = Render(PrintPdf(LWide, "wide.pdf"), 1, 50);
  const QImage LEmptyImage = Render(PrintPdf(LEmpty, "empty.pdf"), 1, 50);
  ASSERT_EQ(LWideImage.size(), LEmptyImage.size());

  int LTop = LWideImage.height(), LBottom = -1;
  std::set<int> LChangedColumns;
  for (int LY = 0; LY < LWideImage.height(); ++LY)
    for (int LX = 0; LX < LWideImage.width(); ++LX)
      if (qAbs(qGray(LWideImage.pixel(LX, LY)) - qGray(LEmptyImage.pixel(LX, LY))) > 60) {
        LChangedColumns.insert(LX);
        LTop = qMin(LTop, LY);
        LBottom = qMax(LBottom, LY);
      }
  ASSERT_FALSE(LChangedColumns.empty()) << "the wide text was not drawn";
  const double LScale = 50 / 72.0;
  EXPECT_GT(*LChangedColumns.begin(), LeftPt * LScale);
  EXPECT_LT(*LChangedColumns.rbegin(), RightPt * LScale);
  EXPECT_GT(LChangedColumns.size(), 10u);
  for (int LY = LTop; LY <= LBottom; ++LY) {
    for (int LX = 0; LX < LEmptyImage.width(); ++LX) {
      if (qGray(LEmptyImage.pixel(LX, LY)) < 128) {
        EXPECT_EQ(LChangedColumns.count(LX), 0u) << "over another cell's text at x=" << LX;
      }
    }
  }
}

// The lines as a printer draws them: black borders around the table header,
// light grey ones around the body rows, dotted blanks for place, date and
// signature with nothing between the date and the signature blank.
TEST_F(TReportPrinterTest, BordersAndBlanks) {
  const QString LFile = PrintPdf(MakeData(3));
  const QList<TPdfPage> LPages = PdfWords(LFile);
  ASSERT_EQ(LPages.size(), 1);
  const TPdfPage &LPage = LPages[0];
  constexpr int Dpi = 600;
  constexpr double Scale = Dpi / 72.0;

  // The table's left border, in the header row and in the first body row.
  const QImage LStrip = Render(LFile, 1, Dpi, QRectF(LeftPt - 4, 0, 8, PageHeightPt));
  auto LDarkest = [&](double AY) {
    int LMin = 255;
    for (int LX = 0; LX < LStrip.width(); ++LX)
      LMin = qMin(LMin, qGray(LStrip.pixel(LX, qRound(AY * Scale))));
    return LMin;
  };
  EXPECT_LT(LDarkest(LPage.Find("Date").CentreY()), 60);
  const int LBodyBorder = LDarkest(LPage.Find(RowDate(0)).CentreY());
  EXPECT_GT(LBodyBorder, 150);
  EXPECT_LT(LBodyBorder, 235);

  // The blanks lie on one line above the name under the signature line.
  const TBox LSignedName = LPage.Find("Driver A", 1);
  const QRectF LArea(0, LSignedName.YMin - 20, PageWidthPt, 20);
  const QImage LBand = Render(LFile, 1, Dpi, LArea);
  auto LDarkPixels = [&](int AY, double AFrom, double ATo, int *ATransitions) {
    int LCount = 0;
    bool LWasDark = false;
    *ATransitions = 0;
    for (int LX = qRound(AFrom * Scale); LX < qRound(ATo * Scale); ++LX) {
      const bool LDark = qGray(LBand.pixel(LX, AY)) < 128;
      LCount += LDark;
      *ATransitions += LDark != LWasDark;
      LWasDark = LDark;
    }
    return LCount;
  };
  int LLineY = -1, LMost = 0, LTransitions = 0;
  for (int LY = 0; LY < LBand.height(); ++LY) {
    const int LCount = LDarkPixels(LY, RightPt - 110, RightPt - 10, &LTransitions);
    if (LCount > LMost) {
      LMost = LCount;
      LLineY = LY;
    }
  }
  ASSERT_GE(LLineY, 0) << "no signature line";
  const double LBlank = PageWidthPt / 5;
  const struct {
    const char *Name;
    double From, To;
  } LBlanks[] = {{"place", LeftPt + 5, LeftPt + LBlank - 5},
                 {"date", LeftPt + LBlank + 15, LeftPt + 2 * LBlank},
                 {"signature", RightPt - LBlank + 5, RightPt - 5}};
  for (const auto &LBlankCase : LBlanks) {
    SCOPED_TRACE(LBlankCase.Name);
    const int LDark = LDarkPixels(LLineY, LBlankCase.From, LBlankCase.To, &LTransitions);
    const int LLength = qRound((LBlankCase.To - LBlankCase.From) * Scale);
    EXPECT_GT(LDark, LLength / 5) << "no line";
    EXPECT_LT(LDark, LLength * 4 / 5) << "a solid line";
    EXPECT_GT(LTransitions, 40) << "not dotted";
  }
  EXPECT_EQ(LDarkPixels(LLineY, LeftPt + 2 * LBlank + 15, RightPt - LBlank - 5, &LTransitions), 0);
}

// The measuring pass starts afresh for every document of a run: a long text
// in one document does not widen the columns of the next.
TEST_F(TReportPrinterTest, EachDocumentOfARunIsMeasuredOnItsOwn) {
  TExportData LLong = MakeData(2);
  LLong.DayCSVLines.append("2024-01-03 (Wednesday, a long day);05:00:00;;45.00;EUR + CZK + PLN");
  const TExportData LShort = MakeData(2);

  TPrintDrawData LDrawData;
  const auto LPrint = [&](const TExportData &AData, const QString &AName) {
    QPdfWriter LWriter(FDir.filePath(AName));
    SetUpA4(LWriter);
    Print(AData, LWriter, LDrawData);
    return FDir.filePath(AName);
  };
  LPrint(LLong, "first.pdf");
  EXPECT_EQ(LDrawData.LongestDateStr, "2024-01-03 (Wednesday, a long day)");
  const QString LSecond = LPrint(LShort, "second.pdf");
  EXPECT_EQ(LDrawData.LongestDateStr, RowDate(0));
  EXPECT_EQ(LDrawData.LongestFeeStr, "Currency");

  const QList<TPdfPage> LAfterLong = PdfWords(LSecond);
  const QList<TPdfPage> LAlone = PdfWords(PrintPdf(LShort, "alone.pdf"));
  ASSERT_EQ(LAfterLong.size(), 1);
  ASSERT_EQ(LAlone.size(), 1);
  ASSERT_EQ(LAfterLong[0].Words.size(), LAlone[0].Words.size());
  for (qsizetype LIndex = 0; LIndex < LAlone[0].Words.size(); ++LIndex) {
    EXPECT_EQ(LAfterLong[0].Words[LIndex].Text, LAlone[0].Words[LIndex].Text);
    EXPECT_NEAR(LAfterLong[0].Words[LIndex].XMin, LAlone[0].Words[LIndex].XMin, 0.01)
        << LAlone[0].Words[LIndex].Text.toStdString();
  }
}

TEST_F(TReportPrinterTest, PdfFileNamesFollowTheDriversName) {
  const struct {
    const char *Name;
    const char *Directory;
    const char *Expected;
  } LCases[] = {{"Driver A", "/out", "/out/Driver A.pdf"},
                {"Truck 1/2: A<B>", "/out/", "/out/Truck 1-2- A-B-.pdf"},
                {"Jan Novák", "out", "out/Jan Novák.pdf"},
                // Nothing hidden, no control character.
                {"..", "/out", "/out/-.pdf"},
                {"\x1b[1mBold\x07", "/out", "/out/-[1mBold-.pdf"}};
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TExportData LData = MakeData(1);
    LData.DriverName = QString::fromUtf8(LCase.Name);
    EXPECT_EQ(PDFFileName(LData, LCase.Directory), QString::fromUtf8(LCase.Expected));
  }
}

// A PDF written on another page (as set up for the "PDF file" entry): its
// size and orientation, and its margins on top of the report's own.
TEST_F(TReportPrinterTest, ThePdfComesOutOnThePageGiven) {
  const QString LFile = FDir.filePath("a5.pdf");
  QString LError;
  ASSERT_TRUE(PrintToPdf(MakeData(3), LFile, LError,
                         QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                     QMarginsF(10, 20, 10, 20), QPageLayout::Millimeter)))
      << LError.toStdString();
  const QList<TPdfPage> LPages = PdfWords(LFile);
  ASSERT_EQ(LPages.size(), 1);
  EXPECT_NEAR(LPages[0].Width, 210 * PointsPerMm, 0.5);
  EXPECT_NEAR(LPages[0].Height, 148 * PointsPerMm, 0.5);
  EXPECT_NEAR(LPages[0].Find("Driver A").XMin, (10 + 15) * PointsPerMm, Tolerance);
  EXPECT_NEAR(LPages[0].Find(GlobalHeader).YMin, (20 + 15) * PointsPerMm, 2);
}

// A PDF that cannot be written says which file; another print replaces an
// earlier file of the same name.
TEST_F(TReportPrinterTest, WritingTheFile) {
  QString LError;
  EXPECT_FALSE(PrintToPdf(MakeData(1), FDir.filePath("missing/report.pdf"), LError));
  EXPECT_TRUE(LError.contains("report.pdf")) << LError.toStdString();
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath("missing")));

  const QString LFile = PrintPdf(MakeData(1));
  EXPECT_TRUE(ReadFileBytes(LFile).startsWith("%PDF-"));
  PrintPdf(MakeData(5));
  EXPECT_EQ(PdfPages(LFile)[0].count(AnyRowDate), 5);
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}

// A link planted under the file's name is replaced by the PDF file; the
// file it points to stays as it was.
TEST_F(TReportPrinterTest, ALinkUnderTheNameIsReplacedNotWrittenThrough) {
  const QString LOutside = FDir.filePath("outside.txt");
  WriteFileBytes(LOutside, "not the printer's");
  ASSERT_TRUE(QFile::link(LOutside, FDir.filePath("report.pdf")));

  const QString LFile = PrintPdf(MakeData(1));

  EXPECT_FALSE(QFileInfo(LFile).isSymLink());
  EXPECT_TRUE(ReadFileBytes(LFile).startsWith("%PDF-"));
  EXPECT_EQ(ReadFileBytes(LOutside), "not the printer's");
}

// A plate code with the separator in it is one column of the printed table.
TEST_F(TReportPrinterTest, APlateCodeWithTheSeparatorIsOneColumn) {
  TExportData LData = MakeData(1);
  LData.TableCSVHeader = TExportBuilder::BuildTableHeader({"X;Y", "D"});
  const QStringList LPages = PdfPages(PrintPdf(LData));
  ASSERT_EQ(LPages.size(), 1);
  EXPECT_TRUE(LPages[0].contains("X;Y")) << LPages[0].toStdString();
}

// A device that cannot be painted on ends the print run with an error.
TEST_F(TReportPrinterTest, ADeviceThatCannotStartThrows) {
  QPdfWriter LWriter(FDir.filePath("missing/report.pdf"));
  TPrintDrawData LDrawData;
  EXPECT_THROW(Print(MakeData(1), LWriter, LDrawData), std::runtime_error);
}

} // namespace
