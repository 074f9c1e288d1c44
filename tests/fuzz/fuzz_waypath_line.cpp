// One way-path line read into a record, with the shipped rules and CZ at
// home. Besides crashes it checks the record against the line format read
// literally (the fields split by the general rule, keywords lower-cased as a
// whole, times by the date reader), the long-wait mark, the two copies, the
// time that places a record in a day, and that every time read is written
// back as Qt's own formatter writes it and reads again to the same second.

#include "FuzzSupport.h"
#include "config/SettingsData.h"
#include "service/WayPath.h"
#include "shared/CommonThings.h"

#include <cmath>
#include <cstdlib>

namespace {

// The record as the test reads the line on its own. Each field keeps its default (type wtNormal,
// times 0, empty texts) when ReadLine returns early, so a rejected line is expected to give a
// record in exactly that state.
struct TExpected {
  TWayPathType Type = wtNormal;
  TDateTime DepartTime = 0;
  TDateTime ArrivalTime = 0;
  QString PlateCode;
  QString Latitude;
  QString Longitude;
  QString Driver;
};

// Splits on ';' and needs at least 11 fields. Field 1 is either one of three end keywords, matched
// on the whole field lower-cased, or a time. Field 0 is "dep" or a time. The end is read first, so
// "dep" replaces its type: "dep;border;…" gives wtDEP, and the border copy below is then skipped.
// A time that fails to read ends the reading with whatever was already set, for example type
// wtBorder with both times 0.
TExpected ReadLine(const QString &ALine) {
  TExpected LResult;
  const QStringList LFields = ParseResponseLine(ALine, u';');
  if (LFields.size() < 11)
    return LResult;
  const QString LEnd = LFields[1].toLower();
  if (LEnd == u"midnight")
    LResult.Type = wtMidnight;
  else if (LEnd == u"border")
    LResult.Type = wtBorder;
  else if (LEnd == u"arr")
    LResult.Type = wtARR;
  else if (!TryStrToDateTime(LFields[1], LResult.ArrivalTime))
    return LResult;
  if (LFields[0].toLower() == u"dep")
    LResult.Type = wtDEP;
  else if (!TryStrToDateTime(LFields[0], LResult.DepartTime))
    return LResult;
  // A border record has no arrival of its own. "2026-03-02 09:00;border;…" gives equal departure
  // and arrival times.
  if (LResult.Type == wtBorder)
    LResult.ArrivalTime = LResult.DepartTime;
  LResult.Latitude = LFields[8];
  LResult.Longitude = LFields[9];
  LResult.Driver = LFields[10];
  // The plate is the first comma field of field 5. An empty field 5 splits into no field at all,
  // so the plate stays empty and the record cannot be valid.
  const QStringList LPlace = ParseResponseLine(LFields[5], u',');
  if (!LPlace.isEmpty())
    LResult.PlateCode = LPlace.first();
  return LResult;
}

// Times are printed with 17 significant digits, so two TDateTime values that differ only in their
// last bits still print differently in a failure message.
QString Describe(const TWayPath &A) {
  return QStringLiteral("type %1 depart %2 arrival %3 plate %4 lat %5 lon %6 driver %7 "
                        "first %8 discard %9 long wait %10")
      .arg(A.PathType())
      .arg(A.DepartTime(), 0, 'g', 17)
      .arg(A.ArrivalTime(), 0, 'g', 17)
      .arg(Shown(A.PlateCode()), Shown(A.Latitude()), Shown(A.Longitude()), Shown(A.Driver()))
      .arg(A.First())
      .arg(A.Discard())
      .arg(A.LongWait());
}

// Equal in everything but the times and the first mark.
bool SameButTimes(const TWayPath &A, const TWayPath &B) {
  // First is left out because the copies below set or clear it on purpose.
  return A.PathType() == B.PathType() && A.PlateCode() == B.PlateCode() &&
         A.Latitude() == B.Latitude() && A.Longitude() == B.Longitude() &&
         A.Driver() == B.Driver() && A.Discard() == B.Discard() && A.LongWait() == B.LongWait();
}

// Exact double equality, since a copy must carry the very same values.
bool SameTimes(const TWayPath &A, const TWayPath &B) {
  return A.DepartTime() == B.DepartTime() && A.ArrivalTime() == B.ArrivalTime();
}

// Takes the message as a callable, so the text is only built when a check fails. Qt's expected
// form is the date alone when the time of day is exactly midnight, and the date with hh:mm:ss
// otherwise.
template <typename TWhat> void CheckTimeText(TDateTime ATime, const TWhat &AWhat) {
  const QString LText = DateTimeToStr(ATime);
  const QDateTime LQt = ToQDateTime(ATime);
  const QString LQtText = LQt.time().msecsSinceStartOfDay() == 0
                              ? LQt.date().toString(QStringLiteral("yyyy-MM-dd"))
                              : LQt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  FUZZ_CHECK(LText == LQtText, AWhat() + QStringLiteral(": %1 written as %2, Qt writes %3")
                                             .arg(ATime, 0, 'g', 17)
                                             .arg(LText, LQtText));
  FUZZ_CHECK(DateToStr(ATime) == LQt.date().toString(QStringLiteral("yyyy-MM-dd")),
             AWhat() + QStringLiteral(": date %1").arg(DateToStr(ATime)));
  // Twenty units hold the 19 of the longer "yyyy-MM-dd hh:mm:ss" form.
  char16_t LBuffer[20];
  const qsizetype LLength = WriteDateTimeStr(ATime, LBuffer);
  FUZZ_CHECK(LLength > 0 && QString(reinterpret_cast<const QChar *>(LBuffer), LLength) == LText,
             AWhat() + QStringLiteral(": written to a buffer differently from %1").arg(LText));
  TDateTime LBack = 0;
  FUZZ_CHECK(TryStrToDateTime(LText, LBack),
             AWhat() + QStringLiteral(": %1 unreadable").arg(LText));
  // The text has whole seconds: reading it back loses the milliseconds only.
  const qint64 LMSecs = DateTimeToMSecs(ATime);
  // Rounds down to the whole second. Adding 1000 before the second % makes the remainder
  // non-negative even though C++ % keeps the sign of a negative count. For example 61234 ms gives
  // 234 and expects 61000, while -1500 gives 500 and expects -2000.
  FUZZ_CHECK(DateTimeToMSecs(LBack) == LMSecs - (LMSecs % 1000 + 1000) % 1000,
             AWhat() + QStringLiteral(": %1 reads back as %2").arg(LText, DateTimeToStr(LBack)));
  FUZZ_CHECK(ToQDate(ATime) == LQt.date(), AWhat());
}

void CheckLine(const QString &ALine) {
  // The record and the long-wait limit below are read with the same settings.
  const TSettingsData &LSettings = SettingsAtHome();
  const TWayPath LWayPath(ALine, LSettings);
  // Built only for a failure message.
  const auto LWhat = [&] {
    return QStringLiteral("line %1\nrecord %2").arg(Shown(ALine), Describe(LWayPath));
  };

  const TExpected LExpected = ReadLine(ALine);
  FUZZ_CHECK(
      LWayPath.PathType() == LExpected.Type && LWayPath.DepartTime() == LExpected.DepartTime &&
          LWayPath.ArrivalTime() == LExpected.ArrivalTime &&
          LWayPath.PlateCode() == LExpected.PlateCode &&
          LWayPath.Latitude() == LExpected.Latitude &&
          LWayPath.Longitude() == LExpected.Longitude && LWayPath.Driver() == LExpected.Driver,
      LWhat() + QStringLiteral("\nexpected type %1 depart %2 arrival %3 plate %4 lat %5 "
                               "lon %6 driver %7")
                    .arg(LExpected.Type)
                    .arg(LExpected.DepartTime, 0, 'g', 17)
                    .arg(LExpected.ArrivalTime, 0, 'g', 17)
                    .arg(Shown(LExpected.PlateCode), Shown(LExpected.Latitude),
                         Shown(LExpected.Longitude), Shown(LExpected.Driver)));
  // A record built straight from a line has neither mark set.
  FUZZ_CHECK(!LWayPath.First() && !LWayPath.Discard(), LWhat());

  // Derived from ReadLine's values, not the record's, so a wrong plate or time in the record also
  // shows up here.
  const bool LValid =
      !LExpected.PlateCode.isEmpty() &&
      (TWayPath::IsTimeSet(LExpected.DepartTime) || TWayPath::IsTimeSet(LExpected.ArrivalTime));
  FUZZ_CHECK(LWayPath.IsValid() == LValid, LWhat());
  FUZZ_CHECK(LWayPath.IsDepartTimeValid() == TWayPath::IsTimeSet(LWayPath.DepartTime()) &&
                 LWayPath.IsArrivalTimeValid() == TWayPath::IsTimeSet(LWayPath.ArrivalTime()),
             LWhat());

  // A long wait: a valid record at home that lasts longer than the home
  // country's maximum wait, in whole seconds.
  const qint64 LSeconds =
      std::llabs(DateTimeToMSecs(LWayPath.ArrivalTime()) - DateTimeToMSecs(LWayPath.DepartTime())) /
      1000;
  // A long wait needs a valid CZ record. The span is cut to whole seconds before the comparison,
  // so with a 12-hour limit 43200.9 s is not long but 43201 s is.
  const bool LLongWait =
      LValid && LExpected.PlateCode == u"CZ" &&
      LSeconds > qint64(LSettings.GetCurrentCountry()->MaxAllowedWaitTime()) * 3600;
  FUZZ_CHECK(LWayPath.LongWait() == LLongWait, LWhat());

  // The copies.
  const TWayPath LFirst(LWayPath, true);
  // A copy of a first copy with false clears the mark and keeps everything else.
  const TWayPath LNotFirst(LFirst, false);
  FUZZ_CHECK(LFirst.First() && SameButTimes(LFirst, LWayPath) && SameTimes(LFirst, LWayPath),
             LWhat() + QStringLiteral("\nfirst copy %1").arg(Describe(LFirst)));
  FUZZ_CHECK(!LNotFirst.First() && SameButTimes(LNotFirst, LWayPath) &&
                 SameTimes(LNotFirst, LWayPath),
             LWhat() + QStringLiteral("\ncopy %1").arg(Describe(LNotFirst)));
  // Takes the two times given, here swapped, from a first copy, and must still come out without
  // the First mark.
  const TWayPath LSwapped(LWayPath.ArrivalTime(), LWayPath.DepartTime(), LFirst);
  FUZZ_CHECK(!LSwapped.First() && SameButTimes(LSwapped, LWayPath) &&
                 LSwapped.DepartTime() == LWayPath.ArrivalTime() &&
                 LSwapped.ArrivalTime() == LWayPath.DepartTime(),
             LWhat() + QStringLiteral("\ncopy with other times %1").arg(Describe(LSwapped)));

  // The time that places a record in a day.
  const TDateTime LInDay =
      LWayPath.PathType() == wtDEP ? LWayPath.ArrivalTime() : LWayPath.DepartTime();
  // The departure places the record in a day, except for wtDEP records, whose departure is no
  // time.
  FUZZ_CHECK(LWayPath.GetValidTimeInDay() == LInDay, LWhat());
  const TDateTime LFirstInDay =
      LWayPath.IsArrivalTimeValid() ? LWayPath.ArrivalTime() : LWayPath.DepartTime();
  // The first copy prefers a set arrival and falls back to departure, so the mark changes which
  // time counts.
  FUZZ_CHECK(LFirst.GetValidTimeInDay() == LFirstInDay, LWhat());

  // Only set times are written out and read back.
  if (LWayPath.IsDepartTimeValid())
    CheckTimeText(LWayPath.DepartTime(), [&] { return LWhat() + QStringLiteral("\ndepart time"); });
  if (LWayPath.IsArrivalTimeValid())
    CheckTimeText(LWayPath.ArrivalTime(),
                  [&] { return LWhat() + QStringLiteral("\narrival time"); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv) {
  InitFuzzing(AArgc, AArgv);
  SettingsAtHome();
  return 0;
}

// Every text that AllReadings makes of the input bytes is checked as one line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  for (const QString &LLine : AllReadings(AData, ASize))
    CheckLine(LLine);
  return 0;
}
