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
      QTimer::singleShot(0, qApp, [] {
        // The windows that took the start's icon as their own at their
        // load (the main window, the expressions window: the about window's
        // icon) take the whole one too.
        const qint64 start = QApplication::windowIcon().cacheKey();
        const QIcon whole = ProgramWindowIcon();
        QApplication::setWindowIcon(whole);
        for (QWidget* window : QApplication::topLevelWidgets())
          if (window->testAttribute(Qt::WA_SetWindowIcon) && window->windowIcon().cacheKey() == start)
            window->setWindowIcon(whole);
      });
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
