#include "ui/OfficeStartWindow.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "prompts/Prompts.h"

OfficeStartWindow::OfficeStartWindow() {
  setObjectName(QStringLiteral("OfficeStartWindow"));
  setWindowTitle(QStringLiteral("Word Jargonix"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("Démarrage de LibreOffice…"), this);
  layout->addWidget(text);
  auto* busy = new QProgressBar(this);
  busy->setRange(0, 0);  // no end known: the bar just moves
  busy->setTextVisible(false);
  layout->addWidget(busy);
  cancel_ = new QPushButton(QStringLiteral("Annuler"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  connect(cancel_, &QPushButton::clicked, this, &OfficeStartWindow::GiveUp);
  setMinimumWidth(320);
}

bool OfficeStartWindow::Waiting(std::chrono::milliseconds slice) {
  if (!starting_) {
    // A new start: whatever was given up before is history.
    starting_ = true;
    gaveUp_ = false;
    cancel_->setEnabled(true);
    if (!isVisible()) {
      adjustSize();
      if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
      show();
    }
    raise();
    activateWindow();
  }
  // The window's events run meanwhile: the bar moves, Annuler answers.
  if (gaveUp_) return false;
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(slice.count()), &loop, &QEventLoop::quit);
  waiting_ = &loop;
  loop.exec();
  waiting_ = nullptr;
  return !gaveUp_;
}

void OfficeStartWindow::Finished(bool connected) {
  starting_ = false;
  // At the program's start nothing else is on screen yet: the window stays
  // until the main window shows (KeepShownAfterStart(false) hides it then).
  // A start that failed is told in a box of its own.
  if (!keepShown_ || !connected) hide();
}

void OfficeStartWindow::KeepShownAfterStart(bool keep) {
  keepShown_ = keep;
  if (!keep && !starting_) hide();
}

void OfficeStartWindow::Notice(const std::string& text) {
  Prompt::Get().Warning(this, windowTitle(), QString::fromStdString(text));
}

void OfficeStartWindow::GiveUp() {
  gaveUp_ = true;
  cancel_->setEnabled(false);
  if (waiting_) waiting_->quit();
}

void OfficeStartWindow::closeEvent(QCloseEvent* event) {
  GiveUp();
  event->accept();
}
