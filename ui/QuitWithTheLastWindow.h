#pragma once
// The program ends when its last window is gone, however it went. Qt ends
// it only when the last window is closed while it is still shown: the
// document window, which hides itself as its last document closes (after
// its question, inside its own close), left a process without a window
// once the main window had gone before it.

#include <QObject>

class QuitWithTheLastWindow final : public QObject {
 public:
  // Watches every window's hiding, from the application; made when the main
  // loop is about to run (a quit does nothing before).
  QuitWithTheLastWindow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Quits when no window is shown. Run once the hiding's handler is over,
  // which may show another window in its place.
  void QuitIfNoWindowLeft();
  bool checkPending_ = false;
};
