#pragma once
// The CSV file of one report: the header lines, the day table with stay times
// wrapped as ="hh:mm:ss" so a spreadsheet keeps them as text, the total and a
// signature block, in the Windows code page of the user's locale with CR LF
// after every line.

#include "ExportData.h"

#include <QByteArray>
#include <QString>

// ACount copies of AChar; empty when ACount is 0 or less.
QString FillStr(QChar AChar, int ACount);
// The whole file as text, lines ending in CR LF.
QString BuildCSVText(const TExportData &AExportData);
// "<directory>/<driver name made safe>.csv", the document on its own.
QString CSVFileName(const TExportData &AExportData, const QString &ADirectory);
// Writes the file in one go, replacing an existing one, never through a
// symbolic link. Throws EFileError when it cannot be written (an existing
// file is then kept).
void WriteCSVFile(const TExportData &AExportData, const QString &AFileName);
// WriteCSVFile under CSVFileName; returns the path.
QString ExportToCSV(const TExportData &AExportData, const QString &ADirectory);
