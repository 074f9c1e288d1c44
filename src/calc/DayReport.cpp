#include "DayReport.h"

#include "Trace.h"
#include "config/SettingsData.h"
#include "shared/CountryCodes.h"
#include "shared/Notifier.h"

#include <QLocale>
#include <cmath>

namespace {

// Way-path times are only meaningful to the millisecond; anything finer is
// rounding noise of the date-time doubles.
bool IsSameTime(TDateTime A, TDateTime B) {
  return DateTimeToMSecs(A) == DateTimeToMSecs(B);
}

// 0 stands for "not known yet".
bool IsTimeUnknown(TDateTime ATime) {
  return std::fabs(ATime) <= 1e-12;
}

struct TTouchedCountriesInfo {
  TDayReport::TCountryStay *HomeCountry = nullptr;
  TDayReport::TCountryStay *LongestStayForeignCountry = nullptr;
  qint64 LongestStay = 0;
  qint64 TotalStayAbroad = 0;
  bool HasInvalidItem = false;
};

TTouchedCountriesInfo GetTouchedCountriesInfo(const TDayReport::TCountryList &ACountries,
                                              const TSettingsData &ASettings) {
  TTouchedCountriesInfo LInfo;
  for (const auto &LCountry : ACountries) {
    const qint64 LStay = LCountry->GetTotalStayInSec();
    if (ASettings.IsForeignCountryPlate(LCountry->PlateCode())) {
      LInfo.TotalStayAbroad += LStay;
      // Strictly greater, starting from 0: a country needs some time to be
      // chosen, and of equal stays the one touched first keeps the place.
      if (LStay > LInfo.LongestStay) {
        LInfo.LongestStay = LStay;
        LInfo.LongestStayForeignCountry = LCountry.get();
      }
    } else {
      LInfo.HomeCountry = LCountry.get();
    }
    if (LCountry->IsInvalid())
      LInfo.HasInvalidItem = true;
  }
  return LInfo;
}

// The foreign fee of the day: the daily fee of the country where the vehicle
// spent most of the day abroad, scaled by the category that the whole time
// abroad falls into. Configuration gaps are told to the user and give an
// empty fee, so that the rest of the report can still be calculated.
TFeeWithCurrency CalculateDailyFeeForCoutntry(TDayReport::TCountryStay &ACountry,
                                              qint64 ATotalStayAbroad,
                                              const TSettingsData &ASettings) {
  TFeeWithCurrency LResult;
  TFeeWithCurrency LDailyFee;
  if (!ASettings.GetCountryFee(ACountry.PlateCode(), LDailyFee)) {
    Notifier().ShowError(QStringLiteral("%1 (%2)").arg(
        TDayReport::tr("Invalid configuration. Fee not found for country."),
        ACountry.DisplayName()));
    return LResult;
  }

  double LPercent = 0;
  if (!ASettings.GetCategoryPercent(ATotalStayAbroad, LPercent)) {
    Notifier().ShowError(
        QStringLiteral("%1 (%2)").arg(TDayReport::tr("Invalid configuration. Category not found."),
                                      FormatSecToHourSec(ATotalStayAbroad)));
    return LResult;
  }

  // The fee is paid in whole cents: rounded here, so that the day, month and
  // report totals are the sums of the amounts the user sees on each line.
  LResult = TFeeWithCurrency(RoundToCents(LPercent / 100 * LDailyFee.Fee()), LDailyFee.Currency());
  // One arg() call for all parts, so that a currency text holding "%1" is
  // not substituted again.
  ACountry.SetCalculateStr(QStringLiteral("+ %1 (%2 * %3) - %4: %5")
                               .arg(LResult.GetDisplayFormat(), LDailyFee.GetDisplayFormat(),
                                    FormatFixed(LPercent, 2, QLocale().decimalPoint()) + u'%',
                                    TDayReport::tr("Total Foreign Stay"),
                                    FormatSecToHourSec(ATotalStayAbroad)));
  return LResult;
}

} // namespace

bool IsMidnight(TDateTime ATime) {
  const qint64 LMSecs = DateTimeToMSecs(ATime);
  qint64 LOfDay = LMSecs % MSecsPerDay;
  if (LOfDay < 0)
    LOfDay += MSecsPerDay;
  return LOfDay == MSecsPerDay - 1;
}

