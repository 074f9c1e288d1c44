#include "CalculateReportFrm.h"

#include "BasicReportFrm.h"
#include "config/SettingsData.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TCalculateReportFrame::TCalculateReportFrame(const TUserData &AAccount,
                                             const TSettingsData &ASettings)
    : QWidget(nullptr), FSettings(ASettings),
      FQuery(std::make_unique<TReportQuery>(AAccount, ASettings)) {
  auto *LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);

  FReportsPageControl = new QTabWidget(this);
  FReportsPageControl->setObjectName(QStringLiteral("ReportsPageControl"));
  LLayout->addWidget(FReportsPageControl, 1);

  FStatusEdit = new QLineEdit(this);
  FStatusEdit->setObjectName(QStringLiteral("StatusEdit"));
  FStatusEdit->setReadOnly(true);
  FStatusEdit->installEventFilter(this);
  LLayout->addWidget(FStatusEdit);
}

TCalculateReportFrame::~TCalculateReportFrame() {
  DoneReport();
}

bool TCalculateReportFrame::CreateReport(QWidget *AParentToSet, const TQueryData &AQueryData,
                                         const TWayPathRequest &ARequest) {
  DoneReport();
  FURLSelected = false;
  FStatusEdit->clear();
  FStatusEdit->setToolTip(QString());
  FRulesOutdated = false;
  FRulesText = FSettings.RulesText();
  const auto LShowURL = [this](const QString &AURL) { FStatusEdit->setText(AURL); };
  if (!FQuery->CreateReport(AQueryData, LShowURL, ARequest)) {
    // The query has told the user already and kept nothing.
    DoneReport();
    return false;
  }
  // Said where the user looks anyway, once per query, without a box to
  // click away: the report is there, its edge days may be short of a tour.
  if (!FQuery->WideningWarning().isEmpty()) {
    FStatusEdit->setText(FQuery->WideningWarning() + u' ' + FStatusEdit->text());
    FStatusEdit->setToolTip(FQuery->WideningWarning());
  }

  for (const auto &LReport : FQuery->Reports()) {
    // A tab caption treats "&" as a mnemonic mark; a name shows as it is.
    QString LCaption = LReport->GetTabName();
    LCaption.replace(QLatin1Char('&'), QLatin1String("&&"));
    FReportsPageControl->addTab(new TBasicReportFrame(*LReport), LCaption);
  }

  if (AParentToSet) {
    QLayout *LLayout = AParentToSet->layout();
    if (!LLayout) {
      LLayout = new QVBoxLayout(AParentToSet);
      LLayout->setContentsMargins(0, 0, 0, 0);
    }
    LLayout->addWidget(this);
    show();
  }
  return true;
}

void TCalculateReportFrame::DoneReport() {
  // The trees refer to the reports' days: they go first.
  while (FReportsPageControl->count() > 0) {
    QWidget *LPage = FReportsPageControl->widget(0);
    FReportsPageControl->removeTab(0);
    delete LPage;
  }
  FQuery->DoneReport();
}

void TCalculateReportFrame::CheckRules() {
  if (FReportsPageControl->count() == 0)
    return;
  FRulesOutdated = FSettings.RulesText() != FRulesText;
  for (int LPage = 0; LPage < FReportsPageControl->count(); ++LPage)
    if (auto *LFrame = qobject_cast<TBasicReportFrame *>(FReportsPageControl->widget(LPage)))
      LFrame->SetRulesOutdated(FRulesOutdated);
}

void TCalculateReportFrame::StatusEditClick() {
  // The click itself has already put the caret somewhere, so taking the
  // selection away leaves the address in place; the first click selects it
  // whole, ready to be copied.
  if (!FURLSelected)
    FStatusEdit->selectAll();
  else
    FStatusEdit->deselect();
  FURLSelected = !FURLSelected;
}

bool TCalculateReportFrame::eventFilter(QObject *AWatched, QEvent *AEvent) {
  if (AWatched == FStatusEdit && AEvent->type() == QEvent::MouseButtonRelease) {
    const auto *LMouse = static_cast<QMouseEvent *>(AEvent);
    if (LMouse->button() == Qt::LeftButton &&
        FStatusEdit->rect().contains(LMouse->position().toPoint()))
      StatusEditClick();
  }
  return QWidget::eventFilter(AWatched, AEvent);
}
