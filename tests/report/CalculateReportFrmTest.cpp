/*
 * Tests TCalculateReportFrame against a fixture account with two vehicles and request callables
 * that answer from fixed way-path lines. CreateReport is run into a shown parent and judged by its
 * tabs, the report each tab shows, its place in the parent, and the notifier messages. The status
 * line must show the address of each request as it runs and of the last one at the end, and a
 * widening warning when one is given. A query without data must leave nothing behind, a new query
 * must replace the earlier tabs, and clicks must select and clear the status text. CheckRules must
 * mark every tab once the settings stop matching those the reports were calculated with.
 */
#include "report/CalculateReportFrm.h"
#include "ReportFixture.h"
#include "report/BasicReportFrm.h"
#include "service/RequestTransport.h"
#include "service/UserData.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace {

// An account with two vehicles whose service answers from a fixed list of
// way paths, each request with the lines of its interval.
class TCalculateReportFrameTest : public TReportFixture {
protected:
  // The parent is resized and shown before any report, so the later geometry and visibility checks
  // see real sizes. The container starts outside the parent.
  void SetUp() override {
    TReportFixture::SetUp();
    FAccount.AddVehicle(std::make_unique<TVehicle>("1|A 1|Alpha|x|Owner"));
    // The second vehicle is the one the test interval asks for; its tab caption is expected as
    // "Beta (B 2)".
    FAccount.AddVehicle(std::make_unique<TVehicle>("2|B 2|Beta|x|Owner"));
    FParent.resize(800, 600);
    FParent.show();
    FContainer = std::make_unique<TCalculateReportFrame>(FAccount, *FSettings);
  }

  // Each request is remembered with what the status line showed while it ran.
  TWayPathRequest Serve(const QStringList &ALines) {
    // The lines are captured by value, so the callable outlives the list it was made from. A line
    // is kept when its first ten characters, the date, lie between the interval's dates inclusive;
    // ISO dates compare correctly as strings. For March 2026, "2026-03-02 06:00…" is kept and
    // "2026-02-25…" is not.
    return [this, ALines](const TQueryData &AInterval, QStringList &AOut) {
      const QString LFrom = DateToStr(AInterval.IntervalStart);
      const QString LTo = DateToStr(AInterval.IntervalEnd);
      // Recorded before this request's address is set, so it shows what the earlier request left
      // in the status line.
      FStatusDuring.append(FContainer->StatusEdit()->text());
      GLastQueryURL = QStringLiteral("http://127.0.0.1/exec.cgi?SLo=%1&SHi=%2").arg(LFrom, LTo);
      for (const QString &LLine : ALines)
        if (LLine.left(10) >= LFrom && LLine.left(10) <= LTo)
          AOut.append(LLine);
      return 0;
    };
  }

  QStringList TabCaptions() const {
    QStringList LCaptions;
    for (int i = 0; i < FContainer->ReportsPageControl()->count(); ++i)
      LCaptions.append(FContainer->ReportsPageControl()->tabText(i));
    return LCaptions;
  }

  TUserData FAccount{"u", "p", TServiceEndpoint{}};
  QWidget FParent;
  std::unique_ptr<TCalculateReportFrame> FContainer;
  QStringList FStatusDuring;
  // The second vehicle in March 2026.
  const TQueryData FMarch = Interval(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), 1);
};

