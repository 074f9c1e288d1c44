#include "UserData.h"

#include "config/SettingsData.h"
#include "shared/CommonThings.h"
#include "shared/IniFile.h"
#include "shared/Notifier.h"

std::unique_ptr<TUserData> GLoggedUser;

namespace {

const QChar ListDelimiter = u'|';

} // namespace

TDriver::TDriver(const QString &AData) {
  const QStringList LFields = ParseResponseLine(AData, ListDelimiter);
  // A line too short to hold the identifier is shown like an empty one
  // instead of reading fields that are not there.
  if (LFields.size() < 9) {
    FName = tr("Error parsing data");
    return;
  }
  FID = LFields[8];
  FName = LFields[2];
  FGroup = LFields[0];
}

TVehicle::TVehicle(const QString &AData) {
  const QStringList LFields = ParseResponseLine(AData, ListDelimiter);
  if (!LFields.isEmpty())
    FID = LFields[0];
  // With the identifier alone, or with fewer fields than the owner needs,
  // there is no name to show.
  if (LFields.size() < 5) {
    FDisplayName = tr("Error parsing data");
    return;
  }
  FOwner = LFields[4];
  FDisplayName = QStringLiteral("%1 (%2)").arg(LFields[2], LFields[1]);
}

TUserData::TUserData(const QString &AUserName, const QString &APassword,
                     const TServiceEndpoint &AEndpoint)
    : FUserName(AUserName), FPassword(APassword), FEndpoint(AEndpoint) {}

int TUserData::SyncVehicles() {
  QStringList LLines;
  const int LResult =
      ProcessRequestUI(*this, QStringLiteral("exec"), {QStringLiteral("Xlat=txt/carlist.txt")},
                       LLines, false, false);
  if (LResult != 0)
    return LResult;
  for (const QString &LLine : LLines)
    AddVehicle(std::make_unique<TVehicle>(LLine));
  return 0;
}

int TUserData::SyncDrivers() {
  QStringList LLines;
  const int LResult = ProcessRequestUI(
      *this, QStringLiteral("exec"), {QStringLiteral("Xlat=txt/drvlist.txt")}, LLines, true, false);
  if (LResult != 0)
    return LResult;
  // The answer opens with two header lines.
  for (qsizetype i = 2; i < LLines.size(); ++i)
    AddDriver(std::make_unique<TDriver>(LLines[i]));
  return 0;
}

TServiceEndpoint EndpointFromSettings(const TSettingsData &ASettings) {
  TServiceEndpoint LEndpoint;
  LEndpoint.BaseURL = ASettings.ServiceURL();
  return LEndpoint;
}

bool LoginToService(std::unique_ptr<TUserData> &AAccount, const QString &AUserName,
                    const QString &APassword, const TServiceEndpoint &AEndpoint,
                    TSettingsData *ASaveUserNameIn, TLoginResult *AResult) {
  AAccount.reset();
  AAccount = std::make_unique<TUserData>(AUserName, APassword, AEndpoint);
  const int LSync = AAccount->SyncVehicles();
  if (LSync != RequestSucceeded) {
    AAccount.reset();
    if (AResult)
      *AResult = LSync == RequestRefused ? lrRefused : lrServiceFailed;
    // Only a service that answered can have refused the credentials; a
    // clerk told to correct them while the network is down would retype a
    // right password for nothing.
    if (LSync == RequestRefused)
      Notifier().ShowInformation(QCoreApplication::translate(
          "TLoginDialog", "Authentication failed. Please correct the credentials and try again."));
    else
      Notifier().ShowError(
          QCoreApplication::translate("TLoginDialog",
                                      "The service could not be reached or answered with an "
                                      "error, so the credentials were not checked.\n%1")
              .arg(GLastErrorMsg));
    return false;
  }
  if (AResult)
    *AResult = lrSignedIn;
  AAccount->SyncDrivers();
  if (ASaveUserNameIn) {
    ASaveUserNameIn->SetUserName(AUserName);
    try {
      ASaveUserNameIn->SaveConfig();
    } catch (const EIniFileError &) {
      // The sign-in stands; only remembering the name failed.
      Notifier().ShowError(
          QCoreApplication::translate("TSettingsDialog", "Cannot save config file!"));
    }
  }
  return true;
}
