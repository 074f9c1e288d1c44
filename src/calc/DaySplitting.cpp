#include "DaySplitting.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One unchanged copy of the way path.
void AddToResult(const TWayPath &AWayPath, bool AFirst, TWayPathList &APieces) {
  APieces.push_back(std::make_unique<TWayPath>(AWayPath, AFirst));
}

} // namespace

TDayWindow::TDayWindow() : FirstDate(EncodeDate(1, 1, 1)), LastDate(EncodeDate(9999, 12, 31)) {}

TDayWindow::TDayWindow(const TQueryData &AInterval)
    : FirstDate(IncDay(DateOf(AInterval.IntervalStart), -1)),
      LastDate(IncDay(DateOf(AInterval.IntervalEnd), 1)) {}

bool TDayWindow::Contains(TDateTime ATime) const {
  const TDateTime LDate = DateOf(ATime);
  return LDate >= FirstDate && LDate <= LastDate;
}

int DaysBetweenDates(TDateTime A, TDateTime B) {
  return static_cast<int>(std::llround(DateOf(B) - DateOf(A)));
}

void InsertWaitDays(int ADays, const TWayPath &AWayPath, bool AFirst, TWayPathList &APieces,
                    const TDayWindow &AWindow) {
  // A stop that ends before it begins is nobody's day.
  if (ADays < 0)
    return;
  const TDateTime LFirstDate = DateOf(AWayPath.DepartTime());
  // Only the days inside the window are made, however long the stop claims
  // to be.
  const int LFirstIndex = std::max(0, DaysBetweenDates(LFirstDate, AWindow.FirstDate));
  const int LLastIndex = std::min(ADays, DaysBetweenDates(LFirstDate, AWindow.LastDate));
  for (int i = LFirstIndex; i <= LLastIndex; ++i) {
    const TDateTime LDate = IncDay(LFirstDate, i);
    const TDateTime LFrom = i == 0 ? AWayPath.DepartTime() : LDate;
    const TDateTime LTo = i == ADays ? AWayPath.ArrivalTime() : EndOfTheDay(LDate);
    auto LPiece = std::make_unique<TWayPath>(LFrom, LTo, AWayPath);
    LPiece->SetPathType(wtNormal);
    LPiece->SetFirst(i == 0 && AFirst);
    APieces.push_back(std::move(LPiece));
  }
}

void InsertOnWayDays(int ADays, const TWayPath &APrev, const TWayPath &AWayPath,
                     TWayPathList &APieces, const TDayWindow &AWindow) {
  // The vehicle left APrev and drove through these midnights: each marker
  // stands in APrev's country, and the one who drove on is the next record's
  // driver. Only the midnights inside the window are marked.
  const TDateTime LFirstMarker = EndOfTheDay(APrev.ArrivalTime());
  const int LFrom = std::max(0, DaysBetweenDates(LFirstMarker, AWindow.FirstDate));
  const int LTo = std::min(ADays - 1, DaysBetweenDates(LFirstMarker, AWindow.LastDate));
  TDateTime LMarker = IncDay(LFirstMarker, LFrom);
  for (int i = LFrom; i <= LTo; ++i) {
    auto LPiece = std::make_unique<TWayPath>(LMarker, LMarker, APrev);
    LPiece->SetPathType(wtNormal);
    LPiece->SetDriver(AWayPath.Driver());
    APieces.push_back(std::move(LPiece));
    LMarker = IncDay(LMarker, 1);
  }
}

TWayPathList SplitPathDataIntoDays(const QString &ALine, bool AFirst,
                                   std::unique_ptr<TWayPath> &APrevWay,
                                   const TSettingsData &ASettings, const TDayWindow &AWindow,
                                   bool *ATaken) {
  TWayPathList LPieces;
  const TWayPath LWayPath(ALine, ASettings);
  if (ATaken)
    *ATaken = true;
  if (LWayPath.IsValid()) {
    // The service sends the lines placed on the days asked for; one placed
    // elsewhere is no part of the answer.
    if (!AWindow.Contains(LWayPath.GetValidTimeInDay())) {
      if (ATaken)
        *ATaken = false;
      return LPieces;
    }
    // Midnights passed on the way since the previous record. Arrival and
    // midnight events carry no arrival time, so nothing follows them.
    if (APrevWay && LWayPath.IsDepartTimeValid() && APrevWay->IsArrivalTimeValid()) {
      const int LDays = DaysBetweenDates(APrevWay->ArrivalTime(), LWayPath.DepartTime());
      if (LDays > 0)
        InsertOnWayDays(LDays, *APrevWay, LWayPath, LPieces, AWindow);
    }
    if (LWayPath.IsDepartTimeValid() && LWayPath.IsArrivalTimeValid()) {
      const int LDays = DaysBetweenDates(LWayPath.DepartTime(), LWayPath.ArrivalTime());
      if (LDays == 0)
        AddToResult(LWayPath, AFirst, LPieces);
      else
        InsertWaitDays(LDays, LWayPath, AFirst, LPieces, AWindow);
    } else {
      AddToResult(LWayPath, AFirst, LPieces);
    }
  }
  // Also an unusable line stands between its neighbours: the gap before the
  // next record is measured from it.
  APrevWay = std::make_unique<TWayPath>(LWayPath, false);
  return LPieces;
}

void BuildWayPathList(const QStringList &ALines, const TSettingsData &ASettings,
                      TWayPathList &AOutList, QStringList &ADrivers, const TDayWindow &AWindow) {
  // Names compare exactly: "Novák" and "novák" are two drivers. Every
  // piece keeps the first copy of its driver's name, so the thousands of
  // pieces, days and stays that follow share a handful of strings instead
  // of one each.
  QHash<QString, QString> LKnownDrivers;
  for (const QString &LDriver : std::as_const(ADrivers))
    LKnownDrivers.insert(LDriver, LDriver);
  std::unique_ptr<TWayPath> LPrevWay;
  bool LFirst = true;
  for (const QString &LLine : ALines) {
    bool LTaken = true;
    TWayPathList LPieces =
        SplitPathDataIntoDays(LLine, LFirst, LPrevWay, ASettings, AWindow, &LTaken);
    for (auto &LPiece : LPieces) {
      const QString &LDriver = LPiece->Driver();
      if (!LDriver.isEmpty()) {
        const auto LKnown = LKnownDrivers.constFind(LDriver);
        if (LKnown != LKnownDrivers.cend()) {
          LPiece->SetDriver(*LKnown);
        } else {
          LKnownDrivers.insert(LDriver, LDriver);
          ADrivers.append(LDriver);
        }
      }
      AOutList.push_back(std::move(LPiece));
    }
    if (LTaken)
      LFirst = false;
  }
}
