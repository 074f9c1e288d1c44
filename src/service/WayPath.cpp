#include "WayPath.h"

#include "config/SettingsData.h"
#include "shared/CommonThings.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int FieldCount = 11;

} // namespace

TWayPath::TWayPath(const QString &AData, const TSettingsData &ASettings) {
  Parse(AData);
  MarkLongWait(ASettings);
}

TWayPath::TWayPath(const TWayPath &ASource, bool AFirst) : TWayPath(ASource) {
  FFirst = AFirst;
}

TWayPath::TWayPath(TDateTime ADepartTime, TDateTime AArrivalTime, const TWayPath &ASource)
    : TWayPath(ASource) {
  FDepartTime = ADepartTime;
  FArrivalTime = AArrivalTime;
  FFirst = false;
}

bool TWayPath::IsTimeSet(TDateTime ATime) {
  return std::fabs(ATime) > 1e-12;
}

bool TWayPath::IsValid() const {
  return !FPlateCode.isEmpty() && (IsDepartTimeValid() || IsArrivalTimeValid());
}

TDateTime TWayPath::GetValidTimeInDay() const {
  if (FFirst)
    return IsArrivalTimeValid() ? FArrivalTime : FDepartTime;
  return FType == wtDEP ? FArrivalTime : FDepartTime;
}

void TWayPath::Parse(const QString &AData) {
  const QStringList LFields = ParseResponseLine(AData, u';');
  if (LFields.size() < FieldCount)
    return;

  const QString LEnd = LFields[1].toLower();
  if (LEnd == u"midnight")
    FType = wtMidnight;
  else if (LEnd == u"border")
    FType = wtBorder;
  else if (LEnd == u"arr")
    FType = wtARR;
  else if (!TryStrToDateTime(LFields[1], FArrivalTime))
    return;

  const QString LStart = LFields[0].toLower();
  if (LStart == u"dep")
    FType = wtDEP;
  else if (!TryStrToDateTime(LFields[0], FDepartTime))
    return;

  if (FType == wtBorder)
    FArrivalTime = FDepartTime;
  FLatitude = LFields[8];
  FLongitude = LFields[9];
  FDriver = LFields[10];
  const QStringList LPlace = ParseResponseLine(LFields[5], u',');
  if (!LPlace.isEmpty())
    FPlateCode = LPlace.first();
}

void TWayPath::MarkLongWait(const TSettingsData &ASettings) {
  if (!IsValid() || ASettings.IsForeignCountryPlate(FPlateCode))
    return;
  // Without rules for the home country there is no maximum to exceed.
  const TCountryData *LHome = ASettings.GetCurrentCountry();
  if (!LHome)
    return;
  const qint64 LSeconds =
      std::llabs(DateTimeToMSecs(FArrivalTime) - DateTimeToMSecs(FDepartTime)) / 1000;
  FLongWait = LSeconds > qint64(LHome->MaxAllowedWaitTime()) * 3600;
}

void FreeWayPaths(std::unique_ptr<TWayPathList> &AWayPaths) {
  AWayPaths.reset();
}
