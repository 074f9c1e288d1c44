/*
 * Holds one home country's per-diem rules and moves them between INI sections and memory.
 * LoadSection is called once per configuration section. Fee lines become owned TFee entries.
 * Hour-range lines become TCategory entries, either in the percent list or in a fixed-fee list
 * that is created only when needed. Lookups by stay length go through TCategoryMgr::Find, which
 * scans in stored order and gives the inclusive end only to the last entry, so list order matters.
 * WriteSections writes back the same key and value shapes that ParseHourKey and ParseFeeValue
 * accept.
 */
#include "CountryData.h"

#include "shared/CommonThings.h"
#include "shared/CountryCodes.h"
#include "shared/IniFile.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

// The plate code of the catch-all fee entry: SortFees moves it to the end, and TFee::SetPlateCode
// gives it a translated name instead of a country lookup.
const QString TCountryData::OtherCountriesCode = QStringLiteral("EUR");

namespace {

// The key in the <plate>-COMMON section, shared by reading and writing so both use the same
// spelling.
const QString MaxAllowedWaitTimeKey = QStringLiteral("MaxAllowedWaitTime");

// "amount/currency"; without a "/" the whole value is an amount in EUR.
TFeeWithCurrency ParseFeeValue(const QString &AValue) {
  QString LAmount, LCurrency;
  // For example "40/USD" gives 40 in USD, while a bare "35.5" fails the split and becomes 35.5 in
  // EURO_CODE.
  if (!ParseKeyValueLine(AValue, u'/', LAmount, LCurrency)) {
    LAmount = AValue;
    LCurrency = EURO_CODE;
  }
  return TFeeWithCurrency(StringToDouble(LAmount), LCurrency);
}

// "start-end" in whole hours; false unless the key has exactly one "-".
bool ParseHourKey(const QString &AKey, quint16 &AStartHour, quint16 &AEndHour) {
  QString LStart, LEnd;
  if (!ParseKeyValueLine(AKey, u'-', LStart, LEnd))
    return false;
  // A half that is not a number becomes 0, so "x-8" gives the range 0 to 8 instead of rejecting
  // the line.
  AStartHour = static_cast<quint16>(StrToIntDef(LStart, 0));
  AEndHour = static_cast<quint16>(StrToIntDef(LEnd, 0));
  return true;
}

QString FeeValueText(const TFeeWithCurrency &AFee) {
  // The currency is always written out, so a reload never falls back to the bare-amount EUR rule.
  return QStringLiteral("%1/%2").arg(DoubleToString(AFee.Fee()), AFee.Currency());
}

} // namespace

// --- comparers ---------------------------------------------------------------

int GFeeComparer(const TCountryData::TFee &A, const TCountryData::TFee &B) {
  // Built once, on the first call, with the locale current at that moment; later locale changes do
  // not reach it.
  static const QCollator LCollator = [] {
    QCollator LResult{QLocale()};
    LResult.setCaseSensitivity(Qt::CaseInsensitive);
    return LResult;
  }();
  // Compares display names rather than plate codes, so the order follows the translated country
  // names.
  return LCollator.compare(A.DisplayName(), B.DisplayName());
}

int GCategoryComparer(const TCountryData::TCategory &A, const TCountryData::TCategory &B) {
  // Both hours fit in quint16, so the int difference cannot overflow; Sort uses only its sign.
  return int(A.StartHour()) - int(B.StartHour());
}

// --- TFee ----------------------------------------------------------------------

TCountryData::TFee::TFee(const QString &APlateCode, double AFee, const QString &ACurrency)
    : FFee(AFee, ACurrency) {
  // Going through SetPlateCode keeps FDisplayName derived from the code from construction on.
  SetPlateCode(APlateCode);
}

void TCountryData::TFee::SetPlateCode(const QString &APlateCode) {
  FPlateCode = APlateCode;
  // tr runs at call time, so the name is translated by whatever translators are installed at that
  // moment.
  FDisplayName = APlateCode == OtherCountriesCode ? TCountryData::tr("Other Countries")
                                                  : GetCountryDisplayNameByPlateCode(APlateCode);
}

