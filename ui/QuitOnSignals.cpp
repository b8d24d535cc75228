#include "ui/QuitOnSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <tuple>

namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

// Where the handler tells the event loop: a signal handler may only do what
// is safe at any moment, which a write to a pipe is.
volatile std::sig_atomic_t writeEnd = -1;

void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
  errno = saved;
}

}  // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their default action
  writeEnd = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::Quit);
  static_assert(std::tuple_size_v<decltype(previous_)> == kSignals.size());
  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t k = 0; k < kSignals.size(); ++k) {
    ::sigaction(kSignals[k], nullptr, &previous_[k]);
    // A signal the program was started ignoring (nohup, a background job)
    // stays ignored.
    if (previous_[k].sa_handler != SIG_IGN) ::sigaction(kSignals[k], &action, nullptr);
  }
}

QuitOnSignals::~QuitOnSignals() {
  if (pipe_[0] < 0) return;
  for (std::size_t k = 0; k < kSignals.size(); ++k) ::sigaction(kSignals[k], &previous_[k], nullptr);
  writeEnd = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void QuitOnSignals::Quit() {
  char bytes[16];
  while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  received_ = true;
  if (mainLoop_)
    QCoreApplication::quit();  // a Quit event to the application, as the session manager's last word
  else
    QCoreApplication::exit(0);  // ends the loops the start waits in; quit() would do nothing yet
}
