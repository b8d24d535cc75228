#include "ui/PictureOnFirstShow.h"

#include <QEvent>
#include <QLabel>

namespace {

class FirstShow final : public QObject {
 public:
  FirstShow(QLabel* label, QPixmap (*paint)()) : QObject(label), paint_(paint) { label->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      static_cast<QLabel*>(watched)->setPixmap(paint_());
      watched->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QPixmap (*paint_)();
};

}  // namespace

void SetPictureOnFirstShow(QLabel* label, QPixmap (*paint)()) { new FirstShow(label, paint); }
