#pragma once
// SIGTERM, SIGINT and SIGHUP (the system ending the program, Ctrl+C in its
// terminal, its terminal closing) end the program the way the end of a
// desktop session does: the application is asked to quit, so the windows
// close and the document host quits without saving (an office then ends
// and its temporary profile goes), rather than the process vanishing with
// them. Nothing is asked and nothing saved in the user's stead, as at the
// session's end. The first signal puts back the default action, so that a
// second one ends the program at once; a signal ignored from the start
// (nohup) stays ignored.
//
// Until the main loop runs there is no application loop to quit: a signal
// then ends whatever loop the start waits in (a message box, the office's
// start) and is left for the start to see (Received).

#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

class QuitOnSignals final : public QObject {
 public:
  // Made once, after the application.
  explicit QuitOnSignals(QObject* parent = nullptr);
  ~QuitOnSignals() override;
  QuitOnSignals(const QuitOnSignals&) = delete;
  QuitOnSignals& operator=(const QuitOnSignals&) = delete;

  // Called just before the application's main loop starts.
  void MainLoopStarts() { mainLoop_ = true; }
  // Whether a signal came.
  bool Received() const { return received_; }

 private:
  void Quit();

  int pipe_[2] = {-1, -1};
  // What each of the three signals did before, given back at the end.
  std::array<struct sigaction, 3> previous_{};
  QSocketNotifier* notifier_ = nullptr;
  bool mainLoop_ = false;
  bool received_ = false;
};
