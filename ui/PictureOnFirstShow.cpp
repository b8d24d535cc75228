/*
 * A one-shot event filter, owned by the label, paints the label's picture at its first Show event
 * for its pixel ratio, then removes and deletes itself.
 */
#include "ui/PictureOnFirstShow.h"

#include <QEvent>
#include <QLabel>

namespace {

class FirstShow final : public QObject {
 public:
  FirstShow(QLabel* label, QPixmap (*paint)(qreal ratio)) : QObject(label), paint_(paint) {
    label->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* label = static_cast<QLabel*>(watched);
      label->setPixmap(paint_(label->devicePixelRatioF()));
      watched->removeEventFilter(this);
      deleteLater();
    }
    // False: the label still handles the event itself.
    return false;
  }

 private:
  QPixmap (*paint_)(qreal ratio);
};

}  // namespace

void SetPictureOnFirstShow(QLabel* label, QPixmap (*paint)(qreal ratio)) { new FirstShow(label, paint); }
