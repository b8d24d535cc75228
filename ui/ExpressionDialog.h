#pragma once
// How the expressions window asks for one expression: the edit dialog in the
// program, scripted answers in tests.

#include <string>

#include "base/Seam.h"

class Forms;
class QWidget;

class ExpressionDialog {
 public:
  virtual ~ExpressionDialog() = default;
  // 1 with the confirmed text in szText, or 2 with szText unchanged.
  virtual int ShowWindow(QWidget* parent, std::string& szText) = 0;
};

// The program's edit dialog, loaded through the windows' Forms.
class EditPipeauDialog final : public ExpressionDialog {
 public:
  explicit EditPipeauDialog(Forms& forms) : forms_(forms) {}
  int ShowWindow(QWidget* parent, std::string& szText) override;

 private:
  Forms& forms_;
};

// Tests install scripted answers here; without them the expressions window
// uses its EditPipeauDialog (EditDialog::GetOr).
using EditDialog = Seam<ExpressionDialog, EditPipeauDialog>;