qint64 SecondsBetweenEx(TDateTime A, TDateTime B) {
  // Integer division truncates toward zero, so the result carries the sign of B - A.
  return (DateTimeToMSecs(B) - DateTimeToMSecs(A)) / 1000;
}

// --- TStayData ---------------------------------------------------------------

TDayReport::TStayData::TStayData(const QString &ADriver, TDateTime ABegin, TDateTime AEnd,
                                 TStayType AType, bool ALongWait)
    : FDriver(ADriver), FStayEnd(IsMidnight(AEnd) ? IncMilliSecond(AEnd, 1000) : AEnd),
      FLongWait(ALongWait), FStayType(AType), FStayBegin(ABegin), FOriginalStayEnd(AEnd) {}

bool TDayReport::TStayData::IsInvalid() const {
  return DateTimeToMSecs(FStayEnd) < DateTimeToMSecs(FStayBegin) ||
         SecondsBetweenEx(FStayBegin, FStayEnd) > SecsPerDay;
}

// --- TCountryStay ------------------------------------------------------------

TDayReport::TCountryStay::TCountryStay(const QString &APlateCode)
    : FPlateCode(APlateCode), FDisplayName(GetCountryDisplayNameByPlateCode(APlateCode)) {}

void TDayReport::TCountryStay::AddStay(const QString &ADriver, TDateTime ABegin, TDateTime AEnd,
                                       TStayType AType, const QString &AFilterDriver,
                                       bool ALongWait) {
  if (!AFilterDriver.isEmpty() && ADriver != AFilterDriver)
    return;
  if (ABegin == AEnd || ALongWait)
    return;
  FStays.push_back(std::make_unique<TStayData>(ADriver, ABegin, AEnd, AType, ALongWait));
  if (FStays.back()->IsInvalid())
    FHasInvalidItem = true;
}

qint64 TDayReport::TCountryStay::GetTotalStayInSec() const {
  qint64 LTotal = 0;
  for (const auto &LStay : FStays)
    LTotal += SecondsBetweenEx(LStay->StayBegin(), LStay->StayEnd());
  return LTotal;
}

QString TDayReport::TCountryStay::GetTotalStayStr() const {
  return FormatSecToHourSec(GetTotalStayInSec());
}

bool TDayReport::TCountryStay::IsInvalid() const {
  return FHasInvalidItem || GetTotalStayInSec() > SecsPerDay;
}

void TDayReport::TCountryStay::PostProcess() const {
  for (auto LIt = FStays.rbegin(); LIt != FStays.rend(); ++LIt) {
    const TStayData &LStay = **LIt;
    if (SecondsBetweenEx(LStay.StayBegin(), LStay.StayEnd()) <= 0)
      qCDebug(lcMarvoTrace, "Invalid Stay: %s - %s",
              qUtf8Printable(DateTimeToStr(LStay.StayBegin())),
              qUtf8Printable(DateTimeToStr(LStay.StayEnd())));
  }
}

// --- TDayReport --------------------------------------------------------------

TDayReport::TDayReport(TDateTime ADay, const TDayReport *APrevDay)
    : FDay(ADay), FPrevTime(APrevDay && IsMidnight(APrevDay->FPrevTime) ? ADay : 0) {}

TDayReport::TCountryStay *TDayReport::FindOrCreateTouchedCountry(const QString &APlateCode) {
  for (const auto &LCountry : FTouchedCountries)
    if (LCountry->PlateCode() == APlateCode)
      return LCountry.get();
  FTouchedCountries.push_back(std::make_unique<TCountryStay>(APlateCode));
  return FTouchedCountries.back().get();
}

void TDayReport::AddWayPath(const TWayPath &AWayPath, const QString &ADriver,
                            QString &APrevCountry) {
  AddWayPath(ViewOf(AWayPath), ADriver, APrevCountry);
}

