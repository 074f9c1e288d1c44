/*
 * Builds the list of supported countries from an INI file and answers lookups against it, taking
 * country names from ICU in the user's interface language. LoadSupportedCountryCodes must run
 * before the lookups, which otherwise search an empty list, and each load replaces the list.
 * Lookups scan in file order and stop at the first match, so of two entries with the same code
 * only the first is found.
 */
#include "CountryCodes.h"

#include "CommonThings.h"
#include "IniFile.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSet>

#include <unicode/uloc.h>

const QString EURO_CODE = QStringLiteral("EUR");

std::vector<TCountryCodeData> GSupportedCountryCodes;

namespace {

const QSet<QString> &KnownCountryCodes() {
  // Built once on first use from ICU's null-terminated list of two-letter region codes, so ICU is
  // asked for names only of codes it knows.
  static const QSet<QString> LCodes = [] {
    QSet<QString> LResult;
    for (const char *const *LCode = uloc_getISOCountries(); *LCode; ++LCode)
      LResult.insert(QString::fromLatin1(*LCode));
    return LResult;
  }();
  return LCodes;
}

} // namespace

QString CountryNameLanguage() {
  const QLocale LLocale;
  if (LLocale.language() == QLocale::C)
    return QStringLiteral("en");
  QString LLanguage = LLocale.uiLanguages().value(0, LLocale.name());
  if (LLanguage.isEmpty() || LLanguage == u"C")
    return QStringLiteral("en");
  // ICU locale ids use underscores: 'cs-CZ' becomes 'cs_CZ'.
  return LLanguage.replace(u'-', u'_');
}

bool TryGetCountryNameByISO2(const QString &Code, QString &Name) {
  Name.clear();
  if (!KnownCountryCodes().contains(Code))
    return false;
  // 'und_' plus the code is a locale with undetermined language and that region. A name longer
  // than the buffer fails the call and gives false, leaving Name empty.
  const QByteArray LLocaleId = "und_" + Code.toLatin1();
  const QByteArray LLanguage = CountryNameLanguage().toLatin1();
  UChar LBuffer[256];
  UErrorCode LStatus = U_ZERO_ERROR;
  const int32_t LLength =
      uloc_getDisplayCountry(LLocaleId.constData(), LLanguage.constData(), LBuffer, 256, &LStatus);
  if (U_FAILURE(LStatus) || LLength <= 0)
    return false;
  Name = TrimControl(QString::fromUtf16(reinterpret_cast<const char16_t *>(LBuffer), LLength));
  return !Name.isEmpty();
}

QString CountryCodeNotRecognizedText() {
  return u'<' + QCoreApplication::translate("CountryCodes", "Country Code not recognized") + u'>';
}

void LoadSupportedCountryCodes(const QString &AIniFile) {
  GSupportedCountryCodes.clear();
  const TIniFile LFile(AIniFile);
  const QStringList LCurrencies = LFile.ReadSectionValues(QStringLiteral("Currencies"));
  const QStringList LConvertTable = LFile.ReadSectionValues(QStringLiteral("ConvertTable"));

  for (const QString &LEntry : LConvertTable) {
    TCountryCodeData LData;
    // An entry that does not split into exactly two fields names no country.
    if (!ParseKeyValueLine(LEntry, u'=', LData.CountryCode, LData.PlateCode))
      continue;
    if (!TryGetCountryNameByISO2(LData.CountryCode, LData.DisplayName))
      LData.DisplayName = CountryCodeNotRecognizedText();
    // Each entry starts with EUR and takes the value of every Currencies entry whose key is its
    // country code, so the last such entry wins.
    LData.Currency = EURO_CODE;
    for (const QString &LCurrencyEntry : LCurrencies) {
      QString LKey, LValue;
      if (ParseKeyValueLine(LCurrencyEntry, u'=', LKey, LValue) && LKey == LData.CountryCode)
        LData.Currency = LValue;
    }
    GSupportedCountryCodes.push_back(LData);
  }
}

QString GetCountryNameByISO2(const QString &ACountryCode) {
  for (const TCountryCodeData &LData : GSupportedCountryCodes)
    if (LData.CountryCode == ACountryCode)
      return LData.DisplayName;
  return CountryCodeNotRecognizedText();
}

QString GetISO2FromPlateCountryCode(const QString &APlateCountryCode) {
  for (const TCountryCodeData &LData : GSupportedCountryCodes)
    if (LData.PlateCode == APlateCountryCode)
      return LData.CountryCode;
  return QString();
}

bool FindCountryData(const QString &ACountryCode, TCountryCodeData &AData) {
  for (const TCountryCodeData &LData : GSupportedCountryCodes) {
    if (LData.CountryCode == ACountryCode) {
      AData = LData;
      return true;
    }
  }
  AData = TCountryCodeData();
  return false;
}

QString GetCountryDisplayNameByPlateCode(const QString &ACode) {
  // A plate code not in the list is looked up as an empty country code.
  return QStringLiteral("%1 (%2)").arg(GetCountryNameByISO2(GetISO2FromPlateCountryCode(ACode)),
                                       ACode);
}
