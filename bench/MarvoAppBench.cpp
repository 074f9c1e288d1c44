// The window program as a user meets it, measured: how long it takes from
// starting the process until the main window is on screen, and how much
// memory it holds once the biggest report is on show. The program's own
// start-up runs (RunCalculator); only the measuring is added.
//
//   MarvoAppBench startup [RUNS]
//       starts the program RUNS times (default 10) on the offscreen platform
//       and prints each time from process start to the first paint of the
//       main window, and their median, in milliseconds.
//   MarvoAppBench report URL USER PASSWORD [SCREENSHOT.png]
//       signs in to the service at URL, runs the benchmark fleet's query in
//       the main window as New does, and prints the peak and the current
//       resident memory after the report is on show.
//   MarvoAppBench write-fleet DIR LINES DRIVERS
//       writes the benchmark fleet as a folder for FleetSimulator --data.

#include "BenchFleet.h"
#include "app/CalculatorProgram.h"
#include "app/MainFrm.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "shared/Notifier.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace {

qint64 MonotonicNs() {
  timespec LNow{};
  clock_gettime(CLOCK_MONOTONIC, &LNow);
  return qint64(LNow.tv_sec) * 1000000000 + LNow.tv_nsec;
}

// "VmHWM" (peak) or "VmRSS" (now) of this process, in MiB.
double ProcessMemoryMiB(const char *AField) {
  QFile LFile(QStringLiteral("/proc/self/status"));
  if (!LFile.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray LPrefix = QByteArray(AField) + ':';
  for (const QByteArray &LLine : LFile.readAll().split('\n'))
    if (LLine.startsWith(LPrefix))
      return LLine.mid(LPrefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
  return -1;
}

// Calls ADone once the widget has been painted for the first time, after the
// paint has finished.
class TFirstPaintWatcher final : public QObject {
public:
  TFirstPaintWatcher(QWidget &AWidget, std::function<void()> ADone)
      : QObject(&AWidget), FDone(std::move(ADone)) {
    AWidget.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *AWatched, QEvent *AEvent) override {
    if (AEvent->type() == QEvent::Paint && FDone) {
      AWatched->removeEventFilter(this);
      QTimer::singleShot(0, this, std::exchange(FDone, {}));
    }
    return false;
  }

private:
  std::function<void()> FDone;
};

// A child run: prints the monotonic time of the first paint and quits.
int StartupChild(int &AArgc, char **AArgv) {
  TProgramHooks LHooks;
  LHooks.MainWindowShown = [](TMainForm &AForm) {
    new TFirstPaintWatcher(AForm, [] {
      std::printf("shown %lld\n", static_cast<long long>(MonotonicNs()));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  };
  return RunCalculator(AArgc, AArgv, LHooks);
}

int Startup(int &AArgc, char **AArgv, int ARuns) {
  QCoreApplication LApplication(AArgc, AArgv);
  std::vector<double> LTimes;
  for (int i = 0; i < ARuns; ++i) {
    QProcess LChild;
    LChild.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment LEnvironment = QProcessEnvironment::systemEnvironment();
    LEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    LChild.setProcessEnvironment(LEnvironment);
    const qint64 LStart = MonotonicNs();
    LChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("startup-child")});
    if (!LChild.waitForFinished(30000) || LChild.exitCode() != 0) {
      std::fprintf(stderr, "startup run %d failed\n", i + 1);
      return 1;
    }
    const QByteArray LOutput = LChild.readAllStandardOutput().trimmed();
    if (!LOutput.startsWith("shown ")) {
      std::fprintf(stderr, "startup run %d: unexpected output '%s'\n", i + 1, LOutput.constData());
      return 1;
    }
    const double LMs = double(LOutput.mid(6).toLongLong() - LStart) / 1e6;
    std::printf("run %d: %.1f ms\n", i + 1, LMs);
    LTimes.push_back(LMs);
  }
  std::sort(LTimes.begin(), LTimes.end());
  const size_t n = LTimes.size();
  const double LMedian = n % 2 ? LTimes[n / 2] : (LTimes[n / 2 - 1] + LTimes[n / 2]) / 2;
  std::printf("startup_median_ms %.1f\n", LMedian);
  return 0;
}

int Report(int &AArgc, char **AArgv) {
  const QString LUrl = QString::fromLocal8Bit(AArgv[2]);
  const QString LUser = QString::fromLocal8Bit(AArgv[3]);
  const QString LPassword = QString::fromLocal8Bit(AArgv[4]);
  const QString LScreenshot = AArgc > 5 ? QString::fromLocal8Bit(AArgv[5]) : QString();
  static TStdErrNotifier LNotifier;
  int LStatus = 1;
  TProgramHooks LHooks;
  LHooks.BeforeMainWindow = [&] {
    // A message box would wait for a click nobody gives.
    SetNotifier(&LNotifier);
    GSettings->SetServiceURL(LUrl);
    LoginToService(GLoggedUser, LUser, LPassword, EndpointFromSettings(*GSettings), nullptr);
  };
  LHooks.MainWindowShown = [&](TMainForm &AForm) {
    new TFirstPaintWatcher(AForm, [&] {
      if (!GLoggedUser || !AForm.RunQuery(BenchFleetQuery())) {
        std::fprintf(stderr, "no report\n");
        QCoreApplication::exit(1);
        return;
      }
      // Let the report's tabs and tree be laid out and painted.
      AForm.repaint();
      QCoreApplication::processEvents();
      const QPixmap LShot = AForm.grab();
      std::printf("peak_rss_mib %.1f\ncurrent_rss_mib %.1f\n", ProcessMemoryMiB("VmHWM"),
                  ProcessMemoryMiB("VmRSS"));
      std::fflush(stdout);
      if (!LScreenshot.isEmpty())
        LShot.save(LScreenshot);
      LStatus = 0;
      QCoreApplication::exit(0);
    });
  };
  const int LResult = RunCalculator(AArgc, AArgv, LHooks);
  return LResult != 0 ? LResult : LStatus;
}

int WriteFleet(char **AArgv) {
  const TBenchFleet LFleet = GenerateBenchFleet(atoi(AArgv[3]), atoi(AArgv[4]));
  QString LError;
  if (!WriteBenchFleet(LFleet, QString::fromLocal8Bit(AArgv[2]), LError)) {
    std::fprintf(stderr, "%s\n", qPrintable(LError));
    return 1;
  }
  std::printf("lines %lld\n", static_cast<long long>(LFleet.Lines.size()));
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: MarvoAppBench startup [RUNS]\n"
                       "       MarvoAppBench report URL USER PASSWORD [SCREENSHOT.png]\n"
                       "       MarvoAppBench write-fleet DIR LINES DRIVERS\n");
  return 2;
}

} // namespace

int main(int argc, char **argv) {
  const QByteArray LMode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  if (LMode == "startup-child")
    return StartupChild(argc, argv);
  if (LMode == "startup")
    return Startup(argc, argv, argc > 2 ? std::max(1, atoi(argv[2])) : 10);
  if (LMode == "report" && argc >= 5)
    return Report(argc, argv);
  if (LMode == "write-fleet" && argc == 5)
    return WriteFleet(argv);
  return Usage();
}
