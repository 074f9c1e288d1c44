#pragma once
// One report of a query: the vehicle's, or one driver's. Building it runs the
// day pass and the calculation over the report's way paths; afterwards it
// holds the days, the months of the chosen interval with their totals, and
// the report's total. Views, print and export only read it.

#include "DayReport.h"
#include "shared/CommonThings.h"

#include <QString>
#include <memory>
#include <vector>

class TSettingsData;

class TBasicReport {
  Q_DECLARE_TR_FUNCTIONS(TBasicReport)

public:
  // One month of the chosen interval, with the days shown in it.
  struct TMonth {
    std::vector<const TDayReport *> Days; // in date order; never empty
    QString MonthlyTotal;                 // BuildFeeStr of the month's fees
  };

  // ATabName is the caption of the report (the driver's name, or the
  // vehicle's display name); ADriver is empty for the vehicle report. The way
  // paths are needed only while the constructor runs.
  TBasicReport(const TQueryData &AQuery, const TWayPathList &AWayPaths, const QString &ATabName,
               const QString &ADriver, const TSettingsData &ASettings);
  // The same over a driver's way paths, read where they are.
  TBasicReport(const TQueryData &AQuery, const TReportWayPaths &AWayPaths, const QString &ATabName,
               const QString &ADriver, const TSettingsData &ASettings);
  virtual ~TBasicReport() = default;
  TBasicReport(const TBasicReport &) = delete;
  TBasicReport &operator=(const TBasicReport &) = delete;

  const QString &GetTabName() const { return FTabName; }
  const QString &Driver() const { return FDriver; }
  // The interval the user chose.
  const TQueryData &Query() const { return FQuery; }
  // Every day the calculation made, inside the interval or not.
  const TDayReportList &DayReports() const { return FDayReports; }
  // Whether a day is shown and counted: its date lies in the chosen interval.
  bool IsDayInInterval(const TDayReport &ADay) const;
  const std::vector<TMonth> &Months() const { return FMonths; }
  // "100.00 CZK + 67.50 EUR": the fees of the days shown.
  const QString &TotalStr() const { return FTotalStr; }

private:
  void BuildMonths();

  QString FTabName;
  QString FDriver;
  TQueryData FQuery;
  TDayReportList FDayReports;
  std::vector<TMonth> FMonths;
  QString FTotalStr;
};

using TReportList = std::vector<std::unique_ptr<TBasicReport>>;
