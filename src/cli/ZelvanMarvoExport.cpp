// ZelvanMarvoExport: the query of the window program without a window, for
// payroll runs from cron or scripts. It reads the configuration as the
// program does, signs in as the login does (without saving anything), runs the
// query as the report view does, and writes one CSV file per report as the
// Export action does with every document ticked, and on request the printed
// layout of every report as a PDF file beside it.
//
// It speaks the window program's language by the same rule (the computer's
// location) from the same language files: a payroll clerk compares what it
// writes with what Export wrote on the same desk, and labels in another
// language than the Czech day names and decimal commas beside them would be
// a different file.

#include "calc/ReportQuery.h"
#include "config/Language.h"
#include "config/SettingsData.h"
#include "export/CsvExport.h"
#include "export/ReportPrinter.h"
#include "service/UserData.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"
#include "shared/Notifier.h"
#include "shared/QueryCheck.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSet>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

namespace {

enum TExitCode {
  ecSuccess = 0,
  ecNoData = 1,
  ecUsage = 2,
  ecAuthentication = 3,
  ecWriteFailed = 4,
  ecServiceFailed = 5,
  ecConfiguration = 6
};

// The run of the exporter. Its own texts (the help, the messages that are
// not the core's) are translated under the program's name.
class TExporter {
  Q_DECLARE_TR_FUNCTIONS(ZelvanMarvoExport)

public:
  // The whole run after the application object and the language are set
  // up; returns the exit code.
  static int Run();

private:
  static QString HelpText();
};

// A paragraph per message, so that a translator sees one thought at a time;
// the names, paths and numbers in them are the same in every language.
QString TExporter::HelpText() {
  const QStringList LParagraphs = {
      tr("Runs one query of the Zelvan MARVO Calculator without a window and writes one\n"
         "CSV file per report: the vehicle's first, then each driver's, exactly as the\n"
         "Export action of the program with every document ticked. With --format pdf\n"
         "(or both) every report is also, or instead, written as a PDF file with the\n"
         "printed layout (A4, page numbers, total and signature line), named like the\n"
         "CSV file with .pdf: the sheets the drivers sign."),
      tr("The password is never given on the command line: it is taken from the\n"
         "environment variable MARVO_PASSWORD, or, with --password-stdin, from the first\n"
         "line of standard input."),
      tr("The configuration is read as the program reads it: $APPDATA/Zelvan/Config.ini\n"
         "when APPDATA is set, else $XDG_CONFIG_HOME/Zelvan/Config.ini (~/.config), else\n"
         "Defaults.ini; Defaults.ini, ServiceConfig.ini and CountryCodes.ini come from\n"
         "the folder of this executable (or ../share/zelvan-marvo-calculator when\n"
         "installed). Nothing is ever saved."),
      tr("The language of the files and messages is the program's: Czech in the Czech\n"
         "Republic, Slovak in Slovakia, English elsewhere (the country of the time zone,\n"
         "else of the locale). Numbers and day names follow the locale."),
      tr("The interval is whole days, at most 90 days from start to end; without --from\n"
         "and --to it is the previous calendar month."),
      tr("PDF files need no display: without DISPLAY or WAYLAND_DISPLAY (cron) the\n"
         "program draws offscreen, unless QT_QPA_PLATFORM says otherwise."),
      tr("Output: the path of every file written, one per line, on standard output\n"
         "(per report the CSV file first, then the PDF file).\n"
         "Messages go to standard error; configuration errors of the calculation as\n"
         "\"error: <message>\", one per line."),
      tr("Exit codes:\n"
         "  0  the files were written\n"
         "  1  no data available for the specified interval\n"
         "  2  wrong arguments (unknown vehicle, bad dates, interval refused, no password,\n"
         "     unknown format)\n"
         "  3  the service answered and refused the user name or password\n"
         "  4  a file could not be written (the others were written)\n"
         "  5  the service could not be reached or answered with an error (connection\n"
         "     refused, time-out, HTTP error, broken answer)\n"
         "  6  the configuration was rejected (nothing calculated), or the calculation met\n"
         "     configuration errors (files written, errors listed on standard error)"),
  };
  return QLatin1Char('\n') + LParagraphs.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

// Messages carry names from the service and paths from the user, which may
// hold terminal control sequences: they are printed escaped.
void Fail(const QString &AMessage) {
  std::fprintf(stderr, "%s\n", EscapeControlChars(AMessage).toLocal8Bit().constData());
}

// "error: " stays English in every language, as the core's notifier writes
// it: scripts around the exporter look for it (the help promises it).
void FailWithError(const QString &AMessage) {
  Fail(QStringLiteral("error: ") + AMessage);
}

// Without a Config.ini the home country, and with it every amount, comes
// from the computer's location: the same run gives other pay under another
// time zone. Say which one was taken, and how to choose.
void TellWhereTheHomeCountryCameFrom(const TSettingsData &ASettings) {
  if (ASettings.CurrentCountrySource() == TSettingsData::csConfigFile)
    return;
  const TCountryData *LCountry = ASettings.GetCurrentCountry();
  if (!LCountry)
    return;
  const QString LLocation = TSettingsData::DescribeComputerLocation();
  QString LFrom;
  if (ASettings.CurrentCountrySource() == TSettingsData::csLocation)
    LFrom = TExporter::tr("the computer's location (%1)").arg(LLocation);
  else if (!LLocation.isEmpty())
    LFrom = TExporter::tr("the first home country of the rules (the computer's location, %1, has "
                          "no rules of its own)")
                .arg(LLocation);
  else
    LFrom =
        TExporter::tr("the first home country of the rules (the computer's location is not known)");
  // "note: " stays English, like "error: ".
  Fail(QStringLiteral("note: ") +
       TExporter::tr("home country %1, taken from %2, because no home country is chosen in %3. "
                     "To choose one, select it in the program's Settings and save, or set TZ "
                     "(for example TZ=Europe/Prague or TZ=Europe/Bratislava).")
           .arg(LCountry->DisplayName(), LFrom,
                QDir::toNativeSeparators(ASettings.ConfigFileName())));
}

bool ParseDate(const QString &AText, TDateTime &AValue) {
  const QDate LDate = QDate::fromString(AText, QStringLiteral("yyyy-MM-dd"));
  if (!LDate.isValid())
    return false;
  AValue = FromQDate(LDate);
  return true;
}

// The terminal's settings while echo is off, to restore them however the
// program ends.
termios GSavedTerminal{};
volatile sig_atomic_t GEchoOff = 0;

void RestoreTerminal() {
  if (GEchoOff) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &GSavedTerminal);
    GEchoOff = 0;
  }
}