// --- TCategory -----------------------------------------------------------------

TCountryData::TCategory::TCategory(quint16 AStartHour, quint16 AEndHour, double AFeePercent)
    : FFee(0, QString()), FType(ctPercent), FEndHour(AEndHour), FStartHour(AStartHour),
      FFeePercent(AFeePercent) {}

// A fixed-fee category: FeePercent stays 0 and ValueType reports ctFee, which WriteSection uses to
// pick the value format.
TCountryData::TCategory::TCategory(quint16 AStartHour, quint16 AEndHour,
                                   const TFeeWithCurrency &AFee)
    : FFee(AFee), FType(ctFee), FEndHour(AEndHour), FStartHour(AStartHour), FFeePercent(0) {}

bool TCountryData::TCategory::IsContain(qint64 AStayInSec, bool ALast) const {
  // Hours become seconds in 64 bits. Example: category 8-12 holds stays from 28800 s to 43199 s;
  // with ALast, 43200 s belongs too.
  const qint64 LStart = qint64(FStartHour) * 3600;
  const qint64 LEnd = qint64(FEndHour) * 3600;
  if (ALast)
    return LStart <= AStayInSec && AStayInSec <= LEnd;
  return LStart <= AStayInSec && AStayInSec < LEnd;
}

bool TCountryData::TCategory::IsOverlap(quint16 AStartHour, quint16 AEndHour) const {
  // Example against 8-12: the range 10-14 overlaps, because neither 10 >= 12 nor 14 <= 8 holds.
  return !(AStartHour >= FEndHour || AEndHour <= FStartHour);
}

// --- TCategoryMgr --------------------------------------------------------------

void TCountryData::TCategoryMgr::Add(std::unique_ptr<TCategory> ACategory) {
  FCategories.push_back(std::move(ACategory));
}

void TCountryData::TCategoryMgr::DeleteByIndex(int AIndex) {
  FCategories.erase(FCategories.begin() + AIndex);
}

void TCountryData::TCategoryMgr::Assign(const TCategoryMgr &ACategoryList) {
  // Without this check, Clear would empty the source before it is copied.
  if (&ACategoryList == this)
    return;
  Clear();
  // Deep copy: each category goes into a new owned object, so the two managers share nothing.
  for (const auto &LCategory : ACategoryList.FCategories)
    FCategories.push_back(std::make_unique<TCategory>(*LCategory));
}

void TCountryData::TCategoryMgr::Sort() {
  // stable_sort keeps categories with equal start hours in their insertion order.
  std::stable_sort(FCategories.begin(), FCategories.end(),
                   [](const auto &A, const auto &B) { return GCategoryComparer(*A, *B) < 0; });
}

bool TCountryData::TCategoryMgr::IsOverLap(const TCategory *AIgnoreCategory, quint16 AStartHour,
                                           quint16 AEndHour) const {
  // Comparing by pointer lets an edited category be checked without counting its own old range.
  for (const auto &LCategory : FCategories)
    if (LCategory.get() != AIgnoreCategory && LCategory->IsOverlap(AStartHour, AEndHour))
      return true;
  return false;
}

bool TCountryData::TCategoryMgr::IsCoverDay() const {
  // Only lengths are summed, e.g. 0-8, 8-14 and 14-24 give 8+6+10 = 24.
  quint16 LSum = 0;
  for (const auto &LCategory : FCategories)
    LSum = static_cast<quint16>(
        LSum + static_cast<quint16>(LCategory->EndHour() - LCategory->StartHour()));
  return LSum == 24;
}

const TCountryData::TCategory *TCountryData::TCategoryMgr::Find(qint64 AStayInSec) const {
  // The first pass uses half-open ranges. The second lets a stay equal to the last category's end
  // match: with 0-12 and 12-24, 86400 s matches only through the last category.
  for (const auto &LCategory : FCategories)
    if (LCategory->IsContain(AStayInSec, false))
      return LCategory.get();
  if (!FCategories.empty() && FCategories.back()->IsContain(AStayInSec, true))
    return FCategories.back().get();
  return nullptr;
}

