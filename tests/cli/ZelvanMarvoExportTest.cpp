#include "common/ExporterProcess.h"
#include "common/SimulatorProcess.h"
#include "common/TestUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {

using TRun = TExporterRun;

// Runs the exporter with its own configuration folder, so the user's
// configuration is never read or written.
class TExporterTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

  TRun Run(const QStringList &AArguments, const QString &APassword = "secret",
           const QByteArray &AStdin = QByteArray(), const QStringList &AUnset = {}) {
    QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
    for (const QString &LName : AUnset)
      LEnv.remove(LName);
    LEnv.insert("APPDATA", FDir.filePath("appdata"));
    for (auto LEntry = FChildEnv.cbegin(); LEntry != FChildEnv.cend(); ++LEntry)
      LEnv.insert(LEntry.key(), LEntry.value());
    if (APassword.isNull())
      LEnv.remove("MARVO_PASSWORD");
    else
      LEnv.insert("MARVO_PASSWORD", APassword);
    return RunExporter(AArguments, LEnv, AStdin);
  }

  QString Out(const QString &AName = QString()) const {
    return AName.isEmpty() ? FDir.filePath("out") : QDir(FDir.filePath("out")).filePath(AName);
  }

  // Runs the exporter under ALocale (LANG and LC_ALL) from now on.
  void SetChildLocale(const QString &ALocale) {
    FChildEnv.insert("LANG", ALocale);
    FChildEnv.insert("LC_ALL", ALocale);
  }

  QTemporaryDir FDir;
  // Set for the exporter beside what this process has.
  QMap<QString, QString> FChildEnv;
};

class TSmallFleetTest : public TExporterTest {
protected:
  static void SetUpTestSuite() {
    FSimulator = new TSimulatorProcess(
        {"--data", SmallFleetDir(), "--user", "dispatch", "--password", "secret"});
  }
  static void TearDownTestSuite() {
    delete FSimulator;
    FSimulator = nullptr;
  }
  void SetUp() override {
    TExporterTest::SetUp();
    ASSERT_TRUE(FSimulator->IsRunning()) << FSimulator->ErrorOutput().toStdString();
    // The files worked out by hand and the messages below are in English
    // with "." decimals, so these runs pin the exporter's locale; the same
    // payroll under the users' locales is compared in its own test.
    SetChildLocale("C.UTF-8");
  }

  QStringList Common(const QString &AFrom = "2026-03-01", const QString &ATo = "2026-03-31") {
    return {"--user", "dispatch", "--from", AFrom,           "--to",
            ATo,      "--out",    Out(),    "--service-url", FSimulator->BaseURL()};
  }

  static TSimulatorProcess *FSimulator;
};

TSimulatorProcess *TSmallFleetTest::FSimulator = nullptr;

// The files match the ones worked out by hand (tests/data/fleet-small/README.md).
TEST_F(TSmallFleetTest, WritesTheVehicleAndDriverFilesAsWorkedOutByHand) {
  const TRun LRun = Run(QStringList{"--vehicle", "V1"} + Common());
  ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  EXPECT_TRUE(LRun.Err.isEmpty()) << LRun.Err.toStdString();
  const QStringList LNames = {"Truck (1AB 2345).csv", QString::fromUtf8("Jan Novák.csv")};
  QStringList LPaths;
  for (const QString &LName : LNames)
    LPaths.append(Out(LName));
  EXPECT_EQ(LRun.Out.split('\n', Qt::SkipEmptyParts), LPaths);
  for (const QString &LName : LNames) {
    SCOPED_TRACE(LName.toStdString());
    const QByteArray LExpected = ReadFileBytes(QDir(SmallFleetDir()).filePath("expected/" + LName));
    ASSERT_FALSE(LExpected.isEmpty());
    EXPECT_EQ(ReadFileBytes(Out(LName)), LExpected);
  }
  // The configuration is never saved.
  EXPECT_FALSE(QFileInfo::exists(FDir.filePath("appdata/Zelvan/Config.ini")));
}

