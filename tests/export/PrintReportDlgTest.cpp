#include "export/PrintReportDlg.h"
#include "common/MarkingTranslator.h"
#include "common/ModalDriver.h"
#include "common/WidgetItems.h"
#include "export/CsvExport.h"
#include "export/ExportData.h"
#include "export/PrinterSelection.h"
#include "export/ReportPrinter.h"
#include "export/SystemDialogs.h"
#include "report/ReportFixture.h"
#include "service/UserData.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

// The end message of a run that wrote AFiles, in list order, into AFolder.
QString WrittenMessage(const QString &AFolder, const QStringList &AFiles) {
  return "info: These files were written to " + QDir::toNativeSeparators(AFolder) + ":\n\n" +
         AFiles.join(u'\n');
}

// A child widget by its name, failing the test when there is none.
template <class TWidget> TWidget *Child(const QObject *AParent, const char *AName) {
  auto *LChild = AParent->findChild<TWidget *>(QString::fromLatin1(AName));
  EXPECT_NE(LChild, nullptr) << "no " << AName;
  return LChild;
}

QListWidget *Documents(QWidget *ADialog) {
  return Child<QListWidget>(ADialog, "DocumentsToPrintListBox");
}
QComboBox *Printers(QWidget *ADialog) {
  return Child<QComboBox>(ADialog, "SelectPrinterCombo");
}
QPushButton *ActionButton(QWidget *ADialog) {
  return Child<QPushButton>(ADialog, "PrintButton");
}

// The ticks as the user sets them: the space bar on the current row.
void ToggleTick(QListWidget *AList, int ARow) {
  AList->setFocus();
  AList->setCurrentRow(ARow);
  QTest::keyClick(AList, Qt::Key_Space);
}

QStringList FilesIn(const QString &ADirectory) {
  return QDir(ADirectory).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The text of a PDF file as pdftotext reads it.
QString PdfText(const QString &AFileName) {
  QProcess LProcess;
  LProcess.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), AFileName, "-"});
  EXPECT_TRUE(LProcess.waitForFinished(30000));
  return QString::fromUtf8(LProcess.readAllStandardOutput());
}

// A report of the vehicle "Beta (B 2)" in March 2026 with two drivers, Petr
// (ID 4711 at the service) and Anna, both of whom were in Germany; the
// printer selection of the program starts on a machine without printers.
class TPrintReportDialogTest : public TReportFixture {
protected:
  void SetUp() override {
    TReportFixture::SetUp();
    ASSERT_TRUE(FOut.isValid());
    FAccount.AddVehicle(std::make_unique<TVehicle>("1|A 1|Alpha|x|Owner"));
    FAccount.AddVehicle(std::make_unique<TVehicle>("2|B 2|Beta|x|Fleet Owner"));
    FAccount.AddDriver(std::make_unique<TDriver>("Long haul|1|Petr|C1|1|L1|2030-01-31|a|4711"));
    const QStringList LLines = {
        Line("2026-03-02 06:00", "2026-03-02 07:00", "CZ", ""),
        Line("2026-03-02 09:00", "border", "D", "Petr"),
        Line("2026-03-02 12:00", "2026-03-02 13:00", "D", "Anna"),
        Line("2026-03-03 17:00", "border", "CZ", "Petr"),
        Line("2026-03-03 18:00", "2026-03-03 19:00", "CZ", "Anna"),
    };
    FQuery = std::make_unique<TReportQuery>(FAccount, *FSettings);
    ASSERT_TRUE(FQuery->CreateReport(Interval(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), 1),
                                     {}, [LLines](const TQueryData &, QStringList &AOut) {
                                       AOut = LLines;
                                       return 0;
                                     }));
    ASSERT_EQ(FQuery->Drivers(), QStringList({"Petr", "Anna"}));
    ClearSystemDialogAnswers();
    PrinterSelection().Reset(QStringList());
    // A home of the test's own, with a Documents folder, where the folder
    // chooser opens first.
    ASSERT_TRUE(FHome.isValid());
    ASSERT_TRUE(QDir().mkpath(FHome.filePath("Documents")));
    FSavedHome = qgetenv("HOME");
    FSavedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", FHome.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
  }

  void TearDown() override {
    qputenv("HOME", FSavedHome);
    if (FSavedConfigHome.isEmpty())
      qunsetenv("XDG_CONFIG_HOME");
    else
      qputenv("XDG_CONFIG_HOME", FSavedConfigHome);
    // An answer left over means a window the test expected never came.
    EXPECT_EQ(QueuedSystemDialogAnswerCount(), 0);
    ClearSystemDialogAnswers();
    PrinterSelection().Reset();
  }

  TPrintData Data(TPrintMode AMode) const {
    TPrintData LData;
    LData.FMode = AMode;
    LData.FVehicle = FQuery->Vehicle();
    LData.FDrivers = &FQuery->Drivers();
    LData.FReports = &FQuery->Reports();
    LData.FQueryData = FQuery->Query();
    return LData;
  }

  // Runs the dialog as the main window does, with AStep driving it.
  bool Execute(TPrinterConfig &AConfig, TPrintMode AMode,
               const std::function<void(TPrintReportDialog *)> &AStep) {
    TModalDriver LDriver;
    LDriver.Then<TPrintReportDialog>(AStep);
    return LDriver.Run(
        [&] { return TPrintReportDialog::Execute(AConfig, Data(AMode), &FAccount, *FSettings); });
  }

  // The same, and AAnswer for the message box that the action opens.
  bool Execute(TPrinterConfig &AConfig, TPrintMode AMode,
               const std::function<void(TPrintReportDialog *)> &AStep,
               const std::function<void(QMessageBox *)> &AAnswer) {
    TModalDriver LDriver;
    LDriver.Then<TPrintReportDialog>(AStep).Then<QMessageBox>(AAnswer);
    return LDriver.Run(
        [&] { return TPrintReportDialog::Execute(AConfig, Data(AMode), &FAccount, *FSettings); });
  }

  // The query of the vehicle over ALines instead of the usual ones.
  void Requery(const QStringList &ALines) {
    FQuery = std::make_unique<TReportQuery>(FAccount, *FSettings);
    ASSERT_TRUE(FQuery->CreateReport(Interval(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), 1),
                                     {}, [ALines](const TQueryData &, QStringList &AOut) {
                                       AOut = ALines;
                                       return 0;
                                     }));
  }

  // What ExportToCSV writes for the report on its own.
  QByteArray ExpectedCSV(size_t AReport) {
    QTemporaryDir LDir;
    const TExportBuilder LBuilder(*FQuery->Vehicle(), FQuery->Query(), &FAccount, *FSettings);
    return ReadFileBytes(
        ExportToCSV(LBuilder.CreateExportData(*FQuery->Reports()[AReport]), LDir.path()));
  }

  TUserData FAccount{"u", "p", TServiceEndpoint{}};
  // The folder the chooser opens on before any run.
  QString DocumentsFolder() const { return FHome.filePath("Documents"); }

  std::unique_ptr<TReportQuery> FQuery;
  QTemporaryDir FOut;
  QTemporaryDir FHome;
  QByteArray FSavedHome;
  QByteArray FSavedConfigHome;
};

