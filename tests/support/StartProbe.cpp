// Preloaded into the program by the start tests: writes into the file named
// by JARGONIX_PROBE_REPORT the text of each message box shown (and answers
// it, as a user pressing OK would), and, once the first window other than a
// box is painted, the program's modules, office, sound, Wayland and image
// format libraries then mapped;
// the process ends there with status 0. With JARGONIX_PROBE_STAY set, it
// leaves the boxes up and goes on after the first paint, writing "painted".

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::ofstream& Report() {
  static std::ofstream report(qgetenv("JARGONIX_PROBE_REPORT").toStdString(), std::ios::app);
  return report;
}

void ReportMappedLibraries() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string file = line.substr(slash + 1);
    for (const char* watched : {"libjargonix-", "libuno_", "libQt6Multimedia", "libwayland-client"})
      if (file.rfind(watched, 0) == 0) Report() << "mapped: " << file << '\n';
    if (line.find("/imageformats/") != std::string::npos) Report() << "mapped: imageformats/" << file << '\n';
  }
}

class Probe final : public QObject {
 public:
  // The application's: gone with it when the program ends on its own.
  explicit Probe(QObject* application) : QObject(application) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && event->type() == QEvent::Show) {
      Report() << "box: " << box->text().toStdString() << std::endl;
      if (!qEnvironmentVariableIsSet("JARGONIX_PROBE_STAY")) QTimer::singleShot(0, box, &QMessageBox::accept);
    } else if (event->type() == QEvent::Paint && widget->isWindow() && !qobject_cast<QMessageBox*>(widget)) {
      qApp->removeEventFilter(this);
      QTimer::singleShot(0, [] {
        ReportMappedLibraries();
        if (qEnvironmentVariableIsSet("JARGONIX_PROBE_STAY")) {
          Report() << "painted" << std::endl;
          return;
        }
        Report().flush();
        std::_Exit(0);
      });
    }
    return false;
  }
};

void Watch() { qApp->installEventFilter(new Probe(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
