#pragma once
// The signed-in account: the credentials every request carries, where the
// service is, and the vehicles and drivers the service lists for the account.
// The service has no login command of its own: fetching the vehicle list with
// the typed credentials is the check.

#include "RequestTransport.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <vector>

class TSettingsData;

// One driver line: "group|…|name|…|…|…|…|…|id".
class TDriver {
  Q_DECLARE_TR_FUNCTIONS(TDriver)

public:
  explicit TDriver(const QString &AData);

  const QString &ID() const { return FID; }
  const QString &Name() const { return FName; }
  const QString &Group() const { return FGroup; }

private:
  QString FID;
  QString FName;
  QString FGroup;
};

// One vehicle line: "id|plate|name|…|owner"; shown as "name (plate)".
class TVehicle {
  Q_DECLARE_TR_FUNCTIONS(TVehicle)

public:
  explicit TVehicle(const QString &AData);

  const QString &ID() const { return FID; }
  const QString &Owner() const { return FOwner; }
  const QString &DisplayName() const { return FDisplayName; }

private:
  QString FID;
  QString FOwner;
  QString FDisplayName;
};

class TUserData {
public:
  using TDriverList = std::vector<std::unique_ptr<TDriver>>;
  using TVehicleList = std::vector<std::unique_ptr<TVehicle>>;

  TUserData(const QString &AUserName, const QString &APassword, const TServiceEndpoint &AEndpoint);
  virtual ~TUserData() = default;
  TUserData(const TUserData &) = delete;
  TUserData &operator=(const TUserData &) = delete;

  // Fetch the list and append its records; 0 on success, -1 on failure (the
  // list is then unchanged).
  int SyncVehicles();
  int SyncDrivers();
  // Appends one record, as the two above do for every line of their answer.
  void AddVehicle(std::unique_ptr<TVehicle> AVehicle) { FVehicles.push_back(std::move(AVehicle)); }
  void AddDriver(std::unique_ptr<TDriver> ADriver) { FDrivers.push_back(std::move(ADriver)); }

  const TDriverList &Drivers() const { return FDrivers; }
  const TVehicleList &Vehicles() const { return FVehicles; }
  const QString &UserName() const { return FUserName; }
  // Kept in memory only; never written anywhere.
  const QString &Password() const { return FPassword; }
  const TServiceEndpoint &Endpoint() const { return FEndpoint; }

private:
  TDriverList FDrivers;
  QString FUserName;
  QString FPassword;
  TVehicleList FVehicles;
  TServiceEndpoint FEndpoint;
};

// The signed-in account, or nullptr.
extern std::unique_ptr<TUserData> GLoggedUser;

// The service's address from the settings, with the standard time-outs.
TServiceEndpoint EndpointFromSettings(const TSettingsData &ASettings);

// Signs in with the credentials as typed. Any account in AAccount is
// released first; a new one takes its place while its requests run. Accepted
// when the vehicle list arrives: the drivers are fetched too (a failure there
// leaves the account without drivers) and, when ASaveUserNameIn is given, the
// user name is stored there and the configuration saved. Not accepted:
// AAccount is empty again and the user has been told either that the
// credentials were refused or that the service could not be reached (or
// answered with an error); AResult, when given, says which. Returns whether
// it was accepted.
enum TLoginResult { lrSignedIn, lrRefused, lrServiceFailed };
bool LoginToService(std::unique_ptr<TUserData> &AAccount, const QString &AUserName,
                    const QString &APassword, const TServiceEndpoint &AEndpoint,
                    TSettingsData *ASaveUserNameIn, TLoginResult *AResult = nullptr);
