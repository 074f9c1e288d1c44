/*
 * Checks that TReportTreeModel and TBasicReportFrame show a calculated report as a tree of months,
 * days, countries and stays, with the right texts, fee column, bold, red and orange marks, and
 * that the frame lays out and draws its view as expected. Each test builds a report from
 * hand-written way-path lines through the fixture's Report, then wraps it in the model or the
 * frame. DumpRows turns a model into indented text with style markers, so a whole tree is compared
 * as one string. TWarningCatcher collects the warnings that Qt's item model checks write.
 */
#include "ReportFixture.h"
#include "report/BasicReportFrm.h"
#include "report/ReportTreeModel.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QProxyStyle>
#include <QTest>
#include <QTreeView>

namespace {

// Cells are compared to these exact colours; any other shade prints under its own name, so it
// shows up in a dump instead of passing as red or orange.
const QColor Red(255, 0, 0);
const QColor Orange(255, 140, 0);

// How the view draws a cell besides its text: " <b>", " <red>", " <orange>".
QString Style(const QModelIndex &AIndex) {
  // The markers always come in the same order, bold first and then colour, so a bold red cell
  // reads " <b> <red>". A cell that sets neither role gets an empty string.
  QString LStyle;
  const QVariant LFont = AIndex.data(Qt::FontRole);
  // A font that is set but not bold adds nothing.
  if (LFont.isValid() && LFont.value<QFont>().bold())
    LStyle += " <b>";
  const QVariant LColor = AIndex.data(Qt::ForegroundRole);
  if (LColor.isValid()) {
    const QColor LValue = LColor.value<QColor>();
    // QColor::name() gives the "#rrggbb" form, so an unexpected colour still ends up in the text
    // being compared.
    LStyle += LValue == Red      ? QStringLiteral(" <red>")
              : LValue == Orange ? QStringLiteral(" <orange>")
                                 : " <" + LValue.name() + ">";
  }
  return LStyle;
}

// Every row below AParent down to ADepth levels, one line each, indented by
// its level: the day column, then " | " and the fee column when it shows
// anything.
void DumpRows(const QAbstractItemModel &AModel, const QModelIndex &AParent, int ALevel, int ADepth,
              QStringList &ALines) {
  // ALevel starts at 0 for months, so ADepth 2 prints months and days only, and the default of 4
  // goes down to the stays.
  if (ALevel >= ADepth)
    return;
  for (int LRow = 0; LRow < AModel.rowCount(AParent); ++LRow) {
    const QModelIndex LDay = AModel.index(LRow, TReportTreeModel::colDay, AParent);
    const QModelIndex LFee = AModel.index(LRow, TReportTreeModel::colDailyFee, AParent);
    // Two spaces per level: a stay at level 3 is indented by six spaces.
    QString LLine = QString(ALevel * 2, u' ') + LDay.data().toString() + Style(LDay);
    const QString LFeeCell = LFee.data().toString() + Style(LFee);
    // Stay rows have no fee text and no fee style, so they end without " | ". Country rows at home
    // show "-".
    if (!LFeeCell.isEmpty())
      LLine += " | " + LFeeCell;
    ALines.append(LLine);
    // Children hang under the column-0 index, so the walk goes down through LDay.
    DumpRows(AModel, LDay, ALevel + 1, ADepth, ALines);
  }
}

// Lines are joined with no trailing newline, so a model without rows dumps as an empty string.
QString Dump(const QAbstractItemModel &AModel, int ADepth = 4) {
  QStringList LLines;
  DumpRows(AModel, QModelIndex(), 0, ADepth, LLines);
  return LLines.join(u'\n');
}

// Collects the warnings the model checks write while the object lives.
class TWarningCatcher {
public:
  // The handler is a lambda with no captures, because QtMessageHandler is a plain function
  // pointer. It reaches this object's list only through the static GCaught, so only one catcher
  // may exist at a time.
  TWarningCatcher() {
    GCaught = &FWarnings;
    FPrevious = qInstallMessageHandler(
        [](QtMsgType AType, const QMessageLogContext &, const QString &AMessage) {
          // Debug and info output passes through without being recorded. Every other message type
          // counts as a warning.
          if (AType != QtDebugMsg && AType != QtInfoMsg)
            GCaught->append(AMessage);
        });
  }
  ~TWarningCatcher() {
    // The previous handler goes back in before the pointer is cleared, so the lambda never runs
    // with GCaught null.
    qInstallMessageHandler(FPrevious);
    GCaught = nullptr;
  }
  const QStringList &Warnings() const { return FWarnings; }

private:
  static inline QStringList *GCaught = nullptr;
  QStringList FWarnings;
  QtMessageHandler FPrevious;
};

// One day's tour from home: an hour at home, an hour's drive to the German
// border, AHoursAbroad in Germany, an hour's drive home, and the night at home
// (a long wait, which counts nowhere) until 06:00 of ANextDate.
QStringList Tour(const QString &ADate, int AHoursAbroad, const QString &ANextDate) {
  // Hours are padded to two digits: At("2024-03-04", 6) gives "2024-03-04 06:00".
  const auto At = [](const QString &ADay, int AHour) {
    return QStringLiteral("%1 %2:00").arg(ADay).arg(AHour, 2, 10, QLatin1Char('0'));
  };
  // With AHoursAbroad 12 the lines start at 06:00, 08:00 (into D), 20:00 (back into CZ) and 21:00,
  // and the last one runs to 06:00 on ANextDate. Values up to 14 keep every hour inside the day.
  return {Line(At(ADate, 6), At(ADate, 7), "CZ"), Line(At(ADate, 8), "border", "D"),
          Line(At(ADate, 8 + AHoursAbroad), "border", "CZ"),
          Line(At(ADate, 9 + AHoursAbroad), At(ANextDate, 6), "CZ")};
}

// The fixture's SetUp supplies FSettings with CZ as home; the constant fields below are built once
// for each test object.
class TReportTreeTest : public TReportFixture {
protected:
  // The expected trees are written in English with "." decimals. Qt's locale
  // is pinned for them, not the process's: the rules are still read under
  // the locale the suite runs in, where a conversion by the C library would
  // show. What the user's locale changes in the tree (names, the decimal
  // comma) has tests of its own below.
  const TScopedLocale FEnglish{QLocale::c()};

