#pragma once
// A PulseAudio sound server of the test's own, whose only output is a null
// sink: a real audio device for the key click, with nothing to hear. Its
// home, runtime folder and socket are in a temporary folder, so that tests
// run side by side (and as root, for CI); it ends, and its folder goes, with
// the object.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

class NullSink {
 public:
  NullSink() {
    namespace fs = std::filesystem;
    fs::create_directory(folder_ / "home");
    fs::create_directory(folder_ / "run");
    fs::permissions(folder_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    const std::string home = (folder_ / "home").string();
    const std::string run = (folder_ / "run").string();
    const std::string protocol = "module-native-protocol-unix auth-anonymous=1 socket=" + socket();
    pid_ = fork();
    if (pid_ == 0) {
      // Nothing of the session's: no X display, no D-Bus, no other server.
      std::string homeVariable = "HOME=" + home, runVariable = "XDG_RUNTIME_DIR=" + run;
      char* const environment[] = {homeVariable.data(), runVariable.data(), const_cast<char*>("PATH=/usr/bin:/bin"),
                                   nullptr};
      const std::string load = "--load=" + protocol;
      // Idle for ever: the test says when it ends. No log but errors.
      ::execle("/usr/bin/pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
               "--disallow-exit", "--log-level=error", "--load=module-null-sink", load.c_str(),
               static_cast<char*>(nullptr), environment);
      ::_exit(127);
    }
    // Ready when it answers (a few hundred milliseconds), or gone.
    for (int tenth = 0; tenth < 100 && !ready_; ++tenth) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      ready_ = fs::exists(socket()) && Pactl("info").find("Default Sink: null") != std::string::npos;
      if (!ready_) ::usleep(100000);
    }
  }
  ~NullSink() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    for (int tenth = 0; tenth < 50; ++tenth) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
      ::usleep(100000);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  NullSink(const NullSink&) = delete;
  NullSink& operator=(const NullSink&) = delete;

  // False when /usr/bin/pulseaudio (tools/install-deps) did not start.
  bool ready() const { return ready_; }
  // What a client puts in PULSE_SERVER to play there.
  std::string server() const { return "unix:" + socket(); }
  // The output of `pactl <arguments>` asked of this server.
  std::string Pactl(const std::string& arguments) const {
    const std::string command = "env -i PATH=/usr/bin:/bin PULSE_SERVER=" + server() +
                                " HOME=" + (folder_ / "home").string() + " pactl " + arguments + " 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      std::array<char, 4096> chunk;
      for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        output.append(chunk.data(), got);
      ::pclose(pipe);
    }
    return output;
  }
  // The streams playing into the sink, one line each.
  std::string SinkInputs() const { return Pactl("list short sink-inputs"); }

 private:
  std::string socket() const { return (folder_ / "run" / "native").string(); }

  TempFolder folder_;
  pid_t pid_ = -1;
  bool ready_ = false;
};
