#pragma once
// How the expressions window asks for one expression: the edit dialog in the
// program, scripted answers in tests.

#include <string>

#include "generator/Seam.h"

class QWidget;

class ExpressionDialog {
 public:
  virtual ~ExpressionDialog() = default;
  // 1 with the confirmed text in szText, or 2 with szText unchanged.
  virtual int ShowWindow(QWidget* parent, std::string& szText) = 0;
};

class EditPipeauDialog final : public ExpressionDialog {
 public:
  int ShowWindow(QWidget* parent, std::string& szText) override;
};

using EditDialog = Seam<ExpressionDialog, EditPipeauDialog>;
