// The exporter writes what the window program's Export writes on the same
// computer: the same query gives the same CSV files, byte for byte, and the
// same PDF files as the print dialog's "PDF file", in the language of the
// computer's location and with its numbers and day names. Only the exporter
// runs as a program of its own; the window program's part runs here, through
// its print dialog, with the locale and the language file that its start-up
// would choose.

#include "common/ExporterProcess.h"
#include "common/ModalDriver.h"
#include "common/RecordingNotifier.h"
#include "common/SimulatorProcess.h"
#include "common/TestUtils.h"
#include "config/Language.h"
#include "config/SettingsData.h"
#include "export/PrintReportDlg.h"
#include "export/PrinterSelection.h"
#include "export/SystemDialogs.h"
#include "service/UserData.h"
#include "shared/CountryCodes.h"

#include <QDir>
#include <QHashSeed>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <memory>

namespace {

// Where the computer is, as each program learns it: the exporter from its
// environment (the time zone is UTC, which has no country, so the locale
// decides), the window program's part from what its start-up would set.
struct TLocation {
  const char *Name;
  const char *Environment; // LANG and LC_ALL of the exporter
  QLocale Locale;          // the default locale of the window program
  const char *Country;     // its GCurrentCountry: the language file, the home country
  // Texts that Jan Novák's CSV file must hold, so that two files in the
  // wrong language cannot pass as equal.
  QStringList Expected;
};

// Qt writes a PDF file's creation time into it, to the second; nothing else
// differs between two runs. It is overwritten in place, so that the offsets
// in the cross-reference table stay as they were. Returns how many it found.
int BlankCreationDate(QByteArray &APdf) {
  const QByteArray LKey = "/CreationDate (";
  int LFound = 0;
  for (qsizetype LAt = APdf.indexOf(LKey); LAt >= 0; LAt = APdf.indexOf(LKey, LAt)) {
    LAt += LKey.size();
    for (; LAt < APdf.size() && APdf[LAt] != ')'; ++LAt)
      APdf[LAt] = '0';
    ++LFound;
  }
  return LFound;
}

QStringList FilesIn(const QString &ADirectory) {
  return QDir(ADirectory).entryList(QDir::Files, QDir::Name);
}

QPushButton *ActionButton(QWidget *ADialog) {
  return ADialog->findChild<QPushButton *>(QStringLiteral("PrintButton"));
}

class TExporterLikeWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    FSimulator = new TSimulatorProcess(
        {"--data", SmallFleetDir(), "--user", "dispatch", "--password", "secret"});
    // The embedded fonts go into a PDF file in the order of a hash table,
    // and Qt seeds its hash tables at random in every process. Both sides
    // use the fixed seed (the exporter through QT_HASH_SEED), so that the
    // files can be compared byte for byte.
    QHashSeed::setDeterministicGlobalSeed();
  }
  static void TearDownTestSuite() {
    QHashSeed::resetRandomGlobalSeed();
    delete FSimulator;
    FSimulator = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    ASSERT_TRUE(FSimulator->IsRunning()) << FSimulator->ErrorOutput().toStdString();
    ClearSystemDialogAnswers();
    // No printers: "PDF file" is the only entry, and chosen.
    PrinterSelection().Reset(QStringList());
  }

  void TearDown() override {
    EXPECT_EQ(QueuedSystemDialogAnswerCount(), 0);
    ClearSystemDialogAnswers();
    PrinterSelection().Reset();
    ReleaseLanguage();
  }

  // The exporter in AEnvironment, in a folder of its own (it looks for the
  // language files in the current folder first).
  TExporterRun Export(const char *AEnvironment, const QStringList &AArguments,
                      const QString &APassword = QStringLiteral("secret")) {
    QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
    LEnv.remove("LANGUAGE");
    LEnv.insert("LANG", AEnvironment);
    LEnv.insert("LC_ALL", AEnvironment);
    LEnv.insert("TZ", "UTC");
    LEnv.insert("QT_QPA_PLATFORM", "offscreen");
    LEnv.insert("QT_HASH_SEED", "0");
    LEnv.insert("APPDATA", FDir.filePath("appdata"));
    LEnv.insert("MARVO_PASSWORD", APassword);
    return RunExporter(AArguments, LEnv, QByteArray(), FDir.path());
  }

  QStringList Query(const QString &AOut) const {
    return {"--vehicle", "V1",         "--user",        "dispatch",
            "--from",    "2026-03-01", "--to",          "2026-03-31",
            "--out",     AOut,         "--service-url", FSimulator->BaseURL()};
  }

  // The window program after start-up in ALocation: signs in, runs the
  // query of the new-query dialog, exports every document to ACsvDir and
  // prints every one to "PDF file" in APdfDir.
  void WindowExportAndPrint(const TLocation &ALocation, const QString &ACsvDir,
                            const QString &APdfDir) {
    const TLanguageFiles LLanguage = SetLanguage(
        ALocation.Country, {ProgramDataDir()}, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Without its language file the window program would be as English as
    // an exporter that ignores the location.
    ASSERT_EQ(LLanguage.ProgramFile.isEmpty(), !*ALocation.Country);

    LoadSupportedCountryCodes(QDir(ProgramDataDir()).filePath("CountryCodes.ini"));
    TSettingsData LSettings(FDir.filePath("window/Config.ini"), ProgramDataDir());
    LSettings.SetComputerCountry(ALocation.Country);
    LSettings.LoadConfig();
    LSettings.SetServiceURL(FSimulator->BaseURL());
    std::unique_ptr<TUserData> LAccount;
    ASSERT_TRUE(
        LoginToService(LAccount, "dispatch", "secret", EndpointFromSettings(LSettings), nullptr));

    TQueryData LQuery;
    LQuery.VehicleIndex = 0;
    LQuery.IntervalStart = FromQDate(QDate(2026, 3, 1));
    LQuery.IntervalEnd = FromQDate(QDate(2026, 3, 31));
    TReportQuery LReportQuery(*LAccount, LSettings);
    ASSERT_TRUE(LReportQuery.CreateReport(LQuery));

    TPrintData LData;
    LData.FVehicle = LReportQuery.Vehicle();
    LData.FDrivers = &LReportQuery.Drivers();
    LData.FReports = &LReportQuery.Reports();
    LData.FQueryData = LQuery;
    TPrinterConfig LConfig;
    const auto Run = [&](TPrintMode AMode, const QString &AFolder) {
      LData.FMode = AMode;
      QueueDirectoryAnswer(AFolder);
      TModalDriver LDriver;
      LDriver.Then<TPrintReportDialog>(
          [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); });
      return LDriver.Run(
          [&] { return TPrintReportDialog::Execute(LConfig, LData, LAccount.get(), LSettings); });
    };
    TRecordingNotifier LNotifier;
    EXPECT_TRUE(Run(pmExport, ACsvDir));
    EXPECT_TRUE(Run(pmPrint, APdfDir));
    EXPECT_EQ(LConfig.PrinterName, TPrintReportDialog::PdfFileEntry());
    EXPECT_EQ(LNotifier.Messages.size(), 2) << LNotifier.Messages.join('\n').toStdString();
  }

  static TSimulatorProcess *FSimulator;
  QTemporaryDir FDir;
};

