/*
 * Checks how a semicolon-separated route line becomes a TWayPath: its type, depart and arrival
 * times, country plate code, validity, and whether it counts as a long wait at home. The Settings
 * helper gives the settings one country, CZ, with a maximum wait, and picks the current country.
 * Line and At build route lines and times for the cases. The copy tests show that a TWayPath built
 * from another one keeps the long-wait mark, plate and driver while it takes new times or a new
 * First flag.
 */
#include "service/WayPath.h"
#include "common/TestUtils.h"
#include "common/WayPathLines.h"
#include "config/SettingsData.h"

#include <memory>

namespace {

// Home country CZ with the given maximum wait; no current country when empty.
std::unique_ptr<TSettingsData> Settings(const QString &ACurrent = "CZ", int AMaxWaitHours = 4) {
  auto LSettings = std::make_unique<TSettingsData>("unused/Config.ini", "unused");
  auto LCountry = std::make_unique<TCountryData>();
  LCountry->SetMaxAllowedWaitTime(AMaxWaitHours);
  // CZ is the only country in the list, and LongWait compares against its maximum in hours; any
  // other current country finds no entry.
  LSettings->Countries().push_back(std::make_unique<TCountryData>(QStringLiteral("CZ")));
  LSettings->Countries().back()->SetMaxAllowedWaitTime(AMaxWaitHours);
  LSettings->SetCurrentCountryPlateCode(ACurrent);
  return LSettings;
}

// The keywords DEP, ARR, MIDNIGHT and Border may be in any letter case and leave their own time at
// zero, except Border, which copies the departure into the arrival. The plate is the part of the
// place field before its comma, and an empty plate makes the line invalid. A bad arrival leaves
// both times at zero and the plate empty, while a bad departure keeps the arrival. The ten-field
// line is rejected as a whole.
TEST(WayPathLineTest, FormsOfLine) {
  const auto LSettings = Settings();
  struct TCase {
    QString Line;
    TWayPathType Type;
    TDateTime Depart, Arrival;
    QString Plate;
    bool Valid;
  } LCases[] = {
      {Line("2024-03-05 08:00:00", "2024-03-05 10:30:00"), wtNormal, At("2024-03-05 08:00:00"),
       At("2024-03-05 10:30:00"), "CZ", true},
      {Line("2024-03-05 08:00:00", "MIDNIGHT"), wtMidnight, At("2024-03-05 08:00:00"), 0, "CZ",
       true},
      {Line("2024-03-05 08:00:00", "Border", "D,Waidhaus"), wtBorder, At("2024-03-05 08:00:00"),
       At("2024-03-05 08:00:00"), "D", true},
      {Line("2024-03-05 08:00:00", "arr"), wtARR, At("2024-03-05 08:00:00"), 0, "CZ", true},
      {Line("DEP", "2024-03-05 09:00:00"), wtDEP, 0, At("2024-03-05 09:00:00"), "CZ", true},
      // A keyword needs both times elsewhere: a departure without one is empty.
      {Line("dep", "border"), wtDEP, 0, 0, "CZ", false},
      // A keyword with a blank around it is no keyword, and no time either.
      {Line("2024-03-05 08:00:00", "border "), wtNormal, 0, 0, "", false},
      {Line("2024-03-05 08:00:00", "2024-03-05 25:00:00"), wtNormal, 0, 0, "", false},
      {Line("yesterday", "2024-03-05 10:00:00"), wtNormal, 0, At("2024-03-05 10:00:00"), "", false},
      {Line("2024-03-05 08:00:00", "2024-03-05 10:00:00", ""), wtNormal, At("2024-03-05 08:00:00"),
       At("2024-03-05 10:00:00"), "", false},
      {Line("2024-03-05 08:00:00", "2024-03-05 10:00:00", ",Praha"), wtNormal,
       At("2024-03-05 08:00:00"), At("2024-03-05 10:00:00"), "", false},
      {"2024-03-05 08:00:00;2024-03-05 10:00:00;a;b;c;CZ;d;e;1;2", wtNormal, 0, 0, "", false},
      {"", wtNormal, 0, 0, "", false},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Line.toStdString());
    const TWayPath LPath(LCase.Line, *LSettings);
    EXPECT_EQ(LPath.PathType(), LCase.Type);
    EXPECT_EQ(LPath.DepartTime(), LCase.Depart);
    EXPECT_EQ(LPath.ArrivalTime(), LCase.Arrival);
    EXPECT_EQ(LPath.PlateCode(), LCase.Plate);
    EXPECT_EQ(LPath.IsValid(), LCase.Valid);
    // A freshly parsed path is neither first nor discarded.
    EXPECT_FALSE(LPath.First());
    EXPECT_FALSE(LPath.Discard());
  }
}

// The fields are counted from one: the sixth is the place, whose first comma part is the plate,
// and fields nine to eleven are latitude, longitude and driver. Of these, only the longitude has
// no blank to lose, and the blanks in the others are kept.
TEST(WayPathLineTest, TextFieldsAreTakenAsTheyAre) {
  const auto LSettings = Settings();
  const TWayPath LPath(
      "2024-03-05 08:00:00;2024-03-05 09:00:00;;;;SK,Bratislava,Main;;;48.1 ;17.1; Petr ;x",
      *LSettings);
  EXPECT_EQ(LPath.PlateCode(), "SK");
  EXPECT_EQ(LPath.Latitude(), "48.1 ");
  EXPECT_EQ(LPath.Longitude(), "17.1");
  EXPECT_EQ(LPath.Driver(), " Petr ");
}

