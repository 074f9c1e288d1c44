/*
 * Loads a fleet folder into TFleetData: vehicles.txt and drivers.txt become lists of lines, and
 * each readable *.txt in the waypaths subfolder becomes one vehicle's way paths, keyed by the
 * file's base name. Each way path line is stored together with the dates found in it, so
 * FindWayPaths can select lines by date range without parsing them again. A missing file reads as
 * empty text, while one that cannot be opened stops loading with a message in AError.
 */
#include "FleetData.h"

#include "shared/CommonThings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool ReadTimeField(const QStringList &AFields, qsizetype AIndex, TDateTime &ATime) {
  return AIndex < AFields.size() && TryStrToDateTime(AFields[AIndex], ATime);
}

bool ReadTextFile(const QString &AFileName, QString &AText, QString &AError) {
  QFile LFile(AFileName);
  // A missing file is not an error: it yields empty text and returns true.
  if (!LFile.exists()) {
    AText.clear();
    return true;
  }
  if (!LFile.open(QIODevice::ReadOnly)) {
    AError = QStringLiteral("Cannot read %1: %2").arg(AFileName, LFile.errorString());
    return false;
  }
  AText = QString::fromUtf8(LFile.readAll());
  if (AText.startsWith(QChar(0xFEFF))) // a byte-order mark some editors write
    AText.remove(0, 1);
  return true;
}

bool LoadWayPaths(const QString &ADir, TFleetData &AData, QString &AError) {
  const QDir LDir(ADir);
  const QStringList LFiles =
      LDir.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QString &LFileName : LFiles) {
    QString LText;
    if (!ReadTextFile(LDir.filePath(LFileName), LText, AError))
      return false;
    const QString LVehicleId = QFileInfo(LFileName).completeBaseName();
    // The empty list is inserted first so that the vehicle is still listed when its file has no
    // non-empty lines.
    AData.FWayPaths.insert(LVehicleId, {});
    for (const QString &LLine : SplitLines(LText)) {
      if (!LLine.isEmpty())
        AData.AddWayPath(LVehicleId, LLine);
    }
  }
  return true;
}

} // namespace

bool GetPlacingTime(const QString &ALine, TDateTime &ATime) {
  const QStringList LFields = ParseResponseLine(ALine, u';');
  if (LFields.isEmpty())
    return false;
  // A line whose first field is "dep" carries its time in the second field; any other line carries
  // it in the first.
  const bool LDeparture = LFields[0].compare(QLatin1String("dep"), Qt::CaseInsensitive) == 0;
  return ReadTimeField(LFields, LDeparture ? 1 : 0, ATime);
}

QList<QDate> WayPathDates(const QString &ALine) {
  TDateTime LTime = 0;
  // A placing time that parses gives the line's only date; otherwise each field that parses as a
  // time adds one, so a line with none gets an empty list.
  if (GetPlacingTime(ALine, LTime))
    return {ToQDate(LTime)};
  QList<QDate> LDates;
  const QStringList LFields = ParseResponseLine(ALine, u';');
  for (qsizetype i = 0; i < LFields.size(); ++i) {
    if (ReadTimeField(LFields, i, LTime))
      LDates.append(ToQDate(LTime));
  }
  return LDates;
}

void TFleetData::AddWayPath(const QString &AVehicleId, const QString &ALine) {
  FWayPaths[AVehicleId].append({ALine, WayPathDates(ALine)});
}

QStringList TFleetData::FindWayPaths(const QString &AVehicleId, const QDate &AFirstDay,
                                     const QDate &ALastDay) const {
  QStringList LResult;
  const auto LFound = FWayPaths.constFind(AVehicleId);
  if (LFound == FWayPaths.constEnd())
    return LResult;
  for (const TStoredWayPath &LWayPath : *LFound) {
    // A line without dates is always taken; otherwise it is taken when any of its dates falls
    // between AFirstDay and ALastDay, both inclusive.
    bool LTaken = LWayPath.FDates.isEmpty();
    for (const QDate &LDate : LWayPath.FDates)
      LTaken = LTaken || (LDate >= AFirstDay && LDate <= ALastDay);
    if (LTaken)
      LResult.append(LWayPath.FLine);
  }
  return LResult;
}

QStringList SplitLines(const QString &AText) {
  QStringList LLines;
  qsizetype LStart = 0;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    if (AText[i] != u'\r' && AText[i] != u'\n')
      continue;
    LLines.append(AText.mid(LStart, i - LStart));
    // "\r\n" counts as one break, so "a\r\nb" gives "a" and "b" with no empty line between, while
    // "a\n\nb" keeps its empty middle line.
    if (AText[i] == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n')
      ++i;
    LStart = i + 1;
  }
  // A trailing break adds no empty last line.
  if (LStart < AText.size())
    LLines.append(AText.mid(LStart));
  return LLines;
}

bool LoadFleetData(const QString &ADir, TFleetData &AData, QString &AError) {
  const QDir LDir(ADir);
  if (!QFileInfo(ADir).isDir()) {
    AError = QStringLiteral("%1 is not a folder").arg(ADir);
    return false;
  }
  // The data is reset before reading, so a failed load leaves partly filled data rather than the
  // previous contents.
  AData = TFleetData();
  QString LText;
  if (!ReadTextFile(LDir.filePath(QStringLiteral("vehicles.txt")), LText, AError))
    return false;
  AData.FVehicleLines = SplitLines(LText);
  if (!ReadTextFile(LDir.filePath(QStringLiteral("drivers.txt")), LText, AError))
    return false;
  AData.FDriverLines = SplitLines(LText);
  return LoadWayPaths(LDir.filePath(QStringLiteral("waypaths")), AData, AError);
}