TEST_F(TPrintReportDialogTest, LayoutAndTextsInBothModes) {
  struct TCase {
    TPrintMode Mode;
    const char *Caption;
    const char *Action;
    const char *Label;
    int ListHeight;
    bool PrinterShown;
  };
  const TCase LCases[] = {
      {pmPrint, "Print", "Print", "Documents to print", 180, true},
      // The list reaches down to where the printer list ends in print mode.
      {pmExport, "Export to CSV", "Export", "Documents to export", 226, false},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Caption);
    TPrinterConfig LConfig;
    LConfig.Load();
    const bool LAccepted = Execute(LConfig, LCase.Mode, [&](TPrintReportDialog *ADialog) {
      EXPECT_EQ(ADialog->windowTitle(), LCase.Caption);
      EXPECT_EQ(ADialog->size(), QSize(381, 345));
      EXPECT_EQ(ADialog->minimumSize(), ADialog->maximumSize());
      EXPECT_EQ(ADialog->font().family(), "Tahoma");
      EXPECT_EQ(ADialog->font().pointSize(), 8);
      EXPECT_TRUE(ADialog->windowFlags() & Qt::WindowCloseButtonHint);
      EXPECT_FALSE(ADialog->windowFlags() & Qt::WindowMaximizeButtonHint);
      EXPECT_EQ(Child<QWidget>(ADialog, "LogoImage")->geometry(), QRect(0, 0, 381, 32));
      EXPECT_EQ(Child<QWidget>(ADialog, "Footer")->geometry(), QRect(0, 308, 381, 37));
      EXPECT_EQ(Child<QLabel>(ADialog, "DocumentsToPrintLabel")->text(), LCase.Label);
      EXPECT_EQ(Child<QLabel>(ADialog, "DocumentsToPrintLabel")->pos(), QPoint(16, 46));
      EXPECT_EQ(Documents(ADialog)->geometry(), QRect(16, 65, 348, LCase.ListHeight));
      EXPECT_EQ(Documents(ADialog)->visualItemRect(Documents(ADialog)->item(0)).height(), 13);

      EXPECT_EQ(ActionButton(ADialog)->text(), LCase.Action);
      EXPECT_EQ(ActionButton(ADialog)->size(), QSize(100, 23));
      auto *LCancel = Child<QPushButton>(ADialog, "CancelButton");
      EXPECT_EQ(LCancel->text(), "Cancel");
      EXPECT_EQ(LCancel->size(), QSize(100, 23));
      EXPECT_EQ(LCancel->x(), ActionButton(ADialog)->geometry().right() + 7);
      EXPECT_TRUE(LCancel->isDefault());

      auto *LSettings = Child<QPushButton>(ADialog, "PrinterSettingsButton");
      EXPECT_EQ(LSettings->isVisible(), LCase.PrinterShown);
      EXPECT_EQ(Printers(ADialog)->isVisible(), LCase.PrinterShown);
      EXPECT_EQ(Child<QLabel>(ADialog, "SelectPrinterLabel")->isVisible(), LCase.PrinterShown);
      if (LCase.PrinterShown) {
        EXPECT_EQ(LSettings->text(), "Printer Setting");
        EXPECT_EQ(LSettings->size(), QSize(120, 23));
        EXPECT_LT(LSettings->x(), ActionButton(ADialog)->x());
        EXPECT_EQ(Child<QLabel>(ADialog, "SelectPrinterLabel")->text(), "Select Printer");
        EXPECT_EQ(Child<QLabel>(ADialog, "SelectPrinterLabel")->pos(), QPoint(16, 251));
        EXPECT_EQ(Printers(ADialog)->geometry(), QRect(16, 270, 348, 21));
        EXPECT_FALSE(Printers(ADialog)->isEditable());
      }
      LCancel->click();
    });
    EXPECT_FALSE(LAccepted);
  }
}

