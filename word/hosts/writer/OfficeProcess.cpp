#include "word/hosts/writer/OfficeProcess.h"

#include "word/hosts/writer/OfficePipe.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

constexpr int kRestartStatus = 81;  // a fresh profile's first run

// The state letter and the processor ticks (user and system) of a process.
bool ReadStat(pid_t pid, char& state, unsigned long long& ticks) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 2));
  std::string skip;
  fields >> state;
  for (int field = 4; field <= 13; ++field) fields >> skip;  // ppid .. cmajflt
  unsigned long long user = 0, system = 0;
  fields >> user >> system;
  ticks = user + system;
  return static_cast<bool>(fields);
}

// Takes the name of the office's pipe before the office is started with it
// on its command line, which others can read: the file that holds the name
// is ours, in a folder where nobody else may remove it, so nobody else can
// take the name. The office, of our user, finds nobody listening there and
// replaces it with its own.
void HoldPipeName(const std::string& pipeName) {
  const std::filesystem::path file = OfficePipeFile(pipeName);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (file.native().size() >= sizeof address.sun_path) return;
  std::memcpy(address.sun_path, file.c_str(), file.native().size() + 1);
  const int holder = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (holder < 0) return;
  bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(holder);
}

}  // namespace

OfficeProcess::OfficeProcess(Setup setup) : setup_(std::move(setup)), program_(setup_.programFolder + "/soffice.bin") {
  if (access(program_.c_str(), X_OK) != 0) {
    const int cause = errno;
    if (cause == ENOENT || cause == ENOTDIR)
      error_ = "LibreOffice n'est pas installé (" + program_ +
               " est introuvable) : installez le paquet Debian libreoffice-writer.";
    else
      error_ = "LibreOffice ne peut pas être lancé (" + program_ + " : " + std::strerror(cause) + ").";
    return;
  }
  if (setup_.pipeNames.empty()) {
    error_ = "LibreOffice ne peut pas être lancé : aucun nom de canal.";
    return;
  }
  std::lock_guard lock(mutex_);
  Spawn();
  started_ = running_;
}

void OfficeProcess::Spawn() {
  // Everything the child needs is prepared before fork: after it, only exec.
  std::vector<std::string> args = {program_,  // the office finds its installation from its own path
                                   "--norestore",
                                   "--nologo",
                                   "--nodefault",
                                   "--nolockcheck",
                                   "--nofirststartwizard",
                                   "--accept=pipe,name=" + setup_.pipeNames.at(static_cast<std::size_t>(starts_)) +
                                       ";urp;StarOffice.ComponentContext"};
  if (!setup_.visible) args.insert(args.begin() + 1, "--headless");
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // Our own client settings must not reach the office, and its temporary
  // files go to a folder of ours. Its profile is named in its environment,
  // which only we may read: from its name other users could tell the name
  // of the pipe the office keeps for itself, and take it first.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, "URE_", 4) != 0 && std::strncmp(*entry, "UNO_", 4) != 0 &&
        std::strncmp(*entry, "TMPDIR=", 7) != 0 && std::strncmp(*entry, "UserInstallation=", 17) != 0)
      environment.emplace_back(*entry);
  if (!setup_.temporaryFolder.empty()) environment.push_back("TMPDIR=" + setup_.temporaryFolder);
  environment.push_back("UserInstallation=" + setup_.profileUrl);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  HoldPipeName(setup_.pipeNames.at(static_cast<std::size_t>(starts_)));
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child == 0) {
    // The office dies with us, even when we are killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    // Its pipes and files are ours alone, whatever the user's umask: a pipe
    // others may open lets them drive the office as us.
    umask(077);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (child < 0) {
    error_ = std::string("LibreOffice ne peut pas être lancé : ") + std::strerror(errno);
    return;
  }
  pid_ = child;
  running_ = true;
  ++starts_;
  cpuSeen_ = 0;
  if (reaper_.joinable()) reaper_.join();  // the previous office's, already done
  reaper_ = std::thread([this, child] { Reap(child); });
}

