#pragma once
// One way path of the service: where the vehicle stood and when, or an event
// (a border crossing, an arrival, a midnight passed, a departure). A line
// "start;end;…;…;…;PLATE,place…;…;…;lat;lon;driver" becomes a typed record;
// the calculation asks of each record whether it is usable, which time places
// it in a calendar day and whether it is a long wait at home. Day splitting
// and driver distribution make copies with other times and flags.

#include "shared/DateTimeUtils.h"

#include <QString>
#include <memory>
#include <vector>

class TSettingsData;

enum TWayPathType {
  wtNormal = 0,   // a stop from its start to its end time
  wtBorder = 1,   // a border crossing, both times equal
  wtARR = 2,      // an arrival: a start time only
  wtMidnight = 3, // a midnight passed on the way: a start time only
  wtDEP = 4       // a departure: an end time only
};

class TWayPath {
public:
  // Parses one line; a line that cannot be read gives a record that is not valid.
  // The long-wait mark comes from the current home country of ASettings.
  TWayPath(const QString &AData, const TSettingsData &ASettings);
  // A full copy with the given first mark.
  TWayPath(const TWayPath &ASource, bool AFirst);
  // A copy with other times; never the first record. The long-wait mark
  // stays that of the source: a piece of a long wait is part of one.
  TWayPath(TDateTime ADepartTime, TDateTime AArrivalTime, const TWayPath &ASource);

  // Has a country and at least one time.
  bool IsValid() const;
  bool IsDepartTimeValid() const { return IsTimeSet(FDepartTime); }
  bool IsArrivalTimeValid() const { return IsTimeSet(FArrivalTime); }
  // The time that places the record in a calendar day.
  TDateTime GetValidTimeInDay() const { return GetValidTimeInDay(FFirst); }
  // The same for a copy of the record with the given first mark.
  TDateTime GetValidTimeInDay(bool AFirst) const;

  static bool IsTimeSet(TDateTime ATime);

  bool First() const { return FFirst; }
  void SetFirst(bool AFirst) { FFirst = AFirst; }
  const QString &Driver() const { return FDriver; }
  void SetDriver(const QString &ADriver) { FDriver = ADriver; }
  bool Discard() const { return FDiscard; }
  void SetDiscard(bool ADiscard) { FDiscard = ADiscard; }
  TWayPathType PathType() const { return FType; }
  void SetPathType(TWayPathType AType) { FType = AType; }
  const QString &PlateCode() const { return FPlateCode; }
  TDateTime DepartTime() const { return FDepartTime; }
  TDateTime ArrivalTime() const { return FArrivalTime; }
  const QString &Latitude() const { return FLatitude; }
  const QString &Longitude() const { return FLongitude; }
  bool LongWait() const { return FLongWait; }

private:
  TWayPath() = default;
  void Parse(const QString &AData);
  void MarkLongWait(const TSettingsData &ASettings);

  TWayPathType FType = wtNormal;
  bool FFirst = false;
  QString FDriver;
  bool FDiscard = false;
  QString FLatitude;
  bool FLongWait = false;
  QString FLongitude;
  QString FPlateCode;
  TDateTime FDepartTime = 0;
  TDateTime FArrivalTime = 0;
};

// A list that owns its records.
using TWayPathList = std::vector<std::unique_ptr<TWayPath>>;