// Installed, the programs live in bin/ and find their data files in
// share/zelvan-marvo-calculator/.
TEST_F(TSmallFleetTest, InstalledExporterFindsItsDataFiles) {
  const QString LPrefix = FDir.filePath("prefix");
  QProcess LInstall;
  LInstall.start(MARVO_CMAKE_COMMAND, {"--install", MARVO_BINARY_DIR, "--prefix", LPrefix});
  ASSERT_TRUE(LInstall.waitForFinished(60000));
  ASSERT_EQ(LInstall.exitCode(), 0) << LInstall.readAllStandardError().toStdString();
  for (const char *LFile : {"share/zelvan-marvo-calculator/Defaults.ini",
                            "share/zelvan-marvo-calculator/ZelvanMarvoCalculator_cz.lng",
                            "share/applications/zelvan-marvo-calculator.desktop",
                            "bin/ZelvanMarvoCalculator", "bin/FleetSimulator"})
    EXPECT_TRUE(QFileInfo::exists(QDir(LPrefix).filePath(LFile))) << LFile;

  QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
  LEnv.insert("APPDATA", FDir.filePath("appdata"));
  LEnv.insert("MARVO_PASSWORD", "secret");
  LEnv.insert("LANG", "C.UTF-8");
  LEnv.insert("LC_ALL", "C.UTF-8");
  const TRun LRun = RunExporter(QStringList{"--vehicle", "V1"} + Common(), LEnv, QByteArray(),
                                QString(), QDir(LPrefix).filePath("bin/ZelvanMarvoExport"));
  ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  EXPECT_EQ(
      ReadFileBytes(Out(QString::fromUtf8("Jan Novák.csv"))),
      ReadFileBytes(QDir(SmallFleetDir()).filePath(QString::fromUtf8("expected/Jan Novák.csv"))));
}

// The printed layout as PDF files beside the CSV files or instead of them,
// per report the CSV file first. Without a display and without a platform
// chosen (a cron job), the exporter draws offscreen and says nothing about it.
TEST_F(TSmallFleetTest, PdfFilesWithThePrintedLayout) {
  const QStringList LNoDisplay = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                  "XDG_RUNTIME_DIR"};
  const struct {
    QStringList Arguments;
    QStringList Unset;
    QStringList Files;
  } LCases[] = {
      {{"--format", "both"},
       {},
       {"Truck (1AB 2345).csv", "Truck (1AB 2345).pdf", "Jan Novák.csv", "Jan Novák.pdf"}},
      {{"--pdf"},
       LNoDisplay,
       {"Truck (1AB 2345).csv", "Truck (1AB 2345).pdf", "Jan Novák.csv", "Jan Novák.pdf"}},
      {{"--format", "pdf"}, LNoDisplay, {"Truck (1AB 2345).pdf", "Jan Novák.pdf"}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Arguments.join(' ').toStdString());
    QDir(Out()).removeRecursively();
    const TRun LRun =
        Run(QStringList{"--vehicle", "V1"} + LCase.Arguments + Common(), "secret", {}, LCase.Unset);
    ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
    EXPECT_TRUE(LRun.Err.isEmpty()) << LRun.Err.toStdString();
    QStringList LPaths;
    for (const QString &LFile : LCase.Files)
      LPaths.append(Out(LFile));
    EXPECT_EQ(LRun.Out.split('\n', Qt::SkipEmptyParts), LPaths);
    EXPECT_EQ(QDir(Out()).entryList(QDir::Files).size(), LCase.Files.size());
    for (const QString &LFile : LCase.Files) {
      SCOPED_TRACE(LFile.toStdString());
      if (LFile.endsWith(".csv")) {
        EXPECT_EQ(ReadFileBytes(Out(LFile)),
                  ReadFileBytes(QDir(SmallFleetDir()).filePath("expected/" + LFile)));
        continue;
      }
      QProcess LText;
      LText.start("pdftotext", {"-raw", "-enc", "UTF-8", Out(LFile), "-"});
      ASSERT_TRUE(LText.waitForFinished(30000));
      const QString LPdf = QString::fromUtf8(LText.readAllStandardOutput());
      const QString LName = QFileInfo(LFile).completeBaseName();
      EXPECT_TRUE(LPdf.contains("Fleet Owner - Truck (1AB 2345)")) << LPdf.toStdString();
      // Beside the ID in the header, and under the signature line.
      EXPECT_EQ(LPdf.count(LName), LName.startsWith("Truck") ? 3 : 2) << LPdf.toStdString();
      EXPECT_TRUE(LPdf.contains("2026-03-01 - 2026-03-31"));
      EXPECT_TRUE(LPdf.contains("Total: "));
      EXPECT_TRUE(LPdf.contains("1 / 1")) << LPdf.toStdString();
    }
  }
}

