/*
 * Tests BuildWayPathList, which turns record lines into way paths cut at midnights. A stop over
 * several dates becomes one piece per date, each ending at 23:59:59.999 except the last. Events
 * are copied once, and a gap that passes midnights gets a zero-length end-of-day marker for each
 * night. The builder also collects driver names and, given a TDayWindow, drops lines and pieces
 * outside the days asked. Split runs the builder with fresh settings (home CZ, long wait over 4
 * hours). ExpectPieces checks each piece's times to the millisecond, its type, plate, driver and
 * First flag, and prints every piece when the count differs.
 */
#include "calc/DaySplitting.h"
#include "common/TestUtils.h"
#include "common/WayPathLines.h"
#include "config/SettingsData.h"

#include <memory>
#include <ostream>
#include <vector>

namespace {

// The day's last millisecond, 23:59:59.999.
TDateTime EndOf(int AYear, int AMonth, int ADay) {
  return EncodeDateTime(AYear, AMonth, ADay, 23, 59, 59, 999);
}

// Home CZ, a wait of more than 4 hours at home is a long wait.
std::unique_ptr<TSettingsData> Settings() {
  auto LSettings = std::make_unique<TSettingsData>("unused/Config.ini", "unused");
  LSettings->Countries().push_back(std::make_unique<TCountryData>(QStringLiteral("CZ")));
  // With a 4-hour limit, 28.5 hours at home is a long wait and 2 hours is not.
  LSettings->Countries().back()->SetMaxAllowedWaitTime(4);
  LSettings->SetCurrentCountryPlateCode("CZ");
  return LSettings;
}

// What a piece must be; times to the millisecond.
struct TPiece {
  TDateTime Depart;
  TDateTime Arrival;
  // These defaults match a Line without place or driver in these cases, so most expected pieces
  // give only their two times.
  TWayPathType Type = wtNormal;
  QString Plate = "CZ";
  QString Driver = "Jan";
  bool First = false;
};

// One line per piece for failure messages, with the type printed as its integer value.
std::string Describe(const TWayPath &APath) {
  return QStringLiteral("%1 - %2 type %3 %4 %5%6")
      .arg(DateTimeToStr(APath.DepartTime()), DateTimeToStr(APath.ArrivalTime()))
      .arg(int(APath.PathType()))
      .arg(APath.PlateCode(), APath.Driver(), APath.First() ? QStringLiteral(" first") : QString())
      .toStdString();
}

void ExpectPieces(const TWayPathList &AActual, const std::vector<TPiece> &AExpected) {
  std::string LAll;
  for (const auto &LPath : AActual)
    LAll += Describe(*LPath) + "\n";
  // ASSERT, so the loop below never indexes past the actual list; the message lists all pieces.
  ASSERT_EQ(AActual.size(), AExpected.size()) << LAll;
  for (size_t i = 0; i < AExpected.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i) + ": " + Describe(*AActual[i]));
    const TWayPath &LPath = *AActual[i];
    // Compared in milliseconds, since TDateTime is a floating-point day count.
    EXPECT_EQ(DateTimeToMSecs(LPath.DepartTime()), DateTimeToMSecs(AExpected[i].Depart));
    EXPECT_EQ(DateTimeToMSecs(LPath.ArrivalTime()), DateTimeToMSecs(AExpected[i].Arrival));
    EXPECT_EQ(LPath.PathType(), AExpected[i].Type);
    EXPECT_EQ(LPath.PlateCode(), AExpected[i].Plate);
    EXPECT_EQ(LPath.Driver(), AExpected[i].Driver);
    EXPECT_EQ(LPath.First(), AExpected[i].First);
  }
}

// Without ADrivers, the collected names go into a local list and are dropped. No window is passed,
// so no date is filtered out.
TWayPathList Split(const QStringList &ALines, QStringList *ADrivers = nullptr) {
  const auto LSettings = Settings();
  TWayPathList LResult;
  QStringList LDrivers;
  // Fills LResult and the driver list in the order the lines are given.
  BuildWayPathList(ALines, *LSettings, LResult, ADrivers ? *ADrivers : LDrivers);
  return LResult;
}

