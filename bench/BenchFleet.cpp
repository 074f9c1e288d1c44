#include "BenchFleet.h"

#include "shared/DateTimeUtils.h"

#include <QDir>
#include <QFile>
#include <QTime>

#include <algorithm>

namespace {

const QDate FirstDataDay(2025, 2, 1);
constexpr int DataDays = 151;
constexpr int WideningDays = 30;
constexpr int CycleDays = 14;
// Shifts the tour cycle so that the first and the last day of the query lie
// in the middle of a tour.
constexpr int CycleShift = 4;
constexpr qint64 Minute = 60;
constexpr qint64 Hour = 3600;
constexpr qint64 Day = 24 * Hour;

struct TPlace {
  const char *Plate;
  const char *Town;
  double Lat;
  double Lon;
};

const TPlace Home = {"CZ", "Humpolec,Depot", 49.54, 15.37};

// The countries of each tour after leaving home, in order; a tour crosses
// into the next one every three days.
const TPlace Routes[][4] = {
    {{"D", "Nürnberg,Hafen", 49.40, 11.06},
     {"F", "Metz,Zone Actipôle", 49.12, 6.18},
     {"B", "Liège,Trilogiport", 50.63, 5.57},
     {"NL", "Venlo,Trade Port", 51.37, 6.17}},
    {{"A", "Linz,Hafenstraße", 48.31, 14.29},
     {"I", "Verona,Quadrante Europa", 45.41, 10.93},
     {"CH", "Basel,Rheinhafen", 47.56, 7.59},
     {"D", "Freiburg,Gewerbegebiet", 47.99, 7.84}},
    {{"PL", "Wrocław,Bielany", 51.04, 16.97},
     {"LT", "Kaunas,LEZ", 54.90, 23.90},
     {"LV", "Rīga,Brīvosta", 56.95, 24.10},
     {"PL", "Łódź,Stryków", 51.90, 19.60}},
};

struct TBuilder {
  TBenchFleet &Fleet;
  qint64 Epoch = 0; // seconds of FirstDay 00:00 on our own scale
  int StopsPerDay = 0;
  int LineCount = 0;
  double Odometer = 100000;

  QString Stamp(qint64 ASecs) const {
    const QDate LDate = Fleet.FirstDay.addDays(ASecs / Day);
    const QTime LTime = QTime(0, 0).addSecs(int(ASecs % Day));
    return LDate.toString(QStringLiteral("yyyy-MM-dd ")) +
           LTime.toString(QStringLiteral("HH:mm:ss"));
  }

  static QString Duration(qint64 ASecs) {
    return QString::asprintf("%lld:%02lld", ASecs / Hour, ASecs / Minute % 60);
  }

  QString DriverOf(int ACycle, qint64 ASecs) const {
    const QStringList &LNames = Fleet.DriverNames;
    if (LNames.size() == 1)
      return LNames.first();
    // Two of the drivers share a tour: one drives the mornings, the other
    // the afternoons; the next tour has the next pair.
    const int LFirst = (2 * ACycle) % LNames.size();
    const bool LAfternoon = ASecs % Day >= 12 * Hour + 30 * Minute;
    return LNames[(LFirst + (LAfternoon ? 1 : 0)) % LNames.size()];
  }

  void Add(const QString &AStart, const QString &AEnd, qint64 ALength, const TPlace &APlace,
           int AStreet, const char *ACode, const QString &ADriver) {
    ++LineCount;
    Odometer += 7.5;
    // Now and then a card is forgotten, and now and then the unit sends a
    // line the service cannot use.
    const QString LDriver = LineCount % 97 == 0 ? QString() : ADriver;
    QStringList LFields = {AStart,
                           AEnd,
                           QStringLiteral("7.5"),
                           QString::number(qint64(Odometer)),
                           Duration(ALength),
                           QStringLiteral("%1,%2 %3")
                               .arg(QLatin1String(APlace.Plate), QString::fromUtf8(APlace.Town))
                               .arg(AStreet),
                           QString::fromLatin1(ACode),
                           QString::number(40 + LineCount % 50),
                           QString::number(APlace.Lat + (LineCount % 100) * 0.001, 'f', 5),
                           QString::number(APlace.Lon + (LineCount % 70) * 0.001, 'f', 5),
                           LDriver,
                           QStringLiteral("1AB 2345")};
    if (LineCount % 1009 == 0)
      LFields = LFields.mid(0, 6);
    const QString LLine = LFields.join(u';');
    Fleet.Lines.append(LLine);
    Fleet.Data.AddWayPath(Fleet.VehicleId, LLine);
  }