  // Tours of 4 h (16.67 EUR) and 12 h (33.34 EUR) abroad around an interval
  // of 5 March to 10 April; 4 March and 11 April lie outside.
  const QStringList FSpring =
      Tour("2024-03-04", 12, "2024-03-05") + Tour("2024-03-05", 4, "2024-03-20") +
      Tour("2024-03-20", 12, "2024-04-01") + Tour("2024-04-01", 4, "2024-04-10") +
      Tour("2024-04-10", 4, "2024-04-11") + Tour("2024-04-11", 12, "2024-04-12");
  // The interval covers 5 March to 10 April, so four of the six tour days in FSpring fall inside
  // it.
  const TQueryData FSpringQuery = Interval(EncodeDate(2024, 3, 5), EncodeDate(2024, 4, 10));

  // Three days: Jan drives to Germany; Petr takes over, stands there over
  // two midnights and drives home.
  const QStringList FDetail = {
      Line("2024-03-05 06:00", "2024-03-05 06:30", "CZ"),
      Line("2024-03-05 09:00", "border", "D"),
      Line("2024-03-05 12:00", "2024-03-05 13:00", "D"),
      Line("2024-03-05 15:00", "2024-03-07 10:00", "D", "Petr"),
      Line("2024-03-07 14:00", "border", "CZ", "Petr"),
      Line("2024-03-07 15:00", "2024-03-07 16:00", "CZ", "Petr"),
  };
  // Covers exactly the three days of FDetail.
  const TQueryData FDetailQuery = Interval(EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 7));
};

