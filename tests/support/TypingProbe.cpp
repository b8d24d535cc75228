// Preloaded into the program by the key click tests: once the main window is
// painted it sets the fastest speed and presses Play, as a user would, and
// writes "typing" into the file named by JARGONIX_PROBE_REPORT. It answers
// "Non" to every question (the unsaved document's at the end) and OK to
// other boxes. When the file named by JARGONIX_PROBE_CLOSE appears, it
// closes the main window, as its close box does. With JARGONIX_PROBE_REST
// set to "stop" or "pause", it presses that button after
// JARGONIX_PROBE_REST_AFTER_MS (2000 by default) and writes "resting": the
// program at rest, for the benchmark of its wake-ups (the probe itself then
// wakes for nothing).

#include <QAbstractSlider>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <fstream>

namespace {

void Report(const char* line) {
  std::ofstream(qgetenv("JARGONIX_PROBE_REPORT").toStdString(), std::ios::app) << line << std::endl;
}

class Probe final : public QObject {
 public:
  // The application's: gone with it when the program ends.
  explicit Probe(QObject* application) : QObject(application) {
    connect(&closeWatch_, &QTimer::timeout, this, [this] {
      if (!main_ || !QFile::exists(qEnvironmentVariable("JARGONIX_PROBE_CLOSE"))) return;
      closeWatch_.stop();
      main_->close();
    });
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && event->type() == QEvent::Show) {
      QAbstractButton* no = box->button(QMessageBox::No);
      QTimer::singleShot(0, box, [box, no] { no ? no->click() : box->accept(); });
    } else if (!main_ && event->type() == QEvent::Paint && widget->objectName() == QStringLiteral("frmMain")) {
      main_ = widget;
      QTimer::singleShot(0, this, [this] {
        if (auto* speed = main_->findChild<QAbstractSlider*>(QStringLiteral("HScroll1")))
          speed->setValue(speed->maximum());
        if (auto* go = main_->findChild<QPushButton*>(QStringLiteral("cmdGo"))) go->click();
        Report("typing");
        if (qEnvironmentVariableIsSet("JARGONIX_PROBE_CLOSE")) closeWatch_.start(50);
        const QString rest = qEnvironmentVariable("JARGONIX_PROBE_REST");
        if (rest.isEmpty()) return;
        bool given = false;
        const int after = qEnvironmentVariableIntValue("JARGONIX_PROBE_REST_AFTER_MS", &given);
        QTimer::singleShot(given ? after : 2000, this, [this, rest] {
          const QString button =
              rest == QStringLiteral("pause") ? QStringLiteral("chkPause") : QStringLiteral("cmdStop");
          if (auto* press = main_->findChild<QPushButton*>(button)) press->click();
          Report("resting");
        });
      });
    }
    return false;
  }

 private:
  QWidget* main_ = nullptr;
  QTimer closeWatch_;
};

void Watch() { qApp->installEventFilter(new Probe(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
