#include "ReportWayPaths.h"

#include <utility>

TReportWayPaths::TReportWayPaths(const TWayPathList &ARecords,
                                 std::shared_ptr<const THomeIndices> AHome, const QString &AOwnName)
    : FRecords(ARecords), FHome(std::move(AHome)), FOwnName(AOwnName) {}

void TReportWayPaths::AddHome(int AFrom, int ATo) {
  if (ATo <= AFrom)
    return;
  // Home way paths come to every driver one after the other: one stretch
  // holds them all up to the next tour of his.
  if (!FStretches.empty() && FStretches.back().Home && FStretches.back().To == AFrom) {
    FStretches.back().To = ATo;
    return;
  }
  FStretches.push_back({AFrom, ATo, true, false});
}

void TReportWayPaths::AddTour(int AFrom, int ATo, bool ADiscardFirst) {
  if (ATo < AFrom)
    return;
  // A driver's stints of one tour follow on from each other.
  if (!ADiscardFirst && !FStretches.empty() && !FStretches.back().Home &&
      FStretches.back().To + 1 == AFrom) {
    FStretches.back().To = ATo;
    return;
  }
  FStretches.push_back({AFrom, ATo, false, ADiscardFirst});
}

size_t TReportWayPaths::Count() const {
  size_t LCount = 0;
  for (const TStretch &LStretch : FStretches)
    LCount += static_cast<size_t>(LStretch.Home ? LStretch.To - LStretch.From
                                                : LStretch.To - LStretch.From + 1);
  return LCount;
}
