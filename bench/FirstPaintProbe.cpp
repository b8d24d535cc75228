// Preloaded into a Qt Widgets program by the start benchmarks: ends the
// process as soon as its first window has been painted. Into the file named
// by JARGONIX_PROBE_REPORT go its peak resident memory at that moment (the
// parent cannot see it: the peak of a spawned process starts from its
// parent's) and the moment itself on the steady clock, which the parent
// shares: the time a user waits for the window, without the process's end.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// "41234 kB 1234567890123": the peak, then the nanoseconds of the steady clock.
void ReportFirstPaint() {
  const auto painted = std::chrono::steady_clock::now().time_since_epoch();
  const QByteArray report = qgetenv("JARGONIX_PROBE_REPORT");
  if (report.isEmpty()) return;
  std::ifstream status("/proc/self/status");
  std::ofstream out(report.toStdString());
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) out << line.substr(6);  // "  41234 kB"
  out << ' ' << std::chrono::duration_cast<std::chrono::nanoseconds>(painted).count() << '\n';
}

class FirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
      qApp->removeEventFilter(this);
      // The window's children paint in the same pass: end once it is over.
      QTimer::singleShot(0, [] {
        ReportFirstPaint();
        std::_Exit(0);
      });
    }
    return false;
  }
};

void WatchForTheFirstPaint() { qApp->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstPaint)