  void Stop(qint64 AFrom, qint64 ATo, const TPlace &APlace, int AStreet, const QString &ADriver) {
    // Every tenth short stop comes as an arrival and a departure. Overnight
    // stops never do: an arrival and a departure days apart leave the days
    // between them without any record.
    if (LineCount % 10 == 9 && ATo - AFrom < 6 * Hour) {
      Add(Stamp(AFrom), QStringLiteral("arr"), 0, APlace, AStreet, "A", ADriver);
      Add(QStringLiteral("dep"), Stamp(ATo), ATo - AFrom, APlace, AStreet, "D", ADriver);
    } else {
      Add(Stamp(AFrom), Stamp(ATo), ATo - AFrom, APlace, AStreet, "S", ADriver);
    }
  }

  void Event(qint64 AAt, const char *AKind, const char *ACode, const TPlace &APlace,
             const QString &ADriver) {
    Add(Stamp(AAt), QString::fromLatin1(AKind), 0, APlace, 0, ACode, ADriver);
  }

  // The short stops of one working day from 06:00 to 19:00; a border is
  // crossed at ABorderAt (seconds into the day) into AAfter.
  void WorkingDay(int ADay, int ACycle, const TPlace &ABefore, const TPlace *AAfter,
                  qint64 ABorderAt) {
    const qint64 LDayStart = qint64(ADay) * Day;
    const qint64 LSlot = 13 * Hour / StopsPerDay;
    bool LCrossed = AAfter == nullptr;
    qint64 LPrevEnd = LDayStart + 6 * Hour;
    for (int i = 0; i < StopsPerDay; ++i) {
      const qint64 LFrom = LDayStart + 6 * Hour + i * LSlot + LSlot / 2;
      if (!LCrossed && LFrom - LDayStart >= ABorderAt) {
        // On the way between two stops.
        const qint64 LAt = (LPrevEnd + LFrom) / 2;
        Event(LAt, "border", "B", *AAfter, DriverOf(ACycle, LAt));
        LCrossed = true;
      }
      const TPlace &LPlace = LCrossed && AAfter ? *AAfter : ABefore;
      const qint64 LTo = LFrom + std::max<qint64>(LSlot / 2, 30);
      Stop(LFrom, LTo, LPlace, i, DriverOf(ACycle, LFrom));
      LPrevEnd = LTo;
    }
    if (!LCrossed)
      Event(std::max(LPrevEnd, LDayStart + ABorderAt), "border", "B", *AAfter,
            DriverOf(ACycle, ABorderAt));
  }

  void Generate() {
    for (int d = 0; d < DataDays; ++d) {
      const int LCycle = (d + CycleShift) / CycleDays;
      const int LPhase = (d + CycleShift) % CycleDays;
      const auto &LRoute = Routes[LCycle % std::size(Routes)];
      const qint64 LDayStart = qint64(d) * Day;
      const TPlace *LNight = &Home;
      if (LPhase <= 1) {
        WorkingDay(d, LCycle, Home, nullptr, 0);
      } else if (LPhase == 2) {
        WorkingDay(d, LCycle, Home, &LRoute[0], 11 * Hour);
        LNight = &LRoute[0];
      } else if (LPhase == 13) {
        WorkingDay(d, LCycle, LRoute[3], &Home, 12 * Hour);
      } else if (LPhase == 10) {
        // The weekend: standing abroad all day (the rest below runs on).
        continue;
      } else {
        const int LLeg = std::min((LPhase - 2) / 3, 3);
        const bool LCrossing = LPhase % 3 == 2 && LLeg > 0;
        WorkingDay(d, LCycle, LRoute[LCrossing ? LLeg - 1 : LLeg],
                   LCrossing ? &LRoute[LLeg] : nullptr, 13 * Hour);
        LNight = &LRoute[LLeg];
      }
      const QString LDriver = DriverOf(LCycle, 18 * Hour);
      if (LPhase == 7) {
        // A night drive: the unit reports the midnight passed on the way.
        Event(LDayStart + Day, "midnight", "M", *LNight, LDriver);
        Stop(LDayStart + Day + Hour, LDayStart + Day + 5 * Hour, *LNight, 99, LDriver);
      } else if (LPhase == 9) {
        Stop(LDayStart + 19 * Hour, LDayStart + 2 * Day + 6 * Hour, *LNight, 98, LDriver);
      } else if (d + 1 < DataDays) {
        Stop(LDayStart + 19 * Hour, LDayStart + Day + 6 * Hour, *LNight, 98, LDriver);
      }
    }
  }
};

} // namespace