TSimulatorProcess *TExporterLikeWindowTest::FSimulator = nullptr;

TEST_F(TExporterLikeWindowTest, WritesTheFilesOfTheWindowProgramInTheLanguageOfTheLocation) {
  const TLocation LLocations[] = {
      {"Czech Republic",
       "cs_CZ.UTF-8",
       QLocale(QLocale::Czech, QLocale::CzechRepublic),
       "CZ",
       {"\r\nJan Novák;;ID řidiče: D1;;2026-03-01 - 2026-03-31\r\n",
        "\r\nDatum;CZ;D;Stravné;Měna\r\n",
        "\r\n2026-03-02 (po);\"=\"\"05:00:00\"\"\";\"=\"\"13:00:00\"\"\";155,00;CZK;\r\n",
        "\r\n;;Celkem;155,00 CZK + 66,68 EUR\r\n"}},
      {"Slovakia",
       "sk_SK.UTF-8",
       QLocale(QLocale::Slovak, QLocale::Slovakia),
       "SK",
       {"\r\nJan Novák;;ID vodiča: D1;;2026-03-01 - 2026-03-31\r\n",
        "\r\nDátum;CZ;D;Stravné;Mena\r\n", "\r\n2026-03-02 (po);", "\r\n;;Spolu;"}},
      // Nowhere in particular: English and the C formats, as ever.
      {"C",
       "C.UTF-8",
       QLocale::c(),
       "",
       {"\r\nJan Novák;;Driver ID: D1;;2026-03-01 - 2026-03-31\r\n",
        "\r\nDate;CZ;D;Fee;Currency\r\n",
        "\r\n2026-03-02 (Mon);\"=\"\"05:00:00\"\"\";\"=\"\"13:00:00\"\"\";155.00;CZK;\r\n",
        "\r\n;;Total;155.00 CZK + 66.68 EUR\r\n"}},
  };
  for (const TLocation &LLocation : LLocations) {
    SCOPED_TRACE(LLocation.Name);
    const QString LExporterDir = FDir.filePath(QStringLiteral("exporter-%1").arg(LLocation.Name));
    const QString LCsvDir = FDir.filePath(QStringLiteral("csv-%1").arg(LLocation.Name));
    const QString LPdfDir = FDir.filePath(QStringLiteral("pdf-%1").arg(LLocation.Name));
    ASSERT_TRUE(QDir().mkpath(LCsvDir));
    ASSERT_TRUE(QDir().mkpath(LPdfDir));

    const TExporterRun LRun =
        Export(LLocation.Environment, Query(LExporterDir) + QStringList{"--format", "both"});
    ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
    EXPECT_TRUE(WithoutNotes(LRun.Err).isEmpty()) << LRun.Err.toStdString();

    {
      const TScopedLocale LLocale(LLocation.Locale);
      WindowExportAndPrint(LLocation, LCsvDir, LPdfDir);
      ReleaseLanguage();
    }
    if (HasFatalFailure())
      return;

    const QStringList LCsvFiles = {"Jan Novák.csv", "Truck (1AB 2345).csv"};
    const QStringList LPdfFiles = {"Jan Novák.pdf", "Truck (1AB 2345).pdf"};
    EXPECT_EQ(FilesIn(LExporterDir), QStringList({"Jan Novák.csv", "Jan Novák.pdf",
                                                  "Truck (1AB 2345).csv", "Truck (1AB 2345).pdf"}));
    EXPECT_EQ(FilesIn(LCsvDir), LCsvFiles);
    EXPECT_EQ(FilesIn(LPdfDir), LPdfFiles);
    for (const QString &LFile : LCsvFiles) {
      SCOPED_TRACE(LFile.toStdString());
      const QByteArray LWindow = ReadFileBytes(QDir(LCsvDir).filePath(LFile));
      ASSERT_FALSE(LWindow.isEmpty());
      EXPECT_EQ(ReadFileBytes(QDir(LExporterDir).filePath(LFile)), LWindow);
    }
    for (const QString &LFile : LPdfFiles) {
      SCOPED_TRACE(LFile.toStdString());
      QByteArray LWindow = ReadFileBytes(QDir(LPdfDir).filePath(LFile));
      QByteArray LExporter = ReadFileBytes(QDir(LExporterDir).filePath(LFile));
      EXPECT_EQ(BlankCreationDate(LWindow), 1);
      EXPECT_EQ(BlankCreationDate(LExporter), 1);
      // Not EXPECT_EQ: a failure would print two whole PDF files.
      EXPECT_TRUE(LExporter == LWindow) << "the PDF files differ";
    }

    // The files of both are in the location's language and formats.
    const QString LText = QStringDecoder("windows-1250")
                              .decode(ReadFileBytes(QDir(LExporterDir).filePath("Jan Novák.csv")));
    for (const QString &LExpected : LLocation.Expected)
      EXPECT_TRUE(LText.contains(LExpected)) << LExpected.toStdString() << " not in\n"
                                             << LText.toStdString();
  }
}