TEST_F(TSmallFleetTest, VehicleByDisplayNameAndPasswordFromStandardInput) {
  const TRun LRun = Run(QStringList{"--vehicle", "Truck (1AB 2345)", "--password-stdin"} + Common(),
                        QString(), "secret\n");
  ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  EXPECT_EQ(ReadFileBytes(Out("Truck (1AB 2345).csv")),
            ReadFileBytes(QDir(SmallFleetDir()).filePath("expected/Truck (1AB 2345).csv")));
}

TEST_F(TSmallFleetTest, FailuresEndWithTheirMessageAndExitCode) {
  struct TCase {
    QStringList Arguments;
    QString Password;
    int ExitCode;
    QString Message;
  } LCases[] = {
      {QStringList{"--vehicle", "V1"} + Common(), "wrong", 3,
       "Authentication failed. Please correct the credentials and try again."},
      {QStringList{"--vehicle", "V1"} + Common("2026-05-01", "2026-05-31"), "secret", 1,
       "No data available for the specified interval."},
      {QStringList{"--vehicle", "V1"} + Common("2026-03-31", "2026-03-30"), "secret", 2,
       "The query end interval should be greater then start."},
      {QStringList{"--vehicle", "V1"} + Common("2026-01-01", "2026-04-02"), "secret", 2,
       "Too long time interval selected. The maximum is 90 days."},
      {QStringList{"--vehicle", "V9"} + Common(), "secret", 2, "Unknown vehicle \"V9\""},
      {QStringList{"--vehicle", "V1"} + Common(), QString(), 2, "MARVO_PASSWORD"},
      {QStringList{"--vehicle", "V1"} + Common("2026-02-30"), "secret", 2, "--from"},
      {QStringList{"--out", Out()}, "secret", 2, "--vehicle"},
      {QStringList{"--vehicle", "V1", "--format", "xls"} + Common(), "secret", 2, "--format"},
      {QStringList{"--vehicle", "V1", "--pdf", "--format", "csv"} + Common(), "secret", 2, "--pdf"},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Arguments.join(' ').toStdString());
    const TRun LRun = Run(LCase.Arguments, LCase.Password);
    EXPECT_EQ(LRun.ExitCode, LCase.ExitCode) << LRun.Err.toStdString();
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LRun.Err.toStdString();
    EXPECT_TRUE(LRun.Out.isEmpty()) << LRun.Out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Out()));
  }
}