bool TCountryData::TCategoryMgr::GetPercent(qint64 AStayInSec, double &APercent) const {
  // On failure APercent is left unchanged.
  const TCategory *LCategory = Find(AStayInSec);
  if (!LCategory)
    return false;
  APercent = LCategory->FeePercent();
  return true;
}

bool TCountryData::TCategoryMgr::GetFee(qint64 AStayInSec, TFeeWithCurrency &AFee) const {
  const TCategory *LCategory = Find(AStayInSec);
  if (!LCategory) {
    // Unlike GetPercent, the output is reset to a default-constructed fee on failure.
    AFee = TFeeWithCurrency();
    return false;
  }
  AFee = LCategory->Fee();
  return true;
}

void TCountryData::TCategoryMgr::WriteSection(TIniFile &AFile, const QString &ASectionName) const {
  for (const auto &LCategory : FCategories) {
    // The key is "start-end", the shape ParseHourKey reads.
    const QString LKey =
        QStringLiteral("%1-%2").arg(LCategory->StartHour()).arg(LCategory->EndHour());
    // LoadSection picks the value parser by section type, not by the shape of the value, so
    // percent lists and fee lists must go to their own sections.
    AFile.WriteString(ASectionName, LKey,
                      LCategory->ValueType() == ctFee ? FeeValueText(LCategory->Fee())
                                                      : DoubleToString(LCategory->FeePercent()));
  }
}

// --- TCountryData --------------------------------------------------------------

TCountryData::TCountryData() = default;

// Country code and display name are derived from the plate code only here; Assign copies them
// unchanged.
TCountryData::TCountryData(const QString &APlateCode)
    : FPlateCode(APlateCode), FCountryCode(GetISO2FromPlateCountryCode(APlateCode)),
      FDisplayName(GetCountryDisplayNameByPlateCode(APlateCode)) {}

// Members are default-initialised first, then Assign fills them, so the copy is deep.
TCountryData::TCountryData(const TCountryData &ACountry) {
  Assign(ACountry);
}

TCountryData &TCountryData::operator=(const TCountryData &ACountry) {
  Assign(ACountry);
  return *this;
}

void TCountryData::ClearLists() {
  FFees.clear();
  FCategories.Clear();
  // The domestic list is emptied but stays allocated; only Assign or RemoveIDCategories drops it.
  if (FIDCategories)
    FIDCategories->Clear();
}

void TCountryData::Assign(const TCountryData &ACountry) {
  // Without this check, ClearLists would empty the source before it is copied.
  if (&ACountry == this)
    return;
  ClearLists();
  FPlateCode = ACountry.FPlateCode;
  FCountryCode = ACountry.FCountryCode;
  FDisplayName = ACountry.FDisplayName;
  FMaxAllowedWaitTime = ACountry.FMaxAllowedWaitTime;
  // Each fee is copied into a new owned object.
  for (const auto &LFee : ACountry.FFees)
    FFees.push_back(std::make_unique<TFee>(*LFee));
  FCategories.Assign(ACountry.FCategories);
  // The copy mirrors whether the source has domestic categories at all: an absent list stays
  // absent here too.
  if (!ACountry.FIDCategories) {
    FIDCategories.reset();
  } else {
    if (!FIDCategories)
      FIDCategories = std::make_unique<TCategoryMgr>();
    FIDCategories->Assign(*ACountry.FIDCategories);
  }
}

bool TCountryData::GetCountryFee(const QString &APlateCode, TFeeWithCurrency &AFee) const {
  for (const auto &LFee : FFees) {
    // An exact, case-sensitive match; if a plate code occurs twice, the first entry wins.
    if (LFee->PlateCode() == APlateCode) {
      AFee = LFee->Fee();
      return true;
    }
  }
  return false;
}

bool TCountryData::IsContainCountry(const QString &APlateCode) const {
  return std::any_of(FFees.begin(), FFees.end(),
                     [&](const auto &LFee) { return LFee->PlateCode() == APlateCode; });
}

void TCountryData::AddFee(std::unique_ptr<TFee> AFee) {
  FFees.push_back(std::move(AFee));
}

