// ZelvanMarvoExport: the query of the window program without a window, for
// payroll runs from cron or scripts. It reads the configuration as the
// program does, signs in as the login does (without saving anything), runs the
// query as the report view does, and writes one CSV file per report as the
// Export action does with every document ticked.

#include "calc/ReportQuery.h"
#include "config/SettingsData.h"
#include "export/CsvExport.h"
#include "service/UserData.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"
#include "shared/Notifier.h"
#include "shared/QueryCheck.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

enum TExitCode {
  ecSuccess = 0,
  ecNoData = 1,
  ecUsage = 2,
  ecAuthentication = 3,
  ecWriteFailed = 4
};

const char *const HelpText = R"(
Runs one query of the Zelvan MARVO Calculator without a window and writes one
CSV file per report: the vehicle's first, then each driver's, exactly as the
Export action of the program with every document ticked.

The password is never given on the command line: it is taken from the
environment variable MARVO_PASSWORD, or, with --password-stdin, from the first
line of standard input.

The configuration is read as the program reads it: $APPDATA/Zelvan/Config.ini
when APPDATA is set, else $XDG_CONFIG_HOME/Zelvan/Config.ini (~/.config), else
Defaults.ini; Defaults.ini, ServiceConfig.ini and CountryCodes.ini come from
the folder of this executable (or ../share/zelvan-marvo-calculator when
installed). Nothing is ever saved.

The interval is whole days, at most 90 days from start to end; without --from
and --to it is the previous calendar month.

Output: the path of every file written, one per line, on standard output.
Messages go to standard error; configuration errors of the calculation as
"error: <message>", one per line.

Exit codes:
  0  the files were written
  1  no data available for the specified interval
  2  wrong arguments (unknown vehicle, bad dates, interval refused, no password)
  3  the service refused the sign-in
  4  a file could not be written
)";

void Fail(const QString &AMessage) {
  std::fprintf(stderr, "%s\n", AMessage.toLocal8Bit().constData());
}

bool ParseDate(const QString &AText, TDateTime &AValue) {
  const QDate LDate = QDate::fromString(AText, QStringLiteral("yyyy-MM-dd"));
  if (!LDate.isValid())
    return false;
  AValue = FromQDate(LDate);
  return true;
}

QString ReadPassword(bool AFromStdin) {
  if (AFromStdin) {
    std::string LLine;
    std::getline(std::cin, LLine);
    if (!LLine.empty() && LLine.back() == '\r')
      LLine.pop_back();
    return QString::fromLocal8Bit(LLine.c_str());
  }
  return qEnvironmentVariable("MARVO_PASSWORD");
}

