/*
 * Turns one report into the TExportData record that the CSV and print writers read.
 * CreateExportData first collects the plate codes of the countries touched on the selected days,
 * so the header and every day row share one column order. AddDayRow then writes each selected day
 * as one or two lines. QuoteTableCell and SplitTableRow are the matching writer and reader of a
 * cell, and DocumentFileName gives each document its path.
 */
#include "ExportData.h"

#include "calc/BasicReport.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "shared/FileUtils.h"
#include "shared/Money.h"

#include <QLocale>

#include <algorithm>

namespace {

const QChar CellSeparator = u';';

} // namespace

// Quotes only when needed, so a plain plate code stays as it is. For example, a;b becomes "a;b",
// and say "hi" becomes "say ""hi""".
QString QuoteTableCell(const QString &ACell) {
  const bool LQuote = std::any_of(ACell.cbegin(), ACell.cend(), [](QChar AChar) {
    return AChar == CellSeparator || AChar == u'"' || AChar == u'\n' || AChar == u'\r';
  });
  if (!LQuote)
    return ACell;
  QString LCell = ACell;
  LCell.replace(u'"', QStringLiteral("\"\""));
  return u'"' + LCell + u'"';
}

QStringList SplitTableRow(const QString &ALine) {
  // An empty line still yields one empty cell, not an empty list, so every header maps to at least
  // one cell.
  if (ALine.isEmpty())
    return {QString()};
  return ParseResponseLine(ALine, CellSeparator);
}

TExportBuilder::TExportBuilder(const TVehicle &AVehicle, const TQueryData &AQuery,
                               const TUserData *AAccount, const TSettingsData &ASettings)
    : FVehicle(AVehicle), FQuery(AQuery), FAccount(AAccount), FSettings(ASettings) {}

TExportData TExportBuilder::CreateExportData(const TBasicReport &AReport) const {
  TExportData LData;
  // Collected before the header and the rows, so both use the same column order.
  const QStringList LTouchedCountries = CollectTouchedCountries(AReport);
  LData.GlobalHeader = FVehicle.Owner() + QStringLiteral(" - ") + FVehicle.DisplayName();
  LData.DriverName = AReport.GetTabName();
  LData.DriverID = FindDriverID(AReport.GetTabName());
  LData.Query = FQuery;
  // The total as the report shows it; it is not worked out again from the rows.
  LData.TotalFee = AReport.TotalStr();
  // The CSV writer uses this count to build its empty lines, which keep the country columns.
  LData.CountryCount = qint32(LTouchedCountries.size());
  LData.TableCSVHeader = BuildTableHeader(LTouchedCountries);
  for (const auto &LDay : AReport.DayReports())
    if (IsDaySelected(*LDay))
      AddDayRow(LData, LTouchedCountries, *LDay, true);
  return LData;
}

QStringList TExportBuilder::CollectTouchedCountries(const TBasicReport &AReport) const {
  QStringList LCountries;
  for (const auto &LDay : AReport.DayReports()) {
    if (!IsDaySelected(*LDay))
      continue;
    for (const auto &LCountry : LDay->TouchedCountries())
      if (!LCountries.contains(LCountry->PlateCode(), Qt::CaseSensitive))
        LCountries.append(LCountry->PlateCode());
  }
  return LCountries;
}

QString TExportBuilder::BuildTableHeader(const QStringList &ATouchedCountries) {
  QString LHeader = tr("Date");
  for (const QString &LPlateCode : ATouchedCountries)
    LHeader += CellSeparator + QuoteTableCell(LPlateCode);
  LHeader += CellSeparator + tr("Fee");
  LHeader += CellSeparator + tr("Currency");
  return LHeader;
}

void TExportBuilder::AddDayRow(TExportData &AData, const QStringList &ATouchedCountries,
                               const TDayReport &ADay, bool ACheckHome) const {
  // The date in the fixed form a machine reads, the day name as the user
  // reads it.
  const QDate LDate = ToQDate(ADay.Day());
  QString LPrefix = LDate.toString(GFormatSettings.LongDateFormat) + QStringLiteral(" (") +
                    QLocale().dayName(LDate.dayOfWeek(), QLocale::ShortFormat) + u')';

  TFeeWithCurrency LHomeFee;
  // The home fee gets a line of its own only on days in two or more countries; a one-country day
  // gets a single line.
  const bool LSeveralCountries = ADay.TouchedCountries().size() >= 2;
  for (const QString &LPlateCode : ATouchedCountries) {
    // The separator is added even for a country not touched that day, so every cell stays under
    // its column.
    LPrefix += CellSeparator;
    const TDayReport::TCountryStay *LStay = nullptr;
    for (const auto &LCountry : ADay.TouchedCountries())
      if (LCountry->PlateCode() == LPlateCode) {
        LStay = LCountry.get();
        break;
      }
    if (!LStay)
      continue;
    LPrefix += LStay->GetTotalStayStr();
    // The domestic fee of a day spent partly abroad gets a line of its own.
    if (ACheckHome && !LHomeFee.IsValid() && LSeveralCountries &&
        !FSettings.IsForeignCountryPlate(LStay->PlateCode()))
      LHomeFee = LStay->DailyFee();
  }

  TFeeWithMultiCurrency LDayFees;
  LDayFees.AddFees(ADay.DailyFees());
  if (LHomeFee.IsValid()) {
    AData.DayCSVLines.append(LPrefix + CellSeparator + LHomeFee.GetFeeDisplayFormat() +
                             CellSeparator + LHomeFee.Currency());
    // Subtracted so that the second line carries only the rest. For example, day fees of 30 with a
    // home fee of 10 give a line of 10 and a line of 20.
    LDayFees.SubFee(LHomeFee);
  }
  AData.DayCSVLines.append(LPrefix + CellSeparator + LDayFees.GetValuesStr() + CellSeparator +
                           LDayFees.GetCurrenciesStr());
}

QString TExportBuilder::FindDriverID(const QString &ATabName) const {
  // The vehicle report's caption is the vehicle's name and normally matches
  // no driver.
  if (FAccount) {
    // The match is by exact name; the first driver with that name wins.
    for (const auto &LDriver : FAccount->Drivers())
      if (LDriver->Name() == ATabName)
        return QStringLiteral("%1: %2").arg(tr("Driver ID"), LDriver->ID());
  }
  return tr("No Driver ID.");
}

bool TExportBuilder::IsDaySelected(const TDayReport &ADay) const {
  // DateOf drops the time of day, so an interval ending at 14:00 still includes that whole day.
  const TDateTime LDate = DateOf(ADay.Day());
  return LDate >= DateOf(FQuery.IntervalStart) && LDate <= DateOf(FQuery.IntervalEnd);
}

QString DocumentFileName(const TExportData &AExportData, const QString &ADirectory,
                         const QString &AExtension, QSet<QString> &AUsedNames) {
  QString LPath = ADirectory;
  // A slash is added only when missing, so "/out" and "/out/" give the same path.
  if (!LPath.endsWith(u'/'))
    LPath += u'/';
  return LPath + UniqueFileName(AExportData.DriverName, AExtension, AUsedNames);
}
