// ZelvanMarvoExport: the query of the window program without a window, for
// payroll runs from cron or scripts. It reads the configuration as the
// program does, signs in as the login does (without saving anything), runs the
// query as the report view does, and writes one CSV file per report as the
// Export action does with every document ticked, and on request the printed
// layout of every report as a PDF file beside it.

#include "calc/ReportQuery.h"
#include "config/SettingsData.h"
#include "export/CsvExport.h"
#include "export/ReportPrinter.h"
#include "service/UserData.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"
#include "shared/Notifier.h"
#include "shared/QueryCheck.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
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
Export action of the program with every document ticked. With --format pdf
(or both) every report is also, or instead, written as a PDF file with the
printed layout (A4, page numbers, total and signature line), named like the
CSV file with .pdf: the sheets the drivers sign.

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

PDF files need no display: without DISPLAY or WAYLAND_DISPLAY (cron) the
program draws offscreen, unless QT_QPA_PLATFORM says otherwise.

Output: the path of every file written, one per line, on standard output
(per report the CSV file first, then the PDF file).
Messages go to standard error; configuration errors of the calculation as
"error: <message>", one per line.

Exit codes:
  0  the files were written
  1  no data available for the specified interval
  2  wrong arguments (unknown vehicle, bad dates, interval refused, no password,
     unknown format)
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

enum TOutputFormat { ofCSV = 1, ofPDF = 2, ofBoth = ofCSV | ofPDF };

bool ParseFormat(const QString &AText, int &AFormat) {
  if (AText == QLatin1StringView("csv"))
    AFormat = ofCSV;
  else if (AText == QLatin1StringView("pdf"))
    AFormat = ofPDF;
  else if (AText == QLatin1StringView("both"))
    AFormat = ofBoth;
  else
    return false;
  return true;
}

// Printing needs fonts, so the program runs a GUI application object, which
// needs a platform. A run from cron has no display: draw offscreen then.
void ChooseOffscreenWithoutDisplay() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QtMessageHandler GQtMessageHandler = nullptr;

// Cron and service accounts have no XDG_RUNTIME_DIR. The application object
// warns about it although nothing here uses that folder, and cron would mail
// the warning after every run; everything else Qt says still gets through.
void DropRuntimeDirWarning(QtMsgType AType, const QMessageLogContext &AContext,
                           const QString &AMessage) {
  if (AType == QtWarningMsg &&
      AMessage.startsWith(QLatin1StringView("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  GQtMessageHandler(AType, AContext, AMessage);
}

} // namespace

int main(int argc, char **argv) {
  ChooseOffscreenWithoutDisplay();
  GQtMessageHandler = qInstallMessageHandler(DropRuntimeDirWarning);
  QGuiApplication LApp(argc, argv);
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
      QStringLiteral("out"), QStringLiteral("Folder for the files (created when missing)."),
      QStringLiteral("dir"));
  const QCommandLineOption LFormatOption(
      QStringLiteral("format"),
      QStringLiteral("What to write per report: csv (the default), pdf (the printed layout) or "
                     "both."),
      QStringLiteral("csv|pdf|both"), QStringLiteral("csv"));
  const QCommandLineOption LPdfOption(QStringLiteral("pdf"),
                                      QStringLiteral("The same as --format both."));
  const QCommandLineOption LUrlOption(
      QStringLiteral("service-url"),
      QStringLiteral("The service's address instead of the configured one."),
      QStringLiteral("url"));
  const QCommandLineOption LStdinOption(
      QStringLiteral("password-stdin"),
      QStringLiteral("Read the password from the first line of standard input."));
  LParser.addOptions({LHelp, LVehicleOption, LUserOption, LFromOption, LToOption, LOutOption,
                      LFormatOption, LPdfOption, LUrlOption, LStdinOption});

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
  int LFormat = ofCSV;
  if (!ParseFormat(LParser.value(LFormatOption), LFormat)) {
    Fail(QStringLiteral("--format needs csv, pdf or both."));
    return ecUsage;
  }
  if (LParser.isSet(LPdfOption)) {
    if (LParser.isSet(LFormatOption) && LFormat != ofBoth) {
      Fail(QStringLiteral("--pdf means --format both; give only one of them."));
      return ecUsage;
    }
    LFormat = ofBoth;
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
      const TExportData LData = LBuilder.CreateExportData(*LReport);
      if (LFormat & ofCSV)
        LOut << QDir::toNativeSeparators(ExportToCSV(LData, LOutDir)) << Qt::endl;
      if (LFormat & ofPDF) {
        const QString LFileName = PDFFileName(LData, LOutDir);
        QString LError;
        if (!PrintToPdf(LData, LFileName, LError))
          throw EFileError(LError);
        LOut << QDir::toNativeSeparators(LFileName) << Qt::endl;
      }
    }
  } catch (const EFileError &E) {
    Fail(QStringLiteral("error: ") + E.Message());
    return ecWriteFailed;
  }
  return ecSuccess;
}