TQueryData BenchFleetQuery() {
  TQueryData LQuery;
  LQuery.VehicleIndex = 0;
  LQuery.IntervalStart = FromQDate(FirstDataDay.addDays(WideningDays));
  LQuery.IntervalEnd = EndOfTheDay(FromQDate(FirstDataDay.addDays(DataDays - 1 - WideningDays)));
  return LQuery;
}

TBenchFleet GenerateBenchFleet(int ATargetLines, int ADrivers) {
  TBenchFleet LFleet;
  LFleet.VehicleId = QStringLiteral("B1");
  LFleet.VehicleName = QStringLiteral("1AB 2345");
  const QStringList LNames = {QStringLiteral("Jan Novák"), QStringLiteral("Petr Dvořák"),
                              QStringLiteral("Tomáš Černý"), QStringLiteral("Jiří Procházka")};
  LFleet.DriverNames = LNames.mid(0, std::clamp(ADrivers, 1, int(LNames.size())));
  LFleet.FirstDay = FirstDataDay;
  LFleet.LastDay = LFleet.FirstDay.addDays(DataDays - 1);
  LFleet.Query = BenchFleetQuery();

  LFleet.Data.FVehicleLines = {LFleet.VehicleId + u'|' + LFleet.VehicleName +
                               QStringLiteral("|Tractor unit|N3|Bench Haulage")};
  LFleet.Data.FDriverLines = {
      QStringLiteral("Bench Haulage|Drivers|%1").arg(LFleet.DriverNames.size()),
      QStringLiteral("Group|No.|Name|Card|Phone|Licence|Valid|State|ID")};
  for (int i = 0; i < LFleet.DriverNames.size(); ++i)
    LFleet.Data.FDriverLines.append(
        QStringLiteral("Long haul|%1|%2|CZ%1|+420 %1|EF %1|2030-01-01|active|D%1")
            .arg(i + 1)
            .arg(LFleet.DriverNames[i]));

  TBuilder LBuilder{LFleet};
  // A day has its short stops plus about one line for the night and the
  // events; 140 of the 151 days are working days.
  LBuilder.StopsPerDay = std::max(3, int(double(ATargetLines) / 140.0 / 1.1));
  LBuilder.Generate();
  return LFleet;
}

bool WriteBenchFleet(const TBenchFleet &AFleet, const QString &ADir, QString &AError) {
  const QDir LDir(ADir);
  if (!LDir.mkpath(QStringLiteral("waypaths"))) {
    AError = QStringLiteral("cannot create %1/waypaths").arg(ADir);
    return false;
  }
  const auto LWrite = [&](const QString &AName, const QStringList &ALines) {
    QFile LFile(LDir.filePath(AName));
    if (!LFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        LFile.write((ALines.join(u'\n') + u'\n').toUtf8()) < 0 || !LFile.flush()) {
      AError = QStringLiteral("cannot write %1").arg(LFile.fileName());
      return false;
    }
    return true;
  };
  return LWrite(QStringLiteral("vehicles.txt"), AFleet.Data.FVehicleLines) &&
         LWrite(QStringLiteral("drivers.txt"), AFleet.Data.FDriverLines) &&
         LWrite(QStringLiteral("waypaths/%1.txt").arg(AFleet.VehicleId), AFleet.Lines);
}

TWayPathRequest TBenchService::Request() {
  return [this](const TQueryData &AInterval, QStringList &AOutList) {
    ++FRequestCount;
    const QDate LFirst = ToQDate(AInterval.IntervalStart);
    const QDate LLast = ToQDate(AInterval.IntervalEnd);
    const QString LKey = LFirst.toString(Qt::ISODate) + LLast.toString(Qt::ISODate);
    auto LFound = FAnswers.find(LKey);
    if (LFound == FAnswers.end())
      LFound = FAnswers.insert(LKey, FFleet.Data.FindWayPaths(FFleet.VehicleId, LFirst, LLast));
    AOutList = *LFound;
    return 0;
  };
}
