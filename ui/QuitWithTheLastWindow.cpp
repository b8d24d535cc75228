/*
 * Filters every event the application delivers; a top-level widget's Hide queues a check, once per
 * batch of hidings, that quits when no window of the user's is visible.
 */
#include "ui/QuitWithTheLastWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

QuitWithTheLastWindow::QuitWithTheLastWindow() {
  setObjectName(QStringLiteral("QuitWithTheLastWindow"));
  qApp->installEventFilter(this);
}

bool QuitWithTheLastWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
      !checkPending_) {
    // The flag lets several windows hiding in one go share a single queued check.
    checkPending_ = true;
    QTimer::singleShot(0, this, [this] {
      checkPending_ = false;
      QuitIfNoWindowLeft();
    });
  }
  // Events are only watched, never consumed.
  return false;
}

void QuitWithTheLastWindow::QuitIfNoWindowLeft() {
  // A minimized window is still shown; a tooltip or an open menu is no
  // window of the user's.
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (const QWidget* window : windows) {
    const Qt::WindowType type = window->windowType();
    if (window->isVisible() && type != Qt::ToolTip && type != Qt::Popup && type != Qt::Desktop) return;
  }
  QCoreApplication::quit();
}
