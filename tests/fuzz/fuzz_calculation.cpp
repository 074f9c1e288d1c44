// The whole road of one query over fuzzed way-path lines: a scripted service
// answers every request of the tour widening, then day splitting, the
// vehicle's and the drivers' reports, and for every report the export table
// and the CSV text, with the shipped rules and CZ at home.
//
// The first byte chooses how the service answers (every line for every
// interval, or only the lines whose day lies in the interval asked for, as
// the real service does) and how many days the chosen interval has; the rest
// is the lines, cut at LF. Besides crashes it checks that the widening ends,
// that the reports come in the promised order, that no report has a date
// twice, and the shape of the export table and the CSV text.

#include "FuzzSupport.h"
#include "calc/DaySplitting.h"
#include "calc/DriverReports.h"
#include "calc/TourAcquisition.h"
#include "config/SettingsData.h"
#include "export/CsvExport.h"
#include "export/ExportData.h"
#include "service/UserData.h"
#include "service/WayPath.h"
#include "shared/CodePage.h"

#include <QSet>
#include <cmath>

namespace {

// One execution must stay well under a second: a month of a busy vehicle is
// about 2000 lines.
constexpr qsizetype MaxLines = 2000;
constexpr qsizetype MaxLineLength = 512;
// Day splitting makes a piece per day a record spans and per midnight between
// two records, and every driver's report may copy them: lines whose times
// wander over years would only measure the machine. A query widened over a
// year is already far more than any tour needs.
constexpr double MaxDaysTravelled = 400;
constexpr double MaxWork = 100000;

const TDateTime GToday = EncodeDate(2026, 4, 15);

QString Quoted(const QString &AField) {
  QString LText = AField;
  LText.replace(u'"', QStringLiteral("\"\""));
  return u'"' + LText + u'"';
}

// The days a sequence of records spans, moving from each time to the next,
// over every record with a time, usable or not: an upper bound of the day
// pieces of any part of the lines taken in order.
bool WithinBudget(const QStringList &ALines, const TSettingsData &ASettings) {
  double LDays = 0;
  bool LHasTime = false;
  TDateTime LLast = 0;
  QSet<QString> LDrivers;
  for (const QString &LLine : ALines) {
    const TWayPath LWayPath(LLine, ASettings);
    for (TDateTime LTime : {LWayPath.DepartTime(), LWayPath.ArrivalTime()}) {
      if (!TWayPath::IsTimeSet(LTime))
        continue;
      if (LHasTime)
        LDays += std::fabs(LTime - LLast);
      LLast = LTime;
      LHasTime = true;
    }
    if (!LWayPath.Driver().isEmpty())
      LDrivers.insert(LWayPath.Driver());
  }
  return LDays <= MaxDaysTravelled &&
         (LDays + double(ALines.size())) * double(LDrivers.size() + 1) <= MaxWork;
}

void CheckExport(const TBasicReport &AReport, const TExportData &AData) {
  qsizetype LDays = 0;
  QSet<qint64> LDates;
  for (const auto &LDay : AReport.DayReports()) {
    const qint64 LDate = DateTimeToMSecs(LDay->Day());
    FUZZ_CHECK(!LDates.contains(LDate),
               QStringLiteral("report %1 has the day %2 twice")
                   .arg(Shown(AReport.GetTabName()), DateToStr(LDay->Day())));
    LDates.insert(LDate);
    FUZZ_CHECK(LDay->HasCountries(), DateToStr(LDay->Day()));
    if (AReport.IsDayInInterval(*LDay))
      ++LDays;
  }
  // One line per day shown, two when a domestic fee stands beside stays abroad.
  FUZZ_CHECK(AData.DayCSVLines.size() >= LDays && AData.DayCSVLines.size() <= 2 * LDays,
             QStringLiteral("%1 days, %2 lines").arg(LDays).arg(AData.DayCSVLines.size()));
  const QStringList LHeader = AData.TableCSVHeader.split(u';');
  bool LPlainPlates = true;
  for (qsizetype i = 1; i + 2 < LHeader.size(); ++i)
    LPlainPlates = LPlainPlates && !LHeader[i].isEmpty();
  if (LHeader.size() == AData.CountryCount + 3 && LPlainPlates)
    for (const QString &LLine : AData.DayCSVLines)
      FUZZ_CHECK(LLine.count(u';') >= AData.CountryCount + 2,
                 QStringLiteral("line %1 under %2").arg(Shown(LLine), Shown(AData.TableCSVHeader)));

  const QString LText = BuildCSVText(AData);
  FUZZ_CHECK(LText.endsWith(QStringLiteral("\r\n")), Shown(LText.right(40)));
  EncodeAnsi(LText);
}

void RunQuery(bool AServeInterval, int AIntervalDays, const QStringList &ALines) {
  const TSettingsData &LSettings = SettingsAtHome();
  TQueryData LQuery;
  LQuery.VehicleIndex = 0;
  LQuery.IntervalStart = EncodeDate(2026, 3, 1);
  LQuery.IntervalEnd = EndOfTheDay(IncDay(LQuery.IntervalStart, AIntervalDays));

  int LRequests = 0;
  const TWayPathRequest LRequest = [&](const TQueryData &AInterval, QStringList &AOut) {
    ++LRequests;
    // Every request widens one end or the other, and only while new data
    // come or today is not reached.
    FUZZ_CHECK(LRequests <= ALines.size() + 10, QStringLiteral("the widening does not end"));
    if (!AServeInterval) {
      AOut = ALines;
      return 0;
    }
    const TDateTime LFrom = DateOf(AInterval.IntervalStart);
    const TDateTime LTo = DateOf(AInterval.IntervalEnd);
    for (const QString &LLine : ALines) {
      const TDateTime LDay = DateOf(TWayPath(LLine, LSettings).GetValidTimeInDay());
      if (LDay >= LFrom && LDay <= LTo)
        AOut.append(LLine);
    }
    return 0;
  };

  QStringList LTourLines;
  GetToursFromServer(LRequest, LQuery, LSettings, GToday, LTourLines);
  TWayPathList LWayPaths;
  QStringList LDrivers;
  BuildWayPathList(LTourLines, LSettings, LWayPaths, LDrivers);
  if (LWayPaths.empty())
    return;

  const TVehicle LVehicle(QStringLiteral("V1|1AB 2345|Truck|N3|Fleet Owner"));
  TReportList LReports;
  BuildReports(LVehicle.DisplayName(), LWayPaths, LDrivers, LQuery, LSettings, LReports);
  FUZZ_CHECK(
      LReports.size() == size_t(LDrivers.size()) + 1,
      QStringLiteral("%1 reports for the drivers %2").arg(LReports.size()).arg(Shown(LDrivers)));
  FUZZ_CHECK(LReports[0]->GetTabName() == LVehicle.DisplayName() && LReports[0]->Driver().isEmpty(),
             Shown(LReports[0]->GetTabName()));
  for (qsizetype i = 0; i < LDrivers.size(); ++i)
    FUZZ_CHECK(LReports[i + 1]->GetTabName() == LDrivers[i] &&
                   LReports[i + 1]->Driver() == LDrivers[i],
               Shown(LReports[i + 1]->GetTabName()));

  // The account knows some of the drivers, so their identifiers are found.
  TUserData LAccount(QStringLiteral("u"), QStringLiteral("p"), TServiceEndpoint{});
  for (qsizetype i = 0; i < LDrivers.size() && i < 3; ++i)
    LAccount.AddDriver(std::make_unique<TDriver>(
        QStringLiteral("Group|1|%1|c|p|l|v|s|ID%2").arg(Quoted(LDrivers[i]), QString::number(i))));
  const TExportBuilder LBuilder(LVehicle, LQuery, &LAccount, LSettings);
  for (const auto &LReport : LReports)
    CheckExport(*LReport, LBuilder.CreateExportData(*LReport));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv) {
  InitFuzzing(AArgc, AArgv);
  SettingsAtHome();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  if (ASize < 1)
    return 0;
  const bool LServeInterval = (AData[0] & 1) != 0;
  const int LIntervalDays = (AData[0] >> 1) % 90;
  QStringList LLines = FromUtf8(AData + 1, ASize - 1).split(u'\n');
  if (LLines.size() > MaxLines)
    LLines.resize(MaxLines);
  for (QString &LLine : LLines)
    LLine.truncate(MaxLineLength);
  if (!WithinBudget(LLines, SettingsAtHome()))
    return -1; // not worth keeping in the corpus
  RunQuery(LServeInterval, LIntervalDays, LLines);
  return 0;
}