// The vehicle's report first, then the drivers' in the order of their
// reports, all ticked; the action needs at least one tick.
TEST_F(TPrintReportDialogTest, DocumentsAreListedTickedAndTheActionNeedsATick) {
  TPrinterConfig LConfig;
  Execute(LConfig, pmExport, [](TPrintReportDialog *ADialog) {
    QListWidget *LList = Documents(ADialog);
    ASSERT_EQ(Items(LList), QStringList({"Beta (B 2)", "Petr", "Anna"}));
    for (int i = 0; i < LList->count(); ++i)
      EXPECT_EQ(LList->item(i)->checkState(), Qt::Checked) << i;
    EXPECT_TRUE(ActionButton(ADialog)->isEnabled());

    const struct {
      int Row;
      bool Enabled;
    } LSteps[] = {{0, true}, {2, true}, {1, false}, {2, true}, {2, false}, {0, true}};
    for (const auto &LStep : LSteps) {
      ToggleTick(LList, LStep.Row);
      EXPECT_EQ(ActionButton(ADialog)->isEnabled(), LStep.Enabled) << "after row " << LStep.Row;
    }
    EXPECT_EQ(LList->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(LList->item(1)->checkState(), Qt::Unchecked);
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
}

TEST_F(TPrintReportDialogTest, WithoutPrintersThePdfFileEntryIsChosen) {
  PrinterSelection().Reset();
  if (!PrinterSelection().Printers().startsWith(TPrintReportDialog::PdfFileEntry()))
    GTEST_SKIP() << "this machine has printers";
  TPrinterConfig LConfig;
  Execute(LConfig, pmPrint, [](TPrintReportDialog *ADialog) {
    EXPECT_EQ(Items(Printers(ADialog)), QStringList({"PDF file"}));
    EXPECT_EQ(Printers(ADialog)->currentText(), "PDF file");
    Child<QPushButton>(ADialog, "CancelButton")->click();
  });
  EXPECT_TRUE(PrinterSelection().PdfFileSelected());
}

// The list shows the remembered printer when it is still there, else the
// program's current one; showing it does not change the program's printer.
TEST_F(TPrintReportDialogTest, PrinterListShowsTheRememberedPrinter) {
  const struct {
    const char *Remembered;
    const char *Shown;
  } LCases[] = {{"", "Lab"}, {"Office", "Office"}, {"PDF file", "PDF file"}, {"Gone", "Lab"}};
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Remembered);
    PrinterSelection().Reset(QStringList{"Office", "Lab"});
    PrinterSelection().SetPrinterIndex(1);
    TPrinterConfig LConfig;
    LConfig.PrinterName = LCase.Remembered;
    Execute(LConfig, pmPrint, [&](TPrintReportDialog *ADialog) {
      EXPECT_EQ(Items(Printers(ADialog)), QStringList({"Office", "Lab", "PDF file"}));
      EXPECT_EQ(Printers(ADialog)->currentText(), LCase.Shown);
      EXPECT_EQ(PrinterSelection().PrinterIndex(), 1);
      Child<QPushButton>(ADialog, "CancelButton")->click();
    });
    EXPECT_EQ(LConfig.PrinterName, LCase.Remembered);
  }
}

// Another printer, chosen in the list or in the system's print dialog, is
// the program's printer at once; every way of cancelling takes it back.
TEST_F(TPrintReportDialogTest, CancelTakesBackAChangeOfPrinter) {
  using TAction = std::function<void(TPrintReportDialog *)>;
  const TAction LChooseInList = [](TPrintReportDialog *ADialog) {
    Printers(ADialog)->setCurrentIndex(1);
  };
  const TAction LChooseInSystemDialog = [](TPrintReportDialog *ADialog) {
    QueuePrintDialogAnswer(true, "Lab");
    Child<QPushButton>(ADialog, "PrinterSettingsButton")->click();
    EXPECT_EQ(TakePrintDialogQuestionCount(), 1);
  };
  const TAction LCancelButton = [](TPrintReportDialog *ADialog) {
    Child<QPushButton>(ADialog, "CancelButton")->click();
  };
  const TAction LEscape = [](TPrintReportDialog *ADialog) {
    QTest::keyClick(ADialog, Qt::Key_Escape);
  };
  // Enter is the Cancel button's, wherever the focus is.
  const TAction LEnterInList = [](TPrintReportDialog *ADialog) {
    Documents(ADialog)->setFocus();
    QTest::keyClick(Documents(ADialog), Qt::Key_Return);
  };
  const TAction LEnterOnPrinters = [](TPrintReportDialog *ADialog) {
    Printers(ADialog)->setFocus();
    QTest::keyClick(Printers(ADialog), Qt::Key_Return);
  };
  const TAction LCloseBox = [](TPrintReportDialog *ADialog) { ADialog->close(); };
  const struct {
    const char *Name;
    TAction Choose;
    TAction Close;
  } LCases[] = {
      {"list, Cancel", LChooseInList, LCancelButton},
      {"list, Escape", LChooseInList, LEscape},
      {"list, Enter in the list", LChooseInList, LEnterInList},
      {"list, Enter on the printers", LChooseInList, LEnterOnPrinters},
      {"list, close box", LChooseInList, LCloseBox},
      {"system dialog, Cancel", LChooseInSystemDialog, LCancelButton},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    PrinterSelection().Reset(QStringList{"Office", "Lab"});
    TPrinterConfig LConfig;
    const bool LAccepted = Execute(LConfig, pmPrint, [&](TPrintReportDialog *ADialog) {
      ASSERT_EQ(Printers(ADialog)->currentText(), "Office");
      LCase.Choose(ADialog);
      EXPECT_EQ(Printers(ADialog)->currentText(), "Lab");
      EXPECT_EQ(PrinterSelection().PrinterIndex(), 1);
      LCase.Close(ADialog);
    });
    EXPECT_FALSE(LAccepted);
    EXPECT_EQ(PrinterSelection().PrinterIndex(), 0);
    EXPECT_EQ(LConfig.PrinterName, "");
    EXPECT_TRUE(FilesIn(FOut.path()).isEmpty());
    EXPECT_EQ(FNotifier.Messages, QStringList());
  }
}

// The system's print dialog: confirmed, the list follows the printer chosen
// there (printing into a file is the "PDF file" entry); cancelled, nothing
// changes.
TEST_F(TPrintReportDialogTest, SystemPrintDialogChoosesThePrinter) {
  const struct {
    const char *Name;
    bool Accept;
    const char *Chosen;
    int Index;
  } LCases[] = {
      {"another printer", true, "Lab", 1},
      {"into a file", true, "", 2},
      {"cancelled", false, "Lab", 0},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    PrinterSelection().Reset(QStringList{"Office", "Lab"});
    TPrinterConfig LConfig;
    Execute(LConfig, pmPrint, [&](TPrintReportDialog *ADialog) {
      QueuePrintDialogAnswer(LCase.Accept, LCase.Chosen);
      Child<QPushButton>(ADialog, "PrinterSettingsButton")->click();
      EXPECT_EQ(TakePrintDialogQuestionCount(), 1);
      EXPECT_EQ(Printers(ADialog)->currentIndex(), LCase.Index);
      EXPECT_EQ(PrinterSelection().PrinterIndex(), LCase.Index);
      Child<QPushButton>(ADialog, "CancelButton")->click();
    });
  }
}

// Export writes the ticked documents, in list order, as ExportToCSV writes
// them alone, into the folder chosen then.
TEST_F(TPrintReportDialogTest, ExportWritesOneCSVFilePerTickedDocument) {
  TPrinterConfig LConfig;
  LConfig.Load();
  QueueDirectoryAnswer(FOut.path());
  const bool LAccepted = Execute(LConfig, pmExport, [](TPrintReportDialog *ADialog) {
    ToggleTick(Documents(ADialog), 1);
    ActionButton(ADialog)->click();
  });
  EXPECT_TRUE(LAccepted);
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({DocumentsFolder()}));
  EXPECT_EQ(TakeDirectoryTitles(), QStringList({"Folder for the CSV files"}));
  EXPECT_EQ(FilesIn(FOut.path()), QStringList({"Anna.csv", "Beta (B 2).csv"}));
  EXPECT_EQ(ReadFileBytes(FOut.filePath("Beta (B 2).csv")), ExpectedCSV(0));
  EXPECT_EQ(ReadFileBytes(FOut.filePath("Anna.csv")), ExpectedCSV(2));
  // The document header: the vehicle's owner, and the query's interval.
  EXPECT_TRUE(ReadFileBytes(FOut.filePath("Anna.csv"))
                  .startsWith("Fleet Owner - Beta (B 2)\r\n;;\r\n"
                              "Anna;;No Driver ID.;;2026-03-01 - 2026-03-31\r\n"));
  EXPECT_EQ(FNotifier.Messages,
            QStringList({WrittenMessage(FOut.path(), {"Beta (B 2).csv", "Anna.csv"})}));
  EXPECT_EQ(LConfig.ExportDirectory, FOut.path());

  // Petr's identifier comes from the account.
  QueueDirectoryAnswer(FOut.path());
  Execute(LConfig, pmExport, [](TPrintReportDialog *ADialog) {
    ToggleTick(Documents(ADialog), 0);
    ToggleTick(Documents(ADialog), 2);
    ActionButton(ADialog)->click();
  });
  EXPECT_EQ(ReadFileBytes(FOut.filePath("Petr.csv")), ExpectedCSV(1));
  EXPECT_TRUE(ReadFileBytes(FOut.filePath("Petr.csv")).contains(";;Driver ID: 4711;;"));
}

