#pragma once
// One calendar day of one report: the countries the vehicle touched that day
// and, in each, the spans that count for the per diem, standing (a wait) or
// driving (on the way). The day pass feeds the day's way paths in time order
// to AddWayPath, which turns each event into stays of the right country;
// Calculate then sums the stays into hours and fees and leaves, for each
// country, a text that explains its amount. A day keeps copies of what it
// needs, never a reference to a way path.

#include "ReportWayPaths.h"
#include "service/WayPath.h"
#include "shared/CommonThings.h"
#include "shared/DateTimeUtils.h"
#include "shared/Money.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class TSettingsData;

// The time, taken to the millisecond, is 23:59:59.999 of its date.
bool IsMidnight(TDateTime ATime);
// Whole seconds from A to B, negative when B lies before A; both times are
// first rounded to whole milliseconds.
qint64 SecondsBetweenEx(TDateTime A, TDateTime B);

class TDayReport {
  Q_DECLARE_TR_FUNCTIONS(TDayReport)

public:
  enum TStayType { stWait = 0, stOnTheWay = 1 };

  class TStayData {
  public:
    // A stay that runs to 23:59:59.999 counts to the end of the day: its
    // StayEnd is one second later, so 00:00 to 23:59:59.999 lasts 24:00:00.
    TStayData(const QString &ADriver, TDateTime ABegin, TDateTime AEnd, TStayType AType,
              bool ALongWait);
    // Ends before it begins, or lasts more than 24 hours.
    bool IsInvalid() const;

    const QString &Driver() const { return FDriver; }
    TDateTime StayEnd() const { return FStayEnd; }
    bool LongWait() const { return FLongWait; }
    TStayType StayType() const { return FStayType; }
    TDateTime StayBegin() const { return FStayBegin; }
    TDateTime OriginalStayEnd() const { return FOriginalStayEnd; }

  private:
    QString FDriver;
    TDateTime FStayEnd;
    bool FLongWait;
    TStayType FStayType;
    TDateTime FStayBegin;
    TDateTime FOriginalStayEnd;
  };

  class TCountryStay {
  public:
    explicit TCountryStay(const QString &APlateCode);

    // Stores nothing for another driver than AFilterDriver (when given), for
    // a stay without length, or for a long wait.
    void AddStay(const QString &ADriver, TDateTime ABegin, TDateTime AEnd, TStayType AType,
                 const QString &AFilterDriver, bool ALongWait);
    qint64 GetTotalStayInSec() const;
    QString GetTotalStayStr() const; // "14:00:00"
    bool IsInvalid() const;
    // Traces stays of no length; changes nothing.
    void PostProcess() const;

    const std::vector<std::unique_ptr<TStayData>> &Stays() const { return FStays; }
    const TFeeWithCurrency &DailyFee() const { return FDailyFee; }
    void SetDailyFee(const TFeeWithCurrency &AFee) { FDailyFee = AFee; }
    const QString &PlateCode() const { return FPlateCode; }
    const QString &DisplayName() const { return FDisplayName; }
    const QString &CalculateStr() const { return FCalculateStr; }
    void SetCalculateStr(const QString &AText) { FCalculateStr = AText; }
    bool HasInvalidItem() const { return FHasInvalidItem; }

  private:
    std::vector<std::unique_ptr<TStayData>> FStays;
    TFeeWithCurrency FDailyFee;
    QString FPlateCode;
    QString FDisplayName;
    QString FCalculateStr = QStringLiteral("-");
    bool FHasInvalidItem = false;
  };

  using TCountryList = std::vector<std::unique_ptr<TCountryStay>>;

  // A day follows on from APrevDay at 00:00 only when that day was accounted
  // up to its last millisecond; otherwise its accounting time is unknown.
  TDayReport(TDateTime ADay, const TDayReport *APrevDay);
  virtual ~TDayReport() = default;
  TDayReport(const TDayReport &) = delete;
  TDayReport &operator=(const TDayReport &) = delete;