TEST_F(TReportTreeTest, MonthsDaysCountriesAndStaysInOrderWithTheirTextsAndStyles) {
  // Petr's line from 15:00 on 5 March to 10:00 on 7 March is cut at both midnights, giving three
  // waits. Germany gets 15 h, 24 h and 14 h, paid at two thirds, in full and at two thirds: 33.34
  // + 50.00 + 33.34 = 116.68 for the month.
  const auto LReport = Report(FDetail, FDetailQuery);
  const TReportTreeModel LModel(*LReport);
  EXPECT_EQ(LModel.columnCount(), 2);
  EXPECT_EQ(LModel.headerData(0, Qt::Horizontal).toString(), "Day");
  EXPECT_EQ(LModel.headerData(1, Qt::Horizontal).toString(), "Daily Fee");
  // A stay that begins at midnight shows a bare date; one that runs to the
  // day's last millisecond ends at 23:59:59 and lasts to 24:00.
  EXPECT_EQ(Dump(LModel),
            "2024.March - Monthly Total: 116.68 EUR <b>\n"
            "  Tuesday (05) | 33.34 EUR <b>\n"
            "    Czechia (CZ) - Total Stay: 02:30:00 | -\n"
            "      2024-03-05 06:30:00 - 2024-03-05 09:00:00 (On the way: 02:30:00) / Jan\n"
            "    Germany (D) - Total Stay: 15:00:00 <b> | "
            "+ 33.34 EUR (50.00 EUR * 66.67%) - Total Foreign Stay: 15:00:00\n"
            "      2024-03-05 09:00:00 - 2024-03-05 12:00:00 (On the way: 03:00:00) / Jan\n"
            "      2024-03-05 12:00:00 - 2024-03-05 13:00:00 (Wait: 01:00:00) / Jan\n"
            "      2024-03-05 13:00:00 - 2024-03-05 15:00:00 (On the way: 02:00:00) / Petr\n"
            "      2024-03-05 15:00:00 - 2024-03-05 23:59:59 (Wait: 09:00:00) / Petr\n"
            "  Wednesday (06) | 50.00 EUR <b>\n"
            "    Germany (D) - Total Stay: 24:00:00 <b> | "
            "+ 50.00 EUR (50.00 EUR * 100.00%) - Total Foreign Stay: 24:00:00\n"
            "      2024-03-06 - 2024-03-06 23:59:59 (Wait: 24:00:00) / Petr\n"
            "  Thursday (07) | 33.34 EUR <b>\n"
            "    Germany (D) - Total Stay: 14:00:00 <b> | "
            "+ 33.34 EUR (50.00 EUR * 66.67%) - Total Foreign Stay: 14:00:00\n"
            "      2024-03-07 - 2024-03-07 10:00:00 (Wait: 10:00:00) / Petr\n"
            "      2024-03-07 10:00:00 - 2024-03-07 14:00:00 (On the way: 04:00:00) / Petr\n"
            "    Czechia (CZ) - Total Stay: 02:00:00 | -\n"
            "      2024-03-07 14:00:00 - 2024-03-07 15:00:00 (On the way: 01:00:00) / Petr\n"
            "      2024-03-07 15:00:00 - 2024-03-07 16:00:00 (Wait: 01:00:00) / Petr");
  // Building the report and the model sends nothing to the notifier.
  EXPECT_EQ(FNotifier.Messages, QStringList());
}

TEST_F(TReportTreeTest, ADriversTreeShowsTheDriversOwnStays) {
  // With "Jan" as driver only his stays are kept: 4 h in Germany is paid at a third (16.67 EUR).
  // The 6th and 7th, which have only Petr's stays, drop out of the tree.
  const auto LReport = Report(FDetail, FDetailQuery, "Jan");
  const TReportTreeModel LModel(*LReport);
  EXPECT_EQ(Dump(LModel),
            "2024.March - Monthly Total: 16.67 EUR <b>\n"
            "  Tuesday (05) | 16.67 EUR <b>\n"
            "    Czechia (CZ) - Total Stay: 02:30:00 | -\n"
            "      2024-03-05 06:30:00 - 2024-03-05 09:00:00 (On the way: 02:30:00) / Jan\n"
            "    Germany (D) - Total Stay: 04:00:00 <b> | "
            "+ 16.67 EUR (50.00 EUR * 33.33%) - Total Foreign Stay: 04:00:00\n"
            "      2024-03-05 09:00:00 - 2024-03-05 12:00:00 (On the way: 03:00:00) / Jan\n"
            "      2024-03-05 12:00:00 - 2024-03-05 13:00:00 (Wait: 01:00:00) / Jan");
}