// The export folder is remembered for the next export; a cancelled choice
// writes nothing, says nothing and keeps it; a print run forgets it.
TEST_F(TPrintReportDialogTest, TheExportFolderIsRememberedBetweenRuns) {
  const QString LFirst = FOut.filePath("first");
  const QString LSecond = FOut.filePath("second");
  ASSERT_TRUE(QDir().mkpath(LFirst));
  ASSERT_TRUE(QDir().mkpath(LSecond));
  TPrinterConfig LConfig;
  LConfig.Load();
  auto ClickExport = [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); };

  QueueDirectoryAnswer(LFirst);
  EXPECT_TRUE(Execute(LConfig, pmExport, ClickExport));
  EXPECT_EQ(FilesIn(LFirst).size(), 3);
  EXPECT_EQ(LConfig.ExportDirectory, LFirst);
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({DocumentsFolder()}));

  // Cancelled: the dialog still closes with OK.
  QueueDirectoryAnswer(QString());
  FNotifier.Messages.clear();
  EXPECT_TRUE(Execute(LConfig, pmExport, ClickExport));
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({LFirst}));
  EXPECT_EQ(FNotifier.Messages, QStringList());
  EXPECT_EQ(LConfig.ExportDirectory, LFirst);
  EXPECT_EQ(FilesIn(LSecond), QStringList());

  QueueDirectoryAnswer(LSecond);
  EXPECT_TRUE(Execute(LConfig, pmExport, ClickExport));
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({LFirst}));
  EXPECT_EQ(FilesIn(LSecond).size(), 3);
  EXPECT_EQ(LConfig.ExportDirectory, LSecond);

  // A cancelled export dialog leaves the folder alone...
  EXPECT_FALSE(Execute(LConfig, pmExport, [](TPrintReportDialog *ADialog) { ADialog->reject(); }));
  EXPECT_EQ(LConfig.ExportDirectory, LSecond);
  // ...a print run does not.
  QueueDirectoryAnswer(FOut.filePath("pdf"));
  ASSERT_TRUE(QDir().mkpath(FOut.filePath("pdf")));
  EXPECT_TRUE(Execute(LConfig, pmPrint, ClickExport));
  EXPECT_EQ(LConfig.ExportDirectory, "");
  EXPECT_EQ(LConfig.PrinterName, "PDF file");
}

