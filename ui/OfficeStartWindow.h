#pragma once
// The small window shown while LibreOffice starts: what is going on, a busy
// bar, and Annuler to give up. It shows itself at the first wait and hides
// when the start is over.

#include <QWidget>

#include "word/hosts/writer/OfficeStartWatch.h"

class QEventLoop;
class QPushButton;

class OfficeStartWindow final : public QWidget, public OfficeStartWatch {
  Q_OBJECT
 public:
  OfficeStartWindow();

  bool Waiting(std::chrono::milliseconds slice) override;
  void Finished() override;
  void Notice(const std::string& text) override;

  bool gaveUp() const { return gaveUp_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void GiveUp();

  QPushButton* cancel_;
  QEventLoop* waiting_ = nullptr;  // the wait in progress
  bool gaveUp_ = false;
};
