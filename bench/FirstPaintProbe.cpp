// Preloaded into a Qt Widgets program by the start benchmarks: ends the
// process as soon as its first window has been painted, so that the time
// from start to exit is the time a user waits for that window. Its peak
// resident memory at that moment goes into the file named by
// JARGONIX_PROBE_REPORT (the parent cannot see it: the peak of a spawned
// process starts from its parent's).

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void ReportPeakMemory() {
  const QByteArray report = qgetenv("JARGONIX_PROBE_REPORT");
  if (report.isEmpty()) return;
  std::ifstream status("/proc/self/status");
  std::ofstream out(report.toStdString());
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) out << line.substr(6) << '\n';  // "  41234 kB"
}

class FirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
      qApp->removeEventFilter(this);
      // The window's children paint in the same pass: end once it is over.
      QTimer::singleShot(0, [] {
        ReportPeakMemory();
        std::_Exit(0);
      });
    }
    return false;
  }
};

void WatchForTheFirstPaint() { qApp->installEventFilter(new FirstPaint); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstPaint)
