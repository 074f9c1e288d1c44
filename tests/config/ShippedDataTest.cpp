#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "shared/CountryCodes.h"

#include <QDir>

namespace {

TEST(ShippedDataTest, LoadsDefaults) {
  LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
  TSettingsData LSettings(QDir::temp().filePath("no-such-config.ini"), ProgramDataDir());
  LSettings.LoadConfig();
  ASSERT_EQ(LSettings.Countries().size(), 2u);
}

} // namespace
