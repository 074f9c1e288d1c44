#include "calc/TourAcquisition.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "common/TraceCapture.h"
#include "config/SettingsData.h"
#include "service/RequestTransport.h"
#include "service/UserData.h"

#include <QLoggingCategory>

#include <map>
#include <memory>

namespace {

QString Line(const QString &AStart, const QString &AEnd, const QString &APlace,
             const QString &ADriver = "Jan") {
  return QStringLiteral("%1;%2;a;b;c;%3;d;e;50.08;14.42;%4").arg(AStart, AEnd, APlace, ADriver);
}
// A stop of an hour at 08:00 on the given date.
QString Home(const QString &ADate) {
  return Line(ADate + " 08:00:00", ADate + " 09:00:00", "CZ,Praha");
}
QString Abroad(const QString &ADate) {
  return Line(ADate + " 08:00:00", ADate + " 09:00:00", "D,Berlin");
}

TDateTime Day(const char *AText) {
  TDateTime LValue = 0;
  EXPECT_TRUE(TryStrToDateTime(QString::fromLatin1(AText), LValue)) << AText;
  return LValue;
}

QString Interval(TDateTime AStart, TDateTime AEnd) {
  return DateTimeToStr(AStart) + " - " + DateTimeToStr(AEnd);
}

// The service as a table of answers by the interval asked; an interval not in
// the table fails as the transport would: -1 and the list untouched.
class TScriptedService {
public:
  void Answer(const QString &AInterval, const QStringList &ALines) { FAnswers[AInterval] = ALines; }

  TWayPathRequest Request() {
    return [this](const TQueryData &AQuery, QStringList &AOutList) {
      const QString LInterval = Interval(AQuery.IntervalStart, AQuery.IntervalEnd);
      FAsked.append(LInterval);
      GLastQueryURL = "avlw.cgi?" + LInterval;
      const auto LAnswer = FAnswers.find(LInterval);
      if (LAnswer == FAnswers.end())
        return -1;
      AOutList = LAnswer->second;
      return 0;
    };
  }

  QStringList FAsked;

private:
  std::map<QString, QStringList> FAnswers;
};

class TTourAcquisitionTest : public ::testing::Test {
protected:
  TTourAcquisitionTest() {
    FSettings.Countries().push_back(std::make_unique<TCountryData>(QStringLiteral("CZ")));
    FSettings.Countries().back()->SetMaxAllowedWaitTime(4);
    FSettings.SetCurrentCountryPlateCode("CZ");
    FQuery.VehicleIndex = 0;
    FQuery.IntervalStart = Day("2024-03-01");
    FQuery.IntervalEnd = Day("2024-03-31");
  }

  // The lines of the tours around March 2024 as they would be fetched on ATodayDate.
  QStringList Tours(const char *ATodayDate = "2024-06-15") {
    QStringList LLines{"not a line"};
    GetToursFromServer(FService.Request(), FQuery, FSettings, Day(ATodayDate), LLines,
                       [this](const QString &AURL) { FStatus.append(AURL); });
    return LLines;
  }