// The vehicle by its identifier, else by its display name; -1 when neither.
int FindVehicle(const TUserData &AAccount, const QString &AKey) {
  const auto &LVehicles = AAccount.Vehicles();
  for (size_t i = 0; i < LVehicles.size(); ++i)
    if (LVehicles[i]->ID() == AKey)
      return static_cast<int>(i);
  for (size_t i = 0; i < LVehicles.size(); ++i)
    if (LVehicles[i]->DisplayName() == AKey)
      return static_cast<int>(i);
  return -1;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication LApp(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ZelvanMarvoExport"));

  QCommandLineParser LParser;
  LParser.setApplicationDescription(QString::fromLatin1(HelpText));
  const QCommandLineOption LHelp({QStringLiteral("h"), QStringLiteral("help")},
                                 QStringLiteral("Shows this help."));
  const QCommandLineOption LVehicleOption(QStringLiteral("vehicle"),
                                          QStringLiteral("The vehicle: its identifier at the "
                                                         "service or its display name."),
                                          QStringLiteral("vehicle"));
  const QCommandLineOption LUserOption(
      QStringLiteral("user"),
      QStringLiteral("The service account; the last signed-in user name by default."),
      QStringLiteral("name"));
  const QCommandLineOption LFromOption(QStringLiteral("from"),
                                       QStringLiteral("First day of the interval."),
                                       QStringLiteral("yyyy-mm-dd"));
  const QCommandLineOption LToOption(QStringLiteral("to"),
                                     QStringLiteral("Last day of the interval."),
                                     QStringLiteral("yyyy-mm-dd"));
  const QCommandLineOption LOutOption(
      QStringLiteral("out"), QStringLiteral("Folder for the CSV files (created when missing)."),
      QStringLiteral("dir"));
  const QCommandLineOption LUrlOption(
      QStringLiteral("service-url"),
      QStringLiteral("The service's address instead of the configured one."),
      QStringLiteral("url"));
  const QCommandLineOption LStdinOption(
      QStringLiteral("password-stdin"),
      QStringLiteral("Read the password from the first line of standard input."));
  LParser.addOptions({LHelp, LVehicleOption, LUserOption, LFromOption, LToOption, LOutOption,
                      LUrlOption, LStdinOption});

  if (!LParser.parse(QCoreApplication::arguments())) {
    Fail(LParser.errorText());
    return ecUsage;
  }
  if (LParser.isSet(LHelp)) {
    std::fprintf(stdout, "%s\n", LParser.helpText().toLocal8Bit().constData());
    return ecSuccess;
  }
  if (!LParser.positionalArguments().isEmpty()) {
    Fail(QStringLiteral("Unexpected argument: %1").arg(LParser.positionalArguments().first()));
    return ecUsage;
  }
  if (!LParser.isSet(LVehicleOption) || !LParser.isSet(LOutOption)) {
    Fail(QStringLiteral("--vehicle and --out are required; see --help."));
    return ecUsage;
  }

  // The interval: the previous calendar month unless given, whole days.
  TQueryData LQuery;
  LQuery.Init();
  LQuery.IntervalEnd = DateOf(LQuery.IntervalEnd);
  if (LParser.isSet(LFromOption) && !ParseDate(LParser.value(LFromOption), LQuery.IntervalStart)) {
    Fail(QStringLiteral("--from needs a date as yyyy-mm-dd."));
    return ecUsage;
  }
  if (LParser.isSet(LToOption) && !ParseDate(LParser.value(LToOption), LQuery.IntervalEnd)) {
    Fail(QStringLiteral("--to needs a date as yyyy-mm-dd."));
    return ecUsage;
  }
  QString LIntervalMessage;
  if (!CheckQueryInterval(LQuery.IntervalStart, LQuery.IntervalEnd, LIntervalMessage)) {
    Fail(LIntervalMessage);
    return ecUsage;
  }

  // The configuration, as the program reads it at start-up.
  InitCurrentCountry();
  const QString LProgramDir = ProgramDataFolder();
  LoadSupportedCountryCodes(QDir(LProgramDir).filePath(QStringLiteral("CountryCodes.ini")));
  TSettingsData LSettings;
  LSettings.LoadConfig();
  if (LParser.isSet(LUrlOption))
    LSettings.SetServiceURL(LParser.value(LUrlOption));

  const QString LUser =
      LParser.isSet(LUserOption) ? LParser.value(LUserOption) : LSettings.UserName();
  if (LUser.isEmpty()) {
    Fail(QStringLiteral("No user name: give --user (the configuration has none)."));
    return ecUsage;
  }
  const bool LFromStdin = LParser.isSet(LStdinOption);
  if (!LFromStdin && !qEnvironmentVariableIsSet("MARVO_PASSWORD")) {
    Fail(QStringLiteral("No password: set MARVO_PASSWORD or use --password-stdin."));
    return ecUsage;
  }
  const QString LPassword = ReadPassword(LFromStdin);

  // Messages of the core (refused sign-in, configuration errors, no data)
  // go to standard error through the default notifier.
  std::unique_ptr<TUserData> LAccount;
  if (!LoginToService(LAccount, LUser, LPassword, EndpointFromSettings(LSettings), nullptr))
    return ecAuthentication;

  LQuery.VehicleIndex = FindVehicle(*LAccount, LParser.value(LVehicleOption));
  if (LQuery.VehicleIndex < 0) {
    QStringList LKnown;
    for (const auto &LVehicle : LAccount->Vehicles())
      LKnown.append(QStringLiteral("%1 (%2)").arg(LVehicle->ID(), LVehicle->DisplayName()));
    Fail(QStringLiteral("Unknown vehicle \"%1\". The account has: %2")
             .arg(LParser.value(LVehicleOption), LKnown.join(QStringLiteral(", "))));
    return ecUsage;
  }

  TReportQuery LReportQuery(*LAccount, LSettings);
  if (!LReportQuery.CreateReport(LQuery))
    return ecNoData;

  const QString LOutDir = LParser.value(LOutOption);
  if (!QDir().mkpath(LOutDir)) {
    Fail(QStringLiteral("error: Cannot create the folder %1").arg(LOutDir));
    return ecWriteFailed;
  }
  const TExportBuilder LBuilder(*LReportQuery.Vehicle(), LQuery, LAccount.get(), LSettings);
  QTextStream LOut(stdout);
  try {
    for (const auto &LReport : LReportQuery.Reports()) {
      LOut << QDir::toNativeSeparators(ExportToCSV(LBuilder.CreateExportData(*LReport), LOutDir))
           << Qt::endl;
    }
  } catch (const EFileError &E) {
    Fail(QStringLiteral("error: ") + E.Message());
    return ecWriteFailed;
  }
  return ecSuccess;
}