extern "C" void RestoreTerminalAndDie(int ASignal) {
  RestoreTerminal();
  std::signal(ASignal, SIG_DFL);
  std::raise(ASignal);
}

// Typed at a terminal, the password is asked for on standard error and not
// shown as it is typed.
QString ReadPassword(bool AFromStdin) {
  if (!AFromStdin)
    return qEnvironmentVariable("MARVO_PASSWORD");
  const bool LTerminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &GSavedTerminal) == 0;
  if (LTerminal) {
    for (const int LSignal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
      std::signal(LSignal, RestoreTerminalAndDie);
    termios LQuiet = GSavedTerminal;
    LQuiet.c_lflag &= ~tcflag_t(ECHO);
    LQuiet.c_lflag |= ECHONL;
    GEchoOff = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &LQuiet) == 0;
    std::fprintf(stderr, "%s", (TExporter::tr("Password: ")).toLocal8Bit().constData());
    std::fflush(stderr);
  }
  std::string LLine;
  std::getline(std::cin, LLine);
  if (LTerminal) {
    RestoreTerminal();
    for (const int LSignal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
      std::signal(LSignal, SIG_DFL);
  }
  if (!LLine.empty() && LLine.back() == '\r')
    LLine.pop_back();
  const QString LPassword = QString::fromLocal8Bit(LLine.c_str());
  std::fill(LLine.begin(), LLine.end(), '\0');
  return LPassword;
}