  TSettingsData FSettings{"unused/Config.ini", "unused"};
  TQueryData FQuery;
  TScriptedService FService;
  QStringList FStatus;
};

const QString March = "2024-03-01 - 2024-03-31";

TEST_F(TTourAcquisitionTest, HomeAtBothEndsTakesOneRequest) {
  const QStringList LAnswer{Home("2024-03-02"), Abroad("2024-03-10"), Home("2024-03-20")};
  FService.Answer(March, LAnswer);
  EXPECT_EQ(Tours(), LAnswer);
  EXPECT_EQ(FService.FAsked, QStringList{March});
}

TEST_F(TTourAcquisitionTest, StartAbroadWithoutEarlierDataIsSettledAbroad) {
  const QStringList LAnswer{Abroad("2024-03-01"), Abroad("2024-03-05"), Home("2024-03-20")};
  FService.Answer(March, LAnswer);
  FService.Answer("2024-01-31 - 2024-03-31", LAnswer);
  EXPECT_EQ(Tours(), LAnswer);
  EXPECT_EQ(FService.FAsked, QStringList({March, "2024-01-31 - 2024-03-31"}));
}

TEST_F(TTourAcquisitionTest, EndAbroadIsNotWidenedOnceItReachesToday) {
  const QStringList LAnswer{Home("2024-03-02"), Abroad("2024-03-30")};
  FService.Answer(March, LAnswer);
  for (const char *LToday : {"2024-03-31", "2024-03-20"}) {
    SCOPED_TRACE(LToday);
    FService.FAsked.clear();
    EXPECT_EQ(Tours(LToday), LAnswer);
    EXPECT_EQ(FService.FAsked, QStringList{March});
  }
}

TEST_F(TTourAcquisitionTest, EndAbroadMovesToTodayAtMostEvenWhenCloserThanThirtyDays) {
  FService.Answer(March, {Home("2024-03-02"), Abroad("2024-03-30")});
  const QStringList LWider{Home("2024-03-02"), Abroad("2024-03-30"), Abroad("2024-04-02")};
  FService.Answer("2024-03-01 - 2024-04-03", LWider);
  // Still abroad today: nothing later can come.
  EXPECT_EQ(Tours("2024-04-03"), LWider);
  EXPECT_EQ(FService.FAsked, QStringList({March, "2024-03-01 - 2024-04-03"}));
}

TEST_F(TTourAcquisitionTest, EndAbroadMovesThirtyDaysThenToTodayAndIsCutAfterTheReturnHome) {
  FService.Answer(March, {Home("2024-03-02"), Abroad("2024-03-30")});
  FService.Answer("2024-03-01 - 2024-04-30",
                  {Home("2024-03-02"), Abroad("2024-03-30"), Abroad("2024-04-20")});
  FService.Answer("2024-03-01 - 2024-05-10",
                  {Home("2024-03-02"), Abroad("2024-03-30"), Abroad("2024-04-20"),
                   Home("2024-05-02"), Abroad("2024-05-05"), Home("2024-05-08")});
  EXPECT_EQ(Tours("2024-05-10"), QStringList({Home("2024-03-02"), Abroad("2024-03-30"),
                                              Abroad("2024-04-20"), Home("2024-05-02")}));
  EXPECT_EQ(FService.FAsked,
            QStringList({March, "2024-03-01 - 2024-04-30", "2024-03-01 - 2024-05-10"}));
}

TEST_F(TTourAcquisitionTest, HomeWayPathFoundAsTheLastLineStays) {
  FService.Answer(March, {Home("2024-03-02"), Abroad("2024-03-28")});
  const QStringList LWider{Home("2024-03-02"), Abroad("2024-03-28"), Abroad("2024-04-03"),
                           Home("2024-04-05")};
  FService.Answer("2024-03-01 - 2024-04-30", LWider);
  EXPECT_EQ(Tours(), LWider);
  EXPECT_EQ(FService.FAsked.size(), 2);
}

TEST_F(TTourAcquisitionTest, TourThatLeftFiftyDaysBeforeIsFetchedFromItsLastHomeWayPath) {
  FService.Answer(March, {Abroad("2024-03-01"), Abroad("2024-03-10"), Home("2024-03-25")});
  FService.Answer("2024-01-31 - 2024-03-31", {Abroad("2024-02-05"), Abroad("2024-03-01"),
                                              Abroad("2024-03-10"), Home("2024-03-25")});
  FService.Answer("2024-01-01 - 2024-03-31",
                  {Home("2024-01-02"), Abroad("2024-01-05"), Home("2024-01-10"),
                   Abroad("2024-01-11"), Abroad("2024-02-05"), Abroad("2024-03-01"),
                   Abroad("2024-03-10"), Home("2024-03-25")});
  EXPECT_EQ(Tours(), QStringList({Home("2024-01-10"), Abroad("2024-01-11"), Abroad("2024-02-05"),
                                  Abroad("2024-03-01"), Abroad("2024-03-10"), Home("2024-03-25")}));
  EXPECT_EQ(FService.FAsked,
            QStringList({March, "2024-01-31 - 2024-03-31", "2024-01-01 - 2024-03-31"}));
}

TEST_F(TTourAcquisitionTest, EarlierDataAllAbroadEndWhenNoneEarlierCome) {
  FService.Answer(March, {Abroad("2024-03-01"), Home("2024-03-20")});
  const QStringList LEarlier{Abroad("2024-02-10"), Abroad("2024-02-20"), Abroad("2024-03-01"),
                             Home("2024-03-20")};
  FService.Answer("2024-01-31 - 2024-03-31", LEarlier);
  FService.Answer("2024-01-01 - 2024-03-31", LEarlier);
  // Further back the table has nothing: asking for it would fail the query.
  EXPECT_EQ(Tours(), LEarlier);
  EXPECT_EQ(FService.FAsked,
            QStringList({March, "2024-01-31 - 2024-03-31", "2024-01-01 - 2024-03-31"}));
}

TEST_F(TTourAcquisitionTest, AFailedWideningLosesTheEarlierAnswerToo) {
  FService.Answer(March, {Abroad("2024-03-01"), Home("2024-03-20")});
  EXPECT_EQ(Tours(), QStringList());
  EXPECT_EQ(FService.FAsked, QStringList({March, "2024-01-31 - 2024-03-31"}));
  // The status line shows every request, the failed one too, each after it was made.
  EXPECT_EQ(FStatus, QStringList({"avlw.cgi?" + March, "avlw.cgi?2024-01-31 - 2024-03-31"}));
}

TEST_F(TTourAcquisitionTest, UnusableLinesAreDroppedBeforeTheEndsAreJudged) {
  // Abroad-looking lines that are not way paths must not make the query widen.
  FService.Answer(March, {Line("2024-03-01 08:00:00", "2024-03-01 09:00:00", ""),
                          Line("dep", "arr", "D,Berlin"), Home("2024-03-02"), Abroad("2024-03-10"),
                          Home("2024-03-20"), "2024-03-30;border;;"});
  EXPECT_EQ(Tours(), QStringList({Home("2024-03-02"), Abroad("2024-03-10"), Home("2024-03-20")}));
  EXPECT_EQ(FService.FAsked, QStringList{March});
}

TEST_F(TTourAcquisitionTest, NoUsableLineGivesAnEmptyList) {
  FService.Answer(March, {Line("2024-03-01 08:00:00", "2024-03-01 09:00:00", "")});
  EXPECT_EQ(Tours(), QStringList());
  EXPECT_EQ(FService.FAsked, QStringList{March});
  FService.Answer(March, {});
  EXPECT_EQ(Tours(), QStringList());
}

// Departure events carry no depart time and arrival events no arrival time:
// the remembered way path is found by its kind and both its times, not by the
// first line that shares one unset time.
TEST_F(TTourAcquisitionTest, RememberedEventIsFoundByKindAndBothTimes) {
  const QString LDepart = Line("dep", "2024-03-10 08:00:00", "D,Berlin");
  const QString LLastDepart = Line("dep", "2024-03-30 10:00:00", "D,Berlin");
  const QStringList LMarch{Home("2024-03-02"), LDepart, Home("2024-03-12"), Abroad("2024-03-20"),
                           LLastDepart};
  FService.Answer(March, LMarch);
  FService.Answer("2024-03-01 - 2024-04-30",
                  LMarch +
                      QStringList{Abroad("2024-04-02"), Home("2024-04-04"), Abroad("2024-04-10")});
  // Matched by the earlier departure, the scan would cut from 12 March on.
  EXPECT_EQ(Tours(), LMarch + QStringList({Abroad("2024-04-02"), Home("2024-04-04")}));
}

TEST_F(TTourAcquisitionTest, RememberedArrivalIsFoundByKindAndBothTimes) {
  const QString LArrival = Line("2024-03-01 09:00:00", "arr", "D,Berlin");
  FService.Answer(March, {LArrival, Abroad("2024-03-05"), Home("2024-03-20")});
  FService.Answer("2024-01-31 - 2024-03-31",
                  {Line("2024-02-05 10:00:00", "arr", "D,Berlin"), Home("2024-02-10"),
                   Abroad("2024-02-20"), LArrival, Abroad("2024-03-05"), Home("2024-03-20")});
  // Matched by the earlier arrival, the start would pass for settled abroad on 5 February.
  EXPECT_EQ(Tours(), QStringList({Home("2024-02-10"), Abroad("2024-02-20"), LArrival,
                                  Abroad("2024-03-05"), Home("2024-03-20")}));
  EXPECT_EQ(FService.FAsked.size(), 2);
}

// A service that is abroad on every day it is asked for (a wrong home
// country does that with real data) widens a year in each direction at most,
// thirty days at a time, and says where it stopped; what came is used.
TEST_F(TTourAcquisitionTest, WideningStopsAYearFromTheChosenInterval) {
  struct TCase {
    const char *Today;
    QString LastAsked;
    bool EndLimitReached;
  };
  const TCase LCases[] = {
      // Both ends reach their year: 13 widenings each, the last ones short.
      {"2030-01-01", "2023-03-01 - 2025-03-31", true},
      // Today comes first at the end, which is no reason to warn.
      {"2024-06-15", "2023-03-01 - 2024-06-15", false},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Today);
    QStringList LAsked;
    const TWayPathRequest LAlwaysAbroad = [&LAsked](const TQueryData &AQuery,
                                                    QStringList &AOutList) {
      LAsked.append(Interval(AQuery.IntervalStart, AQuery.IntervalEnd));
      AOutList.clear();
      for (QDate LDay = ToQDate(AQuery.IntervalStart); LDay <= ToQDate(AQuery.IntervalEnd);
           LDay = LDay.addDays(1))
        AOutList.append(Abroad(LDay.toString(Qt::ISODate)));
      return 0;
    };
    TTraceCapture LTrace;
    QStringList LLines;
    const TTourWidening LWidening =
        GetToursFromServer(LAlwaysAbroad, FQuery, FSettings, Day(LCase.Today), LLines);
    EXPECT_EQ(LAsked.size(), 14);
    EXPECT_EQ(LAsked.value(0), March);
    EXPECT_EQ(LAsked.value(13), LCase.LastAsked);
    EXPECT_EQ(Interval(LWidening.Interval.IntervalStart, LWidening.Interval.IntervalEnd),
              LCase.LastAsked);
    EXPECT_TRUE(LWidening.StartLimitReached);
    EXPECT_EQ(LWidening.EndLimitReached, LCase.EndLimitReached);
    // The answer of the last request, whole: nothing of it came home.
    ASSERT_FALSE(LLines.isEmpty());
    EXPECT_EQ(LLines.first(), Abroad("2023-03-01"));
    EXPECT_EQ(LLines.last(), Abroad(LCase.LastAsked.right(10)));
    QStringList LExpectedTrace = {
        "Widening stopped a year before the start, still abroad: 2023-03-01"};
    if (LCase.EndLimitReached)
      LExpectedTrace.append("Widening stopped a year after the end, still abroad: 2025-03-31");
    EXPECT_EQ(LTrace.Lines, LExpectedTrace);
  }
}

