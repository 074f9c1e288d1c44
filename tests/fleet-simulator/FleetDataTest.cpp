/*
 * Checks the fleet data layer: how a way-path line is placed in time, how the lines of one vehicle
 * are filed and found by an inclusive range of days, how text is split into lines, and how a
 * service folder is loaded. GetPlacingTime sets the rule the range tests rely on. The line is
 * placed by its start, or by its end when the start is "dep". FindWayPaths answers in the order
 * AddWayPath received the lines. LoadFleetData fills one TFleetData from a vehicle list, a driver
 * list and one way-path file per vehicle.
 */
#include "FleetData.h"
#include "common/TestUtils.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Eleven fields after the two times.
QString WayPath(const QString &AStart, const QString &AEnd,
                const QString &APlace = QStringLiteral("D,Nürnberg,Hafenstraße 20")) {
  // The place stays a single semicolon field because its own parts are split by commas.
  return AStart + u';' + AEnd + QStringLiteral(";0.0;1000;0:00;") + APlace +
         QStringLiteral(";S;0;49.40600;11.03800;Jiří Dvořák");
}

// A readable start places the line whatever the end holds ("arr", "border", "midnight"). A start
// of "dep", in any case, hands the choice to the end. A bare date reads as midnight. The second
// case ends two days later but is still placed at 22:15:30 on the 5th. Hour 25 and 30 February
// make a line unreadable.
TEST(PlacingTimeTest, DepartureIsPlacedByItsEndAndEveryOtherLineByItsStart) {
  struct TCase {
    QString Line;
    bool Readable;
    QDateTime Expected;
  };
  const QDateTime LMorning(QDate(2024, 3, 5), QTime(8, 0), Qt::UTC);
  const QDateTime LNight(QDate(2024, 3, 5), QTime(22, 15, 30), Qt::UTC);
  const TCase LCases[] = {
      {WayPath("2024-03-05 08:00:00", "2024-03-05 10:30:00"), true, LMorning},
      {WayPath("2024-03-05 22:15:30", "2024-03-07 06:00:00"), true, LNight},
      {WayPath("dep", "2024-03-05 08:00:00"), true, LMorning},
      {WayPath("DEP", "2024-03-05 08:00:00"), true, LMorning},
      {WayPath("2024-03-05 08:00:00", "arr"), true, LMorning},
      {WayPath("2024-03-05 08:00:00", "border"), true, LMorning},
      {WayPath("2024-03-05", "midnight"), true, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
      {"2024-03-05 08:00:00;2024-03-05 09:00:00", true, LMorning}, // too short, still placed
      {WayPath("dep", "arr"), false, {}},
      {WayPath("2024-03-05 25:00:00", "2024-03-05 10:30:00"), false, {}},
      {WayPath("dep", "2024-02-30 08:00:00"), false, {}},
      {"", false, {}},
      {"garbage", false, {}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Line.toStdString());
    TDateTime LTime = 0;
    // ASSERT ends the whole test at the first wrong answer, so the expected time is only compared
    // for lines that read.
    ASSERT_EQ(GetPlacingTime(LCase.Line, LTime), LCase.Readable);
    if (LCase.Readable) {
      EXPECT_EQ(ToQDateTime(LTime), LCase.Expected);
    }
  }
}

TEST(FleetDataTest, RangeQueryFindsTheLinesOfTheDaysAskedBothIncluded) {
  const QStringList LLines = {
      WayPath("2024-03-04 22:00:00", "2024-03-05 06:00:00"), // 0: placed on the 4th
      WayPath("2024-03-05 08:00:00", "border"),              // 1
      WayPath("dep", "2024-03-06 07:30:00"),                 // 2: placed by its end
      WayPath("2024-03-06 23:59:59", "2024-03-07 00:10:00"), // 3: the 6th
      WayPath("2024-03-07 00:00:00", "midnight"),            // 4
      WayPath("2024-03-07 25:00:00", "2024-03-08 01:00:00"), // 5: only the 8th reads
      WayPath("no time", "at all"),                          // 6: nothing places it
      "2024-03-09 10:00:00;2024-03-09 11:00:00",             // 7: too short
  };
  TFleetData LData;
  for (const QString &LLine : LLines)
    LData.AddWayPath(QStringLiteral("3101"), LLine);

  struct TCase {
    QDate First;
    QDate Last;
    QList<int> Expected;
  };
  const TCase LCases[] = {
      {QDate(2024, 3, 4), QDate(2024, 3, 4), {0, 6}},
      {QDate(2024, 3, 5), QDate(2024, 3, 5), {1, 6}},
      {QDate(2024, 3, 5), QDate(2024, 3, 6), {1, 2, 3, 6}},
      {QDate(2024, 3, 7), QDate(2024, 3, 7), {4, 6}},
      {QDate(2024, 3, 8), QDate(2024, 3, 9), {5, 6, 7}},
      {QDate(2024, 3, 1), QDate(2024, 3, 31), {0, 1, 2, 3, 4, 5, 6, 7}},
      {QDate(2024, 3, 10), QDate(2024, 3, 31), {6}},
      {QDate(2024, 3, 6), QDate(2024, 3, 5), {6}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE((LCase.First.toString(Qt::ISODate) + u' ' + LCase.Last.toString(Qt::ISODate))
                     .toStdString());
    QStringList LExpected;
    for (int i : LCase.Expected)
      LExpected.append(LLines[i]);
    // Expected lists are built in the order the lines were added, so the answer must keep
    // insertion order as well as the right set.
    EXPECT_EQ(LData.FindWayPaths(QStringLiteral("3101"), LCase.First, LCase.Last), LExpected);
  }
  // A vehicle that never got a line yields an empty list, not the unplaced lines of another
  // vehicle.
  EXPECT_TRUE(
      LData.FindWayPaths(QStringLiteral("3102"), QDate(2024, 3, 1), QDate(2024, 3, 31)).isEmpty());
}

// CR LF, a lone LF and a lone CR each end a line. In "a\r\r\nb" the lone CR ends "a" and the CR LF
// ends an empty line. One final break adds no empty last line, so "\n" is one empty line and "" is
// none.
TEST(SplitLinesTest, AcceptsEveryLineBreakAndKeepsInnerEmptyLines) {
  struct TCase {
    QString Text;
    QStringList Lines;
  };
  const TCase LCases[] = {
      {"a\r\nb\n\nc\r", {"a", "b", "", "c"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Text.toStdString());
    EXPECT_EQ(SplitLines(LCase.Text), LCase.Lines);
  }
}

class LoadFleetDataTest : public ::testing::Test {
protected:
  void Write(const QString &AName, const QByteArray &AData) {
    // Every write first makes the waypaths subfolder, so a test can write there in any order;
    // mkpath also succeeds when the folder already exists.
    QDir(FDir.path()).mkpath(QStringLiteral("waypaths"));
    WriteFileBytes(FDir.filePath(AName), AData);
  }

  QTemporaryDir FDir;
};

// The vehicle file starts with a UTF-8 byte order mark, which must not reach the first line. CR LF
// endings must not leave a CR behind. The blank line inside 3101.txt does not come back, even
// though SplitLines keeps inner empty lines. A file name loses only its last ".txt", so "A.B.txt"
// serves vehicle "A.B".
TEST_F(LoadFleetDataTest, ReadsTheServiceFilesAsUtf8) {
  Write("vehicles.txt", "\xEF\xBB\xBF"
                        "3101|4J7 2315|Scania R450|x|Dvo\xC5\x99\xC3\xA1k a syn\r\n"
                        "3102|5J1 8042|Volvo FH 500|x|Owner\r\n");
  Write("drivers.txt", "header 1\nheader 2\nDálková doprava|1|Jiří Dvořák|||||||7001\n");
  Write("waypaths/3101.txt", "2024-03-05 08:00:00;border\r\n\r\n"
                             "dep;2024-03-06 07:30:00\r\n");
  Write("waypaths/A.B.txt", "2024-03-05 08:00:00;arr\n");

  TFleetData LData;
  QString LError;
  ASSERT_TRUE(LoadFleetData(FDir.path(), LData, LError)) << LError.toStdString();
  EXPECT_EQ(LData.FVehicleLines,
            QStringList({QStringLiteral("3101|4J7 2315|Scania R450|x|Dvořák a syn"),
                         QStringLiteral("3102|5J1 8042|Volvo FH 500|x|Owner")}));
  EXPECT_EQ(LData.FDriverLines,
            QStringList({QStringLiteral("header 1"), QStringLiteral("header 2"),
                         QStringLiteral("Dálková doprava|1|Jiří Dvořák|||||||7001")}));
  const QDate LFirst(2024, 3, 1), LLast(2024, 3, 31);
  EXPECT_EQ(LData.FindWayPaths(QStringLiteral("3101"), LFirst, LLast),
            QStringList({QStringLiteral("2024-03-05 08:00:00;border"),
                         QStringLiteral("dep;2024-03-06 07:30:00")}));
  EXPECT_EQ(LData.FindWayPaths(QStringLiteral("A.B"), LFirst, LLast),
            QStringList({QStringLiteral("2024-03-05 08:00:00;arr")}));
  // Vehicle 3102 is listed but has no way-path file, so its range is empty.
  EXPECT_TRUE(LData.FindWayPaths(QStringLiteral("3102"), LFirst, LLast).isEmpty());
}

TEST_F(LoadFleetDataTest, MissingFilesGiveEmptyAnswers) {
  TFleetData LData;
  // The leftover line shows that loading replaces what the data held rather than adding to it.
  LData.FVehicleLines = QStringList{QStringLiteral("left over")};
  QString LError;
  ASSERT_TRUE(LoadFleetData(FDir.path(), LData, LError)) << LError.toStdString();
  EXPECT_TRUE(LData.FVehicleLines.isEmpty());
  EXPECT_TRUE(LData.FDriverLines.isEmpty());
  EXPECT_TRUE(LData.FWayPaths.isEmpty());
}

// Only a missing folder fails; missing files inside an existing folder are not errors.
TEST_F(LoadFleetDataTest, RefusesAFolderThatIsNotThere) {
  TFleetData LData;
  QString LError;
  EXPECT_FALSE(LoadFleetData(FDir.filePath(QStringLiteral("missing")), LData, LError));
  EXPECT_FALSE(LError.isEmpty());
}

} // namespace