// Three trees are tested: a detailed one, one spanning two months, and an empty one.
TEST_F(TReportTreeTest, PassesTheItemModelChecks) {
  const struct {
    const char *Name;
    QStringList Lines;
    TQueryData Query;
  } LCases[] = {
      {"three days in detail", FDetail, FDetailQuery},
      {"two months", FSpring, FSpringQuery},
      {"no day in the interval", FSpring,
       Interval(EncodeDate(2024, 3, 21), EncodeDate(2024, 3, 30))},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const auto LReport = Report(LCase.Lines, LCase.Query);
    TReportTreeModel LModel(*LReport);
    // The catcher is created before the tester, because the tester in Warning mode reports each
    // failure through qWarning, and that must be caught.
    const TWarningCatcher LCatcher;
    const QAbstractItemModelTester LTester(&LModel,
                                           QAbstractItemModelTester::FailureReportingMode::Warning);
    // Every node, not only the ones the checks walk: each child knows its parent.
    QList<QModelIndex> LPending = {QModelIndex()};
    int LNodes = 0;
    // A depth-first walk that uses LPending as a stack. It checks every column's parent but pushes
    // only column-0 indices, since only they have children.
    while (!LPending.isEmpty()) {
      const QModelIndex LParent = LPending.takeLast();
      for (int LRow = 0; LRow < LModel.rowCount(LParent); ++LRow) {
        for (int LColumn = 0; LColumn < LModel.columnCount(LParent); ++LColumn)
          EXPECT_EQ(LModel.parent(LModel.index(LRow, LColumn, LParent)), LParent);
        // The fee column never has children of its own.
        EXPECT_EQ(LModel.rowCount(LModel.index(LRow, 1, LParent)), 0);
        LPending.append(LModel.index(LRow, 0, LParent));
        ++LNodes;
      }
    }
    // The dump has one line per node, so the count is its newlines plus one, or zero when the tree
    // is empty. This holds only while the default depth 4 reaches the deepest level.
    EXPECT_EQ(LNodes, Dump(LModel).count(u'\n') + (LNodes > 0 ? 1 : 0));
    // Any failure found by QAbstractItemModelTester or by the walk above would show up here as a
    // collected warning.
    EXPECT_EQ(LCatcher.Warnings(), QStringList());
  }
}

TEST_F(TReportTreeTest, OnlyTheDaysOfTheIntervalMonthByMonth) {
  const auto LReport = Report(FSpring, FSpringQuery);
  // The calculation made the days before and after the interval as well.
  EXPECT_EQ(LReport->DayReports().size(), 6u);
  const TReportTreeModel LModel(*LReport);
  // March: 16.67 + 33.34 = 50.01; April: 16.67 + 16.67 = 33.34. 4 March and 11 April are left out.
  EXPECT_EQ(Dump(LModel, 2), "2024.March - Monthly Total: 50.01 EUR <b>\n"
                             "  Tuesday (05) | 16.67 EUR <b>\n"
                             "  Wednesday (20) | 33.34 EUR <b>\n"
                             "2024.April - Monthly Total: 33.34 EUR <b>\n"
                             "  Monday (01) | 16.67 EUR <b>\n"
                             "  Wednesday (10) | 16.67 EUR <b>");

  TBasicReportFrame LFrame(*LReport);
  // The frame total is the sum of the two months shown: 50.01 + 33.34 = 83.35.
  EXPECT_EQ(LFrame.TotalFeeLabel()->text(), "Total Fee: 83.35 EUR");
  const QTreeView *LTree = LFrame.ReportVST();
  const QModelIndex LMarch = LTree->model()->index(0, 0);
  const QModelIndex LApril = LTree->model()->index(1, 0);
  // The frame opens with only the first month expanded and every day row collapsed.
  EXPECT_TRUE(LTree->isExpanded(LMarch));
  EXPECT_FALSE(LTree->isExpanded(LApril));
  for (int LRow = 0; LRow < 2; ++LRow) {
    EXPECT_FALSE(LTree->isExpanded(LTree->model()->index(LRow, 0, LMarch)));
    EXPECT_FALSE(LTree->isExpanded(LTree->model()->index(LRow, 0, LApril)));
  }
}

