/*
 * Builds one report: each constructor runs the day pass over its way paths into FDayReports, then
 * BuildMonths groups the days inside the chosen interval into months and sums their fees per month
 * and for the whole report.
 */
#include "BasicReport.h"

#include "config/SettingsData.h"

TBasicReport::TBasicReport(const TQueryData &AQuery, const TWayPathList &AWayPaths,
                           const QString &ATabName, const QString &ADriver,
                           const TSettingsData &ASettings)
    : FTabName(ATabName), FDriver(ADriver), FQuery(AQuery) {
  BuildDayReports(AWayPaths, FQuery, FDriver, ASettings, FDayReports);
  BuildMonths();
}

TBasicReport::TBasicReport(const TQueryData &AQuery, const TReportWayPaths &AWayPaths,
                           const QString &ATabName, const QString &ADriver,
                           const TSettingsData &ASettings)
    : FTabName(ATabName), FDriver(ADriver), FQuery(AQuery) {
  BuildDayReports(AWayPaths, FQuery, FDriver, ASettings, FDayReports);
  BuildMonths();
}

bool TBasicReport::IsDayInInterval(const TDayReport &ADay) const {
  // Whole dates are compared, so any time on the interval's last day still counts.
  const TDateTime LDate = DateOf(ADay.Day());
  return LDate >= DateOf(FQuery.IntervalStart) && LDate <= DateOf(FQuery.IntervalEnd);
}

void TBasicReport::BuildMonths() {
  FMonths.clear();
  TFeeWithMultiCurrency LTotal;
  TFeeWithMultiCurrency LMonthTotal;
  int LMonthNumber = 0;
  for (const auto &LDay : FDayReports) {
    // Days of the widened tour outside the chosen interval were needed for
    // the calculation only; they are neither shown nor paid here.
    if (!IsDayInInterval(*LDay))
      continue;
    const int LDayMonth = ToQDate(LDay->Day()).month();
    // A month opens at the first shown day or when the month number changes: 31 Jan then 1 Feb
    // closes January with its total and opens February.
    if (FMonths.empty() || LDayMonth != LMonthNumber) {
      if (!FMonths.empty())
        FMonths.back().MonthlyTotal = LMonthTotal.BuildFeeStr();
      FMonths.emplace_back();
      LMonthNumber = LDayMonth;
      LMonthTotal.Clear();
    }
    LTotal.AddFees(LDay->DailyFees());
    LMonthTotal.AddFees(LDay->DailyFees());
    FMonths.back().Days.push_back(LDay.get());
  }
  FTotalStr = LTotal.BuildFeeStr();
  // The last month is closed only here; with no day in the interval there is no month.
  if (!FMonths.empty())
    FMonths.back().MonthlyTotal = LMonthTotal.BuildFeeStr();
}
