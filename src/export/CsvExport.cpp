#include "CsvExport.h"

#include "shared/CodePage.h"
#include "shared/FileUtils.h"

#include <QCoreApplication>

namespace {

const QLatin1StringView LineEnd("\r\n");
constexpr int BlankLength = 16;

// The stay cells become ="hh:mm:ss" formulas, so that a spreadsheet keeps
// them as text instead of turning them into times of day; the date in front
// and the fee and currency at the end stay as they are. Every cell, the last
// one included, ends with ";".
QString EncodeDayLine(const QString &ALine) {
  const QStringList LFields = ALine.split(u';', Qt::KeepEmptyParts);
  const qsizetype LLastCountry = LFields.size() - 3;
  QString LResult;
  for (qsizetype LIndex = 0; LIndex < LFields.size(); ++LIndex) {
    const QString &LField = LFields[LIndex];
    if (LIndex >= 1 && LIndex <= LLastCountry) {
      if (!LField.isEmpty())
        LResult += QLatin1StringView("\"=\"\"") + LField + QLatin1StringView("\"\"\"");
    } else {
      LResult += LField;
    }
    LResult += u';';
  }
  return LResult;
}

// A cell that holds text from the service or the user (a name, an
// identifier, a plate code). A spreadsheet would run one that begins like a
// formula, so it gets a leading apostrophe; one with the separator, a quote
// or a line break is quoted, so it stays one cell.
QString TextCell(const QString &AText) {
  static const QString LFormulaStarts = QStringLiteral("=+-@\t\r");
  const bool LFormula = !AText.isEmpty() && LFormulaStarts.contains(AText.front());
  return QuoteTableCell(LFormula ? u'\'' + AText : AText);
}

// The table's header with its plate codes as text cells.
QString EncodeHeaderLine(const QString &AHeader) {
  QStringList LCells = SplitTableRow(AHeader);
  for (QString &LCell : LCells)
    LCell = TextCell(LCell);
  return LCells.join(u';');
}

} // namespace

QString FillStr(QChar AChar, int ACount) {
  return ACount > 0 ? QString(ACount, AChar) : QString();
}

QString BuildCSVText(const TExportData &AExportData) {
  // The empty lines keep the country columns, so that "Total" can stand in
  // the last of them, right beside the fee column.
  const QString LEmptyLine = FillStr(u';', AExportData.CountryCount);
  const QString LInterval = QStringLiteral("%1 - %2").arg(
      DateTimeToStr(AExportData.Query.IntervalStart), DateTimeToStr(AExportData.Query.IntervalEnd));
  const QString LSeparator = QStringLiteral(";;");

  const QString LDriverName = TextCell(AExportData.DriverName);

  QStringList LLines;
  LLines.append(TextCell(AExportData.GlobalHeader));
  LLines.append(LEmptyLine);
  LLines.append(LDriverName + LSeparator + TextCell(AExportData.DriverID) + LSeparator + LInterval);
  LLines.append(EncodeHeaderLine(AExportData.TableCSVHeader));
  for (const QString &LLine : AExportData.DayCSVLines)
    LLines.append(EncodeDayLine(LLine));
  LLines.append(LEmptyLine);
  LLines.append(LEmptyLine + QCoreApplication::translate("CsvExport", "Total") + u';' +
                AExportData.TotalFee);
  LLines.append(LEmptyLine);
  // Blanks for place and date, and the signature line as long as the name
  // written below it.
  LLines.append(FillStr(u'.', BlankLength) + QStringLiteral(", ") + FillStr(u'.', BlankLength) +
                LSeparator + FillStr(u'.', int(AExportData.DriverName.size())));
  LLines.append(LSeparator + LDriverName);

  QString LText;
  for (const QString &LLine : LLines)
    LText += LLine + LineEnd;
  return LText;
}

QString CSVFileName(const TExportData &AExportData, const QString &ADirectory) {
  QSet<QString> LUsedNames;
  return DocumentFileName(AExportData, ADirectory, QStringLiteral(".csv"), LUsedNames);
}

void WriteCSVFile(const TExportData &AExportData, const QString &AFileName) {
  WriteDocumentFile(AFileName, EncodeAnsi(BuildCSVText(AExportData)));
}

QString ExportToCSV(const TExportData &AExportData, const QString &ADirectory) {
  const QString LFileName = CSVFileName(AExportData, ADirectory);
  WriteCSVFile(AExportData, LFileName);
  return LFileName;
}