TEST_F(TReportTreeTest, NoDayInTheInterval) {
  const struct {
    const char *Name;
    QStringList Lines;
  } LCases[] = {{"days outside only", FSpring}, {"no way path at all", {}}};
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const auto LReport =
        Report(LCase.Lines, Interval(EncodeDate(2024, 3, 21), EncodeDate(2024, 3, 30)));
    TBasicReportFrame LFrame(*LReport);
    EXPECT_EQ(LFrame.Model()->rowCount(), 0);
    EXPECT_EQ(LFrame.TotalFeeLabel()->text(), "Total Fee: 0.00 EUR");
  }
}

// Each case is a list with one faulty stay. Red goes up from that stay to its country and its day;
// the country keeps its bold as well.
TEST_F(TReportTreeTest, AnInvalidStayMarksItsDayCountryAndItselfRed) {
  TWayPathList LBackwards;
  QStringList LDrivers;
  // The line from 12:00 to 11:00 ends before it starts, so it shows as a wait of -01:00:00.
  // Germany's 3 h + (-1 h) + 3 h makes 5 h, still paid at a third.
  BuildWayPathList(
      {Line("2024-03-05 06:00", "2024-03-05 06:30", "CZ"), Line("2024-03-05 09:00", "border", "D"),
       Line("2024-03-05 12:00", "2024-03-05 11:00", "D"), Line("2024-03-05 14:00", "border", "CZ"),
       Line("2024-03-05 15:00", "2024-03-05 16:00", "CZ")},
      *FSettings, LBackwards, LDrivers);

  // Day splitting never makes a piece longer than a day; the tree must still
  // show one for what it is.
  const TWayPath LHome(Line("2024-03-05 06:00", "2024-03-05 07:00", "CZ"), *FSettings);
  // Built by hand: the second piece runs from 08:00 on 5 March to 09:00 on 6 March, 25 h in all.
  // With the 1 h drive, Czechia's stay comes to 26 h.
  TWayPathList LTooLong;
  LTooLong.push_back(std::make_unique<TWayPath>(LHome, true));
  LTooLong.push_back(std::make_unique<TWayPath>(EncodeDateTime(2024, 3, 5, 8, 0, 0),
                                                EncodeDateTime(2024, 3, 6, 9, 0, 0), LHome));
  // This piece falls on 6 March, outside the queried day, and does not appear in the tree.
  LTooLong.push_back(std::make_unique<TWayPath>(EncodeDateTime(2024, 3, 6, 10, 0, 0),
                                                EncodeDateTime(2024, 3, 6, 11, 0, 0), LHome));

  // WayPaths is held by reference because a TWayPathList holds unique_ptrs and cannot be copied
  // into the array.
  const struct {
    const char *Name;
    const TWayPathList &WayPaths;
    const char *Tree;
  } LCases[] = {
      {"a wait that ends before it begins", LBackwards,
       "2024.March - Monthly Total: 16.67 EUR <b>\n"
       "  Tuesday (05) <red> | 16.67 EUR <b>\n"
       "    Czechia (CZ) - Total Stay: 04:30:00 | -\n"
       "      2024-03-05 06:30:00 - 2024-03-05 09:00:00 (On the way: 02:30:00) / Jan\n"
       "      2024-03-05 14:00:00 - 2024-03-05 15:00:00 (On the way: 01:00:00) / Jan\n"
       "      2024-03-05 15:00:00 - 2024-03-05 16:00:00 (Wait: 01:00:00) / Jan\n"
       "    Germany (D) - Total Stay: 05:00:00 <b> <red> | "
       "+ 16.67 EUR (50.00 EUR * 33.33%) - Total Foreign Stay: 05:00:00\n"
       "      2024-03-05 09:00:00 - 2024-03-05 12:00:00 (On the way: 03:00:00) / Jan\n"
       "      2024-03-05 12:00:00 - 2024-03-05 11:00:00 (Wait: -01:00:00) / Jan <red>\n"
       "      2024-03-05 11:00:00 - 2024-03-05 14:00:00 (On the way: 03:00:00) / Jan"},
      {"a wait longer than a day", LTooLong,
       "2024.March - Monthly Total: 0.00 EUR <b>\n"
       "  Tuesday (05) <red> | 0.00 EUR <b>\n"
       "    Czechia (CZ) - Total Stay: 26:00:00 <red> | -\n"
       "      2024-03-05 07:00:00 - 2024-03-05 08:00:00 (On the way: 01:00:00) / Jan\n"
       "      2024-03-05 08:00:00 - 2024-03-06 09:00:00 (Wait: 25:00:00) / Jan <red>"},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // The report is built here rather than through the fixture's Report, because the lists are
    // already built.
    const TBasicReport LReport(Interval(EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 5)),
                               LCase.WayPaths, "Tab", QString(), *FSettings);
    EXPECT_EQ(Dump(TReportTreeModel(LReport)), LCase.Tree);
  }
}

