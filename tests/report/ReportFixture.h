#pragma once
// What the report view tests share: the shipped rules with CZ at home (D pays
// 50 EUR a day: a third up to 12 h abroad, two thirds up to 18 h, all of it
// beyond; at home nothing below 5 h) and way-path lines written by hand.

#include "calc/BasicReport.h"
#include "calc/DaySplitting.h"
#include "common/RecordingNotifier.h"
#include "common/TestUtils.h"
#include "config/SettingsData.h"
#include "shared/CountryCodes.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

// One way-path line. AStart and AEnd are "yyyy-mm-dd hh:mm"; AEnd may also be
// "border" (a border crossing into APlate at AStart).
inline QString Line(const QString &AStart, const QString &AEnd, const QString &APlate,
                    const QString &ADriver = QStringLiteral("Jan")) {
  return QStringLiteral("%1;%2;x;x;x;%3,Town;x;x;50.0;14.0;%4").arg(AStart, AEnd, APlate, ADriver);
}

inline TQueryData Interval(TDateTime AStart, TDateTime AEnd, int AVehicleIndex = 0) {
  TQueryData LQuery;
  LQuery.VehicleIndex = AVehicleIndex;
  LQuery.IntervalStart = AStart;
  LQuery.IntervalEnd = AEnd;
  return LQuery;
}

class TReportFixture : public ::testing::Test {
protected:
  void SetUp() override { FSettings = ShippedSettingsAtHome(FDir.path()); }

  // The report of the lines, cut into days as a query cuts them.
  std::unique_ptr<TBasicReport> Report(const QStringList &ALines, const TQueryData &AQuery,
                                       const QString &ADriver = QString()) {
    TWayPathList LWayPaths;
    QStringList LDrivers;
    BuildWayPathList(ALines, *FSettings, LWayPaths, LDrivers);
    return std::make_unique<TBasicReport>(AQuery, LWayPaths, "Tab", ADriver, *FSettings);
  }

  QTemporaryDir FDir;
  std::unique_ptr<TSettingsData> FSettings;
  TRecordingNotifier FNotifier;
};
