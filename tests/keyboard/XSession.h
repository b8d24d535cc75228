#pragma once
// A private X server (Xvfb, on a number it picks itself) and terminals
// running `cat > FILE` on it: real windows of another program to type into,
// whose bytes are read back.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/PrivateDisplay.h"
#include "tests/support/Processes.h"

extern char** environ;

namespace xsession {

// Starts `argv` with `extraEnv` ("NAME=value") added, stdout and stderr
// to /dev/null; -1 when it could not be started.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  for (const std::string& extra : extraEnv) {
    const std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(envText, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    envText.push_back(extra);
  }
  return SpawnQuietly(argv, envText);
}

inline int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
  const pid_t pid = Spawn(argv, extraEnv);
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  return pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The private server with the test's own connection to it.
class Xvfb : public PrivateDisplay {
 public:
  Xvfb() {
    if (!name().empty()) display_ = XOpenDisplay(name().c_str());
  }
  ~Xvfb() {
    if (display_) XCloseDisplay(display_);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // The test's own connection.
  Display* display() const { return display_; }
  std::string Env() const { return "DISPLAY=" + name(); }

  // The top-level window titled `title`, once it is shown.
  Window FindWindow(const std::string& title, std::chrono::milliseconds limit = std::chrono::seconds(15)) const {
    return FindWindowWhere([&](const std::string& name) { return name == title; }, limit);
  }
  // The same for the first shown window whose title `fits`.
  Window FindWindowWhere(const std::function<bool(const std::string&)>& fits,
                         std::chrono::milliseconds limit = std::chrono::seconds(15)) const {
    Window found = None;
    WaitUntil([&] { return (found = Search(DefaultRootWindow(display_), fits)) != None; }, limit);
    return found;
  }

  void Focus(Window window) const {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
  }

  // The whole keyboard description, as xkbcomp writes it: any key left
  // changed shows here.
  std::string Keymap() const { return Output("xkbcomp -xkb " + name() + " - 2>/dev/null"); }

 private:
  Window Search(Window window, const std::function<bool(const std::string&)>& fits) const {
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name) {
      const bool same = fits(name);
      XFree(name);
      XWindowAttributes attributes;
      if (same && XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable)
        return window;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = None;
    if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
      for (unsigned k = 0; k < count && found == None; ++k) found = Search(children[k], fits);
      if (children) XFree(children);
    }
    return found;
  }

  Display* display_ = nullptr;
};

// A terminal whose keys go, byte for byte, to a file: no echo, no line
// editing, Return as a line feed.
class CatTerminal {
 public:
  CatTerminal(const Xvfb& x, std::filesystem::path file, std::string title)
      : file_(std::move(file)), title_(std::move(title)) {
    std::ofstream(file_, std::ios::binary).flush();
    pid_ = Spawn({"xterm", "-u8", "-T", title_, "-geometry", "80x10+0+0", "-e", "sh", "-c",
                  "stty -icanon -echo; exec cat > \"$0\"", file_.string()},
                 {x.Env(), "LC_ALL=C.UTF-8"});
    if (pid_ > 0) window_ = x.FindWindow(title_);
    // The terminal reads its keys once cat runs behind it.
    if (window_ != None) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ~CatTerminal() { Close(); }
  CatTerminal(const CatTerminal&) = delete;
  CatTerminal& operator=(const CatTerminal&) = delete;

  void Close() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  Window window() const { return window_; }
  pid_t pid() const { return pid_; }
  const std::string& title() const { return title_; }
  std::string Bytes() const {
    std::ifstream in(file_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The bytes once there are `size` of them (or what came in time).
  std::string BytesWhen(std::size_t size, std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    WaitUntil([&] { return Bytes().size() >= size; }, limit);
    return Bytes();
  }

 private:
  std::filesystem::path file_;
  std::string title_;
  pid_t pid_ = -1;
  Window window_ = None;
};

}  // namespace xsession