TEST_F(TReportTreeTest, NotesAndOrangeWhereTheDataBeginOrEndAbroad) {
  // The two notes are appended to the day's text, before its style marker.
  const QString LBegins = " / No previous data available, and the vehicle tour begins abroad.";
  const QString LEnds = " / The vehicles tour is not finished.";
  const struct {
    const char *Name;
    QStringList Lines;
    QString Day; // the day's row, below its month
  } LCases[] = {
      {"begin and end at home",
       {Line("2024-03-05 06:00", "2024-03-05 07:00", "CZ"), Line("2024-03-05 08:00", "border", "D"),
        Line("2024-03-05 12:00", "border", "CZ"),
        Line("2024-03-05 13:00", "2024-03-05 14:00", "CZ")},
       "Tuesday (05) | 16.67 EUR <b>"},
      {"begin abroad",
       {Line("2024-03-05 06:00", "2024-03-05 07:00", "D"), Line("2024-03-05 12:00", "border", "CZ"),
        Line("2024-03-05 13:00", "2024-03-05 14:00", "CZ")},
       "Tuesday (05)" + LBegins + " <orange> | 16.67 EUR <b>"},
      {"end abroad",
       {Line("2024-03-05 06:00", "2024-03-05 07:00", "CZ"), Line("2024-03-05 08:00", "border", "D"),
        Line("2024-03-05 12:00", "2024-03-05 13:00", "D")},
       "Tuesday (05)" + LEnds + " <orange> | 16.67 EUR <b>"},
      {"begin and end abroad: the first note only",
       {Line("2024-03-05 06:00", "2024-03-05 07:00", "D"),
        Line("2024-03-05 09:00", "2024-03-05 10:00", "D")},
       "Tuesday (05)" + LBegins + " <orange> | 16.67 EUR <b>"},
      {"begin abroad with an invalid stay: red",
       {Line("2024-03-05 06:00", "2024-03-05 07:00", "D"),
        Line("2024-03-05 09:00", "2024-03-05 08:30", "D"), Line("2024-03-05 12:00", "border", "CZ"),
        Line("2024-03-05 13:00", "2024-03-05 14:00", "CZ")},
       "Tuesday (05)" + LBegins + " <red> | 16.67 EUR <b>"},
  };
  // Each case has one day. Orange marks a day whose data start or end abroad; a red stay wins over
  // orange; when data both start and end abroad, only the first note is shown.
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const auto LReport =
        Report(LCase.Lines, Interval(EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 5)));
    // section(u'\n', 1) drops the month line. At depth 2 with one day, what remains is the day row
    // alone.
    EXPECT_EQ(Dump(TReportTreeModel(*LReport), 2).section(u'\n', 1), "  " + LCase.Day);
  }
}

