// The cost of the calculation against the cost of merely reading the lines,
// at three sizes of a busy vehicle's data, with one and with four drivers;
// the report tree of the biggest report; loading the shipped rules.
//
//   MarvoBench [--benchmark_filter=...] [other Google Benchmark flags]
//
// The data files (Defaults.ini, CountryCodes.ini) are read from the folder of
// the executable, as the program does.

#include "BenchFleet.h"
#include "calc/ReportQuery.h"
#include "config/SettingsData.h"
#include "export/CsvExport.h"
#include "export/ExportData.h"
#include "report/ReportTreeModel.h"
#include "service/UserData.h"
#include "shared/CodePage.h"
#include "shared/CountryCodes.h"
#include "shared/FileUtils.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// The sizes asked for: about 5 000, 20 000 and 80 000 lines.
const int Sizes[] = {5000, 20000, 80000};
const int DriverCounts[] = {1, 4};

struct TBenchContext {
  QTemporaryDir ConfigDir;
  std::unique_ptr<TSettingsData> Settings;
  std::map<std::pair<int, int>, std::unique_ptr<TBenchFleet>> Fleets;
};

TBenchContext &Context() {
  static TBenchContext LContext;
  return LContext;
}

QString DataFile(const char *AName) {
  return QDir(ProgramDataFolder()).filePath(QString::fromLatin1(AName));
}

// The shipped rules with the Czech Republic at home, as a new user has them.
const TSettingsData &Settings() {
  TBenchContext &LContext = Context();
  if (!LContext.Settings) {
    LoadSupportedCountryCodes(DataFile("CountryCodes.ini"));
    LContext.Settings = std::make_unique<TSettingsData>(
        LContext.ConfigDir.filePath(QStringLiteral("Config.ini")), ProgramDataFolder());
    LContext.Settings->LoadConfig();
    LContext.Settings->SetCurrentCountryPlateCode(QStringLiteral("CZ"));
  }
  return *LContext.Settings;
}

const TBenchFleet &Fleet(int ALines, int ADrivers) {
  auto &LSlot = Context().Fleets[{ALines, ADrivers}];
  if (!LSlot)
    LSlot = std::make_unique<TBenchFleet>(GenerateBenchFleet(ALines, ADrivers));
  return *LSlot;
}

std::unique_ptr<TUserData> Account(const TBenchFleet &AFleet) {
  auto LAccount = std::make_unique<TUserData>(QStringLiteral("bench"), QStringLiteral("bench"),
                                              TServiceEndpoint{});
  LAccount->AddVehicle(std::make_unique<TVehicle>(AFleet.Data.FVehicleLines.first()));
  return LAccount;
}

void SetLineCounters(benchmark::State &AState, const TBenchFleet &AFleet) {
  AState.counters["lines"] = double(AFleet.Lines.size());
  AState.SetItemsProcessed(int64_t(AState.iterations()) * AFleet.Lines.size());
}

// (a) Only splitting every line of the data into its fields.
void BM_ParseLines(benchmark::State &AState) {
  const TBenchFleet &LFleet = Fleet(int(AState.range(0)), int(AState.range(1)));
  for (auto _ : AState) {
    for (const QString &LLine : LFleet.Lines) {
      QStringList LFields = ParseResponseLine(LLine, u';');
      benchmark::DoNotOptimize(LFields);
    }
  }
  SetLineCounters(AState, LFleet);
}

// (b) The whole query: the widening requests (answered from memory), the
// days, the drivers' shares, every report with its days and totals; with
// AExport (c) also every report's export table and its CSV text in the code
// page it is written in.
void RunQueries(benchmark::State &AState, bool AExport) {
  const TBenchFleet &LFleet = Fleet(int(AState.range(0)), int(AState.range(1)));
  const auto LAccount = Account(LFleet);
  TBenchService LService(LFleet);
  for (auto _ : AState) {
    TReportQuery LQuery(*LAccount, Settings());
    if (!LQuery.CreateReport(LFleet.Query, {}, LService.Request())) {
      AState.SkipWithError("no report");
      break;
    }
    benchmark::DoNotOptimize(LQuery.Reports().back()->TotalStr());
    if (!AExport)
      continue;
    const TExportBuilder LBuilder(*LQuery.Vehicle(), LFleet.Query, LAccount.get(), Settings());
    for (const auto &LReport : LQuery.Reports()) {
      const QByteArray LBytes = EncodeAnsi(BuildCSVText(LBuilder.CreateExportData(*LReport)));
      benchmark::DoNotOptimize(LBytes.constData());
    }
  }
  SetLineCounters(AState, LFleet);
}

