/*
 * Builds the settings from the shipped data files, reads the config file in AConfigDir, and then
 * sets CZ as the home country.
 */
#include "ShippedSettings.h"

#include "config/SettingsData.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"

#include <QDir>

std::unique_ptr<TSettingsData> ShippedSettingsAtHome(const QString &AConfigDir) {
  const QDir LProgramDir(ProgramDataFolder());
  // The code table is loaded before the settings are built and read.
  LoadSupportedCountryCodes(LProgramDir.filePath(QStringLiteral("CountryCodes.ini")));
  auto LSettings = std::make_unique<TSettingsData>(
      QDir(AConfigDir).filePath(QStringLiteral("Config.ini")), LProgramDir.path());
  LSettings->LoadConfig();
  LSettings->SetCurrentCountryPlateCode(QStringLiteral("CZ"));
  return LSettings;
}