TEST(DaySplittingTest, StopsAreCutAtEveryMidnight) {
  struct TCase {
    const char *Name;
    QString Line;
    std::vector<TPiece> Pieces;
  } LCases[] = {
      {"within one date",
       Line("2024-03-05 08:00:00", "2024-03-05 10:30:00"),
       {{At("2024-03-05 08:00:00"), At("2024-03-05 10:30:00"), wtNormal, "CZ", "Jan", true}}},
      {"over one midnight",
       Line("2024-03-05 22:00:00", "2024-03-06 06:00:00"),
       {{At("2024-03-05 22:00:00"), EndOf(2024, 3, 5), wtNormal, "CZ", "Jan", true},
        {At("2024-03-06"), At("2024-03-06 06:00:00")}}},
      {"over three dates",
       Line("2024-03-05 22:00:00", "2024-03-07 06:00:00", "D,Berlin", "Eva"),
       {{At("2024-03-05 22:00:00"), EndOf(2024, 3, 5), wtNormal, "D", "Eva", true},
        {At("2024-03-06"), EndOf(2024, 3, 6), wtNormal, "D", "Eva"},
        {At("2024-03-07"), At("2024-03-07 06:00:00"), wtNormal, "D", "Eva"}}},
      {"over the new year",
       Line("2023-12-31 23:00:00", "2024-01-01 01:00:00"),
       {{At("2023-12-31 23:00:00"), EndOf(2023, 12, 31), wtNormal, "CZ", "Jan", true},
        {At("2024-01-01"), At("2024-01-01 01:00:00")}}},
      {"over the leap day",
       Line("2024-02-28 12:00:00", "2024-03-01 00:00:00"),
       {{At("2024-02-28 12:00:00"), EndOf(2024, 2, 28), wtNormal, "CZ", "Jan", true},
        {At("2024-02-29"), EndOf(2024, 2, 29)},
        {At("2024-03-01"), At("2024-03-01")}}},
      {"arriving on an earlier date than departing",
       Line("2024-03-06 08:00:00", "2024-03-05 10:00:00"),
       {}},
  };
  // Only the first piece of the line carries First; a leap day gets its own whole-day piece.
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    ExpectPieces(Split({LCase.Line}), LCase.Pieces);
  }
}

TEST(DaySplittingTest, EventsAreCopiedUnchanged) {
  // A plain stop before each event keeps the event from being the first record, so the event's
  // piece has First unset.
  const QString LBefore = Line("2024-03-05 08:00:00", "2024-03-05 09:00:00");
  const TPiece LBeforePiece{
      At("2024-03-05 08:00:00"), At("2024-03-05 09:00:00"), wtNormal, "CZ", "Jan", true};
  struct TCase {
    QString Line;
    TPiece Piece;
  } LCases[] = {
      {Line("2024-03-05 23:30:00", "border", "D,Waidhaus", "Eva"),
       {At("2024-03-05 23:30:00"), At("2024-03-05 23:30:00"), wtBorder, "D", "Eva"}},
      {Line("2024-03-05 23:30:00", "arr"), {At("2024-03-05 23:30:00"), 0, wtARR}},
      {Line("2024-03-05 23:30:00", "midnight"), {At("2024-03-05 23:30:00"), 0, wtMidnight}},
      {Line("dep", "2024-03-05 23:30:00"), {0, At("2024-03-05 23:30:00"), wtDEP}},
  };
  const auto LSettings = Settings();
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Line.toStdString());
    const TWayPathList LPieces = Split({LBefore, LCase.Line});
    ExpectPieces(LPieces, {LBeforePiece, LCase.Piece});
    // Only checked when the count was right, so that LPieces[1] exists.
    if (LPieces.size() == 2) {
      // The home events without one of their times count as long waits; the
      // copy keeps whatever the record said.
      const TWayPath LParsed(LCase.Line, *LSettings);
      // LongWait of the copied event must match a direct parse of the same line.
      EXPECT_EQ(LPieces[1]->LongWait(), LParsed.LongWait());
    }
  }
}