// The vehicle tab comes first, then one tab per driver in the order the drivers first appear
// ("Petr" at 09:00 before "Anna & Co" at 12:00). Lines with no driver name add no tab.
TEST_F(TCalculateReportFrameTest, OneTabPerReportVehicleFirstThenDriversAsTheyAppear) {
  const struct {
    const char *Name;
    QStringList Lines;
    QStringList Tabs;
  } LCases[] = {
      {"two drivers",
       {Line("2026-03-02 06:00", "2026-03-02 07:00", "CZ", ""),
        Line("2026-03-02 09:00", "border", "D", "Petr"),
        Line("2026-03-02 12:00", "2026-03-02 13:00", "D", "Anna & Co"),
        Line("2026-03-02 17:00", "border", "CZ", "Petr"),
        Line("2026-03-02 18:00", "2026-03-02 19:00", "CZ", "Anna & Co")},
       // A tab caption would take "&" for a mnemonic mark.
       {"Beta (B 2)", "Petr", "Anna && Co"}},
      {"no driver names",
       {Line("2026-03-02 06:00", "2026-03-02 07:00", "CZ", ""),
        Line("2026-03-03 06:00", "2026-03-03 08:00", "CZ", "")},
       {"Beta (B 2)"}},
  };
  for (const auto &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // A fresh container for each case, so tabs from the earlier case cannot count.
    FContainer = std::make_unique<TCalculateReportFrame>(FAccount, *FSettings);
    ASSERT_TRUE(FContainer->CreateReport(&FParent, FMarch, Serve(LCase.Lines)));
    EXPECT_EQ(TabCaptions(), LCase.Tabs);
    const TReportList &LReports = FContainer->Query().Reports();
    // Tabs and reports must match in number and in order, tab i showing report i.
    ASSERT_EQ(static_cast<int>(LReports.size()), FContainer->ReportsPageControl()->count());
    for (int i = 0; i < FContainer->ReportsPageControl()->count(); ++i) {
      const auto *LFrame =
          qobject_cast<TBasicReportFrame *>(FContainer->ReportsPageControl()->widget(i));
      ASSERT_NE(LFrame, nullptr);
      EXPECT_EQ(&LFrame->Report(), LReports[i].get());
    }
    // Placed in the parent, filling it.
    EXPECT_EQ(FContainer->parentWidget(), &FParent);
    ASSERT_NE(FParent.layout(), nullptr);
    EXPECT_GE(FParent.layout()->indexOf(FContainer.get()), 0);
    EXPECT_TRUE(FContainer->isVisible());
    // Fills the parent exactly, through the layout it was added to.
    EXPECT_EQ(FContainer->geometry(), FParent.rect());
    // A successful query sends no message.
    EXPECT_EQ(FNotifier.Messages, QStringList());
  }
}

// When the widening stops a year out, still abroad, the status line says so
// before the address of the last request; no box waits for a click.
TEST_F(TCalculateReportFrameTest, WideningStoppedAtItsLimitIsToldInTheStatusLine) {
  // Answers every day of whatever interval it is asked for with a German line, so the tour never
  // comes home and the widening runs to its limit.
  const TWayPathRequest LAlwaysAbroad = [](const TQueryData &AInterval, QStringList &AOut) {
    const QString LLast = DateToStr(AInterval.IntervalEnd);
    GLastQueryURL = QStringLiteral("http://127.0.0.1/avlw.cgi?SHi=%1").arg(LLast);
    for (QDate LDay = ToQDate(AInterval.IntervalStart); LDay <= ToQDate(AInterval.IntervalEnd);
         LDay = LDay.addDays(1))
      AOut.append(Line(LDay.toString(Qt::ISODate) + " 08:00", LDay.toString(Qt::ISODate) + " 09:00",
                       "D", "Petr"));
    return 0;
  };
  const TQueryData LMarch2024 = Interval(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), 1);
  ASSERT_TRUE(FContainer->CreateReport(&FParent, LMarch2024, LAlwaysAbroad));
  const QString LWarning = FContainer->Query().WideningWarning();
  EXPECT_TRUE(LWarning.startsWith("The tour at the start of the interval"))
      << LWarning.toStdString();
  // March 2024 widened by a year ends at 2025-03-31. The status line joins the warning and that
  // address with one space, and the tooltip holds the warning alone.
  EXPECT_EQ(FContainer->StatusEdit()->text(),
            LWarning + " http://127.0.0.1/avlw.cgi?SHi=2025-03-31");
  EXPECT_EQ(FContainer->StatusEdit()->toolTip(), LWarning);
  EXPECT_EQ(FNotifier.Messages, QStringList());

  // The next query that comes home shows its address alone.
  ASSERT_TRUE(FContainer->CreateReport(
      &FParent, FMarch, Serve({Line("2026-03-02 06:00", "2026-03-02 07:00", "CZ", "Petr")})));
  EXPECT_EQ(FContainer->StatusEdit()->text(),
            "http://127.0.0.1/exec.cgi?SLo=2026-03-01&SHi=2026-03-31");
  // The warning's tooltip is cleared along with its text.
  EXPECT_EQ(FContainer->StatusEdit()->toolTip(), "");
}

TEST_F(TCalculateReportFrameTest, NoDataLeavesNothingBehind) {
  // No lines: CreateReport fails, sends one info message, and the container stays out of the
  // parent.
  EXPECT_FALSE(FContainer->CreateReport(&FParent, FMarch, Serve({})));
  EXPECT_EQ(FNotifier.Messages,
            QStringList({"info: No data available for the specified interval."}));
  EXPECT_EQ(FContainer->ReportsPageControl()->count(), 0);
  EXPECT_TRUE(FContainer->Query().Reports().empty());
  EXPECT_EQ(FContainer->parentWidget(), nullptr);
  // The parent may never have been given a layout, or it may be left empty.
  EXPECT_TRUE(FParent.layout() == nullptr || FParent.layout()->count() == 0);
}

