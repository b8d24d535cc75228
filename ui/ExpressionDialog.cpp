/*
 * Hands the expressions window's request to the program's edit dialog.
 */
#include "ui/ExpressionDialog.h"

#include "ui/Forms.h"
#include "ui/frmEditPipeau.h"

int EditPipeauDialog::ShowWindow(QWidget* parent, std::string& szText) {
  return forms_.EditPipeau().ShowWindow(parent, szText);
}
