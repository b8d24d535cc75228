#include "word/hosts/writer/OfficeProcess.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr int kRestartStatus = 81;  // a fresh profile's first run

std::string UniquePipeName() {
  std::random_device entropy;
  return "jargonix-" + std::to_string(getpid()) + "-" + std::to_string(entropy());
}

}  // namespace

OfficeProcess::OfficeProcess(const std::string& programFolder, bool visible)
    : program_(programFolder + "/soffice.bin"), pipeName_(UniquePipeName()), visible_(visible) {
  if (access(program_.c_str(), X_OK) != 0) {
    error_ = program_ + ": " + std::strerror(errno);
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "jargonix-office-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error_ = std::string("no temporary profile: ") + std::strerror(errno);
    return;
  }
  profile_ = pattern;
  Spawn();
}

void OfficeProcess::Spawn() {
  // Everything the child needs is prepared before fork: after it, only exec.
  std::vector<std::string> args = {program_,  // the office finds its installation from its own path
                                   "--norestore",
                                   "--nologo",
                                   "--nodefault",
                                   "--nolockcheck",
                                   "--nofirststartwizard",
                                   "-env:UserInstallation=file://" + profile_,
                                   "--accept=pipe,name=" + pipeName_ + ";urp;StarOffice.ComponentContext"};
  if (!visible_) args.insert(args.begin() + 1, "--headless");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Our own client settings must not reach the office.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, "URE_", 4) != 0 && std::strncmp(*entry, "UNO_", 4) != 0) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The office dies with us, even when we are killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (pid_ < 0) error_ = std::string("cannot start the office: ") + std::strerror(errno);
}

bool OfficeProcess::KeepRunning() {
  if (pid_ <= 0) return false;
  int status = 0;
  const pid_t ended = waitpid(pid_, &status, WNOHANG);
  if (ended == 0) return true;
  pid_ = -1;
  if (ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == kRestartStatus && !restarted_) {
    restarted_ = true;
    Spawn();
    return pid_ > 0;
  }
  return false;
}

void OfficeProcess::Stop(std::chrono::milliseconds patience) {
  if (pid_ <= 0) return;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

OfficeProcess::~OfficeProcess() {
  if (pid_ > 0) {
    if (waitForUser_) {
      int status = 0;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    } else {
      Stop(std::chrono::milliseconds(0));
    }
  }
  if (!profile_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
  }
}
