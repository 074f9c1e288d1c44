#include "shared/QueryCheck.h"
#include "common/TestUtils.h"

#include <QDate>
#include <QTime>

namespace {

TDateTime At(const QDate &ADate, const QTime &ATime = QTime(0, 0)) {
  return FromQDateTime(QDateTime(ADate, ATime));
}

const QString EndBeforeStart =
    QStringLiteral("The end of the query interval must be later than its start.");
const QString TooLong = QStringLiteral("Too long time interval selected. The maximum is 90 days.");

// Whole days count: the times of day never decide, and 90 days between the
// start day and the end day is the longest interval (91 calendar days).
TEST(QueryIntervalTest, WholeDaysAtMostNinetyApart) {
  const struct {
    const char *Name;
    TDateTime Start, End;
    QString Refusal; // empty: accepted
  } LCases[] = {
      {"one day", At(QDate(2026, 3, 1)), At(QDate(2026, 3, 1), QTime(23, 59, 59)), {}},
      {"the end earlier on the same day",
       At(QDate(2026, 3, 1), QTime(12, 0)),
       At(QDate(2026, 3, 1), QTime(8, 0)),
       {}},
      {"the end a day before the start", At(QDate(2026, 3, 2)), At(QDate(2026, 3, 1)),
       EndBeforeStart},
      {"the end a year before the start", At(QDate(2026, 3, 1)), At(QDate(2025, 3, 1)),
       EndBeforeStart},
      {"90 days apart", At(QDate(2026, 1, 1)), At(QDate(2026, 4, 1), QTime(23, 59, 59)), {}},
      {"91 days apart", At(QDate(2026, 1, 1)), At(QDate(2026, 4, 2)), TooLong},
      // February 2024 has a leap day: 1 January to 31 March is 90 days apart.
      {"90 days over a leap day", At(QDate(2024, 1, 1)), At(QDate(2024, 3, 31)), {}},
      {"91 days over a leap day", At(QDate(2024, 1, 1)), At(QDate(2024, 4, 1)), TooLong},
      {"the last days of the calendar", At(QDate(9999, 10, 3)), At(QDate(9999, 12, 31)), {}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QString LMessage = QStringLiteral("untouched");
    EXPECT_EQ(CheckQueryInterval(LCase.Start, LCase.End, LMessage), LCase.Refusal.isEmpty());
    EXPECT_EQ(LMessage, LCase.Refusal.isEmpty() ? QStringLiteral("untouched") : LCase.Refusal);
  }
}

} // namespace