// Export (CSV) and "PDF file" in one table: the extension and how the run
// is started.
struct TFileRunCase {
  const char *Name;
  TPrintMode Mode;
  const char *Extension;
};
const TFileRunCase FileRunCases[] = {
    {"export", pmExport, ".csv"},
    {"PDF file", pmPrint, ".pdf"},
};

// A file that cannot be written (a folder has its name) does not stop the
// run: every other document is written, then one message lists what failed,
// and no success is claimed.
TEST_F(TPrintReportDialogTest, AFileThatCannotBeWrittenDoesNotStopTheOthers) {
  for (const TFileRunCase &LCase : FileRunCases) {
    SCOPED_TRACE(LCase.Name);
    const QString LFolder = FOut.filePath(LCase.Name);
    const QString LPetr = QString("Petr") + LCase.Extension;
    ASSERT_TRUE(QDir().mkpath(QDir(LFolder).filePath(LPetr)));
    FNotifier.Messages.clear();
    TPrinterConfig LConfig;
    QueueDirectoryAnswer(LFolder);
    EXPECT_TRUE(Execute(LConfig, LCase.Mode,
                        [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); }));
    EXPECT_EQ(FilesIn(LFolder), QStringList({QString("Anna") + LCase.Extension,
                                             QString("Beta (B 2)") + LCase.Extension, LPetr}));
    EXPECT_TRUE(QFileInfo(QDir(LFolder).filePath(LPetr)).isDir());
    ASSERT_EQ(FNotifier.Messages.size(), 1);
    EXPECT_TRUE(FNotifier.Messages[0].startsWith("error: ")) << FNotifier.Messages[0].toStdString();
    EXPECT_TRUE(FNotifier.Messages[0].contains(LPetr)) << FNotifier.Messages[0].toStdString();
    EXPECT_FALSE(FNotifier.Messages[0].contains("Anna")) << FNotifier.Messages[0].toStdString();
    if (LCase.Mode == pmExport) {
      EXPECT_EQ(LConfig.ExportDirectory, LFolder);
    } else {
      EXPECT_EQ(LConfig.PdfDirectory, LFolder);
    }
  }
}

// Files of an earlier run in the chosen folder: one question lists them, No
// writes nothing at all, Yes replaces them. Files that do not exist yet are
// not listed.
TEST_F(TPrintReportDialogTest, ExistingFilesAreReplacedOnlyWhenTheUserSaysSo) {
  for (const TFileRunCase &LCase : FileRunCases) {
    SCOPED_TRACE(LCase.Name);
    const QString LFolder = FOut.filePath(LCase.Name);
    ASSERT_TRUE(QDir().mkpath(LFolder));
    const QString LAnna = QDir(LFolder).filePath(QString("Anna") + LCase.Extension);
    const QString LPetr = QDir(LFolder).filePath(QString("Petr") + LCase.Extension);
    WriteFileBytes(LAnna, "earlier Anna");
    WriteFileBytes(LPetr, "earlier Petr");
    const auto LClickAction = [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); };
    for (const QMessageBox::StandardButton LAnswer : {QMessageBox::No, QMessageBox::Yes}) {
      SCOPED_TRACE(LAnswer == QMessageBox::Yes ? "Yes" : "No");
      FNotifier.Messages.clear();
      TPrinterConfig LConfig;
      QueueDirectoryAnswer(LFolder);
      QString LQuestion;
      EXPECT_TRUE(Execute(LConfig, LCase.Mode, LClickAction, [&](QMessageBox *ABox) {
        LQuestion = ABox->text();
        EXPECT_EQ(ABox->defaultButton(), ABox->button(QMessageBox::No));
        ABox->button(LAnswer)->click();
      }));
      EXPECT_TRUE(LQuestion.contains(QFileInfo(LAnna).fileName())) << LQuestion.toStdString();
      EXPECT_TRUE(LQuestion.contains(QFileInfo(LPetr).fileName())) << LQuestion.toStdString();
      EXPECT_FALSE(LQuestion.contains("Beta")) << LQuestion.toStdString();
      if (LAnswer == QMessageBox::No) {
        EXPECT_EQ(FilesIn(LFolder),
                  QStringList({QFileInfo(LAnna).fileName(), QFileInfo(LPetr).fileName()}));
        EXPECT_EQ(ReadFileBytes(LAnna), "earlier Anna");
        EXPECT_EQ(ReadFileBytes(LPetr), "earlier Petr");
        EXPECT_EQ(FNotifier.Messages, QStringList());
      } else {
        EXPECT_EQ(FilesIn(LFolder).size(), 3);
        EXPECT_NE(ReadFileBytes(LAnna), "earlier Anna");
        EXPECT_NE(ReadFileBytes(LPetr), "earlier Petr");
        const QString LExtension = LCase.Extension;
        EXPECT_EQ(
            FNotifier.Messages,
            QStringList({WrittenMessage(
                LFolder, {"Beta (B 2)" + LExtension, "Petr" + LExtension, "Anna" + LExtension})}));
      }
    }
  }
}

