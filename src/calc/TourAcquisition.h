#pragma once
// Fetches a vehicle's way paths for the chosen interval and widens the query,
// 30 days at a time, until the tours at both ends start and end at home:
// backwards while earlier data keep coming and stay abroad, forwards until a
// home way path follows or the end reaches today. Neither end moves more than
// a year from the chosen interval: a tour that is still abroad then (a wrong
// home country, a service that keeps answering abroad) is taken as it is.
// The result is the list of way-path lines of the last request, trimmed to
// the home way paths around the tours.

#include "shared/CommonThings.h"

#include <QStringList>
#include <functional>

class TSettingsData;
class TUserData;
class TVehicle;

// One request for the way paths of an interval: 0 and the answer's lines in
// AOutList, or -1 (the user has been told). Injected so that the widening can
// be tried against scripted answers.
using TWayPathRequest = std::function<int(const TQueryData &AInterval, QStringList &AOutList)>;
// Told the address of every request (also a failed one), for the status line.
using TStatusCallback = std::function<void(const QString &AURL)>;

// The service command "avlw" for the vehicle, with the error box on failure.
TWayPathRequest ServiceWayPathRequest(const TUserData &AAccount, const TVehicle &AVehicle);

// How the widening ended.
struct TTourWidening {
  // The interval of the last request made: no way path of the result
  // belongs further out. Meaningless when no request succeeded.
  TQueryData Interval;
  // That end was still abroad when it reached the year's limit.
  bool StartLimitReached = false;
  bool EndLimitReached = false;
};

// Fills AOutList with the tour-widened lines; empty when nothing usable came
// or a request failed. ATodayDate is today's date (00:00).
TTourWidening GetToursFromServer(const TWayPathRequest &ARequest, const TQueryData &AQuery,
                                 const TSettingsData &ASettings, TDateTime ATodayDate,
                                 QStringList &AOutList, const TStatusCallback &AStatus = {});

// Drops every line whose way path is not valid; linear in the lines.
void RemoveInvalidItems(QStringList &AList, const TSettingsData &ASettings);
