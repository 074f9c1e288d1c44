/*
 * Checks a query interval on whole days only, so the time within a day never matters.
 */
#include "QueryCheck.h"

#include <QCoreApplication>
#include <cmath>

bool CheckQueryInterval(TDateTime AStart, TDateTime AEnd, QString &AMessage) {
  const double LStartDay = std::floor(AStart);
  const double LEndDay = std::floor(AEnd);
  if (LEndDay < LStartDay) {
    AMessage = QCoreApplication::translate(
        "TNewQueryDialog", "The end of the query interval must be later than its start.");
    return false;
  }
  // Days count between the floors: 1.9 to 91.1 gives 91 - 1 = 90, allowed; a day more is refused.
  if (LEndDay - LStartDay > MaxQueryIntervalDays) {
    AMessage = QCoreApplication::translate(
        "TNewQueryDialog", "Too long time interval selected. The maximum is 90 days.");
    return false;
  }
  return true;
}