// The exporter's own messages, its help and the core's messages to the user
// are in the language of the location, as the window program's are.
TEST_F(TExporterLikeWindowTest, SpeaksTheLanguageOfTheLocation) {
  const QString LOut = FDir.filePath("out");
  const struct {
    const char *Environment;
    QStringList Arguments;
    const char *Password;
    int ExitCode;
    QStringList Expected; // on standard output or error
  } LCases[] = {
      {"cs_CZ.UTF-8",
       QStringList{"--vehicle", "V9"} + Query(LOut).mid(2),
       "secret",
       2,
       {"Neznámé vozidlo „V9“. Vozidla účtu: V1 (Truck (1AB 2345))"}},
      {"sk_SK.UTF-8",
       QStringList{"--vehicle", "V9"} + Query(LOut).mid(2),
       "secret",
       2,
       {"Neznáme vozidlo „V9“. Vozidlá účtu: V1 (Truck (1AB 2345))"}},
      {"C.UTF-8",
       QStringList{"--vehicle", "V9"} + Query(LOut).mid(2),
       "secret",
       2,
       {"Unknown vehicle \"V9\". The account has: V1 (Truck (1AB 2345))"}},
      {"cs_CZ.UTF-8",
       Query(LOut),
       "wrong",
       3,
       {"Přihlášení se nezdařilo. Opravte prosím přihlašovací údaje a zkuste to znovu."}},
      {"sk_SK.UTF-8",
       Query(LOut) + QStringList{"--format", "xls"},
       "secret",
       2,
       {"--format vyžaduje csv, pdf alebo both."}},
      {"cs_CZ.UTF-8",
       {"--help"},
       "secret",
       0,
       {"Zobrazí tuto nápovědu.", "MARVO_PASSWORD", "Návratové kódy:", "4  soubor nebylo možné"}},
      {"C.UTF-8", {"--help"}, "secret", 0, {"Shows this help.", "Exit codes:"}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(std::string(LCase.Environment) + " " + LCase.Arguments.join(' ').toStdString());
    const TExporterRun LRun = Export(LCase.Environment, LCase.Arguments, LCase.Password);
    EXPECT_EQ(LRun.ExitCode, LCase.ExitCode) << LRun.Err.toStdString();
    for (const QString &LExpected : LCase.Expected)
      EXPECT_TRUE((LRun.Out + LRun.Err).contains(LExpected))
          << LExpected.toStdString() << " not in\n"
          << (LRun.Out + LRun.Err).toStdString();
    EXPECT_FALSE(QFileInfo::exists(LOut));
  }
}

} // namespace
