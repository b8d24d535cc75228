#pragma once
// The one-line dialog in which the user types an expression.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class frmEditPipeau final : public QDialog {
  Q_OBJECT
 public:
  explicit frmEditPipeau(QWidget* owner);

  // Shows the dialog modally over parent with szText in its box ("Ajouter"
  // for an empty text, "Editer" otherwise). 1 when the user pressed OK on a
  // text that is not empty, which is then in szText; 2 otherwise, szText
  // unchanged. Spaces are kept as typed.
  int ShowWindow(QWidget* parent, std::string& szText);

  // Does nothing while the text is one the file cannot take.
  void cmdOK_Click();
  void cmdCancel_Click();

 signals:
  // Closed by its close box: the dialog is to be unloaded (the buttons only
  // hide it).
  void closedByBox();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void UpdateWarning();

  bool bCancel_ = true;
  bool closedByBox_ = false;
  bool placed_ = false;
  QLabel* Label1;    // "Pipeau", the field's label
  QLineEdit* Text1;  // the expression being written
  QLabel* warning_;
  QPushButton* cmdCancel;
  QPushButton* cmdOK;
};
