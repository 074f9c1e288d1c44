/*
 * Tests the demo fleet that GenerateDemoFleet builds for a given "today": three trucks, five
 * drivers and their way-path lines. ReadWayPath parses each way-path line into a TReadLine, and
 * ToursOf and DriverTurns group those parsed lines into trips abroad and driver changes. Demo
 * caches one generated fleet per date, so the parameterised DemoHistoryTest cases share each
 * history instead of regenerating it. The tests check that the data is deterministic, consistent
 * over time and geography, and plausible as truck traffic.
 */
#include "DemoFleet.h"
#include "common/TestUtils.h"
#include "shared/CodePage.h"
#include "shared/CommonThings.h"
#include "shared/DateTimeUtils.h"

#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <map>
#include <ostream>

// Lets GoogleTest name the date a history was made for.
static void PrintTo(const QDate &ADate, std::ostream *AOut) {
  *AOut << ADate.toString(Qt::ISODate).toStdString();
}

namespace {

// A way-path line read by the rules the calculator applies to it.
struct TReadLine {
  // kStop is the default and stays set when field 1 holds an end time rather than an event
  // keyword.
  enum TKind { kStop, kBorder, kArrival, kDeparture, kMidnight };
  QStringList FFields;
  bool FValid = false;
  TKind FKind = kStop;
  TDateTime FFrom = 0; // when the line places the vehicle
  TDateTime FTo = 0;   // when it leaves (events: the same time)
  QString FPlate;
  QString FDriver;
  double FLat = 0;
  double FLon = 0;
};

TReadLine ReadWayPath(const QString &ALine) {
  TReadLine LLine;
  // The field positions used below are fixed: 0 and 1 carry the times or keywords, 5 the place, 8
  // and 9 the coordinates, and 10 the driver.
  LLine.FFields = ParseResponseLine(ALine, u';');
  const QStringList &LFields = LLine.FFields;
  // A short line keeps FValid false but still carries FFields, so callers can tell why it failed.
  if (LFields.size() < 11)
    return LLine;
  const QString LEnd = LFields[1].toLower();
  // A departure line moves its time one field to the right ("dep;<time>;…"), while every other
  // line starts with its time.
  if (LFields[0].toLower() == QLatin1String("dep")) {
    LLine.FKind = TReadLine::kDeparture;
    if (!TryStrToDateTime(LFields[1], LLine.FFrom))
      return LLine;
    LLine.FTo = LLine.FFrom;
  } else {
    if (!TryStrToDateTime(LFields[0], LLine.FFrom))
      return LLine;
    LLine.FTo = LLine.FFrom;
    // An event line (border, arr, midnight) has a single instant, so FTo stays equal to FFrom; any
    // other word in field 1 must parse as the stop's end time.
    if (LEnd == QLatin1String("border"))
      LLine.FKind = TReadLine::kBorder;
    else if (LEnd == QLatin1String("arr"))
      LLine.FKind = TReadLine::kArrival;
    else if (LEnd == QLatin1String("midnight"))
      LLine.FKind = TReadLine::kMidnight;
    else if (!TryStrToDateTime(LFields[1], LLine.FTo))
      return LLine;
  }
  // The place field reads "plate,town,street"; only the part before the first comma is kept as the
  // country plate.
  LLine.FPlate = LFields[5].split(u',').first();
  bool LLatOk = false, LLonOk = false;
  LLine.FLat = LFields[8].toDouble(&LLatOk);
  LLine.FLon = LFields[9].toDouble(&LLonOk);
  LLine.FDriver = LFields[10];
  // Only the place and coordinates decide validity here; a bad time has already returned invalid
  // above.
  LLine.FValid = !LLine.FPlate.isEmpty() && LLatOk && LLonOk;
  return LLine;
}

const QString CHome = QStringLiteral("CZ");

const TFleetData &Demo(const QDate &AToday) {
  // std::map keeps references to its elements valid across later inserts, so the reference
  // returned stays usable while other dates are added.
  static std::map<QDate, TFleetData> LCache;
  auto LFound = LCache.find(AToday);
  if (LFound == LCache.end())
    LFound = LCache.emplace(AToday, GenerateDemoFleet(AToday)).first;
  return LFound->second;
}

QStringList VehicleIds(const TFleetData &AData) {
  QStringList LIds;
  for (const QString &LLine : AData.FVehicleLines)
    LIds.append(LLine.split(u'|').first());
  return LIds;
}

QStringList LinesOf(const TFleetData &AData, const QString &AVehicleId) {
  QStringList LLines;
  // An unknown id gives an empty list through value(), not a failure.
  for (const TStoredWayPath &LWayPath : AData.FWayPaths.value(AVehicleId))
    LLines.append(LWayPath.FLine);
  return LLines;
}

QList<TReadLine> ValidLinesOf(const TFleetData &AData, const QString &AVehicleId) {
  QList<TReadLine> LResult;
  for (const QString &LLine : LinesOf(AData, AVehicleId)) {
    const TReadLine LRead = ReadWayPath(LLine);
    if (LRead.FValid)
      LResult.append(LRead);
  }
  return LResult;
}

// Haversine great-circle distance on a sphere of radius 6371 km; for example, one degree of
// latitude at the same longitude gives about 111.2 km.
double DistanceKm(const TReadLine &AFrom, const TReadLine &ATo) {
  constexpr double CRadian = 3.14159265358979323846 / 180.0;
  const double LDLat = (ATo.FLat - AFrom.FLat) * CRadian;
  const double LDLon = (ATo.FLon - AFrom.FLon) * CRadian;
  const double LA = std::sin(LDLat / 2) * std::sin(LDLat / 2) +
                    std::cos(AFrom.FLat * CRadian) * std::cos(ATo.FLat * CRadian) *
                        std::sin(LDLon / 2) * std::sin(LDLon / 2);
  return 6371.0 * 2 * std::atan2(std::sqrt(LA), std::sqrt(1 - LA));
}

// Negative when ATo lies before AFrom; for example, 90 minutes apart gives 1.5.
double Hours(TDateTime AFrom, TDateTime ATo) {
  return double(DateTimeToMSecs(ATo) - DateTimeToMSecs(AFrom)) / 3600000.0;
}

std::string Describe(const TReadLine &ALine) {
  // Rebuilds the line from its parsed fields, for use in failure messages.
  return ALine.FFields.join(u';').toStdString();
}

// A tour abroad: the lines from leaving home up to the first line back home.
struct TTour {
  QList<TReadLine> FLines;
  TReadLine FHomeAgain; // FValid false while the tour is still under way
};

// A line with a foreign plate opens a tour if the truck was at home, and the next home line closes
// it; home lines between tours are dropped. A history that starts abroad opens its first tour at
// the first line.
QList<TTour> ToursOf(const QList<TReadLine> &ALines) {
  QList<TTour> LTours;
  bool LAbroad = false;
  for (const TReadLine &LLine : ALines) {
    if (LLine.FPlate != CHome) {
      if (!LAbroad)
        LTours.append(TTour());
      LAbroad = true;
      LTours.last().FLines.append(LLine);
    } else if (LAbroad) {
      LAbroad = false;
      LTours.last().FHomeAgain = LLine;
    }
  }
  return LTours;
}

// The drivers of a tour in the order they drove, each change once.
QStringList DriverTurns(const TTour &ATour) {
  QStringList LTurns;
  for (const TReadLine &LLine : ATour.FLines) {
    // Lines without a driver are skipped, and a repeat of the last driver adds nothing: A, A,
    // empty, B, A gives A, B, A.
    if (!LLine.FDriver.isEmpty() && (LTurns.isEmpty() || LTurns.last() != LLine.FDriver))
      LTurns.append(LLine.FDriver);
  }
  return LTurns;
}

TEST(DemoFleetTest, TheSameDateGivesTheSameFleet) {
  const QDate LDates[] = {QDate(2026, 11, 15), QDate(2028, 2, 29), QDate(2027, 1, 1)};
  for (const QDate &LDate : LDates) {
    SCOPED_TRACE(LDate.toString(Qt::ISODate).toStdString());
    // GenerateDemoFleet is called directly, not through Demo, so the two results are really
    // generated twice; the dates include a leap day and a New Year's Day.
    const TFleetData LFirst = GenerateDemoFleet(LDate);
    const TFleetData LSecond = GenerateDemoFleet(LDate);
    EXPECT_EQ(LFirst.FVehicleLines, LSecond.FVehicleLines);
    EXPECT_EQ(LFirst.FDriverLines, LSecond.FDriverLines);
    for (const QString &LId : VehicleIds(LFirst)) {
      EXPECT_EQ(LinesOf(LFirst, LId), LinesOf(LSecond, LId)) << LId.toStdString();
    }
  }
}

TEST(DemoFleetTest, DaysOfOneMonthShareTheirHistory) {
  // Trying the program over a few days must not rewrite the tours already
  // seen: within a month only the cut moves. Another month starts afresh.
  const TFleetData &LEarly = Demo(QDate(2026, 11, 3));
  const TFleetData &LLate = Demo(QDate(2026, 11, 28));
  const TFleetData &LNextMonth = Demo(QDate(2026, 12, 3));
  for (const QString &LId : VehicleIds(LEarly)) {
    SCOPED_TRACE(LId.toStdString());
    const QStringList LEarlyLines = LinesOf(LEarly, LId);
    const QStringList LLateLines = LinesOf(LLate, LId);
    ASSERT_GT(LEarlyLines.size(), 100);
    ASSERT_GT(LLateLines.size(), LEarlyLines.size());
    // All but the early history's last line, which the cut may have shortened.
    for (qsizetype i = 0; i + 1 < LEarlyLines.size(); ++i) {
      ASSERT_EQ(LEarlyLines[i], LLateLines[i]) << "line " << i;
    }
    // A fleet for the next month must begin with a different first line, so the history is not
    // merely extended.
    EXPECT_NE(LinesOf(LNextMonth, LId).first(), LEarlyLines.first());
  }
}

// Each history is checked as a whole: a fault of the generator may show in
// one stretch of months only.
class DemoHistoryTest : public ::testing::TestWithParam<QDate> {};

INSTANTIATE_TEST_SUITE_P(Todays, DemoHistoryTest,
                         ::testing::Values(QDate(2026, 11, 15), QDate(2027, 8, 20),
                                           QDate(2028, 2, 29), QDate(2025, 6, 2)),
                         [](const ::testing::TestParamInfo<QDate> &AInfo) {
                           // GoogleTest only accepts alphanumeric parameter names, so the date is
                           // written as digits, for example 20261115.
                           return AInfo.param.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });

TEST_P(DemoHistoryTest, HasThreeTrucksAndFiveCzechDrivers) {
  const TFleetData &LData = Demo(GetParam());
  ASSERT_EQ(LData.FVehicleLines.size(), 3);
  // The pattern is a digit, a capital letter, a capital letter or digit, a space and four digits.
  const QRegularExpression LCzechPlate(QStringLiteral("^\\d[A-Z][A-Z0-9] \\d{4}$"));
  QSet<QString> LIds;
  for (const QString &LLine : LData.FVehicleLines) {
    SCOPED_TRACE(LLine.toStdString());
    const QStringList LFields = LLine.split(u'|');
    ASSERT_GE(LFields.size(), 5);
    EXPECT_FALSE(LFields[0].isEmpty());
    EXPECT_TRUE(LCzechPlate.match(LFields[1]).hasMatch());
    EXPECT_FALSE(LFields[2].isEmpty());
    EXPECT_FALSE(LFields[4].isEmpty());
    LIds.insert(LFields[0]);
    EXPECT_GT(LData.FWayPaths.value(LFields[0]).size(), 500);
  }
  EXPECT_EQ(LIds.size(), 3);

  // Two header lines, then the drivers.
  ASSERT_EQ(LData.FDriverLines.size(), 2 + 5);
  QSet<QString> LNames, LDriverIds;
  for (qsizetype i = 2; i < LData.FDriverLines.size(); ++i) {
    const QStringList LFields = LData.FDriverLines[i].split(u'|');
    ASSERT_GE(LFields.size(), 9) << LData.FDriverLines[i].toStdString();
    LNames.insert(LFields[2]);
    EXPECT_FALSE(LFields[8].isEmpty());
    LDriverIds.insert(LFields[8]);
  }
  const QSet<QString> LExpected = {QStringLiteral("Jiří Dvořák"), QStringLiteral("Petr Černý"),
                                   QStringLiteral("Tomáš Šťastný"), QStringLiteral("Lukáš Horák"),
                                   QStringLiteral("Zdeněk Kučera")};
  EXPECT_EQ(LNames, LExpected);
  EXPECT_EQ(LDriverIds.size(), 5);

  // Every name on the way paths is a driver of the list, spelled the same.
  for (const QString &LId : LIds) {
    // Only valid lines are checked, and an empty driver means nobody was driving.
    for (const TReadLine &LLine : ValidLinesOf(LData, LId)) {
      if (!LLine.FDriver.isEmpty()) {
        ASSERT_TRUE(LNames.contains(LLine.FDriver)) << Describe(LLine);
      }
    }
  }
}

TEST(DemoFleetTest, HistoryCoversAboutThirteenMonthsUpToToday) {
  const QDate LTodays[] = {QDate(2026, 11, 15), QDate(2027, 3, 1), QDate(2028, 2, 29),
                           QDate(2026, 12, 31), QDate(2027, 1, 4)};
  for (const QDate &LToday : LTodays) {
    const TFleetData &LData = Demo(LToday);
    // LCut is today as a TDateTime, the limit that no time in the history may reach.
    const TDateTime LCut = FromQDate(LToday);
    for (const QString &LId : VehicleIds(LData)) {
      SCOPED_TRACE((LToday.toString(Qt::ISODate) + u' ' + LId).toStdString());
      const QList<TReadLine> LLines = ValidLinesOf(LData, LId);
      ASSERT_FALSE(LLines.isEmpty());
      const QDate LFirst = ToQDate(LLines.first().FFrom);
      const QDate LLast = ToQDate(LLines.last().FFrom);
      // addMonths clamps to the month's last day, so 2028-02-29 minus 12 months is 2027-02-28.
      EXPECT_GE(LFirst, LToday.addMonths(-14));
      EXPECT_LE(LFirst, LToday.addMonths(-12));
      EXPECT_LT(LLast, LToday);
      EXPECT_GE(LLast, LToday.addDays(-5)); // the trucks work right up to today
      // Nothing is known yet of today.
      for (const QString &LLine : LinesOf(LData, LId)) {
        for (const QString &LField : ParseResponseLine(LLine, u';')) {
          TDateTime LTime = 0;
          if (TryStrToDateTime(LField, LTime)) {
            ASSERT_LT(LTime, LCut) << LLine.toStdString();
          }
        }
      }
    }
  }
}

TEST_P(DemoHistoryTest, PlacingTimesOfEachTruckStrictlyIncrease) {
  const TFleetData &LData = Demo(GetParam());
  for (const QString &LId : VehicleIds(LData)) {
    // Starting from 0, the first line must still lie after the zero time.
    TDateTime LPrevious = 0;
    QString LPreviousLine;
    for (const QString &LLine : LinesOf(LData, LId)) {
      const QStringList LFields = ParseResponseLine(LLine, u';');
      const bool LDeparture = LFields.value(0).toLower() == QLatin1String("dep");
      TDateTime LTime = 0;
      if (!TryStrToDateTime(LFields.value(LDeparture ? 1 : 0), LTime))
        continue; // a malformed line places nothing
      ASSERT_GT(DateTimeToMSecs(LTime), DateTimeToMSecs(LPrevious))
          << LPreviousLine.toStdString() << "\n"
          << LLine.toStdString();
      LPrevious = LTime;
      LPreviousLine = LLine;
    }
  }
}

TEST_P(DemoHistoryTest, LinesAreCompleteExceptAFewMalformedOnes) {
  const QSet<QString> LPlates = {"CZ", "D", "A", "SK", "PL", "H", "NL", "B", "F", "I", "CH", "SLO"};
  const QLocale LCzech(QLocale::Czech);
  int LTooShort = 0, LBadTime = 0, LNoPlace = 0;
  const TFleetData &LData = Demo(GetParam());
  for (const QString &LId : VehicleIds(LData)) {
    int LInvalid = 0;
    for (const QString &LText : LinesOf(LData, LId)) {
      SCOPED_TRACE(LText.toStdString());
      // The service sends windows-1250; nothing may get lost on the way.
      ASSERT_EQ(DecodeAnsi(EncodeAnsi(LText, LCzech), LCzech), LText);
      const TReadLine LLine = ReadWayPath(LText);
      if (!LLine.FValid) {
        ++LInvalid;
        // Invalid lines are sorted by cause: too few fields, an empty place, and otherwise a bad
        // time (bad coordinates land here too).
        if (LLine.FFields.size() < 11)
          ++LTooShort;
        else if (LLine.FFields[5].isEmpty())
          ++LNoPlace;
        else
          ++LBadTime;
        continue;
      }
      EXPECT_GE(LLine.FFields.size(), 11);
      EXPECT_TRUE(LPlates.contains(LLine.FPlate));
      EXPECT_EQ(LLine.FFields[5].split(u',').size(), 3); // plate, town, street
      // A rough box around the listed countries.
      EXPECT_TRUE(LLine.FLat > 43 && LLine.FLat < 54 && LLine.FLon > 2 && LLine.FLon < 22);
      if (LLine.FKind == TReadLine::kStop) {
        EXPECT_GT(DateTimeToMSecs(LLine.FTo), DateTimeToMSecs(LLine.FFrom));
      }
      if (LLine.FKind == TReadLine::kMidnight) {
        EXPECT_EQ(DateTimeToMSecs(TimeOf(LLine.FFrom)), 0);
      }
    }
    // Each truck needs between 1 and 12 malformed lines, while the three causes are counted over
    // all trucks together.
    EXPECT_GE(LInvalid, 1) << LId.toStdString();
    EXPECT_LE(LInvalid, 12) << LId.toStdString();
  }
  EXPECT_GE(LTooShort, 1);
  EXPECT_GE(LBadTime, 1);
  EXPECT_GE(LNoPlace, 1);
}

TEST_P(DemoHistoryTest, ContainsEveryKindOfWayPath) {
  std::map<std::string, int> LFound;
  const TFleetData &LData = Demo(GetParam());
  for (const QString &LId : VehicleIds(LData)) {
    const QList<TReadLine> LLines = ValidLinesOf(LData, LId);
    for (qsizetype i = 0; i < LLines.size(); ++i) {
      const TReadLine &LLine = LLines[i];
      const bool LHome = LLine.FPlate == CHome;
      // A line runs over midnight when its start and end fall on different calendar dates; events
      // never do, since their FTo equals FFrom.
      const bool LOverMidnight = ToQDate(LLine.FFrom) != ToQDate(LLine.FTo);
      // operator[] creates missing keys at 0, so a kind never seen still reads as 0 in the check
      // below.
      ++LFound[LLine.FKind == TReadLine::kStop        ? "stop"
               : LLine.FKind == TReadLine::kBorder    ? "border"
               : LLine.FKind == TReadLine::kArrival   ? "arr"
               : LLine.FKind == TReadLine::kDeparture ? "dep"
                                                      : "midnight"];
      if (LLine.FKind == TReadLine::kStop && LOverMidnight)
        ++LFound[LHome ? "stop over midnight at home" : "stop over midnight abroad"];
      if (LLine.FDriver.isEmpty())
        ++LFound["without a driver"];
      // Only adjacent valid lines count; a malformed line between an arrival and its departure
      // hides the pair.
      if (LLine.FKind == TReadLine::kDeparture && i > 0 &&
          LLines[i - 1].FKind == TReadLine::kArrival)
        ++LFound["arrival and departure"];
    }
  }
  const char *LKinds[] = {"stop",
                          "border",
                          "arr",
                          "dep",
                          "midnight",
                          "stop over midnight at home",
                          "stop over midnight abroad",
                          "without a driver",
                          "arrival and departure"};
  for (const char *LKind : LKinds) {
    EXPECT_GT(LFound[LKind], 0) << LKind;
  }
}

TEST_P(DemoHistoryTest, TrucksMoveLikeTrucks) {
  // Each border pair is listed once; the check below tries both orders.
  const QSet<QString> LNeighbours = {"CZ-D",  "CZ-A", "CZ-SK", "CZ-PL", "D-A",   "D-NL",
                                     "D-B",   "D-F",  "D-CH",  "D-PL",  "A-I",   "A-SLO",
                                     "A-H",   "A-SK", "A-CH",  "SK-H",  "SK-PL", "H-SLO",
                                     "I-SLO", "I-CH", "I-F",   "F-B",   "F-CH",  "NL-B"};
  const TFleetData &LData = Demo(GetParam());
  for (const QString &LId : VehicleIds(LData)) {
    const QList<TReadLine> LLines = ValidLinesOf(LData, LId);
    for (qsizetype i = 1; i < LLines.size(); ++i) {
      const TReadLine &LPrev = LLines[i - 1];
      const TReadLine &LLine = LLines[i];
      SCOPED_TRACE(Describe(LPrev) + "\n" + Describe(LLine));
      // A country changes only at a border, between neighbours.
      if (LLine.FPlate != LPrev.FPlate) {
        ASSERT_EQ(LLine.FKind, TReadLine::kBorder);
        ASSERT_TRUE(LNeighbours.contains(LPrev.FPlate + u'-' + LLine.FPlate) ||
                    LNeighbours.contains(LLine.FPlate + u'-' + LPrev.FPlate));
      }
      // No faster than a truck between two places.
      const double LKm = DistanceKm(LPrev, LLine);
      // Time runs from when the previous line left to when this one places the truck; 180 km in 2
      // hours is exactly 90 km/h and fails.
      const double LHours = Hours(LPrev.FTo, LLine.FFrom);
      if (LHours > 0) {
        ASSERT_LT(LKm / LHours, 90.0);
      } else
        ASSERT_LT(LKm, 0.5);
      // A departure leaves where the arrival stopped; a midnight is passed
      // on the way, never while standing.
      if (LLine.FKind == TReadLine::kDeparture) {
        // A departure must sit within 10 m of the arrival directly before it.
        ASSERT_EQ(LPrev.FKind, TReadLine::kArrival);
        ASSERT_LT(LKm, 0.01);
      }
      if (LLine.FKind == TReadLine::kMidnight) {
        ASSERT_GT(DateTimeToMSecs(LLine.FFrom), DateTimeToMSecs(LPrev.FTo));
      }
    }
  }
}

TEST_P(DemoHistoryTest, ToursHaveTheirDriversAndLengths) {
  const TFleetData &LData = Demo(GetParam());
  int LSwaps = 0, LCrews = 0, LTours = 0;
  // driver -> date -> the trucks he drove that day
  std::map<QString, std::map<QDate, QSet<QString>>> LDriverDays;
  for (const QString &LId : VehicleIds(LData)) {
    const QList<TReadLine> LLines = ValidLinesOf(LData, LId);
    for (const TTour &LTour : ToursOf(LLines)) {
      ++LTours;
      if (LTour.FHomeAgain.FValid) {
        // From the first line abroad to the first line home, at most 12 days (288 hours); tours
        // still under way are not checked.
        EXPECT_LE(Hours(LTour.FLines.first().FFrom, LTour.FHomeAgain.FFrom), 12 * 24)
            << Describe(LTour.FLines.first());
      }
      const QStringList LTurns = DriverTurns(LTour);
      const qsizetype LNames = QSet<QString>(LTurns.begin(), LTurns.end()).size();
      // A tour may have at most two distinct drivers, however often they alternate.
      ASSERT_LE(LNames, 2) << Describe(LTour.FLines.first());
      if (LTurns.size() == 2)
        ++LSwaps; // one driver brought the truck abroad, another took it on
      // Four or more turns between two names, such as A, B, A, B, means they alternated.
      if (LNames == 2 && LTurns.size() >= 4)
        ++LCrews; // two drivers taking turns
    }
    for (const TReadLine &LLine : LLines) {
      if (!LLine.FDriver.isEmpty())
        LDriverDays[LLine.FDriver][ToQDate(LLine.FFrom)].insert(LId);
    }
  }
  EXPECT_GT(LTours, 100);
  EXPECT_GT(LSwaps, 0);
  EXPECT_GT(LCrews, 0);
  for (const auto &[LDriver, LDays] : LDriverDays) {
    for (const auto &[LDay, LTrucks] : LDays) {
      // No driver is on two trucks on the same calendar day.
      EXPECT_EQ(LTrucks.size(), 1)
          << LDriver.toStdString() << " " << LDay.toString(Qt::ISODate).toStdString();
    }
  }
}

TEST_P(DemoHistoryTest, SpendsALongWeekendAtHome) {
  // Standing at home from Friday evening to Monday morning covers Saturday and
  // Sunday whole.
  int LWeekends = 0;
  const TFleetData &LData = Demo(GetParam());
  for (const QString &LId : VehicleIds(LData)) {
    for (const TReadLine &LLine : ValidLinesOf(LData, LId)) {
      // Only home stops longer than 48 hours can cover a full Saturday and Sunday.
      if (LLine.FKind != TReadLine::kStop || LLine.FPlate != CHome ||
          Hours(LLine.FFrom, LLine.FTo) <= 48)
        continue;
      for (QDate LDay = ToQDate(LLine.FFrom); LDay <= ToQDate(LLine.FTo); LDay = LDay.addDays(1)) {
        // For each Saturday in the stop, it must start by Saturday's first moment and last until
        // Monday's first moment (Saturday plus 2 days). Friday 18:00 to Monday 07:00 qualifies.
        if (LDay.dayOfWeek() == 6 && LLine.FFrom <= FromQDate(LDay) &&
            LLine.FTo >= FromQDate(LDay.addDays(2)))
          ++LWeekends;
      }
    }
  }
  // The count is over all three trucks together.
  EXPECT_GT(LWeekends, 10);
}

} // namespace
