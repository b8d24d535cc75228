#pragma once
// The about window: the title picture, the version, the author's link and
// an invitation to share the program.

#include <QDialog>

class ClickableLabel;
class Forms;
class QLabel;
class QPushButton;

class frmAbout final : public QDialog {
  Q_OBJECT
 public:
  frmAbout(QWidget* owner, Forms& forms);

  void Form_Load();
  void cmdOK_Click();
  void Picture1_Click();
  void Label1_Click();
  void Label1_MouseMove();
  void Label2_MouseMove();
  void Label3_MouseMove();
  void Form_MouseMove();

  static QString VersionText();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  Forms& forms_;
  ClickableLabel* Picture1;
  ClickableLabel* Label2;
  ClickableLabel* Label1;
  QLabel* Image1;
  ClickableLabel* Label3;
  QLabel* Image2;
  QPushButton* cmdOK;
};
