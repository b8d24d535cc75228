#pragma once
// A label that reports clicks and mouse moves, for pictures and links.

#include <QLabel>
#include <QMouseEvent>

class ClickableLabel final : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();
  void mouseMoved();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
  }
};
