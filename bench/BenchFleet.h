#pragma once
// A busy vehicle for measurements: one truck on two-week tours through
// western Europe with two days at home between them, recorded by a tracking
// unit that reports many short stops a day. The density is chosen so that the
// 151 days of data hold about the requested number of lines. The data are
// laid out so that the 91-day query the user asks for starts and ends in the
// middle of a tour: the query is widened by 30 days at each end, once, and
// the second answer (all 151 days) holds every line. A fixed pattern, no
// randomness: the same size always gives the same lines.

#include "FleetData.h"
#include "calc/TourAcquisition.h"
#include "shared/CommonThings.h"

#include <QDate>
#include <QHash>
#include <QStringList>

struct TBenchFleet {
  QString VehicleId;   // the vehicle's ID at the service
  QString VehicleName; // the display name of its report
  QStringList DriverNames;
  TFleetData Data;   // what the service holds (vehicle, drivers, way paths)
  QStringList Lines; // every way-path line, in time order
  TQueryData Query;  // the 91 days the user asks for (vehicle 0)
  QDate FirstDay;    // the first and last day of the data
  QDate LastDay;
};

// ATargetLines: about this many way-path lines in all; ADrivers: 1 to 4 names
// (with more than one, two of them share each tour and take turns).
TBenchFleet GenerateBenchFleet(int ATargetLines, int ADrivers);

// The 91 days the user asks for, the same for every size (vehicle 0).
TQueryData BenchFleetQuery();

// Writes the fleet as a folder FleetSimulator --data can serve. False with
// AError when something cannot be written.
bool WriteBenchFleet(const TBenchFleet &AFleet, const QString &ADir, QString &AError);

// Answers way-path requests the way the service does (the lines whose date
// lies in the asked days), from memory. Each interval's answer is kept after
// it was first asked for, so repeated runs measure the calculation alone.
class TBenchService {
public:
  explicit TBenchService(const TBenchFleet &AFleet) : FFleet(AFleet) {}
  TWayPathRequest Request();
  int RequestCount() const { return FRequestCount; }

private:
  const TBenchFleet &FFleet;
  QHash<QString, QStringList> FAnswers;
  int FRequestCount = 0;
};
