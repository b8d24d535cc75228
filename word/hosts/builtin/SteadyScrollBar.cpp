#include "word/hosts/builtin/SteadyScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

SteadyScrollBar::Look SteadyScrollBar::CurrentLook() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
          value() == minimum(), value() == maximum()};
}

void SteadyScrollBar::sliderChange(SliderChange change) {
  if (change != SliderRangeChange && change != SliderValueChange && change != SliderStepsChange)
    return QScrollBar::sliderChange(change);
  // A new range comes before the value that follows it (the end of the
  // text): the look is compared once both are set, before the window's
  // paint that the same change asks for.
  if (lookCheckPosted_) return;
  lookCheckPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        lookCheckPosted_ = false;
        if (CurrentLook() != painted_) update();
      },
      Qt::QueuedConnection);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event) {
  painted_ = CurrentLook();
  ++paints_;
  QScrollBar::paintEvent(event);
}