TEST(RemoveInvalidItemsTest, KeepsTheValidLinesInOrder) {
  TSettingsData LSettings("unused/Config.ini", "unused");
  LSettings.SetCurrentCountryPlateCode("CZ");
  const QString LStop = Line("2024-03-05 08:00:00", "2024-03-05 09:00:00", "D,Berlin");
  const QString LBorder = Line("2024-03-05 10:00:00", "border", "A,Suben");
  const QString LDepart = Line("dep", "2024-03-05 11:00:00", "A,Wien");
  QStringList LLines{Line("2024-03-05", "2024-03-05 25:00:00", "D,Berlin"),
                     LStop,
                     Line("2024-03-05 08:00:00", "2024-03-05 09:00:00", ",Praha"),
                     LBorder,
                     Line("dep", "midnight", "A,Wien"),
                     "2024-03-05 08:00:00;2024-03-05 09:00:00;a;b;c;CZ;d;e;1;2",
                     LDepart,
                     ""};
  RemoveInvalidItems(LLines, LSettings);
  EXPECT_EQ(LLines, QStringList({LStop, LBorder, LDepart}));
}

// One request for March 2024 (ending at 12:30 when AWithTime) to an unusable
// address, so that nothing leaves the machine and the request fails at once.
int RequestMarch(bool AWithTime) {
  const TUserData LAccount("dispatch", "secret", TServiceEndpoint{"nowhere", 1000, 1000});
  const TVehicle LVehicle("V7|1AB 2345|Truck|x|Owner");
  TQueryData LQuery;
  LQuery.IntervalStart = Day("2024-03-01");
  LQuery.IntervalEnd = Day(AWithTime ? "2024-03-31 12:30:00" : "2024-03-31");
  QStringList LLines;
  const int LResult = ServiceWayPathRequest(LAccount, LVehicle)(LQuery, LLines);
  EXPECT_TRUE(LLines.isEmpty());
  return LResult;
}

