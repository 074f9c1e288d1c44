#pragma once
// The per-diem rules of one home country: the daily fee of every destination
// (plus the "Other Countries" catch-all under the pseudo plate code "EUR"),
// the foreign categories (hours abroad in a day -> percentage of the daily
// fee), the domestic categories (hours at home -> fixed fee) and the maximum
// allowed wait. Each country reads and writes its own configuration sections,
// named "<plate>-COMMON", "-FEE", "-CAT" and "-INTCAT".

#include "shared/Money.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <vector>

class TIniFile;

class TCountryData {
  Q_DECLARE_TR_FUNCTIONS(TCountryData)

public:
  // The plate code of the "Other Countries" entry.
  static const QString OtherCountriesCode;

  enum TCategoryType { ctPercent = 0, ctFee = 1 };
  enum TSectionType {
    stUnknown = 0,
    stCommon = 1,
    stFees = 2,
    stCategories = 3,
    stIDCategories = 4,
    stCurrency = 5
  };

  // The daily fee of one destination.
  class TFee {
  public:
    TFee(const QString &APlateCode, double AFee, const QString &ACurrency);
    TFee(const TFee &AFee) = default;
    TFee &operator=(const TFee &) = default;
    void Assign(const TFee &AFee) { *this = AFee; }

    const TFeeWithCurrency &Fee() const { return FFee; }
    TFeeWithCurrency &Fee() { return FFee; }
    void SetFee(const TFeeWithCurrency &AFee) { FFee = AFee; }
    const QString &PlateCode() const { return FPlateCode; }
    // Also renames the entry: "Other Countries" for "EUR", else "Country (PL)".
    void SetPlateCode(const QString &APlateCode);
    const QString &DisplayName() const { return FDisplayName; }

  private:
    TFeeWithCurrency FFee;
    QString FPlateCode;
    QString FDisplayName;
  };

  // An interval of whole hours of one day and what it gives.
  class TCategory {
  public:
    TCategory(quint16 AStartHour, quint16 AEndHour, double AFeePercent);
    TCategory(quint16 AStartHour, quint16 AEndHour, const TFeeWithCurrency &AFee);
    TCategory(const TCategory &) = default;
    TCategory &operator=(const TCategory &) = default;
    void Assign(const TCategory &ACategory) { *this = ACategory; }

    // The stay belongs here when start <= stay < end; with ALast the end
    // counts too. A negative stay never belongs anywhere.
    bool IsContain(qint64 AStayInSec, bool ALast) const;
    // Intervals that only touch do not overlap.
    bool IsOverlap(quint16 AStartHour, quint16 AEndHour) const;

    const TFeeWithCurrency &Fee() const { return FFee; }
    void SetFee(const TFeeWithCurrency &AFee) { FFee = AFee; }
    TCategoryType ValueType() const { return FType; }
    quint16 StartHour() const { return FStartHour; }
    quint16 EndHour() const { return FEndHour; }
    void SetStartHour(quint16 AHour) { FStartHour = AHour; }
    void SetEndHour(quint16 AHour) { FEndHour = AHour; }
    double FeePercent() const { return FFeePercent; }
    void SetFeePercent(double APercent) { FFeePercent = APercent; }

  private:
    TFeeWithCurrency FFee;
    TCategoryType FType;
    quint16 FEndHour;
    quint16 FStartHour;
    double FFeePercent;
  };

  // An ordered list of categories that owns them.
  class TCategoryMgr {
  public:
    TCategoryMgr() = default;
    TCategoryMgr(const TCategoryMgr &AOther) { Assign(AOther); }
    TCategoryMgr &operator=(const TCategoryMgr &AOther) {
      Assign(AOther);
      return *this;
    }

    const std::vector<std::unique_ptr<TCategory>> &Categories() const { return FCategories; }
    int Count() const { return static_cast<int>(FCategories.size()); }
    TCategory *At(int AIndex) const { return FCategories.at(AIndex).get(); }

    void Add(std::unique_ptr<TCategory> ACategory);
    void DeleteByIndex(int AIndex);
    void Clear() { FCategories.clear(); }
    void Assign(const TCategoryMgr &ACategoryList);
    void Sort();

    // Does any category other than AIgnoreCategory (by identity) overlap?
    bool IsOverLap(const TCategory *AIgnoreCategory, quint16 AStartHour, quint16 AEndHour) const;
    // The interval lengths add up to 24 hours.
    bool IsCoverDay() const;
    // The first category containing the stay, else the last one with its end
    // included; false when none contains it.
    bool GetPercent(qint64 AStayInSec, double &APercent) const;
    bool GetFee(qint64 AStayInSec, TFeeWithCurrency &AFee) const;

    void WriteSection(TIniFile &AFile, const QString &ASectionName) const;

  private:
    const TCategory *Find(qint64 AStayInSec) const;

    std::vector<std::unique_ptr<TCategory>> FCategories;
  };

  using TFeeList = std::vector<std::unique_ptr<TFee>>;

  TCountryData();
  explicit TCountryData(const QString &APlateCode);
  TCountryData(const TCountryData &ACountry);
  TCountryData &operator=(const TCountryData &ACountry);
  virtual ~TCountryData() = default;

  void ClearLists();
  void Assign(const TCountryData &ACountry);

  // The entry with exactly this plate code; no fallback to "Other Countries".
  bool GetCountryFee(const QString &APlateCode, TFeeWithCurrency &AFee) const;
  bool IsContainCountry(const QString &APlateCode) const;
  void AddFee(std::unique_ptr<TFee> AFee);
  void DeleteFeeByIndex(int AIndex);
  // By display name (locale-aware, ignoring case), "Other Countries" last.
  void SortFees();

  void LoadSection(TSectionType AType, const QString &AName, const TIniFile &AFile);
  void WriteSections(TIniFile &AFile) const;

  const TFeeList &Fees() const { return FFees; }
  const QString &PlateCode() const { return FPlateCode; }
  const QString &CountryCode() const { return FCountryCode; }
  const QString &DisplayName() const { return FDisplayName; }
  TCategoryMgr &Categories() { return FCategories; }
  const TCategoryMgr &Categories() const { return FCategories; }
  // Absent unless the configuration has domestic categories.
  TCategoryMgr *IDCategories() const { return FIDCategories.get(); }
  void CreateIDCategories();
  void RemoveIDCategories() { FIDCategories.reset(); }
  qint32 MaxAllowedWaitTime() const { return FMaxAllowedWaitTime; }
  void SetMaxAllowedWaitTime(qint32 AHours) { FMaxAllowedWaitTime = AHours; }

private:
  void ReadCommonSection(const QString &AName, const TIniFile &AFile);

  TFeeList FFees;
  QString FPlateCode;
  TCategoryMgr FCategories;
  QString FCountryCode;
  QString FDisplayName;
  std::unique_ptr<TCategoryMgr> FIDCategories;
  qint32 FMaxAllowedWaitTime = 0;
};

// The orders of the two lists: fees by display name, locale-aware and
// ignoring case; categories by start hour. Negative, zero or positive.
int GFeeComparer(const TCountryData::TFee &A, const TCountryData::TFee &B);
int GCategoryComparer(const TCountryData::TCategory &A, const TCountryData::TCategory &B);