TEST_F(TCalculateReportFrameTest, ANewQueryReplacesTheTabsOfTheLastOne) {
  const QStringList LLines = {Line("2026-03-02 06:00", "2026-03-02 07:00", "CZ", "Petr"),
                              Line("2026-03-02 09:00", "2026-03-02 10:00", "CZ", "Petr")};
  ASSERT_TRUE(FContainer->CreateReport(&FParent, FMarch, Serve(LLines)));
  ASSERT_EQ(TabCaptions(), QStringList({"Beta (B 2)", "Petr"}));
  // A QPointer turns null when its widget is destroyed, which shows the old page was deleted and
  // not just removed from the tabs.
  const QPointer<QWidget> LOldPage = FContainer->ReportsPageControl()->widget(1);
  EXPECT_FALSE(FContainer->CreateReport(&FParent, FMarch, Serve({})));
  EXPECT_EQ(FContainer->ReportsPageControl()->count(), 0);
  EXPECT_TRUE(LOldPage.isNull());
}

TEST_F(TCalculateReportFrameTest, StatusLineShowsEachRequestAndThenTheLast) {
  // The data in the interval begin abroad, so the start is widened by 30
  // days to find the tour's beginning at home.
  const QStringList LLines = {
      Line("2026-02-25 06:00", "2026-02-25 07:00", "CZ"), Line("2026-02-25 08:00", "border", "D"),
      Line("2026-03-02 06:00", "2026-03-02 07:00", "D"), Line("2026-03-02 12:00", "border", "CZ"),
      Line("2026-03-02 13:00", "2026-03-02 14:00", "CZ")};
  ASSERT_TRUE(FContainer->CreateReport(&FParent, FMarch, Serve(LLines)));
  // Two requests ran: the first saw an empty status line, and the second, the widened one, saw the
  // first one's address.
  EXPECT_EQ(FStatusDuring,
            QStringList({"", "http://127.0.0.1/exec.cgi?SLo=2026-03-01&SHi=2026-03-31"}));
  QLineEdit *LStatus = FContainer->StatusEdit();
  EXPECT_EQ(LStatus, FContainer->findChild<QLineEdit *>("StatusEdit"));
  // The widened start is 2026-03-01 minus 30 days; February 2026 has 28 days, which gives
  // 2026-01-30.
  EXPECT_EQ(LStatus->text(), "http://127.0.0.1/exec.cgi?SLo=2026-01-30&SHi=2026-03-31");
  EXPECT_TRUE(LStatus->isReadOnly());
  // Under the tabs, at the bottom.
  EXPECT_EQ(LStatus->geometry().bottom(), FContainer->height() - 1);
  EXPECT_LE(FContainer->ReportsPageControl()->geometry().bottom(), LStatus->y());
  // The reports keep the interval the user chose.
  EXPECT_EQ(FContainer->Query().Reports()[0]->Query().IntervalStart, FMarch.IntervalStart);
}

TEST_F(TCalculateReportFrameTest, ClicksOnTheStatusLineSelectAndDeselectIt) {
  ASSERT_TRUE(FContainer->CreateReport(
      &FParent, FMarch, Serve({Line("2026-03-02 06:00", "2026-03-02 07:00", "CZ", "")})));
  QLineEdit *LStatus = FContainer->StatusEdit();
  const QString LURL = LStatus->text();
  ASSERT_FALSE(LURL.isEmpty());
  // Clicks alternate: one selects the whole address, the next clears the selection, and the text
  // itself never changes.
  const bool LExpectSelected[] = {true, false, true, false};
  for (const bool LSelected : LExpectSelected) {
    SCOPED_TRACE(LSelected ? "a click that selects" : "a click that deselects");
    // Twenty pixels in, at half height, inside the text of the field.
    QTest::mouseClick(LStatus, Qt::LeftButton, Qt::NoModifier, QPoint(20, LStatus->height() / 2));
    EXPECT_EQ(LStatus->selectedText(), LSelected ? LURL : QString());
    EXPECT_EQ(LStatus->text(), LURL);
  }
  // Another button is no click.
  QTest::mouseClick(LStatus, Qt::RightButton, Qt::NoModifier, QPoint(20, LStatus->height() / 2));
  EXPECT_EQ(LStatus->selectedText(), QString());
}