// The exporter takes the password from the environment or standard input
// and never gives it back: not in its output, its messages, its trace, nor
// in any file it writes, whether the run succeeds, is refused or loses the
// service.
TEST_F(TExporterTest, ThePasswordAppearsInNoOutputAndNoFile) {
  const QString LSecret = "Zq7-Exporter-Pw-5093";
  auto LSimulator = std::make_unique<TSimulatorProcess>(
      QStringList{"--data", SmallFleetDir(), "--user", "dispatch", "--password", LSecret});
  ASSERT_TRUE(LSimulator->IsRunning()) << LSimulator->ErrorOutput().toStdString();
  const QString LUrl = LSimulator->BaseURL();
  const auto LArguments = [&](const QString &AFormat) {
    return QStringList{"--vehicle",     "V1",   "--user",     "dispatch", "--from",
                       "2026-03-01",    "--to", "2026-03-31", "--out",    Out(),
                       "--service-url", LUrl,   "--format",   AFormat};
  };
  qputenv("QT_LOGGING_RULES", "*.debug=true");
  QList<TRun> LRuns = {
      Run(LArguments("both"), LSecret),
      Run(LArguments("csv") + QStringList{"--password-stdin"}, QString(), LSecret.toUtf8() + "\n"),
      Run(LArguments("csv"), "not-" + LSecret.left(4)),
  };
  EXPECT_EQ(LRuns[0].ExitCode, 0) << LRuns[0].Err.toStdString();
  EXPECT_EQ(LRuns[1].ExitCode, 0) << LRuns[1].Err.toStdString();
  EXPECT_EQ(LRuns[2].ExitCode, 3) << LRuns[2].Err.toStdString();
  // The trace was on: the runs had plenty to say.
  EXPECT_TRUE(LRuns[0].Err.contains("Query:")) << LRuns[0].Err.toStdString();
  LSimulator.reset();
  LRuns.append(Run(LArguments("csv"), LSecret));
  qunsetenv("QT_LOGGING_RULES");
  EXPECT_NE(LRuns[3].ExitCode, 0);
  for (const TRun &LRun : LRuns) {
    EXPECT_FALSE(LRun.Out.contains(LSecret)) << LRun.Out.toStdString();
    EXPECT_FALSE(LRun.Err.contains(LSecret)) << LRun.Err.toStdString();
  }
  int LFiles = 0;
  QDirIterator LIterator(FDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (LIterator.hasNext()) {
    const QString LName = LIterator.next();
    ++LFiles;
    EXPECT_FALSE(ReadFileBytes(LName).contains(LSecret.toLatin1())) << LName.toStdString();
  }
  EXPECT_GE(LFiles, 3); // CSV and PDF files at least
}

TEST_F(TExporterTest, HelpExplainsTheContract) {
  // In the suite's locale (the help may be translated) every option is named;
  // under C.UTF-8 also the English heading of the exit codes.
  const TRun LLocal = Run({"--help"});
  SetChildLocale("C.UTF-8");
  const TRun LEnglish = Run({"--help"});
  for (const TRun &LRun : {LLocal, LEnglish}) {
    EXPECT_EQ(LRun.ExitCode, 0);
    for (const char *LWord : {"--vehicle", "--out", "--from", "--to", "--service-url",
                              "--password-stdin", "--format", "--pdf", "MARVO_PASSWORD"})
      EXPECT_TRUE(LRun.Out.contains(QString::fromLatin1(LWord))) << LWord;
  }
  EXPECT_TRUE(LEnglish.Out.contains("Exit codes")) << LEnglish.Out.toStdString();
}

// The demo fleet over the previous month: one file for the vehicle and one
// for every driver who drove it, each a complete document.
TEST_F(TExporterTest, DemoVehicleOfThePreviousMonth) {
  TSimulatorProcess LSimulator({"--demo"});
  ASSERT_TRUE(LSimulator.IsRunning()) << LSimulator.ErrorOutput().toStdString();
  const TRun LRun = Run({"--vehicle", "3103", "--user", "demo", "--out", Out(), "--service-url",
                         LSimulator.BaseURL()},
                        "demo");
  ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  const QStringList LFiles = LRun.Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(LFiles.size(), 2) << LRun.Out.toStdString();
  EXPECT_TRUE(LFiles[0].endsWith("DAF XF 480 (6J3 4476).csv")) << LFiles[0].toStdString();
  for (const QString &LFile : LFiles) {
    SCOPED_TRACE(LFile.toStdString());
    const QByteArray LData = ReadFileBytes(LFile);
    EXPECT_TRUE(LData.startsWith("Zelvan Trans s.r.o. - DAF XF 480 (6J3 4476)\r\n"));
    EXPECT_TRUE(LData.endsWith("\r\n"));
    // The total: its label (in the user's language) and an amount.
    static const QRegularExpression LTotal(
        QStringLiteral("\r\n;+[^;\r\n]+;\\d+[.,]\\d\\d [A-Z]{3}"));
    EXPECT_TRUE(QString::fromLatin1(LData).contains(LTotal));
    EXPECT_GT(LData.count("\r\n"), 12);
  }
}

// A truck abroad every day for years (as a wrong home country makes it look)
// widens the query a year in each direction, no further; the files are
// written from what came, and standard error says where the widening stopped.
TEST_F(TExporterTest, WideningThatNeverComesHomeIsAWarning) {
  const QDir LFleet(FDir.filePath("fleet"));
  ASSERT_TRUE(LFleet.mkpath("waypaths"));
  for (const char *LFile : {"vehicles.txt", "drivers.txt"})
    ASSERT_TRUE(QFile::copy(QDir(SmallFleetDir()).filePath(LFile), LFleet.filePath(LFile)));
  QByteArray LLines;
  for (QDate LDay(2022, 1, 1); LDay < QDate(2026, 1, 1); LDay = LDay.addDays(1)) {
    const QByteArray LDate = LDay.toString(Qt::ISODate).toLatin1();
    LLines += LDate + " 08:00:00;" + LDate +
              " 10:00:00;0;0;0:00;D,Cheb;S;0;50.0;12.3;Jan Novak;1AB 2345\n";
  }
  QFile LWayPaths(LFleet.filePath("waypaths/V1.txt"));
  ASSERT_TRUE(LWayPaths.open(QIODevice::WriteOnly));
  LWayPaths.write(LLines);
  LWayPaths.close();
  TSimulatorProcess LSimulator({"--data", LFleet.path(), "--user", "dispatch", "--password",
                                "secret", "--log", FDir.filePath("requests.log")});
  ASSERT_TRUE(LSimulator.IsRunning()) << LSimulator.ErrorOutput().toStdString();
  SetChildLocale("C.UTF-8");

  const TRun LRun = Run({"--vehicle", "V1", "--user", "dispatch", "--from", "2024-03-01", "--to",
                         "2024-03-31", "--out", Out(), "--service-url", LSimulator.BaseURL()});

  EXPECT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
  EXPECT_EQ(LRun.Err,
            "warning: The tour at the start of the interval was still abroad a year earlier; the "
            "way paths before 2023-03-01 were not fetched. The tour at the end of the interval "
            "was still abroad a year later; the way paths after 2025-03-31 were not fetched.\n");
  EXPECT_EQ(LRun.Out.split('\n', Qt::SkipEmptyParts),
            QStringList({Out("Truck (1AB 2345).csv"), Out("Jan Novak.csv")}));
  const QString LLog = QString::fromUtf8(ReadFileBytes(FDir.filePath("requests.log")));
  EXPECT_EQ(LLog.count(" avlw "), 14) << LLog.toStdString();
}

// A CSV file of the exporter as its lines of fields, read in the code page
// it was written in.
QList<QStringList> CsvFields(const QString &AFileName, const char *ACodePage) {
  const QString LText = QStringDecoder(ACodePage).decode(ReadFileBytes(AFileName));
  QList<QStringList> LLines;
  for (const QString &LLine : LText.split(QStringLiteral("\r\n")))
    LLines.append(LLine.split(u';'));
  return LLines;
}

// A field as the C locale writes it: "1240,00" is 1240.00, the day name
// after a date, "2026-11-02 (po)", is left out, and so is a label before a
// value ("ID řidiče: 7003").
QString InCForm(QString AField) {
  static const QRegularExpression LLabel(QStringLiteral("^[^\\d:]+: "));
  AField.remove(LLabel);
  static const QRegularExpression LDecimalComma(QStringLiteral("(\\d),(\\d)"));
  static const QRegularExpression LDayName(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d) \\([^)]*\\)"));
  return AField.replace(LDecimalComma, QStringLiteral("\\1.\\2"))
      .replace(LDayName, QStringLiteral("\\1"));
}

