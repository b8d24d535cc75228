#pragma once
// A dialog shown again comes back where it was when it was hidden, where
// the user may have moved it; its first showing puts it over its parent.
//
// The place kept and given back is that of the window's inside, never that
// of its frame: the frame is not known before the first showing, and window
// managers disagree with Qt about its size (Metacity counts its shadow).
// QDialog's own centring at each showing, by the frame, brought the about
// window back a title bar lower than the first time; keeping the position
// of the frame instead moved it by as much at every showing under Metacity.

#include <QObject>
#include <QRect>
#include <optional>

class QWidget;

class KeptPlace final : public QObject {
 public:
  // Watches the window's showings, as its child.
  explicit KeptPlace(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::optional<QRect> place_;
};
