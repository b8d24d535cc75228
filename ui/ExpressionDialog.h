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

// Tests install scripted answers here; without them the expressions window
// uses the one it was given: the program's edit dialog, through Forms
// (EditDialog::GetOr).
using EditDialog = Seam<ExpressionDialog, Forms>;
