#include "LoginDlg.h"

#include "Footer.h"
#include "config/SettingsData.h"
#include "service/UserData.h"
#include "ui_LoginDlg.h"

TLoginDialog::TLoginDialog() : QDialog(nullptr), FUi(std::make_unique<Ui::TLoginDialog>()) {
  FUi->setupUi(this);
  // A dialog border without title-bar buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(345, 214);
  connect(FUi->LoginButton, &QPushButton::clicked, this, &TLoginDialog::accept);
  connect(FUi->CancelButton, &QPushButton::clicked, this, &TLoginDialog::reject);
}

TLoginDialog::~TLoginDialog() = default;

bool TLoginDialog::Execute() {
  TLoginDialog LDialog;
  LDialog.FUi->UserNameEdit->setText(GSettings->UserName());
  LDialog.FUi->PasswordEdit->clear();
  // Straight to the password when the name is known already.
  if (LDialog.FUi->UserNameEdit->text().isEmpty())
    LDialog.FUi->UserNameEdit->setFocus();
  else
    LDialog.FUi->PasswordEdit->setFocus();
  CenterOnActiveWindow(&LDialog);
  return LDialog.exec() == QDialog::Accepted;
}

void TLoginDialog::accept() {
  // The texts go as typed: names and passwords may begin or end with blanks.
  if (LoginToService(GLoggedUser, FUi->UserNameEdit->text(), FUi->PasswordEdit->text(),
                     EndpointFromSettings(*GSettings), GSettings.get()))
    QDialog::accept();
}