// Markers fill the nights between the date the vehicle last stood and the date of the next record.
// Leaving at 20:00 on the 5th with the next record on the 8th gives markers on the 5th, 6th and
// 7th. No markers follow an arrival or midnight event or precede a departure event, and none are
// made when the next date is not later.
TEST(DaySplittingTest, MidnightsPassedOnTheWayGetEndOfDayMarkers) {
  const QString LNext = Line("2024-03-08 07:00:00", "2024-03-08 08:00:00", "A,Wien", "Petr");
  struct TCase {
    const char *Name;
    QString Previous;
    QString Next;
    std::vector<TDateTime> Markers;
    QString Plate;
  } LCases[] = {
      {"stop left at 20:00 on the 5th",
       Line("2024-03-05 18:00:00", "2024-03-05 20:00:00", "D,Berlin", "Jan"),
       LNext,
       {EndOf(2024, 3, 5), EndOf(2024, 3, 6), EndOf(2024, 3, 7)},
       "D"},
      {"stop over a midnight, left on the 6th",
       Line("2024-03-05 22:00:00", "2024-03-06 06:00:00", "D,Berlin", "Jan"),
       LNext,
       {EndOf(2024, 3, 6), EndOf(2024, 3, 7)},
       "D"},
      {"border crossing",
       Line("2024-03-07 20:00:00", "border", "A,Suben", "Jan"),
       LNext,
       {EndOf(2024, 3, 7)},
       "A"},
      {"departure event",
       Line("dep", "2024-03-06 20:00:00", "D,Berlin", "Jan"),
       LNext,
       {EndOf(2024, 3, 6), EndOf(2024, 3, 7)},
       "D"},
      {"over the new year",
       Line("2023-12-31 20:00:00", "2023-12-31 21:00:00", "D,Berlin", "Jan"),
       Line("2024-01-01 07:00:00", "2024-01-01 08:00:00", "A,Wien", "Petr"),
       {EndOf(2023, 12, 31)},
       "D"},
      {"after an arrival event",
       Line("2024-03-05 20:00:00", "arr", "D,Berlin", "Jan"),
       LNext,
       {},
       ""},
      {"after a midnight event",
       Line("2024-03-05 20:00:00", "midnight", "D,Berlin", "Jan"),
       LNext,
       {},
       ""},
      {"gap inside one date",
       Line("2024-03-08 01:00:00", "2024-03-08 02:00:00", "D,Berlin", "Jan"),
       LNext,
       {},
       ""},
      {"next record is a departure event",
       Line("2024-03-05 18:00:00", "2024-03-05 20:00:00", "D,Berlin", "Jan"),
       Line("dep", "2024-03-08 07:00:00", "A,Wien", "Petr"),
       {},
       ""},
      {"next record on an earlier date",
       Line("2024-03-09 18:00:00", "2024-03-09 20:00:00", "D,Berlin", "Jan"),
       LNext,
       {},
       ""},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // The previous line is split alone first, so the markers can be found right after its pieces.
    const size_t LPreviousPieces = Split({LCase.Previous}).size();
    const TWayPathList LPieces = Split({LCase.Previous, LCase.Next});
    // The previous line's pieces, then one marker per night, then the single piece of the next
    // line.
    ASSERT_EQ(LPieces.size(), LPreviousPieces + LCase.Markers.size() + 1);
    for (size_t i = 0; i < LCase.Markers.size(); ++i) {
      const TWayPath &LMarker = *LPieces[LPreviousPieces + i];
      SCOPED_TRACE("marker " + std::to_string(i) + ": " + Describe(LMarker));
      EXPECT_EQ(DateTimeToMSecs(LMarker.DepartTime()), DateTimeToMSecs(LCase.Markers[i]));
      EXPECT_EQ(DateTimeToMSecs(LMarker.ArrivalTime()), DateTimeToMSecs(LCase.Markers[i]));
      EXPECT_EQ(LMarker.PathType(), wtNormal);
      // Where the vehicle was when it left, driven by whoever arrives next.
      EXPECT_EQ(LMarker.PlateCode(), LCase.Plate);
      EXPECT_EQ(LMarker.Driver(), "Petr");
      EXPECT_FALSE(LMarker.First());
    }
    // The next line's own piece is always last, whether or not markers precede it.
    EXPECT_EQ(LPieces.back()->Driver(), "Petr");
  }
}

TEST(DaySplittingTest, AnUnusableLineStillEndsTheGapBeforeTheNextRecord) {
  // The arrival event without a place gives no piece, but as it carries no
  // arrival time the next record gets no markers after it either.
  const TWayPathList LPieces =
      Split({Line("2024-03-05 18:00:00", "2024-03-05 20:00:00", "D,Berlin"),
             Line("2024-03-05 21:00:00", "arr", ""),
             Line("2024-03-08 07:00:00", "2024-03-08 08:00:00", "D,Berlin")});
  // Only the two stops remain; the 3-day gap between them gets no markers.
  ExpectPieces(LPieces,
               {{At("2024-03-05 18:00:00"), At("2024-03-05 20:00:00"), wtNormal, "D", "Jan", true},
                {At("2024-03-08 07:00:00"), At("2024-03-08 08:00:00"), wtNormal, "D", "Jan"}});
}

