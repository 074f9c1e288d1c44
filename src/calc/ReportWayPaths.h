#pragma once
// The way paths of a driver's report without copies of them. A driver's
// report sees every way path at home, and every tour abroad in which he
// drove, as his own copy: never the data's first record, on his tours under
// his own name, and the first way path of a tour he joined late marked
// discarded. Copying the records for every driver made the memory grow with
// drivers times way paths (ten thousand drivers named in ten thousand lines
// needed gigabytes); a driver's report instead holds stretches of the
// query's records and of the list of home way paths that all drivers share,
// and reads each record as that copy would be.

#include "service/WayPath.h"

#include <QString>
#include <memory>
#include <vector>

// One record as a report reads it.
struct TWayPathView {
  const TWayPath &WayPath;
  const QString &Driver;
  bool First;
  bool Discard;
};

// The vehicle report reads the record as it is.
inline TWayPathView ViewOf(const TWayPath &AWayPath) {
  return {AWayPath, AWayPath.Driver(), AWayPath.First(), AWayPath.Discard()};
}

// Positions in the query's records (TWayPathList) of the way paths at home
// that every driver sees, in order.
using THomeIndices = std::vector<int>;

class TReportWayPaths {
public:
  // ARecords (the query's) and AHome must outlive the object; AOwnName is the
  // name a copy on the driver's tours carries.
  TReportWayPaths(const TWayPathList &ARecords, std::shared_ptr<const THomeIndices> AHome,
                  const QString &AOwnName);

  // The home way paths at positions AFrom to ATo - 1 of the home list,
  // each under its own driver's name.
  void AddHome(int AFrom, int ATo);
  // The records AFrom to ATo (both included) under the driver's own name;
  // with ADiscardFirst the one at AFrom is marked discarded.
  void AddTour(int AFrom, int ATo, bool ADiscardFirst);

  // Calls AVisit(const TWayPathView &) for every way path in order.
  template <typename TVisit> void ForEach(TVisit &&AVisit) const;

  // Way paths the report reads.
  size_t Count() const;
  // Stretches held: what the report costs beyond the shared records.
  size_t StretchCount() const { return FStretches.size(); }

private:
  struct TStretch {
    int From;
    int To; // home: one past the last position; tour: the last record
    bool Home;
    bool DiscardFirst;
  };

  const TWayPathList &FRecords;
  std::shared_ptr<const THomeIndices> FHome;
  QString FOwnName;
  std::vector<TStretch> FStretches;
};

template <typename TVisit> void TReportWayPaths::ForEach(TVisit &&AVisit) const {
  for (const TStretch &LStretch : FStretches) {
    if (LStretch.Home) {
      for (int i = LStretch.From; i < LStretch.To; ++i) {
        const TWayPath &LWayPath = *FRecords[(*FHome)[i]];
        AVisit(TWayPathView{LWayPath, LWayPath.Driver(), false, false});
      }
    } else {
      for (int i = LStretch.From; i <= LStretch.To; ++i)
        AVisit(TWayPathView{*FRecords[i], FOwnName, false,
                            LStretch.DiscardFirst && i == LStretch.From});
    }
  }
}
