#pragma once
// The LibreOffice process that the Writer host starts for itself: a private,
// temporary user profile and a pipe of its own, its life tied to ours.

#include <sys/types.h>

#include <chrono>
#include <string>

class OfficeProcess {
 public:
  // Starts soffice.bin from the office's program folder; headless unless
  // `visible`. Check started() afterwards.
  OfficeProcess(const std::string& programFolder, bool visible);
  // Ends the office: at once, unless the user kept a document open in a
  // visible office, which then ends when the user closes it.
  ~OfficeProcess();
  OfficeProcess(const OfficeProcess&) = delete;
  OfficeProcess& operator=(const OfficeProcess&) = delete;

  bool started() const { return pid_ > 0; }
  const std::string& pipeName() const { return pipeName_; }
  pid_t pid() const { return pid_; }
  const std::string& error() const { return error_; }

  // False when the office has exited. A fresh profile makes the office exit
  // once with status 81 to restart itself: it is started again here.
  bool KeepRunning();
  // Waits up to `patience` for the office to exit, then kills it.
  void Stop(std::chrono::milliseconds patience);
  // The office keeps a document the user did not want to lose: do not kill
  // it when the program ends, wait for the user to close it.
  void WaitForUserAtEnd() { waitForUser_ = true; }

 private:
  void Spawn();

  std::string program_;
  std::string profile_;
  std::string pipeName_;
  bool visible_;
  pid_t pid_ = -1;
  bool restarted_ = false;
  bool waitForUser_ = false;
  std::string error_;
};