void TDayReport::AddWayPath(const TWayPathView &AView, const QString &ADriver,
                            QString &APrevCountry) {
  const TWayPath &W = AView.WayPath;
  const QString &LDriver = AView.Driver;
  const bool LPrevTimeKnown = !IsTimeUnknown(FPrevTime);
  // A driver's report stores no stay of another driver (AddStay would turn
  // each one away); such a way path only moves the accounting time and
  // touches its country. A report reads every way path at home of each of
  // thousands of drivers, so this is decided once per way path.
  const bool LCounts = ADriver.isEmpty() || LDriver == ADriver;
  switch (W.PathType()) {
  case wtNormal: {
    // Created even for the first way path: where the accounting starts is a
    // country touched, though without a stay it is dropped before the calculation.
    TCountryStay *LCountry = FindOrCreateTouchedCountry(W.PlateCode());
    if (!AView.First && LCounts) {
      if (LPrevTimeKnown && !IsSameTime(W.DepartTime(), FPrevTime))
        LCountry->AddStay(LDriver, FPrevTime, W.DepartTime(), stOnTheWay, ADriver, false);
      LCountry->AddStay(LDriver, W.DepartTime(), W.ArrivalTime(), stWait, ADriver, W.LongWait());
    }
    FPrevTime = W.ArrivalTime();
    break;
  }
  case wtBorder:
    if (!APrevCountry.isEmpty()) {
      // The drive up to the border belongs to the country being left.
      if (!AView.First && !AView.Discard) {
        TCountryStay *LCountry = FindOrCreateTouchedCountry(APrevCountry);
        if (LCounts && LPrevTimeKnown && !IsSameTime(W.DepartTime(), FPrevTime))
          LCountry->AddStay(LDriver, FPrevTime, W.DepartTime(), stOnTheWay, ADriver, false);
      }
      FPrevTime = W.DepartTime();
    }
    break;
  case wtARR:
    if (LPrevTimeKnown && !AView.First) {
      TCountryStay *LCountry = FindOrCreateTouchedCountry(W.PlateCode());
      if (LCounts)
        LCountry->AddStay(LDriver, FPrevTime, W.DepartTime(), stOnTheWay, ADriver, false);
    }
    FArrived = true;
    FPrevTime = W.DepartTime();
    break;
  case wtMidnight:
    break;
  case wtDEP:
    if (LPrevTimeKnown && !AView.First) {
      TCountryStay *LCountry = FindOrCreateTouchedCountry(W.PlateCode());
      if (LCounts)
        LCountry->AddStay(LDriver, FPrevTime, W.ArrivalTime(), stWait, ADriver, W.LongWait());
    }
    FPrevTime = W.ArrivalTime();
    FArrived = false;
    break;
  }
  // Mostly the same country again: comparing costs less than sharing anew.
  if (APrevCountry != W.PlateCode())
    APrevCountry = W.PlateCode();
}

void TDayReport::ProcessBeforeCalculate() {
  for (auto LIt = FTouchedCountries.rbegin(); LIt != FTouchedCountries.rend(); ++LIt)
    (*LIt)->PostProcess();
  std::erase_if(FTouchedCountries, [](const std::unique_ptr<TCountryStay> &ACountry) {
    return ACountry->Stays().empty();
  });
}

void TDayReport::Calculate(const TSettingsData &ASettings) {
  const TTouchedCountriesInfo LInfo = GetTouchedCountriesInfo(FTouchedCountries, ASettings);
  if (LInfo.HasInvalidItem)
    FHasInvalidItem = true;
  const qint64 LHomeStay = LInfo.HomeCountry ? LInfo.HomeCountry->GetTotalStayInSec() : 0;
  FTotalStayInSec = LHomeStay + LInfo.TotalStayAbroad;
  FTotalStayInForeignSecs = LInfo.TotalStayAbroad;

  // The foreign part goes in whatever it came to, an empty fee included: the
  // day's value texts then show that a fee was due but could not be found.
  if (LInfo.LongestStayForeignCountry)
    FDailyFees.AddFee(CalculateDailyFeeForCoutntry(*LInfo.LongestStayForeignCountry,
                                                   LInfo.TotalStayAbroad, ASettings));

  const TCountryData *LHome = ASettings.GetCurrentCountry();
  if (LInfo.HomeCountry && LHome && LHome->IDCategories()) {
    TFeeWithCurrency LFee;
    if (LHome->IDCategories()->GetFee(LHomeStay, LFee) && std::fabs(LFee.Fee()) > 1e-12) {
      FDailyFees.AddFee(LFee);
      LInfo.HomeCountry->SetDailyFee(LFee);
      LInfo.HomeCountry->SetCalculateStr(QStringLiteral("+ ") + LFee.GetDisplayFormat());
    }
  }

  FDailyFees.BuildFeeStr();
}

