#pragma once
// The shipped rules as a new user in the Czech Republic has them, for tests
// and fuzz targets alike.

#include <QString>
#include <memory>

class TSettingsData;

// Loads the country code table and Defaults.ini from the program's data
// folder, with CZ at home; AConfigDir holds the (absent) Config.ini.
std::unique_ptr<TSettingsData> ShippedSettingsAtHome(const QString &AConfigDir);
