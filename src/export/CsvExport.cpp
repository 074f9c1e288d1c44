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

  QStringList LLines;
  LLines.append(AExportData.GlobalHeader);
  LLines.append(LEmptyLine);
  LLines.append(AExportData.DriverName + LSeparator + AExportData.DriverID + LSeparator +
                LInterval);
  LLines.append(AExportData.TableCSVHeader);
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
  LLines.append(LSeparator + AExportData.DriverName);

  QString LText;
  for (const QString &LLine : LLines)
    LText += LLine + LineEnd;
  return LText;
}

QString CSVFileName(const TExportData &AExportData, const QString &ADirectory) {
  QString LPath = ADirectory;
  if (!LPath.endsWith(u'/'))
    LPath += u'/';
  return LPath + FixInvalidFilename(AExportData.DriverName) + QStringLiteral(".csv");
}

QString ExportToCSV(const TExportData &AExportData, const QString &ADirectory) {
  const QString LFileName = CSVFileName(AExportData, ADirectory);
  WriteFileAtomically(LFileName, EncodeAnsi(BuildCSVText(AExportData)));
  return LFileName;
}