// --- The day pass ------------------------------------------------------------

TDayFinder::TDayFinder(TDayReportList &ADays) : FDays(ADays) {
  FByDate.reserve(static_cast<qsizetype>(ADays.size()));
  for (const auto &LDay : ADays)
    FByDate.insert(DateTimeToMSecs(LDay->Day()), LDay.get());
  if (!ADays.empty()) {
    FNewest = ADays.back().get();
    FNewestDate = DateTimeToMSecs(FNewest->Day());
  }
}

TDayReport *TDayFinder::FindOrCreate(TDateTime ADate) {
  const qint64 LDate = DateTimeToMSecs(ADate);
  // Way paths come in time order, so nearly every lookup is for the newest
  // day.
  if (FNewest && FNewestDate == LDate)
    return FNewest;
  // Way paths out of time order leave the list out of date order, so even a
  // date after the newest day may be in it already.
  if (TDayReport *LKnown = FByDate.value(LDate, nullptr))
    return LKnown;
  FDays.push_back(std::make_unique<TDayReport>(ADate, FNewest));
  FNewest = FDays.back().get();
  FNewestDate = LDate;
  FByDate.insert(LDate, FNewest);
  return FNewest;
}

TDayReport *FindOrCreateDay(TDayReportList &ADays, TDateTime ADate) {
  return TDayFinder(ADays).FindOrCreate(ADate);
}

namespace {

// The day pass over whatever way paths AForEach hands out, one view each.
template <typename TForEach>
void BuildDays(const TForEach &AForEach, const TQueryData &AQuery, const QString &ADriver,
               const TSettingsData &ASettings, TDayReportList &ADays) {
  const TDateTime LFirstDate = DateOf(AQuery.IntervalStart);
  const TDateTime LLastDate = DateOf(AQuery.IntervalEnd);
  QString LPrevCountry;
  bool LTouchHome = false;
  bool LAbroadStartSet = false;
  TDayReport *LDay = nullptr;
  TDayFinder LDays(ADays);

  AForEach([&](const TWayPathView &AView) {
    const TWayPath &LWayPath = AView.WayPath;
    LDay = LDays.FindOrCreate(DateOf(LWayPath.GetValidTimeInDay(AView.First)));
    LDay->AddWayPath(AView, ADriver, LPrevCountry);
    // The first day of the interval is marked when the data up to it never
    // reached home: the tour began before any data we have.
    if (!LAbroadStartSet) {
      if (!LTouchHome)
        LTouchHome = !ASettings.IsForeignCountryPlate(LWayPath.PlateCode());
      const TDateTime LDate = DateOf(LDay->Day());
      if (LDate >= LFirstDate && LDate <= LLastDate) {
        LDay->SetAbroadAtDayStart(!LTouchHome);
        LAbroadStartSet = true;
      }
    }
  });

  if (LDay && !LPrevCountry.isEmpty() && ASettings.IsForeignCountryPlate(LPrevCountry))
    LDay->SetAbroadAtDayEnd(true);

  // From the last day to the first, so configuration errors are told in that
  // order. Days left without a country are released here and the list is
  // closed up once at the end, not once per removed day.
  for (auto LIt = ADays.rbegin(); LIt != ADays.rend(); ++LIt) {
    (*LIt)->ProcessBeforeCalculate();
    if ((*LIt)->HasCountries())
      (*LIt)->Calculate(ASettings);
    else
      LIt->reset();
  }
  std::erase(ADays, nullptr);
}

} // namespace

void BuildDayReports(const TWayPathList &AWayPaths, const TQueryData &AQuery,
                     const QString &ADriver, const TSettingsData &ASettings,
                     TDayReportList &ADays) {
  BuildDays(
      [&AWayPaths](const auto &AVisit) {
        for (const auto &LWayPath : AWayPaths)
          AVisit(ViewOf(*LWayPath));
      },
      AQuery, ADriver, ASettings, ADays);
}

void BuildDayReports(const TReportWayPaths &AWayPaths, const TQueryData &AQuery,
                     const QString &ADriver, const TSettingsData &ASettings,
                     TDayReportList &ADays) {
  BuildDays([&AWayPaths](const auto &AVisit) { AWayPaths.ForEach(AVisit); }, AQuery, ADriver,
            ASettings, ADays);
}