// Documents whose file names come out alike, a driver named like the
// vehicle and two whose names differ only in characters a file name may not
// hold, each get a file of their own, in list order.
TEST_F(TPrintReportDialogTest, DocumentsWhoseNamesCoincideGetFilesOfTheirOwn) {
  Requery({
      Line("2026-03-02 06:00", "2026-03-02 07:00", "CZ", "Beta (B 2)"),
      Line("2026-03-02 09:00", "border", "D", "A/B"),
      Line("2026-03-02 12:00", "2026-03-02 13:00", "D", "A:B"),
      Line("2026-03-03 17:00", "border", "CZ", "Beta (B 2)"),
  });
  ASSERT_EQ(FQuery->Drivers(), QStringList({"Beta (B 2)", "A/B", "A:B"}));
  for (const TFileRunCase &LCase : FileRunCases) {
    SCOPED_TRACE(LCase.Name);
    const QString LFolder = FOut.filePath(LCase.Name);
    ASSERT_TRUE(QDir().mkpath(LFolder));
    FNotifier.Messages.clear();
    TPrinterConfig LConfig;
    QueueDirectoryAnswer(LFolder);
    EXPECT_TRUE(Execute(LConfig, LCase.Mode,
                        [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); }));
    const QString LExtension = LCase.Extension;
    // The files in list order with the document each holds.
    const QStringList LNames = {"Beta (B 2)", "Beta (B 2) (2)", "A-B", "A-B (2)"};
    const QStringList LDocuments = {"Beta (B 2)", "Beta (B 2)", "A/B", "A:B"};
    QStringList LExpected;
    for (const QString &LName : LNames)
      LExpected.append(LName + LExtension);
    EXPECT_EQ(FNotifier.Messages, QStringList({WrittenMessage(LFolder, LExpected)}));
    LExpected.sort();
    EXPECT_EQ(FilesIn(LFolder), LExpected);
    for (qsizetype i = 0; i < LNames.size(); ++i) {
      SCOPED_TRACE(LNames[i].toStdString());
      const QString LFileName = QDir(LFolder).filePath(LNames[i] + LExtension);
      if (LCase.Mode == pmExport) {
        // The vehicle's report has no driver ID, neither has the driver's.
        EXPECT_TRUE(ReadFileBytes(LFileName).contains(
            "\r\n" + LDocuments[i].toUtf8() + ";;No Driver ID.;;2026-03-01 - 2026-03-31\r\n"));
      } else {
        EXPECT_TRUE(PdfText(LFileName).contains(LDocuments[i]));
      }
    }
    // The two reports named "Beta (B 2)" differ: the driver's has one day.
    if (LCase.Mode == pmExport) {
      EXPECT_NE(ReadFileBytes(QDir(LFolder).filePath("Beta (B 2).csv")),
                ReadFileBytes(QDir(LFolder).filePath("Beta (B 2) (2).csv")));
    }
  }
}

// "PDF file" writes one PDF per ticked document, named like the CSV files;
// the folder is asked for on every run, with the last one pre-selected, so
// that a second run never replaces the first one's files unasked.
TEST_F(TPrintReportDialogTest, PdfFilePrintsEachTickedDocumentIntoAFolderAskedEveryRun) {
  const QString LFolder = FOut.filePath("pdf");
  ASSERT_TRUE(QDir().mkpath(LFolder));
  TPrinterConfig LConfig;
  LConfig.Load();
  QueueDirectoryAnswer(LFolder);
  EXPECT_TRUE(Execute(LConfig, pmPrint, [](TPrintReportDialog *ADialog) {
    ASSERT_EQ(Printers(ADialog)->currentText(), "PDF file");
    ToggleTick(Documents(ADialog), 0);
    ActionButton(ADialog)->click();
  }));
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({DocumentsFolder()}));
  EXPECT_EQ(TakeDirectoryTitles(), QStringList({"Folder for the PDF files"}));
  EXPECT_EQ(FilesIn(LFolder), QStringList({"Anna.pdf", "Petr.pdf"}));
  EXPECT_EQ(FNotifier.Messages, QStringList({WrittenMessage(LFolder, {"Petr.pdf", "Anna.pdf"})}));
  EXPECT_EQ(LConfig.PdfDirectory, LFolder);
  EXPECT_EQ(LConfig.PrinterName, "PDF file");
  const struct {
    const char *File;
    const char *Name;
    const char *ID;
  } LFiles[] = {{"Petr.pdf", "Petr", "Driver ID: 4711"}, {"Anna.pdf", "Anna", "No Driver ID."}};
  for (const auto &LFile : LFiles) {
    SCOPED_TRACE(LFile.File);
    const QString LFileName = QDir(LFolder).filePath(LFile.File);
    EXPECT_TRUE(ReadFileBytes(LFileName).startsWith("%PDF"));
    const QString LText = PdfText(LFileName);
    EXPECT_TRUE(LText.contains("Fleet Owner - Beta (B 2)")) << LText.toStdString();
    EXPECT_TRUE(LText.contains(LFile.Name));
    EXPECT_TRUE(LText.contains(LFile.ID));
    EXPECT_TRUE(LText.contains("2026-03-01 - 2026-03-31"));
    // One page, numbered "1 / 1" (pdftotext may drop the blanks).
    EXPECT_TRUE(LText.contains(QRegularExpression("\\b1 ?/ ?1\\b"))) << LText.toStdString();
  }

  // The next run asks again, with the folder of the last one pre-selected.
  ASSERT_TRUE(QFile::remove(QDir(LFolder).filePath("Anna.pdf")));
  FNotifier.Messages.clear();
  auto PrintVehicleOnly = [](TPrintReportDialog *ADialog) {
    ToggleTick(Documents(ADialog), 1);
    ToggleTick(Documents(ADialog), 2);
    ActionButton(ADialog)->click();
  };
  QueueDirectoryAnswer(LFolder);
  EXPECT_TRUE(Execute(LConfig, pmPrint, PrintVehicleOnly));
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({LFolder}));
  EXPECT_EQ(FilesIn(LFolder), QStringList({"Beta (B 2).pdf", "Petr.pdf"}));
  EXPECT_EQ(FNotifier.Messages, QStringList({WrittenMessage(LFolder, {"Beta (B 2).pdf"})}));

  // Gone: asked again, opening on the nearest folder still there.
  ASSERT_TRUE(QDir(LFolder).removeRecursively());
  const QString LOther = FOut.filePath("other");
  ASSERT_TRUE(QDir().mkpath(LOther));
  QueueDirectoryAnswer(LOther);
  EXPECT_TRUE(Execute(LConfig, pmPrint, PrintVehicleOnly));
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({FOut.path()}));
  EXPECT_EQ(FilesIn(LOther), QStringList({"Beta (B 2).pdf"}));
  EXPECT_EQ(LConfig.PdfDirectory, LOther);
}

