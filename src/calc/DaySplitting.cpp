#include "DaySplitting.h"

#include <QHash>

#include <cmath>
#include <utility>

namespace {

// One unchanged copy of the way path.
void AddToResult(const TWayPath &AWayPath, bool AFirst, TWayPathList &APieces) {
  APieces.push_back(std::make_unique<TWayPath>(AWayPath, AFirst));
}

} // namespace

int DaysBetweenDates(TDateTime A, TDateTime B) {
  return static_cast<int>(std::llround(DateOf(B) - DateOf(A)));
}

void InsertWaitDays(int ADays, const TWayPath &AWayPath, bool AFirst, TWayPathList &APieces) {
  // A stop that ends before it begins is nobody's day.
  if (ADays < 0)
    return;
  const TDateTime LFirstDate = DateOf(AWayPath.DepartTime());
  for (int i = 0; i <= ADays; ++i) {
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
                     TWayPathList &APieces) {
  // The vehicle left APrev and drove through these midnights: each marker
  // stands in APrev's country, and the one who drove on is the next record's
  // driver.
  TDateTime LMarker = EndOfTheDay(APrev.ArrivalTime());
  for (int i = 0; i < ADays; ++i) {
    auto LPiece = std::make_unique<TWayPath>(LMarker, LMarker, APrev);
    LPiece->SetPathType(wtNormal);
    LPiece->SetDriver(AWayPath.Driver());
    APieces.push_back(std::move(LPiece));
    LMarker = IncDay(LMarker, 1);
  }
}

TWayPathList SplitPathDataIntoDays(const QString &ALine, bool AFirst,
                                   std::unique_ptr<TWayPath> &APrevWay,
                                   const TSettingsData &ASettings) {
  TWayPathList LPieces;
  const TWayPath LWayPath(ALine, ASettings);
  if (LWayPath.IsValid()) {
    // Midnights passed on the way since the previous record. Arrival and
    // midnight events carry no arrival time, so nothing follows them.
    if (APrevWay && LWayPath.IsDepartTimeValid() && APrevWay->IsArrivalTimeValid()) {
      const int LDays = DaysBetweenDates(APrevWay->ArrivalTime(), LWayPath.DepartTime());
      if (LDays > 0)
        InsertOnWayDays(LDays, *APrevWay, LWayPath, LPieces);
    }
    if (LWayPath.IsDepartTimeValid() && LWayPath.IsArrivalTimeValid()) {
      const int LDays = DaysBetweenDates(LWayPath.DepartTime(), LWayPath.ArrivalTime());
      if (LDays == 0)
        AddToResult(LWayPath, AFirst, LPieces);
      else
        InsertWaitDays(LDays, LWayPath, AFirst, LPieces);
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
                      TWayPathList &AOutList, QStringList &ADrivers) {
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
    TWayPathList LPieces = SplitPathDataIntoDays(LLine, LFirst, LPrevWay, ASettings);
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
    LFirst = false;
  }
}
