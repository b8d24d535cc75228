#pragma once
// The small window shown while LibreOffice starts: what is going on, a busy
// bar, and Annuler to give up. It shows itself at the first wait of each
// start and hides when the start is over, or, at the program's start, once
// the main window shows, so that something is on screen all along.

#include <QWidget>

#include "word/hosts/writer/OfficeStartWatch.h"

class QEventLoop;
class QPushButton;

class OfficeStartWindow final : public QWidget, public OfficeStartWatch {
  Q_OBJECT
 public:
  OfficeStartWindow();

  bool Waiting(std::chrono::milliseconds slice) override;
  void Finished(bool connected) override;
  void Notice(const std::string& text) override;

  // While true, the window stays shown after a start until this is set
  // false again (the program's first window is not shown yet).
  void KeepShownAfterStart(bool keep);
  // Whether the user gave the last start up.
  bool gaveUp() const { return gaveUp_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void GiveUp();

  QPushButton* cancel_;
  QEventLoop* waiting_ = nullptr;  // the wait in progress
  bool gaveUp_ = false;
  bool starting_ = false;
  bool keepShown_ = false;
};