void TCountryData::DeleteFeeByIndex(int AIndex) {
  FFees.erase(FFees.begin() + AIndex);
}

// Repeated calls keep the existing list and its categories.
void TCountryData::CreateIDCategories() {
  if (!FIDCategories)
    FIDCategories = std::make_unique<TCategoryMgr>();
}

void TCountryData::SortFees() {
  // After the sort by name, the catch-all entry is rotated to the end and the others keep their
  // order, e.g. A, Other, B becomes A, B, Other. Only the first "EUR" entry is moved.
  std::stable_sort(FFees.begin(), FFees.end(),
                   [](const auto &A, const auto &B) { return GFeeComparer(*A, *B) < 0; });
  const auto LOther = std::find_if(FFees.begin(), FFees.end(), [](const auto &LFee) {
    return LFee->PlateCode() == OtherCountriesCode;
  });
  if (LOther != FFees.end())
    std::rotate(LOther, LOther + 1, FFees.end());
}

void TCountryData::ReadCommonSection(const QString &AName, const TIniFile &AFile) {
  // 2 is the default passed to ReadInteger for a missing key.
  FMaxAllowedWaitTime = AFile.ReadInteger(AName, MaxAllowedWaitTimeKey, 2);
}

void TCountryData::LoadSection(TSectionType AType, const QString &AName, const TIniFile &AFile) {
  // The common section is read by key, not walked as a key=value list.
  if (AType == stCommon) {
    ReadCommonSection(AName, AFile);
    return;
  }
  for (const QString &LEntry : AFile.ReadSectionValues(AName)) {
    QString LKey, LValue;
    // Lines without '=' are skipped rather than rejected.
    if (!ParseKeyValueLine(LEntry, u'=', LKey, LValue))
      continue;
    // Declared before the switch, because a case label may not jump past an initialised
    // declaration.
    quint16 LStartHour = 0, LEndHour = 0;
    switch (AType) {
    case stFees: {
      const TFeeWithCurrency LFee = ParseFeeValue(LValue);
      // The plate code is taken from the key as written, with no change of case.
      FFees.push_back(std::make_unique<TFee>(LKey, LFee.Fee(), LFee.Currency()));
      break;
    }
    case stCategories:
      // Lines whose key is not a start-end pair are dropped; the value is read as a bare
      // percentage.
      if (ParseHourKey(LKey, LStartHour, LEndHour))
        FCategories.Add(std::make_unique<TCategory>(LStartHour, LEndHour, StringToDouble(LValue)));
      break;
    case stIDCategories:
      if (ParseHourKey(LKey, LStartHour, LEndHour)) {
        // The domestic list is created only once a valid line appears, so a section with none
        // leaves IDCategories null.
        CreateIDCategories();
        FIDCategories->Add(
            std::make_unique<TCategory>(LStartHour, LEndHour, ParseFeeValue(LValue)));
      }
      break;
    // stCommon returned above; lines of stUnknown and stCurrency sections are parsed and then
    // ignored.
    default:
      break;
    }
  }
  // Sorting after the whole section keeps "Other Countries" last, however the file ordered it.
  if (AType == stFees)
    SortFees();
}

void TCountryData::WriteSections(TIniFile &AFile) const {
  // Suffixes are written in upper case; ParseSectionName lower-cases them when reading, so either
  // case loads.
  AFile.WriteInteger(FPlateCode + QStringLiteral("-COMMON"), MaxAllowedWaitTimeKey,
                     FMaxAllowedWaitTime);
  const QString LFeeSection = FPlateCode + QStringLiteral("-FEE");
  for (const auto &LFee : FFees)
    AFile.WriteString(LFeeSection, LFee->PlateCode(), FeeValueText(LFee->Fee()));
  FCategories.WriteSection(AFile, FPlateCode + QStringLiteral("-CAT"));
  // An absent list writes no section, so after a reload IDCategories is still null.
  if (FIDCategories)
    FIDCategories->WriteSection(AFile, FPlateCode + QStringLiteral("-INTCAT"));
}