// First marks only the first piece of the first line, whether that line is a stop cut at midnight
// or an event. When the first line is unusable, no piece is First.
TEST(DaySplittingTest, OnlyTheFirstPieceOfTheFirstLineIsFirst) {
  const QString LLater = Line("2024-03-06 08:00:00", "2024-03-06 09:00:00");
  struct TCase {
    const char *Name;
    QStringList Lines;
    std::vector<bool> First;
  } LCases[] = {
      {"a stop over a midnight",
       {Line("2024-03-05 22:00:00", "2024-03-06 06:00:00"), LLater},
       {true, false, false}},
      {"an event", {Line("dep", "2024-03-05 22:00:00"), LLater}, {true, false, false}},
      {"an unusable line",
       {Line("2024-03-05 22:00:00", "2024-03-06 06:00:00", ""), LLater},
       {false}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TWayPathList LPieces = Split(LCase.Lines);
    std::vector<bool> LFirst;
    for (const auto &LPiece : LPieces)
      LFirst.push_back(LPiece->First());
    // For the unusable line, only LLater's piece remains, and it is not First.
    EXPECT_EQ(LFirst, LCase.First);
  }
}

// Every piece of a stop repeats the stop's long-wait mark, decided from the stop's whole length
// and not from the piece's own length.
TEST(DaySplittingTest, PiecesOfAStopKeepItsLongWaitMark) {
  struct TCase {
    QString Line;
    bool LongWait;
  } LCases[] = {
      // 28.5 hours at home: also the last half hour is part of a long wait.
      {Line("2024-03-05 20:00:00", "2024-03-07 00:30:00"), true},
      // Two hours at home over a midnight: no piece is a long wait.
      {Line("2024-03-05 23:00:00", "2024-03-06 01:00:00"), false},
      {Line("2024-03-05 20:00:00", "2024-03-07 00:30:00", "D,Berlin"), false},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Line.toStdString());
    const TWayPathList LPieces = Split({LCase.Line});
    // At least two pieces, so the check covers a stop that was actually cut.
    ASSERT_GE(LPieces.size(), 2u);
    for (const auto &LPiece : LPieces)
      EXPECT_EQ(LPiece->LongWait(), LCase.LongWait) << Describe(*LPiece);
  }
}

// The empty name is left out, "jan" and "Jan" are kept apart, and a repeated name is listed once,
// at its first occurrence.
TEST(DaySplittingTest, DriversInOrderOfFirstOccurrenceComparedExactly) {
  QStringList LDrivers;
  const TWayPathList LPieces =
      Split({Line("2024-03-05 08:00:00", "2024-03-05 09:00:00", "CZ,Praha", "Jan"),
             Line("2024-03-05 10:00:00", "2024-03-05 11:00:00", "CZ,Praha", ""),
             Line("2024-03-05 12:00:00", "2024-03-05 13:00:00", "CZ,Praha", "jan"),
             Line("2024-03-05 14:00:00", "2024-03-05 15:00:00", "CZ,Praha", "Jan"),
             Line("2024-03-07 08:00:00", "2024-03-07 09:00:00", "CZ,Praha",
                  QString::fromUtf8("Eva Nováková")),
             Line("2024-03-07 10:00:00", "2024-03-07 11:00:00", "CZ,Praha", "jan")},
            &LDrivers);
  EXPECT_EQ(LPieces.size(), 8u); // with markers for the nights of the 5th and 6th
  EXPECT_EQ(LDrivers, QStringList({"Jan", "jan", QString::fromUtf8("Eva Nováková")}));
}

