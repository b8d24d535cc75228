#pragma once
// Runs a program as a fresh process, as a user starts it, and says what it
// cost: the wall time from start to exit and its peak resident memory, and
// when it was started (for moments the child reports on the steady clock).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

struct ChildCost {
  std::chrono::steady_clock::time_point started;
  bool ok = false;             // started, and exited with status 0
  double milliseconds = 0;     // wall time
  double cpuMilliseconds = 0;  // user and system time of the child itself
  double peakMegabytes = 0;
};

// `environment` entries ("NAME=value") are added to this process's own;
// standard output and standard error go to /dev/null. The peak memory is
// that of the whole process tree that wait4 reports, which starts from this
// process's own peak: callers that need a child's own read it from inside.
inline ChildCost RunChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ChildCost cost;
  const auto start = cost.started = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      cost.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      cost.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
      auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
      };
      cost.cpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
      cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return cost;
}