void OfficeProcess::Reap(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  std::lock_guard lock(mutex_);
  if (pid_ == child) {
    running_ = false;
    status_ = status;
  }
  ended_.notify_all();
}

pid_t OfficeProcess::pid() const {
  std::lock_guard lock(mutex_);
  return running_ ? pid_ : -1;
}

std::string OfficeProcess::pipeName() const {
  std::lock_guard lock(mutex_);
  if (setup_.pipeNames.empty()) return {};
  return setup_.pipeNames.at(static_cast<std::size_t>(std::max(starts_ - 1, 0)));
}

bool OfficeProcess::Running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

std::string OfficeProcess::HowItEnded() const {
  std::lock_guard lock(mutex_);
  if (running_) return "toujours en marche";
  if (WIFEXITED(status_)) return "code de sortie " + std::to_string(WEXITSTATUS(status_));
  if (WIFSIGNALED(status_)) {
    const int signal = WTERMSIG(status_);
    const char* name = sigabbrev_np(signal);
    return "arrêté par le signal " + std::to_string(signal) + (name ? std::string(" (SIG") + name + ")" : "");
  }
  return "fin inconnue";
}

bool OfficeProcess::KeepRunning() {
  std::lock_guard lock(mutex_);
  if (running_) return true;
  if (pid_ > 0 && !killed_ && !restarted_ && WIFEXITED(status_) && WEXITSTATUS(status_) == kRestartStatus &&
      static_cast<std::size_t>(starts_) < setup_.pipeNames.size()) {
    restarted_ = true;
    Spawn();
  }
  return running_;
}

bool OfficeProcess::MakesProgress() {
  std::lock_guard lock(mutex_);
  if (!running_) return true;  // ended: KeepRunning says what follows
  char state = '?';
  unsigned long long ticks = 0;
  if (!ReadStat(pid_, state, ticks)) return true;
  if (state == 'T' || state == 't') return false;
  // Running, waiting for its turn on a loaded machine, or for the disk.
  const bool moved = ticks > cpuSeen_ || state == 'R' || state == 'D';
  cpuSeen_ = ticks;
  return moved;
}

bool OfficeProcess::Stopped() const {
  std::lock_guard lock(mutex_);
  char state = '?';
  unsigned long long ticks = 0;
  return running_ && ReadStat(pid_, state, ticks) && (state == 'T' || state == 't');
}

bool OfficeProcess::ServicesItsWindows() const {
  std::lock_guard lock(mutex_);
  return running_ && MainLoopWaits(pid_);
}

bool OfficeProcess::MainLoopWaits(pid_t pid) {
  // The system call the main thread is in: its number first, or "running".
  // A main loop idles in one of these, waiting for its next event.
  std::ifstream current("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  if (!(current >> number)) return false;
  for (const long waiting : {
#ifdef SYS_poll
           static_cast<long>(SYS_poll),
#endif
#ifdef SYS_select
           static_cast<long>(SYS_select),
#endif
#ifdef SYS_epoll_wait
           static_cast<long>(SYS_epoll_wait),
#endif
           static_cast<long>(SYS_ppoll), static_cast<long>(SYS_pselect6), static_cast<long>(SYS_epoll_pwait)})
    if (number == waiting) return true;
  return false;
}

bool OfficeProcess::EndsWithin(std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  return ended_.wait_for(lock, patience, [this] { return !running_; });
}

void OfficeProcess::Kill() {
  std::lock_guard lock(mutex_);
  killed_ = true;
  // Not reaped while running_ holds: the pid is still ours.
  if (running_) kill(pid_, SIGKILL);
}

void OfficeProcess::Stop(std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  ended_.wait_for(lock, patience, [this] { return !running_; });
  if (running_) {
    killed_ = true;
    kill(pid_, SIGKILL);
    ended_.wait(lock, [this] { return !running_; });
  }
}

OfficeProcess::~OfficeProcess() {
  if (waitForUser_) {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [this] { return !running_; });
  } else {
    Stop(std::chrono::milliseconds(0));
  }
  if (reaper_.joinable()) reaper_.join();
}