// With a four-hour maximum, a stop at home is long only when it lasts strictly longer: 08:00 to
// 12:00 is exactly four hours and not long, while 12:00:01 is. Stops abroad, a lower-case cz
// plate, border crossings and invalid lines are not long.
TEST(WayPathLongWaitTest, OnlyStopsAtHomeLongerThanTheMaximum) {
  struct TCase {
    QString Line;
    QString Current;
    bool LongWait;
  } LCases[] = {
      {Line("2024-03-05 08:00:00", "2024-03-05 13:00:00"), "CZ", true},
      {Line("2024-03-05 08:00:00", "2024-03-05 12:00:00"), "CZ", false},
      {Line("2024-03-05 08:00:00", "2024-03-05 12:00:01"), "CZ", true},
      {Line("2024-03-05 08:00:00", "2024-03-06 08:00:00", "D,Berlin"), "CZ", false},
      {Line("2024-03-05 08:00:00", "2024-03-06 08:00:00", "cz,Praha"), "CZ", false},
      {Line("2024-03-05 08:00:00", "border"), "CZ", false},
      // Events with one time span back to day zero, so at home they are long.
      {Line("dep", "2024-03-05 09:00:00"), "CZ", true},
      {Line("2024-03-05 08:00:00", "arr"), "CZ", true},
      {Line("2024-03-05 08:00:00", "midnight"), "CZ", true},
      {Line("2024-03-05 08:00:00", "arr", "A,Wien"), "CZ", false},
      // Not valid: never a mark.
      {Line("2024-03-05 08:00:00", "2024-03-06 08:00:00", ""), "CZ", false},
      // A current country without rules of its own has no maximum.
      {Line("2024-03-05 08:00:00", "2024-03-06 08:00:00", "SK,Kosice"), "SK", false},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE((LCase.Line + " / " + LCase.Current).toStdString());
    // The settings are rebuilt for each case because the current country changes.
    const auto LSettings = Settings(LCase.Current);
    EXPECT_EQ(TWayPath(LCase.Line, *LSettings).LongWait(), LCase.LongWait);
  }
}

// The stop from 20:00 to 06:00 two days later lasts 34 hours at home, so it is long. A piece built
// from new times keeps the source's mark even though one hour alone would not be long. A copy made
// with a First flag changes only that flag and keeps the times.
TEST(WayPathCopyTest, CopiesKeepTheMarkAndPlaceTheDay) {
  const auto LSettings = Settings();
  const TWayPath LLongStop(Line("2024-03-05 20:00:00", "2024-03-07 06:00:00"), *LSettings);
  ASSERT_TRUE(LLongStop.LongWait());

  // A one-hour piece of a long wait is still part of it.
  const TWayPath LPiece(At("2024-03-07 00:00:00"), At("2024-03-07 01:00:00"), LLongStop);
  EXPECT_TRUE(LPiece.LongWait());
  EXPECT_FALSE(LPiece.First());
  EXPECT_EQ(LPiece.DepartTime(), At("2024-03-07 00:00:00"));
  EXPECT_EQ(LPiece.PlateCode(), "CZ");
  EXPECT_EQ(LPiece.Driver(), "Jan");

  const TWayPath LFirst(LLongStop, true);
  EXPECT_TRUE(LFirst.First());
  EXPECT_TRUE(LFirst.LongWait());
  EXPECT_EQ(LFirst.ArrivalTime(), LLongStop.ArrivalTime());
  const TWayPath LNotFirst(LFirst, false);
  EXPECT_FALSE(LNotFirst.First());
}

// GetValidTimeInDay picks the time that places a record in its day: normally the departure, the
// arrival for a first record, and whichever time is set when the other is a keyword's zero. For
// the stop, that is 08:00 on the 5th normally and 10:00 on the 6th when first.
TEST(WayPathCopyTest, TimeThatPlacesTheRecordInItsDay) {
  const auto LSettings = Settings();
  const TWayPath LStop(Line("2024-03-05 08:00:00", "2024-03-06 10:00:00", "D,Hof"), *LSettings);
  const TWayPath LDeparture(Line("dep", "2024-03-05 09:00:00", "D,Hof"), *LSettings);
  const TWayPath LArrival(Line("2024-03-05 07:00:00", "arr", "D,Hof"), *LSettings);
  struct TCase {
    const TWayPath *Path;
    bool First;
    TDateTime Expected;
  } LCases[] = {
      {&LStop, false, At("2024-03-05 08:00:00")},
      {&LStop, true, At("2024-03-06 10:00:00")},
      {&LDeparture, false, At("2024-03-05 09:00:00")},
      {&LDeparture, true, At("2024-03-05 09:00:00")},
      {&LArrival, false, At("2024-03-05 07:00:00")},
      // A first record without an arrival time falls back to its start.
      {&LArrival, true, At("2024-03-05 07:00:00")},
  };
  for (const TCase &LCase : LCases) {
    const TWayPath LCopy(*LCase.Path, LCase.First);
    EXPECT_EQ(LCopy.GetValidTimeInDay(), LCase.Expected);
  }
}

} // namespace