// Passes every message on to standard error and keeps what decides the
// exit code: configuration errors of the calculation (any error outside a
// service request while counting) and failed service requests.
class TExitCodeNotifier final : public TNotifier {
public:
  void ShowInformation(const QString &AMessage) override {
    // After a failed request its error has said why there is nothing.
    if (ServiceFailed && AMessage == TReportQuery::NoDataMessage())
      return;
    FStdErr.ShowInformation(AMessage);
  }
  void ShowWarning(const QString &AMessage) override { FStdErr.ShowWarning(AMessage); }
  void ShowError(const QString &AMessage) override {
    if (CountConfigurationErrors && !InRequest)
      ++ConfigurationErrors;
    FStdErr.ShowError(AMessage);
  }

  bool CountConfigurationErrors = false;
  bool InRequest = false;
  bool ServiceFailed = false;
  int ConfigurationErrors = 0;

private:
  TStdErrNotifier FStdErr;
};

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

int TExporter::Run() {
  QCommandLineParser LParser;
  LParser.setApplicationDescription(HelpText());
  const QCommandLineOption LHelp({QStringLiteral("h"), QStringLiteral("help")},
                                 tr("Shows this help."));
  const QCommandLineOption LVehicleOption(
      QStringLiteral("vehicle"),
      tr("The vehicle: its identifier at the service or its display name."),
      tr("vehicle", "value in the help"));
  const QCommandLineOption LUserOption(
      QStringLiteral("user"), tr("The service account; the last signed-in user name by default."),
      tr("name", "value in the help"));
  const QCommandLineOption LFromOption(QStringLiteral("from"), tr("First day of the interval."),
                                       QStringLiteral("yyyy-mm-dd"));
  const QCommandLineOption LToOption(QStringLiteral("to"), tr("Last day of the interval."),
                                     QStringLiteral("yyyy-mm-dd"));
  const QCommandLineOption LOutOption(QStringLiteral("out"),
                                      tr("Folder for the files (created when missing)."),
                                      tr("dir", "value in the help"));
  const QCommandLineOption LFormatOption(
      QStringLiteral("format"),
      tr("What to write per report: csv (the default), pdf (the printed layout) or both."),
      QStringLiteral("csv|pdf|both"), QStringLiteral("csv"));
  const QCommandLineOption LPdfOption(QStringLiteral("pdf"), tr("The same as --format both."));
  const QCommandLineOption LUrlOption(QStringLiteral("service-url"),
                                      tr("The service's address instead of the configured one."),
                                      QStringLiteral("url"));
  const QCommandLineOption LStdinOption(
      QStringLiteral("password-stdin"),
      tr("Read the password from the first line of standard input."));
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
    Fail(tr("Unexpected argument: %1").arg(LParser.positionalArguments().first()));
    return ecUsage;
  }
  if (!LParser.isSet(LVehicleOption) || !LParser.isSet(LOutOption)) {
    Fail(tr("--vehicle and --out are required; see --help."));
    return ecUsage;
  }
  int LFormat = ofCSV;
  if (!ParseFormat(LParser.value(LFormatOption), LFormat)) {
    Fail(tr("--format needs csv, pdf or both."));
    return ecUsage;
  }
  if (LParser.isSet(LPdfOption)) {
    if (LParser.isSet(LFormatOption) && LFormat != ofBoth) {
      Fail(tr("--pdf means --format both; give only one of them."));
      return ecUsage;
    }
    LFormat = ofBoth;
  }

  // The interval: the previous calendar month unless given, whole days.
  TQueryData LQuery;
  LQuery.Init();
  LQuery.IntervalEnd = DateOf(LQuery.IntervalEnd);
  if (LParser.isSet(LFromOption) && !ParseDate(LParser.value(LFromOption), LQuery.IntervalStart)) {
    Fail(tr("--from needs a date as yyyy-mm-dd."));
    return ecUsage;
  }
  if (LParser.isSet(LToOption) && !ParseDate(LParser.value(LToOption), LQuery.IntervalEnd)) {
    Fail(tr("--to needs a date as yyyy-mm-dd."));
    return ecUsage;
  }
  QString LIntervalMessage;
  if (!CheckQueryInterval(LQuery.IntervalStart, LQuery.IntervalEnd, LIntervalMessage)) {
    Fail(LIntervalMessage);
    return ecUsage;
  }

  // The configuration, as the program reads it at start-up (the computer's
  // location was taken with the language).
  const QString LProgramDir = ProgramDataFolder();
  LoadSupportedCountryCodes(QDir(LProgramDir).filePath(QStringLiteral("CountryCodes.ini")));
  TSettingsData LSettings;
  LSettings.LoadConfig();
  // Amounts from the default rules where the user has rules of his own, but
  // rules this program cannot read, would be wrong pay: nothing is computed.
  // The file stays as it is (the exporter saves nothing).
  if (!LSettings.ConfigRejection().isEmpty()) {
    FailWithError(tr("The configuration file %1 cannot be used: %2. Nothing was calculated: the "
                     "default rules would give other amounts. Correct the file, or start the "
                     "program once (it keeps the file aside and uses the default rules).")
                      .arg(QDir::toNativeSeparators(LSettings.ConfigFileName()),
                           LSettings.ConfigRejection()));
    return ecConfiguration;
  }
  TellWhereTheHomeCountryCameFrom(LSettings);
  if (LParser.isSet(LUrlOption))
    LSettings.SetServiceURL(LParser.value(LUrlOption));

  const QString LUser =
      LParser.isSet(LUserOption) ? LParser.value(LUserOption) : LSettings.UserName();
  if (LUser.isEmpty()) {
    Fail(tr("No user name: give --user (the configuration has none)."));
    return ecUsage;
  }
  const bool LFromStdin = LParser.isSet(LStdinOption);
  if (!LFromStdin && !qEnvironmentVariableIsSet("MARVO_PASSWORD")) {
    Fail(tr("No password: set MARVO_PASSWORD or use --password-stdin."));
    return ecUsage;
  }
  const QString LPassword = ReadPassword(LFromStdin);

  // Messages of the core (refused sign-in, configuration errors, no data)
  // go to standard error.
  TExitCodeNotifier LNotifier;
  SetNotifier(&LNotifier);
  const auto LResetNotifier = qScopeGuard([] { SetNotifier(nullptr); });
  std::unique_ptr<TUserData> LAccount;
  TLoginResult LLogin = lrSignedIn;
  if (!LoginToService(LAccount, LUser, LPassword, EndpointFromSettings(LSettings), nullptr,
                      &LLogin))
    return LLogin == lrRefused ? ecAuthentication : ecServiceFailed;

  LQuery.VehicleIndex = FindVehicle(*LAccount, LParser.value(LVehicleOption));
  if (LQuery.VehicleIndex < 0) {
    QStringList LKnown;
    for (const auto &LVehicle : LAccount->Vehicles())
      LKnown.append(QStringLiteral("%1 (%2)").arg(LVehicle->ID(), LVehicle->DisplayName()));
    Fail(tr("Unknown vehicle \"%1\". The account has: %2")
             .arg(LParser.value(LVehicleOption), LKnown.join(QStringLiteral(", "))));
    return ecUsage;
  }

  // The service's requests, watched: a failed one makes the run a service
  // failure, not a query without data.
  const TWayPathRequest LServiceRequest =
      ServiceWayPathRequest(*LAccount, *LAccount->Vehicles()[LQuery.VehicleIndex]);
  const TWayPathRequest LWatchedRequest = [&](const TQueryData &AInterval, QStringList &AOut) {
    LNotifier.InRequest = true;
    const int LResult = LServiceRequest(AInterval, AOut);
    LNotifier.InRequest = false;
    if (LResult != RequestSucceeded)
      LNotifier.ServiceFailed = true;
    return LResult;
  };
  TReportQuery LReportQuery(*LAccount, LSettings);
  LNotifier.CountConfigurationErrors = true;
  const bool LHaveReport = LReportQuery.CreateReport(LQuery, {}, LWatchedRequest);
  LNotifier.CountConfigurationErrors = false;
  if (LNotifier.ServiceFailed)
    return ecServiceFailed;
  if (!LHaveReport)
    return ecNoData;
  if (!LReportQuery.WideningWarning().isEmpty())
    Notifier().ShowWarning(LReportQuery.WideningWarning());

  const QString LOutDir = LParser.value(LOutOption);
  if (!QDir().mkpath(LOutDir)) {
    FailWithError(tr("Cannot create the folder %1").arg(LOutDir));
    return ecWriteFailed;
  }
  const TExportBuilder LBuilder(*LReportQuery.Vehicle(), LQuery, LAccount.get(), LSettings);
  QTextStream LOut(stdout);
  const auto LPrintPath = [&LOut](const QString &AFileName) {
    LOut << EscapeControlChars(QDir::toNativeSeparators(AFileName)) << Qt::endl;
  };
  // A file that cannot be written does not keep the others from being
  // written; the failures are told at the end.
  QStringList LErrors;
  QSet<QString> LUsedNames;
  const QString LCSVExtension = QStringLiteral(".csv");
  const QString LPDFExtension = QStringLiteral(".pdf");
  for (const auto &LReport : LReportQuery.Reports()) {
    const TExportData LData = LBuilder.CreateExportData(*LReport);
    // A report's CSV and PDF file share their name (the extensions are
    // equally long).
    const QString LCSVFileName = DocumentFileName(LData, LOutDir, LCSVExtension, LUsedNames);
    if (LFormat & ofCSV) {
      try {
        WriteCSVFile(LData, LCSVFileName);
        LPrintPath(LCSVFileName);
      } catch (const EFileError &E) {
        LErrors.append(E.Message());
      }
    }
    if (LFormat & ofPDF) {
      const QString LFileName = LCSVFileName.chopped(LCSVExtension.size()) + LPDFExtension;
      QString LError;
      if (PrintToPdf(LData, LFileName, LError))
        LPrintPath(LFileName);
      else
        LErrors.append(LError);
    }
  }
  for (const QString &LError : LErrors)
    FailWithError(LError);
  // A missing file outweighs the rest; otherwise the files are there for the
  // clerk to see which days lack a fee, and the errors above say why.
  if (!LErrors.isEmpty())
    return ecWriteFailed;
  if (LNotifier.ConfigurationErrors > 0)
    return ecConfiguration;
  return ecSuccess;
}

} // namespace

// The password is in this process's memory for the whole run: an abort must
// not leave it in a core file, nor may another process of the same user
// read it through ptrace or /proc.
void KeepThePasswordOutOfCoreFiles() {
  const rlimit LNoCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &LNoCore);
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

int main(int argc, char **argv) {
  KeepThePasswordOutOfCoreFiles();
  ChooseOffscreenWithoutDisplay();
  GQtMessageHandler = qInstallMessageHandler(DropRuntimeDirWarning);
  QGuiApplication LApp(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ZelvanMarvoExport"));
  // The language before the first text: the help and the parser's own
  // messages are in it too. The location is the window program's.
  InitCurrentCountry();
  SetLanguage();
  const int LResult = TExporter::Run();
  ReleaseLanguage();
  return LResult;
}
