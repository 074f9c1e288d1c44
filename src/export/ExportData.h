#pragma once
// The day table of one report, as print and CSV export show it: header texts
// and the table as lines whose cells are separated by ";". One row per day of
// the chosen interval (two when the day has a domestic fee beside stays
// abroad), one column per country touched in the interval, then the fee and
// its currency. Writers read only this record, never the report.

#include "shared/CommonThings.h"

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>

class TBasicReport;
class TDayReport;
class TSettingsData;
class TUserData;
class TVehicle;

// A cell of the table's lines as text from the service may fill it (a plate
// code): quoted, with a quote inside doubled, when it holds the separator ";",
// a quote or a line break, so that it stays one cell; else as it is.
QString QuoteTableCell(const QString &ACell);
// The cells of one line of the table, empty ones kept, quoted ones unquoted.
QStringList SplitTableRow(const QString &ALine);

struct TExportData {
  TQueryData Query;
  QString TotalFee;   // the report's total text, as the report shows it
  QString DriverID;   // "Driver ID: 4711" or "No Driver ID."
  QString DriverName; // the report's caption
  QStringList DayCSVLines;
  qint32 CountryCount = 0;
  QString GlobalHeader;   // "<owner> - <vehicle display name>"
  QString TableCSVHeader; // the plate codes as QuoteTableCell gives them
};

// "<directory>/<file name>" for a document of a run: the file name is the
// report's caption made safe and unique among AUsedNames with AExtension, as
// UniqueFileName makes it (shared/FileUtils.h).
QString DocumentFileName(const TExportData &AExportData, const QString &ADirectory,
                         const QString &AExtension, QSet<QString> &AUsedNames);

class TExportBuilder {
  Q_DECLARE_TR_FUNCTIONS(TExportBuilder)

public:
  // AAccount gives the drivers' identifiers; it may be null (no identifiers).
  TExportBuilder(const TVehicle &AVehicle, const TQueryData &AQuery, const TUserData *AAccount,
                 const TSettingsData &ASettings);

  TExportData CreateExportData(const TBasicReport &AReport) const;

  // The plate codes of the interval's days in order of first touch.
  QStringList CollectTouchedCountries(const TBasicReport &AReport) const;
  static QString BuildTableHeader(const QStringList &ATouchedCountries);
  // Appends the line(s) of one day to AData.DayCSVLines.
  void AddDayRow(TExportData &AData, const QStringList &ATouchedCountries, const TDayReport &ADay,
                 bool ACheckHome) const;
  QString FindDriverID(const QString &ATabName) const;
  // Whether the day's date lies in the query interval, by calendar date.
  bool IsDaySelected(const TDayReport &ADay) const;

private:
  const TVehicle &FVehicle;
  TQueryData FQuery;
  const TUserData *FAccount;
  const TSettingsData &FSettings;
};