// Reports on show keep the amounts of the rules they were calculated with;
// once the rules differ, every tab says so beside its total, and no longer
// once they are the same again. Rules that were only saved unchanged say
// nothing.
TEST_F(TCalculateReportFrameTest, ChangedRulesAreToldOnEveryTab) {
  // Out to Germany with Petr and back gives two tabs: the vehicle's and Petr's.
  const QStringList LLines = {Line("2026-03-02 06:00", "2026-03-02 07:00", "CZ", ""),
                              Line("2026-03-02 09:00", "border", "D", "Petr"),
                              Line("2026-03-02 17:00", "border", "CZ", "Petr"),
                              Line("2026-03-02 18:00", "2026-03-02 19:00", "CZ", "")};
  ASSERT_TRUE(FContainer->CreateReport(&FParent, FMarch, Serve(LLines)));
  ASSERT_EQ(FContainer->ReportsPageControl()->count(), 2);
  TCountryData *LHome = FSettings->GetCurrentCountry();
  ASSERT_NE(LHome, nullptr);
  // The wait and the German fee are kept so that later cases can set them back.
  const qint32 LWait = LHome->MaxAllowedWaitTime();
  TCountryData::TFee *LGermany = nullptr;
  for (const auto &LFee : LHome->Fees())
    if (LFee->PlateCode() == "D")
      LGermany = LFee.get();
  ASSERT_NE(LGermany, nullptr);
  const TFeeWithCurrency LGermanFee = LGermany->Fee();
  // Taken before any change, to show the amounts never follow the new rules.
  QStringList LTotals;
  for (int i = 0; i < 2; ++i)
    LTotals.append(qobject_cast<TBasicReportFrame *>(FContainer->ReportsPageControl()->widget(i))
                       ->TotalFeeLabel()
                       ->text());

  struct TCase {
    const char *Name;
    std::function<void()> Change;
    bool Outdated;
  };
  // The changes build on one another in this order. Restoring a value makes the reports current
  // again, and the home-country change comes last because nothing restores it.
  const TCase LCases[] = {
      {"the same rules again", [] {}, false},
      {"the German fee", [&] { LGermany->SetFee(TFeeWithCurrency(45, "EUR")); }, true},
      {"the German fee as it was", [&] { LGermany->SetFee(LGermanFee); }, false},
      // Saved with the rules, but no rules.
      {"another user name", [&] { FSettings->SetUserName("someone else"); }, false},
      {"the longest wait", [&] { LHome->SetMaxAllowedWaitTime(LWait + 1); }, true},
      {"the longest wait as it was", [&] { LHome->SetMaxAllowedWaitTime(LWait); }, false},
      {"another home country", [&] { FSettings->SetCurrentCountryPlateCode("SK"); }, true},
  };
  for (const TCase &LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    LCase.Change();
    FContainer->CheckRules();
    EXPECT_EQ(FContainer->RulesOutdated(), LCase.Outdated);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const auto *LFrame =
          qobject_cast<TBasicReportFrame *>(FContainer->ReportsPageControl()->widget(i));
      ASSERT_NE(LFrame, nullptr);
      // isVisibleTo(LFrame) asks about the label relative to its frame, so the answer does not
      // depend on which tab is currently shown.
      EXPECT_EQ(LFrame->RulesNoticeLabel()->isVisibleTo(LFrame), LCase.Outdated);
      // The notice text is the same whether shown or not; only its visibility changes.
      EXPECT_EQ(LFrame->RulesNoticeLabel()->text(),
                "Calculated with the previous rules; New calculates again.");
      // The amounts stay those calculated.
      EXPECT_EQ(LFrame->TotalFeeLabel()->text(), LTotals[i]);
    }
  }

  // A new calculation uses the rules as they are now, and says nothing.
  ASSERT_TRUE(FContainer->CreateReport(&FParent, FMarch, Serve(LLines)));
  // Calculated with the changed home country, so even those rules count as current.
  EXPECT_FALSE(FContainer->RulesOutdated());
  const auto *LFrame =
      qobject_cast<TBasicReportFrame *>(FContainer->ReportsPageControl()->widget(0));
  EXPECT_FALSE(LFrame->RulesNoticeLabel()->isVisibleTo(LFrame));
}

} // namespace