// "PDF file" has no printer to set up: Printer Setting asks for the page
// alone, and the PDF files come out on the page set there; cancelled, they
// stay on A4 portrait.
TEST_F(TPrintReportDialogTest, PdfFilePrinterSettingSetsUpThePageOfTheFiles) {
  const struct {
    const char *Name;
    bool Accept;
    const char *PageSize;
  } LCases[] = {
      {"A5 landscape", true, "595 x 420 pts (A5)"},
      {"cancelled", false, "595 x 842 pts (A4)"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    PrinterSelection().Reset(QStringList());
    const QString LFolder = FOut.filePath(LCase.Name);
    ASSERT_TRUE(QDir().mkpath(LFolder));
    TPrinterConfig LConfig;
    QueuePageSetupAnswer(LCase.Accept,
                         QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                     QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QueueDirectoryAnswer(LFolder);
    EXPECT_TRUE(Execute(LConfig, pmPrint, [](TPrintReportDialog *ADialog) {
      ASSERT_EQ(Printers(ADialog)->currentText(), "PDF file");
      Child<QPushButton>(ADialog, "PrinterSettingsButton")->click();
      EXPECT_EQ(TakePageSetupQuestionCount(), 1);
      EXPECT_EQ(TakePrintDialogQuestionCount(), 0);
      EXPECT_EQ(Printers(ADialog)->currentText(), "PDF file");
      ToggleTick(Documents(ADialog), 1);
      ToggleTick(Documents(ADialog), 2);
      ActionButton(ADialog)->click();
    }));
    QProcess LInfo;
    LInfo.start("pdfinfo", {QDir(LFolder).filePath("Beta (B 2).pdf")});
    ASSERT_TRUE(LInfo.waitForFinished(30000));
    const QString LText = QString::fromUtf8(LInfo.readAllStandardOutput());
    EXPECT_TRUE(LText.contains(
        QRegularExpression("Page size:\\s+" + QRegularExpression::escape(LCase.PageSize))))
        << LText.toStdString();
  }
}

// The end message of a run over a whole fleet names the first files and
// counts the rest, so that it still fits on the screen.
TEST_F(TPrintReportDialogTest, TheEndMessageOfALongRunCountsTheFilesItDoesNotName) {
  QStringList LLines;
  QStringList LNames = {"Beta (B 2).csv"};
  for (int LDriver = 1; LDriver <= 11; ++LDriver) {
    const QString LName = QStringLiteral("Driver %1").arg(LDriver, 2, 10, QChar(u'0'));
    LLines.append(Line("2026-03-02 06:00", "2026-03-02 07:00", "D", LName));
    LNames.append(LName + ".csv");
  }
  Requery(LLines);
  ASSERT_EQ(FQuery->Drivers().size(), 11);
  TPrinterConfig LConfig;
  QueueDirectoryAnswer(FOut.path());
  EXPECT_TRUE(Execute(LConfig, pmExport,
                      [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); }));
  EXPECT_EQ(FilesIn(FOut.path()).size(), 12);
  EXPECT_EQ(FNotifier.Messages,
            QStringList({WrittenMessage(FOut.path(), LNames.mid(0, 10)) + "\nand 2 more"}));
}

// The folder chooser opens where the user keeps documents, never in the
// program's working folder: the folder used last, while it is there, else
// its nearest parent still there; at first the Documents folder, or the
// home folder without one.
TEST_F(TPrintReportDialogTest, TheFolderChooserStartsWhereTheUserWorks) {
  const QString LLast = FOut.filePath("last");
  ASSERT_TRUE(QDir().mkpath(LLast));
  const struct {
    const char *Name;
    QString Last;
    bool Documents;
    QString Expected;
  } LCases[] = {
      {"the last folder", LLast, true, LLast},
      {"the last folder is gone", FOut.filePath("gone"), true, FOut.path()},
      {"its parent is gone too", FOut.filePath("gone/deeper"), true, FOut.path()},
      {"first, with Documents", "", true, FHome.filePath("Documents")},
      {"first, without Documents", "", false, FHome.path()},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    if (LCase.Documents)
      ASSERT_TRUE(QDir().mkpath(FHome.filePath("Documents")));
    else
      ASSERT_TRUE(QDir(FHome.filePath("Documents")).removeRecursively());
    EXPECT_EQ(StartFolder(LCase.Last), LCase.Expected);
  }
  // A CSV export without a folder of its own opens where PDF files went.
  TPrinterConfig LConfig;
  LConfig.PdfDirectory = LLast;
  QueueDirectoryAnswer(QString());
  Execute(LConfig, pmExport, [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); });
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({LLast}));
}

