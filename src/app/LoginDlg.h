#pragma once
// The login dialog: asks for the service account's user name and password
// and signs in before it lets itself close with OK. A refused sign-in keeps
// it open for another try; the core has told the user why.

#include <QDialog>
#include <memory>

namespace Ui {
class TLoginDialog;
}

class TLoginDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TLoginDialog)

public:
  ~TLoginDialog() override;

  // Shows the dialog modally with the last signed-in user name; true after a
  // successful sign-in, GLoggedUser then holds the new account.
  static bool Execute();

  // Closing with OK signs in first and closes only when that succeeded.
  void accept() override;

private:
  TLoginDialog();

  std::unique_ptr<Ui::TLoginDialog> FUi;
};