  TCountryStay *FindOrCreateTouchedCountry(const QString &APlateCode);
  bool HasCountries() const { return !FTouchedCountries.empty(); }

  // Accounts one way path. ADriver is the report's driver (empty for the
  // vehicle report); APrevCountry is the plate code of the previous way path,
  // across days, updated here.
  void AddWayPath(const TWayPath &AWayPath, const QString &ADriver, QString &APrevCountry);
  // The same for a record as a report reads it (a driver's copy).
  void AddWayPath(const TWayPathView &AView, const QString &ADriver, QString &APrevCountry);

  // Traces stays of no length and removes countries without stays.
  void ProcessBeforeCalculate();
  // Fills the fees, totals, flags and texts of the day from the current home
  // country of ASettings. Configuration errors are told through the notifier
  // and the day gets no foreign fee.
  void Calculate(const TSettingsData &ASettings);

  TDateTime Day() const { return FDay; }
  TDateTime PrevTime() const { return FPrevTime; }
  bool Arrived() const { return FArrived; }
  const TFeeWithMultiCurrency &DailyFees() const { return FDailyFees; }
  const QString &CalculateStr() const { return FCalculateStr; }
  bool HasInvalidItem() const { return FHasInvalidItem; }
  qint64 TotalStayInSec() const { return FTotalStayInSec; }
  qint64 TotalStayInForeignSecs() const { return FTotalStayInForeignSecs; }
  bool AbroadAtDayEnd() const { return FAbroadAtDayEnd; }
  void SetAbroadAtDayEnd(bool AValue) { FAbroadAtDayEnd = AValue; }
  bool AbroadAtDayStart() const { return FAbroadAtDayStart; }
  void SetAbroadAtDayStart(bool AValue) { FAbroadAtDayStart = AValue; }
  const TCountryList &TouchedCountries() const { return FTouchedCountries; }

private:
  TDateTime FDay;
  bool FArrived = false;
  TDateTime FPrevTime = 0;
  bool FHasInvalidItem = false;
  TCountryList FTouchedCountries;
  bool FAbroadAtDayEnd = false;
  bool FAbroadAtDayStart = false;
  TFeeWithMultiCurrency FDailyFees;
  QString FCalculateStr;
  qint64 FTotalStayInSec = 0;
  qint64 FTotalStayInForeignSecs = 0;
};

// The days of one report in date order; owns them.
using TDayReportList = std::vector<std::unique_ptr<TDayReport>>;

// The day pass: distributes the report's way paths over days, marks where the
// data begin or end abroad, and calculates every day (days without a stay are
// removed). ADriver is the report's driver, empty for the vehicle report.
void BuildDayReports(const TWayPathList &AWayPaths, const TQueryData &AQuery,
                     const QString &ADriver, const TSettingsData &ASettings, TDayReportList &ADays);
// The same over a driver's way paths, read where they are.
void BuildDayReports(const TReportWayPaths &AWayPaths, const TQueryData &AQuery,
                     const QString &ADriver, const TSettingsData &ASettings, TDayReportList &ADays);
// The days of a list by date, so that a way path finds its day at once
// however far out of order it comes. The list must change only through it.
class TDayFinder {
public:
  // Knows the days already in the list.
  explicit TDayFinder(TDayReportList &ADays);
  // The day of that date (00:00), appended when missing.
  TDayReport *FindOrCreate(TDateTime ADate);

private:
  TDayReportList &FDays;
  QHash<qint64, TDayReport *> FByDate;
  // The newest day, which nearly every way path asks for.
  TDayReport *FNewest = nullptr;
  qint64 FNewestDate = 0;
};

// The day of that date (00:00), appended when missing. One look-up; the day
// pass keeps a TDayFinder for all of its way paths.
TDayReport *FindOrCreateDay(TDayReportList &ADays, TDateTime ADate);
