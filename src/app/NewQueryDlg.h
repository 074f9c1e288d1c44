#pragma once
// The new-query dialog: one vehicle of the signed-in account and an interval
// of whole days. It checks the choice before it closes with OK, so the main
// window only ever receives a query that may be asked for.

#include "shared/CommonThings.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TNewQueryDialog;
}

class TNewQueryDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TNewQueryDialog)

public:
  ~TNewQueryDialog() override;

  // Shows the dialog modally, loaded from AQueryData; on OK writes the
  // choice back (both days at 00:00) and returns true, on Cancel leaves
  // AQueryData as it was.
  static bool Execute(TQueryData &AQueryData);

  // Closing with OK checks the choice; a failed check says why and keeps the
  // dialog open with what the user entered.
  void accept() override;

private:
  TNewQueryDialog();

  // The vehicles of GLoggedUser in list order, so a row is a vehicle index.
  void FormCreate();
  void LoadData(const TQueryData &AQueryData);
  TQueryData SaveData() const;

  std::unique_ptr<Ui::TNewQueryDialog> FUi;
};