void BM_Calculate(benchmark::State &AState) {
  RunQueries(AState, false);
}

void BM_CalculateAndExport(benchmark::State &AState) {
  RunQueries(AState, true);
}

int WalkNode(const QAbstractItemModel &AModel, const QModelIndex &AParent) {
  int LCount = 0;
  const int LRows = AModel.rowCount(AParent);
  for (int LRow = 0; LRow < LRows; ++LRow) {
    for (int LColumn = 0; LColumn < 2; ++LColumn) {
      const QModelIndex LIndex = AModel.index(LRow, LColumn, AParent);
      for (int LRole : {int(Qt::DisplayRole), int(Qt::FontRole), int(Qt::ForegroundRole)}) {
        QVariant LValue = AModel.data(LIndex, LRole);
        benchmark::DoNotOptimize(LValue);
      }
      ++LCount;
    }
    LCount += WalkNode(AModel, AModel.index(LRow, 0, AParent));
  }
  return LCount;
}

// (d) A fresh tree model of the biggest report (the vehicle's, 80 000 lines)
// and every node's two columns read as the tree view reads them.
void BM_ReportTreeWalk(benchmark::State &AState) {
  const TBenchFleet &LFleet = Fleet(Sizes[std::size(Sizes) - 1], 4);
  const auto LAccount = Account(LFleet);
  TBenchService LService(LFleet);
  TReportQuery LQuery(*LAccount, Settings());
  if (!LQuery.CreateReport(LFleet.Query, {}, LService.Request())) {
    AState.SkipWithError("no report");
    return;
  }
  const TBasicReport *LBiggest = nullptr;
  for (const auto &LReport : LQuery.Reports())
    if (!LBiggest || LReport->DayReports().size() > LBiggest->DayReports().size())
      LBiggest = LReport.get();
  int LCells = 0;
  for (auto _ : AState) {
    TReportTreeModel LModel(*LBiggest);
    LCells = WalkNode(LModel, {});
  }
  AState.counters["cells"] = LCells;
}

// (e) The country table and the shipped rules, as at start-up.
void BM_LoadDefaults(benchmark::State &AState) {
  const QTemporaryDir LConfigDir;
  for (auto _ : AState) {
    LoadSupportedCountryCodes(DataFile("CountryCodes.ini"));
    TSettingsData LSettings(LConfigDir.filePath(QStringLiteral("Config.ini")), ProgramDataFolder());
    LSettings.LoadConfig();
    benchmark::DoNotOptimize(LSettings.GetCurrentCountry());
  }
}

void SizeArgs(benchmark::internal::Benchmark *ABenchmark) {
  ABenchmark->ArgNames({"lines", "drivers"});
  for (int LDrivers : DriverCounts)
    for (int LSize : Sizes)
      ABenchmark->Args({LSize, LDrivers});
  ABenchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ParseLines)->Apply(SizeArgs);
BENCHMARK(BM_Calculate)->Apply(SizeArgs);
BENCHMARK(BM_CalculateAndExport)->Apply(SizeArgs);
BENCHMARK(BM_ReportTreeWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDefaults)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
  // Fonts and colours of the tree need a GUI application; no window opens.
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QGuiApplication LApplication(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  // Every data set is made before anything is measured, always in the same
  // order, so that where the lines lie in memory does not depend on which
  // benchmark happened to ask for them first.
  Settings();
  for (int LDrivers : DriverCounts)
    for (int LSize : Sizes)
      Fleet(LSize, LDrivers);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Context().Fleets.clear();
  Context().Settings.reset();
  return 0;
}
