#pragma once
// The about window: the title picture, the version, the author's link and
// an invitation to share the program.

#include <QDialog>

class ClickableLabel;
class QLabel;
class QPushButton;

class frmAbout final : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* owner);

  void Form_Load();
  void cmdOK_Click();
  void Picture1_Click();
  void Label1_Click();
  void Label1_MouseMove();
  void Label2_MouseMove();
  void Label3_MouseMove();
  void Form_MouseMove();

 signals:
  // The close box: the window is to be unloaded (OK only hides it).
  void closedByBox();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The controls keep the original design's names; the numbered ones say
  // their role here.
  ClickableLabel* Picture1;  // the title banner, a link to the author's site
  ClickableLabel* Label2;    // the version and the author
  ClickableLabel* Label1;    // the link to the author's site
  QLabel* Image1;            // a payment card's logo
  ClickableLabel* Label3;    // the invitation to give
  QLabel* Image2;            // another payment card's logo
  QPushButton* cmdOK;
};
