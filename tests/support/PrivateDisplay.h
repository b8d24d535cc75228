#pragma once
// A display of the test's own: Xvfb started on a number it picks itself
// (-displayfd), so that tests can run side by side; ended with the object.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

class PrivateDisplay {
 public:
  PrivateDisplay() {
    int number[2];
    if (pipe(number) != 0) return;
    const std::string fd = std::to_string(number[1]);
    // -noreset: a server whose last client leaves resets, and refuses
    // connections meanwhile; a test's clients come and go.
    const char* argv[] = {"Xvfb", "-displayfd",  fd.c_str(),  "-noreset", "-screen",
                          "0",    "1024x768x24", "-nolisten", "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, number[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(number[1]);
    if (spawned) {
      // The number comes once the server listens; nothing comes when it fails.
      std::string digits;
      char c = 0;
      while (read(number[0], &c, 1) == 1 && c != '\n') digits.push_back(c);
      if (!digits.empty()) name_ = ":" + digits;
    }
    close(number[0]);
  }
  ~PrivateDisplay() {
    int status = 0;
    if (server_ > 0 && kill(server_, SIGTERM) == 0) waitpid(server_, &status, 0);
  }
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // Empty when the server could not be started.
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};