// With the days of the request as the window (here 5 to 7 March), a date far
// outside costs nothing: a line placed there is not taken (and the next one
// is the first), and a stop or a drive that reaches out of the window is cut
// at its edge, where it would otherwise make a piece for each of millions of
// days.
TEST(DaySplittingTest, NothingLiesOutsideTheDaysAsked) {
  // A one-hour stop on the 6th, inside the window, present in most cases.
  const QString LStop = Line("2024-03-06 08:00:00", "2024-03-06 09:00:00");
  const TPiece LStopPiece{At("2024-03-06 08:00:00"), At("2024-03-06 09:00:00")};
  struct TCase {
    const char *Name;
    QStringList Lines;
    std::vector<TPiece> Pieces;
  } LCases[] = {
      {"a line in the year 9999 after the stop",
       {LStop, Line("9999-12-31 08:00:00", "9999-12-31 09:00:00", "D,Berlin")},
       {{LStopPiece.Depart, LStopPiece.Arrival, wtNormal, "CZ", "Jan", true}}},
      {"a departure placed in 9999 by its end",
       {LStop, Line("dep", "9999-12-31 09:00:00", "D,Berlin")},
       {{LStopPiece.Depart, LStopPiece.Arrival, wtNormal, "CZ", "Jan", true}}},
      {"a line of the year 1 before the stop",
       {Line("0001-01-01 08:00:00", "0001-01-01 09:00:00", "D,Berlin"), LStop},
       {{LStopPiece.Depart, LStopPiece.Arrival, wtNormal, "CZ", "Jan", true}}},
      {"a stop until the year 9999",
       {Line("2024-03-06 22:00:00", "9999-12-31 09:00:00", "D,Berlin")},
       {{At("2024-03-06 22:00:00"), EndOf(2024, 3, 6), wtNormal, "D", "Jan", true},
        {At("2024-03-07"), EndOf(2024, 3, 7), wtNormal, "D"},
        {At("2024-03-08"), EndOf(2024, 3, 8), wtNormal, "D"}}},
      {"a stop that ends in the year 1, then a drive from it",
       {Line("2024-03-06 08:00:00", "0001-01-01 09:00:00", "D,Berlin"), LStop},
       // No piece for a stop that ends before it begins; a midnight marker
       // for each night of the window before the next line.
       {{EndOf(2024, 3, 4), EndOf(2024, 3, 4), wtNormal, "D"},
        {EndOf(2024, 3, 5), EndOf(2024, 3, 5), wtNormal, "D"},
        {LStopPiece.Depart, LStopPiece.Arrival}}},
      // Placed by the service's clock just before the first day: taken, as
      // it shapes that day.
      {"a stop from the evening before the first day",
       {Line("2024-03-04 23:30:00", "2024-03-05 06:00:00", "D,Berlin")},
       {{At("2024-03-04 23:30:00"), EndOf(2024, 3, 4), wtNormal, "D", "Jan", true},
        {At("2024-03-05"), At("2024-03-05 06:00:00"), wtNormal, "D"}}},
      {"a line two days before the first day",
       {Line("2024-03-03 08:00:00", "2024-03-03 09:00:00", "D,Berlin"), LStop},
       {{LStopPiece.Depart, LStopPiece.Arrival, wtNormal, "CZ", "Jan", true}}},
  };
  // The window takes the day on either side of the asked days, so here it runs from the 4th to the
  // 8th.
  const auto LSettings = Settings();
  // The days asked are 5 to 7 March; the window takes the day on either side.
  TQueryData LAsked;
  // The asked days are given as their start dates; only the dates matter here.
  LAsked.IntervalStart = At("2024-03-05");
  LAsked.IntervalEnd = At("2024-03-07");
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    TWayPathList LPieces;
    QStringList LDrivers;
    // Unlike Split, this passes a TDayWindow, which limits both the lines taken and the pieces
    // made.
    BuildWayPathList(LCase.Lines, *LSettings, LPieces, LDrivers, TDayWindow(LAsked));
    ExpectPieces(LPieces, LCase.Pieces);
  }
}

// Counts date changes only: the 5th at 23:59:59.999 to the 6th at 00:00 is 1 day, the same date is
// 0, and going backwards gives a negative count.
TEST(DaySplittingTest, DaysBetweenDatesIgnoresTheTimeOfDay) {
  struct TCase {
    TDateTime From, To;
    int Days;
  } LCases[] = {
      {At("2024-03-05 20:00:00"), At("2024-03-08 07:00:00"), 3},
      {EndOf(2024, 3, 5), At("2024-03-06"), 1},
      {At("2024-03-05"), EndOf(2024, 3, 5), 0},
      {At("2024-03-06"), EndOf(2024, 3, 5), -1},
      {At("2023-12-31 23:00:00"), At("2024-01-01 01:00:00"), 1},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(DateTimeToStr(LCase.From).toStdString() + " to " +
                 DateTimeToStr(LCase.To).toStdString());
    EXPECT_EQ(DaysBetweenDates(LCase.From, LCase.To), LCase.Days);
  }
}

} // namespace
