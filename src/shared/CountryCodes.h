#pragma once
// The table of supported countries. The program names a country by its
// vehicle-plate code everywhere (way paths, fee rules, configuration
// sections); the system names countries by ISO 3166-1 alpha-2 codes and knows
// their names in the user's language. CountryCodes.ini joins the two, and the
// table built from it at start-up is read-only afterwards.

#include <QString>
#include <QStringList>
#include <vector>

extern const QString EURO_CODE; // "EUR", the currency unless the file names another

struct TCountryCodeData {
  QString Currency;
  QString PlateCode;
  QString CountryCode; // ISO-2, as the file gives it
  QString DisplayName; // the system's name of that country, or the bracketed fallback
};

// Rows in the order of the file's "ConvertTable" entries; other code refers
// to a row by its index.
extern std::vector<TCountryCodeData> GSupportedCountryCodes;

// Builds the table from the file (an empty table when the file is missing).
void LoadSupportedCountryCodes(const QString &AIniFile);

// "<Country Code not recognized>", translated.
QString CountryCodeNotRecognizedText();

// Lookups walk the table from the first row and compare texts exactly.
QString GetCountryNameByISO2(const QString &ACountryCode);
QString GetISO2FromPlateCountryCode(const QString &APlateCountryCode);
bool FindCountryData(const QString &ACountryCode, TCountryCodeData &AData);
// "Czechia (CZ)": the country's name and the plate code in parentheses.
QString GetCountryDisplayNameByPlateCode(const QString &ACode);

// The system's friendly name of an ISO-2 country (exact, upper-case code) in
// the user's interface language; false and an empty name for an unknown code.
bool TryGetCountryNameByISO2(const QString &Code, QString &Name);

// The language in which country names are given: the user's interface
// language, English when that is the C locale.
QString CountryNameLanguage();