bool HasDigit(const QString &AText) {
  return std::any_of(AText.begin(), AText.end(), [](QChar AChar) { return AChar.isDigit(); });
}

// The same payroll on every desk: the demo fleet's three vehicles over two
// months, exported under C.UTF-8 and on a Czech, a Slovak and an English desk,
// give the same files, by the same names, with the same amounts, percentages
// and durations. Only the decimal separator, the day names and the labels
// (fields without digits) may differ. The home country is set to CZ, so that
// the Slovak desk, which would otherwise pick the Slovak rules by its
// location, computes the same. The English desk has windows-1252, where the
// service's windows-1250 names would arrive garbled if read in it.
TEST_F(TExporterTest, TheSamePayrollUnderEveryUsersLocale) {
  TSimulatorProcess LSimulator({"--demo"});
  ASSERT_TRUE(LSimulator.IsRunning()) << LSimulator.ErrorOutput().toStdString();
  QByteArray LConfig = ReadFileBytes(QDir(ProgramDataDir()).filePath("Defaults.ini"));
  ASSERT_TRUE(LConfig.contains("\nCurrentCountry=\n"));
  LConfig.replace("\nCurrentCountry=\n", "\nCurrentCountry=CZ\n");
  ASSERT_TRUE(QDir().mkpath(FDir.filePath("appdata/Zelvan")));
  WriteFileBytes(FDir.filePath("appdata/Zelvan/Config.ini"), LConfig);

  const QDate LFirstOfThisMonth = QDate::currentDate().addDays(1 - QDate::currentDate().day());
  const QDate LEarlier = LFirstOfThisMonth.addMonths(-2);
  const QStringList LIntervals[] = {
      {}, // the previous calendar month, the exporter's default
      {"--from", LEarlier.toString(Qt::ISODate), "--to",
       LEarlier.addMonths(1).addDays(-1).toString(Qt::ISODate)},
  };
  const struct {
    const char *Name;
    const char *CodePage;
  } LLocales[] = {{"C.UTF-8", "windows-1250"},
                  {"cs_CZ.UTF-8", "windows-1250"},
                  {"sk_SK.UTF-8", "windows-1250"},
                  {"en_US.UTF-8", "windows-1252"}};
  int LAmountsCompared = 0;
  for (const char *LVehicle : {"3101", "3102", "3103"}) {
    for (const QStringList &LInterval : LIntervals) {
      SCOPED_TRACE(std::string(LVehicle) + " " + LInterval.join(' ').toStdString());
      QMap<QString, QList<QStringList>> LReference; // file name: the C run's fields
      for (const auto &LLocale : LLocales) {
        SCOPED_TRACE(LLocale.Name);
        SetChildLocale(LLocale.Name);
        const QString LOut = FDir.filePath(QStringLiteral("out-%1-%2-%3")
                                               .arg(LVehicle, LLocale.Name)
                                               .arg(LInterval.isEmpty() ? 1 : 2));
        const TRun LRun = Run(QStringList{"--vehicle", LVehicle, "--user", "demo", "--out", LOut,
                                          "--service-url", LSimulator.BaseURL()} +
                                  LInterval,
                              "demo");
        ASSERT_EQ(LRun.ExitCode, 0) << LRun.Err.toStdString();
        const QStringList LFiles = QDir(LOut).entryList(QDir::Files, QDir::Name);
        ASSERT_GE(LFiles.size(), 2);
        if (LReference.isEmpty()) {
          for (const QString &LFile : LFiles)
            LReference.insert(LFile, CsvFields(QDir(LOut).filePath(LFile), LLocale.CodePage));
          continue;
        }
        ASSERT_EQ(LFiles, LReference.keys());
        for (const QString &LFile : LFiles) {
          SCOPED_TRACE(LFile.toStdString());
          const QList<QStringList> LLines = CsvFields(QDir(LOut).filePath(LFile), LLocale.CodePage);
          const QList<QStringList> &LExpected = LReference[LFile];
          ASSERT_EQ(LLines.size(), LExpected.size());
          for (qsizetype i = 0; i < LLines.size(); ++i) {
            ASSERT_EQ(LLines[i].size(), LExpected[i].size()) << "line " << i + 1;
            for (qsizetype k = 0; k < LLines[i].size(); ++k) {
              const QString &LField = LLines[i][k];
              const QString &LWanted = LExpected[i][k];
              if (HasDigit(LWanted) || HasDigit(LField)) {
                EXPECT_EQ(InCForm(LField), InCForm(LWanted))
                    << "line " << i + 1 << " field " << k + 1;
                ++LAmountsCompared;
              }
            }
          }
        }
      }
    }
  }
  EXPECT_GT(LAmountsCompared, 500);
}

} // namespace