TEST(ServiceWayPathRequestTest, AsksForTheVehicleAndIntervalAndTracesTheQuery) {
  TRecordingNotifier LNotifier;
  int LResult;
  QStringList LTraceLines;
  {
    const TTraceCapture LTrace;
    LResult = RequestMarch(true);
    LTraceLines = LTrace.Lines;
  }

  EXPECT_EQ(LResult, -1);
  EXPECT_EQ(GLastQueryURL, "nowhere/avlw.cgi?L=0&Xlat=txt/waypath.txt&C=V7&SLo=2024-03-01&"
                           "SHi=2024-03-31 12:30:00&Gr=dispatch&Pw=*****");
  // The failure is shown as the service's error.
  ASSERT_EQ(LNotifier.Messages.size(), 1);
  EXPECT_TRUE(LNotifier.Messages[0].startsWith("error: ")) << LNotifier.Messages[0].toStdString();
  EXPECT_EQ(LTraceLines, QStringList{"Query: 2024-03-01 - 2024-03-31 12:30:00"});
}

TEST(ServiceWayPathRequestTest, TraceIsOffUnlessEnabled) {
  if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
    GTEST_SKIP() << "QT_LOGGING_RULES decides here";
  TRecordingNotifier LNotifier;
  const TTraceCapture LTrace(false);
  RequestMarch(false);
  EXPECT_TRUE(LTrace.Lines.isEmpty()) << LTrace.Lines.join(u'\n').toStdString();
}

} // namespace
