#include "TourAcquisition.h"

#include "Trace.h"
#include "config/SettingsData.h"
#include "service/RequestTransport.h"
#include "service/UserData.h"
#include "service/WayPath.h"

#include <algorithm>
#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcMarvoTrace, "marvo.trace", QtWarningMsg)

namespace {

// The step by which an end still abroad is widened: 30 days.
constexpr qint64 WideningMSecs = 720LL * 3600 * 1000;

// A remembered way path: the start or the end of the data while that end of
// the tour is still abroad; empty once that end is settled.
using TRememberedItem = std::unique_ptr<TWayPath>;

bool IsSameTime(TDateTime A, TDateTime B) {
  const bool LSetA = TWayPath::IsTimeSet(A);
  const bool LSetB = TWayPath::IsTimeSet(B);
  if (!LSetA || !LSetB)
    return LSetA == LSetB;
  return DateTimeToMSecs(A) == DateTimeToMSecs(B);
}

// Events carry only one of their times, so one time alone would let a
// remembered arrival or departure match any earlier event with the same unset
// time; the kind and both times together tell the way path apart.
bool IsSameWayPath(const TWayPath &A, const TWayPath &B) {
  return A.PathType() == B.PathType() && IsSameTime(A.DepartTime(), B.DepartTime()) &&
         IsSameTime(A.ArrivalTime(), B.ArrivalTime());
}

// The index of the line that holds the remembered way path, or -1. On a match
// the item becomes the record read from that line.
qsizetype FindWayPathIndex(TRememberedItem &AItem, const QStringList &AList,
                           const TSettingsData &ASettings) {
  for (qsizetype i = 0; i < AList.size(); ++i) {
    auto LWayPath = std::make_unique<TWayPath>(AList[i], ASettings);
    if (IsSameWayPath(*LWayPath, *AItem)) {
      AItem = std::move(LWayPath);
      return i;
    }
  }
  return -1;
}

bool IsAtHome(const QString &ALine, const TSettingsData &ASettings) {
  return !ASettings.IsForeignCountryPlate(TWayPath(ALine, ASettings).PlateCode());
}

// Looks for the latest home way path before the remembered first one and
// cuts the lines before it.
void ScanBackwardForHomeCountry(TRememberedItem &AFirstItem, QStringList &AList,
                                const TSettingsData &ASettings) {
  const qsizetype LIndex = FindWayPathIndex(AFirstItem, AList, ASettings);
  if (LIndex <= 0) {
    // No earlier data came: the tour starts abroad as far back as the
    // service knows it.
    AFirstItem.reset();
    return;
  }
  for (qsizetype i = LIndex - 1; i >= 0; --i) {
    if (IsAtHome(AList[i], ASettings)) {
      AFirstItem.reset();
      AList.remove(0, i);
      return;
    }
  }
  // Everything earlier is abroad too. The next, wider request has to bring
  // data before these, so it is the start of this answer that must be found
  // again; remembering the old item would find it with earlier lines in front
  // every time and widen for ever.
  AFirstItem = std::make_unique<TWayPath>(AList.first(), ASettings);
}

// Looks for the earliest home way path after the remembered last one and
// cuts the lines after it.
void ScanForwardForHomeCountry(TRememberedItem &ALastItem, QStringList &AList,
                               const TSettingsData &ASettings) {
  const qsizetype LIndex = FindWayPathIndex(ALastItem, AList, ASettings);
  if (LIndex < 0 || LIndex == AList.size() - 1) {
    // No later data came: the tour ends abroad.
    ALastItem.reset();
    return;
  }
  for (qsizetype i = LIndex + 1; i < AList.size(); ++i) {
    if (IsAtHome(AList[i], ASettings)) {
      ALastItem.reset();
      AList.resize(i + 1);
      return;
    }
  }
  // Still abroad at the end of the answer: the end may move on.
}

// How far the widening may reach: a year before the chosen start and a year
// after the chosen end (and never past today). Thirty days at a time, that is
// thirteen requests in each direction at most.
struct TWideningLimits {
  TDateTime Earliest;
  TDateTime Latest;
  // Latest is the year's limit, not today.
  bool LatestIsAYear;
};

TWideningLimits WideningLimits(const TQueryData &AQuery, TDateTime ATodayDate) {
  const TDateTime LToday = DateOf(ATodayDate);
  const TDateTime LYearAfter = FromQDate(ToQDate(AQuery.IntervalEnd).addYears(1));
  return {FromQDate(ToQDate(AQuery.IntervalStart).addYears(-1)), std::min(LYearAfter, LToday),
          LYearAfter < LToday};
}

// Widens the interval at each end still abroad and forgets the items of the
// settled ends; true while an end is still open. An end that is still abroad
// at the year's limit stops there and is told in AResult.
bool AdjustQueryInterval(TQueryData &AQuery, TRememberedItem &AFirstItem,
                         TRememberedItem &ALastItem, const TSettingsData &ASettings,
                         const TWideningLimits &ALimits, TTourWidening &AResult) {
  if (AFirstItem) {
    if (!ASettings.IsForeignCountryPlate(AFirstItem->PlateCode())) {
      AFirstItem.reset();
    } else if (DateOf(AQuery.IntervalStart) <= ALimits.Earliest) {
      AFirstItem.reset();
      AResult.StartLimitReached = true;
    } else {
      AQuery.IntervalStart = IncMilliSecond(AQuery.IntervalStart, -WideningMSecs);
      if (DateOf(AQuery.IntervalStart) < ALimits.Earliest)
        AQuery.IntervalStart = ALimits.Earliest;
    }
  }
  if (ALastItem) {
    // The service knows nothing after today, so the end never moves past it;
    // a tour still abroad today has simply not ended yet.
    if (!ASettings.IsForeignCountryPlate(ALastItem->PlateCode())) {
      ALastItem.reset();
    } else if (DateOf(AQuery.IntervalEnd) >= ALimits.Latest) {
      ALastItem.reset();
      AResult.EndLimitReached = ALimits.LatestIsAYear;
    } else {
      AQuery.IntervalEnd = IncMilliSecond(AQuery.IntervalEnd, WideningMSecs);
      if (DateOf(AQuery.IntervalEnd) >= ALimits.Latest)
        AQuery.IntervalEnd = ALimits.Latest;
    }
  }
  return AFirstItem || ALastItem;
}

// One request; true when at least one valid line came.
bool GetWayPointListFromServer(const TWayPathRequest &ARequest, const TQueryData &AQuery,
                               const TSettingsData &ASettings, QStringList &AOutList,
                               const TStatusCallback &AStatus) {
  const int LResult = ARequest(AQuery, AOutList);
  // The status line shows what was asked, also when it failed.
  if (AStatus)
    AStatus(GLastQueryURL);
  if (LResult != 0) {
    AOutList.clear();
    return false;
  }
  RemoveInvalidItems(AOutList, ASettings);
  return !AOutList.isEmpty();
}

} // namespace

