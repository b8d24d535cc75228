#pragma once
// The LibreOffice process that the Writer host starts for itself: a private
// profile, temporary folder and pipe (see OfficeScratch), its life tied to
// ours, its files and pipes ours alone whatever the user's umask. A thread of its own waits for it, so that an office
// that ends, for whatever reason, is reaped at once and its end is known at once.

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class OfficeProcess {
 public:
  struct Setup {
    std::string programFolder;  // holds soffice.bin
    bool visible = false;       // else --headless
    std::string profileUrl;     // given in its environment: others can read a command line
    std::string temporaryFolder;
    // The pipe it listens on at each start: a start again (see KeepRunning)
    // takes the next name.
    std::vector<std::string> pipeNames;
  };

  // Starts soffice.bin; check started() afterwards, error() says why not.
  explicit OfficeProcess(Setup setup);
  // Ends the office: at once, unless the user kept a document open in a
  // visible office, which then ends when the user closes it.
  ~OfficeProcess();
  OfficeProcess(const OfficeProcess&) = delete;
  OfficeProcess& operator=(const OfficeProcess&) = delete;

  bool started() const { return started_; }
  const std::string& error() const { return error_; }
  pid_t pid() const;
  // The pipe the office of the current start listens on.
  std::string pipeName() const;
  bool Running() const;
  // How the office ended, in French: "code de sortie 3", "tué par le signal 9".
  std::string HowItEnded() const;

  // While starting: false when the office has ended. A fresh profile makes
  // the office end once with status 81 to start again: it is started again
  // here, unless it was killed meanwhile.
  bool KeepRunning();
  // True when the office used processor time since the previous call, or
  // waits for the processor or the disk, and is not stopped: an office at
  // work makes progress.
  bool MakesProgress();
  // True when the office has ended, or ends within `patience`.
  bool EndsWithin(std::chrono::milliseconds patience);
  // True when the office is stopped (SIGSTOP, a debugger).
  bool Stopped() const;
  // True when the office's main thread waits for events (its window
  // system's, its timers'): its main loop turns, so it answers its user.
  bool ServicesItsWindows() const;
  // The same for any process of ours: its main thread waits in poll or
  // select. False when that cannot be seen.
  static bool MainLoopWaits(pid_t pid);
  // Ends it now, from any thread; no restart follows.
  void Kill();
  // Waits up to `patience` for the office to end, then kills it.
  void Stop(std::chrono::milliseconds patience);
  // The office keeps a document the user did not want to lose: do not kill
  // it when the program ends, wait for the user to close it.
  void WaitForUserAtEnd() { waitForUser_ = true; }

 private:
  void Spawn();  // with mutex_ held
  void Reap(pid_t child);

  Setup setup_;
  std::string program_;
  bool started_ = false;
  std::string error_;
  bool waitForUser_ = false;

  mutable std::mutex mutex_;
  std::condition_variable ended_;
  pid_t pid_ = -1;
  bool running_ = false;
  int status_ = 0;
  int starts_ = 0;
  bool restarted_ = false;
  bool killed_ = false;
  std::thread reaper_;
  unsigned long long cpuSeen_ = 0;  // processor ticks of pid_ at the last look
};