TEST_F(TReportTreeTest, CzechMonthAndWeekdayNames) {
  // "března" would be the month of a date; the tree shows the bare month.
  const TScopedLocale LCzech(QLocale(QLocale::Czech, QLocale::Czechia));
  // The month names are nominative and the decimals use a comma; the sums are the same as in the
  // English test above.
  const auto LReport = Report(FSpring, FSpringQuery);
  EXPECT_EQ(Dump(TReportTreeModel(*LReport), 2), "2024.březen - Monthly Total: 50,01 EUR <b>\n"
                                                 "  úterý (05) | 16,67 EUR <b>\n"
                                                 "  středa (20) | 33,34 EUR <b>\n"
                                                 "2024.duben - Monthly Total: 33,34 EUR <b>\n"
                                                 "  pondělí (01) | 16,67 EUR <b>\n"
                                                 "  středa (10) | 16,67 EUR <b>");
}

TEST_F(TReportTreeTest, FrameLayout) {
  const auto LReport = Report(FDetail, FDetailQuery);
  TBasicReportFrame LFrame(*LReport);
  // The geometry checks below depend on this 900 × 500 size.
  LFrame.resize(900, 500);
  LFrame.show();
  QTreeView *LTree = LFrame.ReportVST();
  ASSERT_EQ(LTree, LFrame.findChild<QTreeView *>("ReportVST"));
  EXPECT_EQ(LTree->model(), LFrame.Model());
  EXPECT_FALSE(LTree->isHeaderHidden());
  // The fee column takes what the day column leaves.
  QHeaderView *LHeader = LTree->header();
  // The two sections fill the viewport exactly, so with the horizontal scroll bar turned off
  // nothing is cut off or left blank.
  EXPECT_EQ(LHeader->sectionSize(0) + LHeader->sectionSize(1), LTree->viewport()->width());
  EXPECT_EQ(LTree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(LTree->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(LTree->header()->font().pixelSize(), 11);

  const QWidget *LPanel = LFrame.findChild<QWidget *>("SummaryPanel");
  ASSERT_NE(LPanel, nullptr);
  // The summary panel is a 40 px strip across the bottom, and the tree ends right above it.
  EXPECT_EQ(LPanel->geometry(), QRect(0, 500 - 40, 900, 40));
  EXPECT_EQ(LTree->geometry().bottom() + 1, LPanel->y());
  const QLabel *LLabel = LFrame.TotalFeeLabel();
  ASSERT_EQ(LLabel, LFrame.findChild<QLabel *>("TotalFeeLabel"));
  EXPECT_EQ(LLabel->parentWidget(), LPanel);
  // The same 116.68 EUR as the three-day tree.
  EXPECT_EQ(LLabel->text(), "Total Fee: 116.68 EUR");
  EXPECT_EQ(LLabel->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_TRUE(LLabel->font().bold());
  EXPECT_EQ(LLabel->font().pixelSize(), 16);
  // The label stops 20 px short of the panel's right edge.
  EXPECT_EQ(LLabel->geometry().right() + 1, LPanel->width() - 20);
}

// The user can widen or narrow the day column; it starts wide enough for
// every row, also those of the months still collapsed, and its title.
TEST_F(TReportTreeTest, TheDayColumnFitsItsRowsAndTheUserMayResizeIt) {
  const auto LReport = Report(FSpring, FSpringQuery);
  TBasicReportFrame LFrame(*LReport);
  LFrame.resize(900, 500);
  LFrame.show();
  QTreeView *LTree = LFrame.ReportVST();
  QHeaderView *LHeader = LTree->header();
  EXPECT_EQ(LHeader->sectionResizeMode(TReportTreeModel::colDay), QHeaderView::Interactive);
  const int LInitial = LHeader->sectionSize(TReportTreeModel::colDay);
  // The starting width must also fit the column title, not only the rows.
  EXPECT_GE(LInitial, LHeader->sectionSizeHint(TReportTreeModel::colDay));
  // Measured by the view itself, over every row.
  LTree->expandAll();
  // Collapsed rows are not measured, so every row is expanded first; precision -1 makes the header
  // measure every row rather than a sample.
  LHeader->setResizeContentsPrecision(-1);
  EXPECT_GE(LInitial,
            static_cast<QAbstractItemView *>(LTree)->sizeHintForColumn(TReportTreeModel::colDay));

  // After the user's change the fee column shrinks, and the two still fill the viewport.
  LHeader->resizeSection(TReportTreeModel::colDay, LInitial + 40);
  EXPECT_EQ(LHeader->sectionSize(TReportTreeModel::colDay), LInitial + 40);
  EXPECT_EQ(LHeader->sectionSize(0) + LHeader->sectionSize(1), LTree->viewport()->width());
}

// The current row gets no focus frame: it would mark a row that, selected or
// not, looks unselected.
TEST_F(TReportTreeTest, TheCurrentRowHasNoFocusFrame) {
  // Notes what the tree asks its style to draw.
  class TRecordingStyle final : public QProxyStyle {
  public:
    // The draw methods are const, so the counters are mutable.
    void drawPrimitive(PrimitiveElement AElement, const QStyleOption *AOption, QPainter *APainter,
                       const QWidget *AWidget) const override {
      if (AElement == PE_FrameFocusRect)
        ++FFocusFrames;
      QProxyStyle::drawPrimitive(AElement, AOption, APainter, AWidget);
    }
    void drawControl(ControlElement AElement, const QStyleOption *AOption, QPainter *APainter,
                     const QWidget *AWidget) const override {
      // Counts item cells drawn with State_HasFocus, even if a style draws no frame for them.
      if (AElement == CE_ItemViewItem && (AOption->state & State_HasFocus))
        ++FFocusedCells;
      QProxyStyle::drawControl(AElement, AOption, APainter, AWidget);
    }
    mutable int FFocusFrames = 0;
    mutable int FFocusedCells = 0;
  };

  const auto LReport = Report(FDetail, FDetailQuery);
  TBasicReportFrame LFrame(*LReport);
  LFrame.resize(900, 300);
  LFrame.show();
  QTreeView *LTree = LFrame.ReportVST();
  auto *LStyle = new TRecordingStyle;
  // setStyle does not take ownership, so the tree as parent deletes the style.
  LStyle->setParent(LTree);
  LTree->setStyle(LStyle);
  LFrame.activateWindow();
  // A window that is not active does not truly give focus to the tree, and the test would pass
  // trivially.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&LFrame));
  LTree->setFocus();
  ASSERT_TRUE(LTree->hasFocus());
  const QModelIndex LDay = LTree->model()->index(0, 0, LTree->model()->index(0, 0));
  LTree->setCurrentIndex(LDay);
  ASSERT_EQ(LTree->currentIndex(), LDay);
  // Grabbing makes the viewport paint through the recording style.
  LTree->viewport()->grab();
  EXPECT_EQ(LStyle->FFocusFrames, 0);
  EXPECT_EQ(LStyle->FFocusedCells, 0);
}

TEST_F(TReportTreeTest, ASelectedRowLooksUnselected) {
  // The invalid day: a selection colour would hide its red.
  const auto LReport = Report({Line("2024-03-05 06:00", "2024-03-05 07:00", "CZ"),
                               Line("2024-03-05 09:00", "2024-03-05 08:30", "D"),
                               Line("2024-03-05 12:00", "border", "CZ"),
                               Line("2024-03-05 13:00", "2024-03-05 14:00", "CZ")},
                              Interval(EncodeDate(2024, 3, 5), EncodeDate(2024, 3, 5)));
  TBasicReportFrame LFrame(*LReport);
  LFrame.resize(900, 300);
  LFrame.show();
  QTreeView *LTree = LFrame.ReportVST();
  const QModelIndex LDay = LTree->model()->index(0, 0, LTree->model()->index(0, 0));
  // The 09:00–08:30 wait turns the day red, which the selection must not cover.
  ASSERT_EQ(LDay.data(Qt::ForegroundRole).value<QColor>(), Red);
  const QImage LBefore = LTree->viewport()->grab().toImage();
  LTree->selectionModel()->select(LDay,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  ASSERT_TRUE(LTree->selectionModel()->isRowSelected(LDay.row(), LDay.parent()));
  // Selecting the row must not change a single pixel.
  EXPECT_EQ(LTree->viewport()->grab().toImage(), LBefore);
}

} // namespace