// The texts of the folder chooser and of the replace question are the
// program's own, translated with it: Qt's translations lack some of them
// (the chooser's "Folder" in Czech, Yes and No in Slovak).
TEST_F(TPrintReportDialogTest, TheFolderChooserAndTheQuestionSayTheProgramsOwnWords) {
  const QFileDialog::DialogLabel LAllLabels[] = {QFileDialog::LookIn, QFileDialog::FileName,
                                                 QFileDialog::FileType, QFileDialog::Accept,
                                                 QFileDialog::Reject};
  {
    // Untranslated, Qt's texts stay: they may be translated where the
    // program's are not yet.
    const auto LChooser = CreateFolderChooser(nullptr, "Folder for the PDF files", FOut.path());
    QFileDialog LQts(nullptr, QString(), FOut.path());
    LQts.setFileMode(QFileDialog::Directory);
    LQts.setOption(QFileDialog::ShowDirsOnly);
    for (const QFileDialog::DialogLabel LLabel : LAllLabels)
      EXPECT_EQ(LChooser->labelText(LLabel), LQts.labelText(LLabel)) << LLabel;
    EXPECT_EQ(LChooser->iconProvider()->type(QFileInfo(FOut.path())),
              QFileIconProvider().type(QFileInfo(FOut.path())));
  }
  const TMarkingTranslator LTranslator({"TFolderChooser", "TMessageBox"});
  const auto LChooser = CreateFolderChooser(nullptr, "Folder for the PDF files", FOut.path());
  EXPECT_EQ(LChooser->windowTitle(), "Folder for the PDF files");
  EXPECT_EQ(QDir(LChooser->directory()).absolutePath(), QDir(FOut.path()).absolutePath());
  EXPECT_EQ(LChooser->fileMode(), QFileDialog::Directory);
  const struct {
    QFileDialog::DialogLabel Label;
    const char *Text;
  } LLabels[] = {{QFileDialog::LookIn, "Look in:"},
                 {QFileDialog::FileName, "Folder:"},
                 {QFileDialog::FileType, "Show:"},
                 {QFileDialog::Accept, "&Choose"},
                 {QFileDialog::Reject, "Cancel"}};
  for (const auto &LLabel : LLabels)
    EXPECT_EQ(LChooser->labelText(LLabel.Label), TMarkingTranslator::Marked(LLabel.Text));
  ASSERT_NE(LChooser->iconProvider(), nullptr);
  EXPECT_EQ(LChooser->iconProvider()->type(QFileInfo(FOut.path())),
            TMarkingTranslator::Marked("Folder"));

  const QString LFolder = FOut.filePath("again");
  ASSERT_TRUE(QDir().mkpath(LFolder));
  WriteFileBytes(QDir(LFolder).filePath("Anna.csv"), "earlier");
  TPrinterConfig LConfig;
  QueueDirectoryAnswer(LFolder);
  Execute(
      LConfig, pmExport, [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); },
      [](QMessageBox *ABox) {
        EXPECT_EQ(ABox->button(QMessageBox::Yes)->text(), TMarkingTranslator::Marked("&Yes"));
        EXPECT_EQ(ABox->button(QMessageBox::No)->text(), TMarkingTranslator::Marked("&No"));
        ABox->button(QMessageBox::No)->click();
      });
}

// The page of the PDF files as the page setup shows it and gives it back;
// a paper it does not offer shows as A4.
TEST(TPdfPageDialogTest, ShowsAndGivesBackThePage) {
  const struct {
    const char *Name;
    QPageLayout Layout;
    QPageLayout Expected;
  } LCases[] = {
      {"the default", DefaultPdfPageLayout(),
       QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                   QPageLayout::Millimeter)},
      {"A5 landscape with margins",
       QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 20, 5, 15),
                   QPageLayout::Millimeter),
       QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 20, 5, 15),
                   QPageLayout::Millimeter)},
      {"a paper not offered",
       QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Portrait, QMarginsF(),
                   QPageLayout::Millimeter),
       QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                   QPageLayout::Millimeter)},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TPdfPageDialog LDialog(LCase.Layout);
    const QPageLayout LShown = LDialog.Layout();
    EXPECT_EQ(LShown.pageSize().id(), LCase.Expected.pageSize().id());
    EXPECT_EQ(LShown.orientation(), LCase.Expected.orientation());
    EXPECT_EQ(LShown.margins(QPageLayout::Millimeter),
              LCase.Expected.margins(QPageLayout::Millimeter));
  }
  // Changed in the dialog, the page follows.
  TPdfPageDialog LDialog(DefaultPdfPageLayout());
  auto LCombos = LDialog.findChildren<QComboBox *>();
  ASSERT_EQ(LCombos.size(), 2);
  LCombos[0]->setCurrentIndex(LCombos[0]->findText("Letter"));
  LCombos[1]->setCurrentIndex(1);
  EXPECT_EQ(LDialog.Layout().pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(LDialog.Layout().orientation(), QPageLayout::Landscape);
}

TEST_F(TPrintReportDialogTest, ACancelledPdfFolderPrintsNothing) {
  TPrinterConfig LConfig;
  LConfig.ExportDirectory = FOut.path();
  QueueDirectoryAnswer(QString());
  EXPECT_TRUE(Execute(LConfig, pmPrint,
                      [](TPrintReportDialog *ADialog) { ActionButton(ADialog)->click(); }));
  // Asked with the export folder pre-selected.
  EXPECT_EQ(TakeDirectoryQuestions(), QStringList({FOut.path()}));
  EXPECT_EQ(FilesIn(FOut.path()), QStringList());
  EXPECT_EQ(FNotifier.Messages, QStringList());
  EXPECT_EQ(LConfig.PdfDirectory, "");
}

// A printer that cannot take the job: the printing system's error ends the
// run, and no success is claimed.
TEST_F(TPrintReportDialogTest, APrinterErrorStopsThePrintRun) {
  PrinterSelection().Reset(QStringList{"Nowhere"});
  TPrinterConfig LConfig;
  EXPECT_TRUE(Execute(LConfig, pmPrint, [](TPrintReportDialog *ADialog) {
    ASSERT_EQ(Printers(ADialog)->currentText(), "Nowhere");
    ActionButton(ADialog)->click();
  }));
  ASSERT_EQ(FNotifier.Messages.size(), 1);
  EXPECT_TRUE(FNotifier.Messages[0].startsWith("error: ")) << FNotifier.Messages[0].toStdString();
  EXPECT_EQ(LConfig.PrinterName, "Nowhere");
}

} // namespace
