#pragma once
// The page's scroll bar. Each line typed at the end of a long document moves
// its range by a line, which QScrollBar answers by painting itself again
// (gradients, arrows, a threaded fill) although its handle has not moved a
// pixel: at Turbo speed, a tenth of each tick. This one paints again only
// when what it shows has changed.

#include <QScrollBar>

class SteadyScrollBar final : public QScrollBar {
  Q_OBJECT

 public:
  explicit SteadyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

  // How many times it was painted, for tests.
  int Paints() const { return paints_; }

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // What a paint shows that the range, the value and the page step decide.
  struct Look {
    QRect handle;
    bool atMinimum = false;
    bool atMaximum = false;
    bool operator==(const Look&) const = default;
  };
  Look CurrentLook() const;

  Look painted_;
  bool lookCheckPosted_ = false;
  int paints_ = 0;
};