TWayPathRequest ServiceWayPathRequest(const TUserData &AAccount, const TVehicle &AVehicle) {
  // The account must outlive the request function; the vehicle is only read
  // for its ID.
  return
      [&AAccount, LVehicleID = AVehicle.ID()](const TQueryData &AInterval, QStringList &AOutList) {
        const QString LStart = DateTimeToStr(AInterval.IntervalStart);
        const QString LEnd = DateTimeToStr(AInterval.IntervalEnd);
        qCDebug(lcMarvoTrace, "Query: %s - %s", qUtf8Printable(LStart), qUtf8Printable(LEnd));
        return ProcessRequestUI(AAccount, QStringLiteral("avlw"),
                                {QStringLiteral("L=0"), QStringLiteral("Xlat=txt/waypath.txt"),
                                 QStringLiteral("C=") + LVehicleID, QStringLiteral("SLo=") + LStart,
                                 QStringLiteral("SHi=") + LEnd},
                                AOutList, false, true);
      };
}

TTourWidening GetToursFromServer(const TWayPathRequest &ARequest, const TQueryData &AQuery,
                                 const TSettingsData &ASettings, TDateTime ATodayDate,
                                 QStringList &AOutList, const TStatusCallback &AStatus) {
  // Only the copy is widened: the report still shows the days the user chose.
  TQueryData LQueryData = AQuery;
  const TWideningLimits LLimits = WideningLimits(AQuery, ATodayDate);
  TTourWidening LResult;
  TRememberedItem LFirstItem;
  TRememberedItem LLastItem;
  bool LFirstQuery = true;
  for (;;) {
    // Every request fetches the whole widened interval afresh; a failure
    // loses what earlier requests brought as well.
    AOutList.clear();
    LResult.Interval = LQueryData;
    if (!ARequest || !GetWayPointListFromServer(ARequest, LQueryData, ASettings, AOutList, AStatus))
      break;
    if (LFirstQuery) {
      LLastItem = std::make_unique<TWayPath>(AOutList.last(), ASettings);
      LFirstItem = std::make_unique<TWayPath>(AOutList.first(), ASettings);
    } else {
      if (LLastItem)
        ScanForwardForHomeCountry(LLastItem, AOutList, ASettings);
      if (LFirstItem)
        ScanBackwardForHomeCountry(LFirstItem, AOutList, ASettings);
    }
    if (!AdjustQueryInterval(LQueryData, LFirstItem, LLastItem, ASettings, LLimits, LResult))
      break;
    LFirstQuery = false;
  }
  if (LResult.StartLimitReached)
    qCDebug(lcMarvoTrace, "Widening stopped a year before the start, still abroad: %s",
            qUtf8Printable(DateToStr(LResult.Interval.IntervalStart)));
  if (LResult.EndLimitReached)
    qCDebug(lcMarvoTrace, "Widening stopped a year after the end, still abroad: %s",
            qUtf8Printable(DateToStr(LResult.Interval.IntervalEnd)));
  return LResult;
}

void RemoveInvalidItems(QStringList &AList, const TSettingsData &ASettings) {
  QStringList LValid;
  LValid.reserve(AList.size());
  for (QString &LLine : AList) {
    if (TWayPath(LLine, ASettings).IsValid())
      LValid.append(std::move(LLine));
  }
  AList = std::move(LValid);
}
