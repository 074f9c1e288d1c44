#include "WayPath.h"

#include "config/SettingsData.h"
#include "shared/CommonThings.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int FieldCount = 11;

} // namespace

TWayPath::TWayPath(const QString &AData, const TSettingsData &ASettings) {
  Parse(AData);
  MarkLongWait(ASettings);
}

TWayPath::TWayPath(const TWayPath &ASource, bool AFirst) : TWayPath(ASource) {
  FFirst = AFirst;
}

TWayPath::TWayPath(TDateTime ADepartTime, TDateTime AArrivalTime, const TWayPath &ASource)
    : TWayPath(ASource) {
  FDepartTime = ADepartTime;
  FArrivalTime = AArrivalTime;
  FFirst = false;
}

bool TWayPath::IsTimeSet(TDateTime ATime) {
  return std::fabs(ATime) > 1e-12;
}

bool TWayPath::IsValid() const {
  return !FPlateCode.isEmpty() && (IsDepartTimeValid() || IsArrivalTimeValid());
}

TDateTime TWayPath::GetValidTimeInDay(bool AFirst) const {
  if (AFirst)
    return IsArrivalTimeValid() ? FArrivalTime : FDepartTime;
  return FType == wtDEP ? FArrivalTime : FDepartTime;
}

namespace {

// The lower-case form of AText equals the lower-case ASCII word AWord.
bool IsWord(QStringView AText, QLatin1StringView AWord) {
  if (AText.size() != AWord.size()) {
    // Lower-casing may change the length only outside ASCII.
    for (QChar LChar : AText)
      if (LChar.unicode() >= 128)
        return AText.toString().toLower() == AWord;
    return false;
  }
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const char16_t LChar = AText[i].unicode();
    if (LChar >= 128)
      return AText.toString().toLower() == AWord;
    const char16_t LLower = LChar >= u'A' && LChar <= u'Z' ? LChar + (u'a' - u'A') : LChar;
    if (LLower != char16_t(AWord[i].unicode()))
      return false;
  }
  return true;
}

} // namespace

void TWayPath::Parse(const QString &AData) {
  // Busy vehicles send tens of thousands of lines, and every query reads
  // them more than once: only the fields used are copied out of the line.
  QStringView LFields[FieldCount];
  QString LUnquoted[FieldCount];
  TResponseFieldReader LReader(AData, u';');
  QStringView LField;
  int LCount = 0;
  while (LCount < FieldCount && LReader.Next(LField)) {
    const bool LInLine =
        LField.data() >= AData.constData() && LField.data() <= AData.constData() + AData.size();
    if (LInLine) {
      LFields[LCount] = LField;
    } else {
      // The reader's own copy of a quoted field lasts only until the next one.
      LUnquoted[LCount] = LField.toString();
      LFields[LCount] = LUnquoted[LCount];
    }
    ++LCount;
  }
  if (LCount < FieldCount)
    return;

  const QStringView LEnd = LFields[1];
  if (IsWord(LEnd, QLatin1StringView("midnight")))
    FType = wtMidnight;
  else if (IsWord(LEnd, QLatin1StringView("border")))
    FType = wtBorder;
  else if (IsWord(LEnd, QLatin1StringView("arr")))
    FType = wtARR;
  else if (!TryStrToDateTime(LEnd, FArrivalTime))
    return;

  if (IsWord(LFields[0], QLatin1StringView("dep")))
    FType = wtDEP;
  else if (!TryStrToDateTime(LFields[0], FDepartTime))
    return;

  if (FType == wtBorder)
    FArrivalTime = FDepartTime;
  FLatitude = LFields[8].toString();
  FLongitude = LFields[9].toString();
  FDriver = LFields[10].toString();
  TResponseFieldReader LPlace(LFields[5], u',');
  if (LPlace.Next(LField))
    FPlateCode = LField.toString();
}

void TWayPath::MarkLongWait(const TSettingsData &ASettings) {
  if (!IsValid() || ASettings.IsForeignCountryPlate(FPlateCode))
    return;
  // Without rules for the home country there is no maximum to exceed.
  const TCountryData *LHome = ASettings.GetCurrentCountry();
  if (!LHome)
    return;
  const qint64 LSeconds =
      std::llabs(DateTimeToMSecs(FArrivalTime) - DateTimeToMSecs(FDepartTime)) / 1000;
  FLongWait = LSeconds > qint64(LHome->MaxAllowedWaitTime()) * 3600;
}
