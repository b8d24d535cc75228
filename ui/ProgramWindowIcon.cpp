#include "ui/ProgramWindowIcon.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "res/Artwork.h"

namespace {

// Once `main` is painted, and after that paint is shown.
class AfterFirstPaint final : public QObject {
 public:
  explicit AfterFirstPaint(QWidget& main) : QObject(&main) { main.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(ProgramWindowIcon()); });
      deleteLater();
    }
    return false;
  }
};

}  // namespace

QIcon ProgramWindowIcon() {
  // The name the desktop entry gives (Icon=word-jargonix). An icon the theme
  // names but has no picture for is no icon.
  const QIcon themed = QIcon::fromTheme(QStringLiteral("word-jargonix"));
  if (!themed.isNull() && !themed.availableSizes().isEmpty()) return themed;
  return artwork::ProgramIcon();
}

void WearProgramIconOncePainted(QWidget& main) { new AfterFirstPaint(main); }
