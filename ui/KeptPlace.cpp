#include "ui/KeptPlace.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Over a window near the screen's edge, as much of it as fits on the
// screen, its top-left corner first.
QRect OnScreen(QRect place, const QWidget& over) {
  const QRect screen = over.screen()->availableGeometry();
  place.moveLeft(std::max(screen.left(), std::min(place.left(), screen.right() + 1 - place.width())));
  place.moveTop(std::max(screen.top(), std::min(place.top(), screen.bottom() + 1 - place.height())));
  return place;
}

}  // namespace

KeptPlace::KeptPlace(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

bool KeptPlace::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->spontaneous()) return false;
  if (event->type() == QEvent::Hide) {
    place_ = window_->geometry();
  } else if (event->type() == QEvent::Show) {
    // Before the dialog's own show handler, which leaves a window given its
    // geometry where it is.
    if (!place_) {
      const QWidget* over = window_->parentWidget();
      if (!over) return false;
      place_ = OnScreen(QRect(over->frameGeometry().center() - window_->rect().center(), window_->size()), *over);
    }
    window_->setGeometry(*place_);
  }
  return false;
}
