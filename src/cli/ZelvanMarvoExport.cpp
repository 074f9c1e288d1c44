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
         "  3  the service refused the sign-in\n"
         "  4  a file could not be written"),
  };
  return QLatin1Char('\n') + LParagraphs.join(QStringLiteral("\n\n")) + QLatin1Char('\n');
}

void Fail(const QString &AMessage) {
  std::fprintf(stderr, "%s\n", AMessage.toLocal8Bit().constData());
}

// "error: " stays English in every language, as the core's notifier writes
// it: scripts around the exporter look for it (the help promises it).
void FailWithError(const QString &AMessage) {
  Fail(QStringLiteral("error: ") + AMessage);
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
  // go to standard error through the default notifier.
  std::unique_ptr<TUserData> LAccount;
  if (!LoginToService(LAccount, LUser, LPassword, EndpointFromSettings(LSettings), nullptr))
    return ecAuthentication;

  LQuery.VehicleIndex = FindVehicle(*LAccount, LParser.value(LVehicleOption));
  if (LQuery.VehicleIndex < 0) {
    QStringList LKnown;
    for (const auto &LVehicle : LAccount->Vehicles())
      LKnown.append(QStringLiteral("%1 (%2)").arg(LVehicle->ID(), LVehicle->DisplayName()));
    Fail(tr("Unknown vehicle \"%1\". The account has: %2")
             .arg(LParser.value(LVehicleOption), LKnown.join(QStringLiteral(", "))));
    return ecUsage;
  }

  TReportQuery LReportQuery(*LAccount, LSettings);
  if (!LReportQuery.CreateReport(LQuery))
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
    FailWithError(E.Message());
    return ecWriteFailed;
  }
  return ecSuccess;
}

} // namespace

int main(int argc, char **argv) {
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
