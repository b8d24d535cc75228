#pragma once
// A private sway on its headless backend (no screen, no input device, no
// GPU) and a foot terminal on it running `cat > FILE`: a real Wayland
// compositor with the virtual keyboard, and a real window of another
// program whose bytes are read back. Sway will not run as root: under root
// both run as nobody, in a runtime folder of theirs inside the test's own.

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Processes.h"
#include "tests/support/TempFolder.h"

namespace sway {

class Session {
 public:
  // `folder` is the test's own; the compositor's runtime folder goes in it.
  explicit Session(const std::filesystem::path& folder) : runtime_(folder / "runtime") {
    std::filesystem::create_directory(runtime_);
    chmod(runtime_.c_str(), 0700);
    if (getuid() == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody) return;
      uid_ = nobody->pw_uid;
      gid_ = nobody->pw_gid;
      if (chown(folder.c_str(), uid_, gid_) != 0 || chown(runtime_.c_str(), uid_, gid_) != 0) return;
      asOther_ = true;
    }
    const auto config = runtime_ / "config";
    // A small screen: the terminal draws each key on it, by processor.
    std::ofstream(config) << "xwayland disable\noutput HEADLESS-1 resolution 640x480\n";
    sway_ = Spawn({"sway", "-c", config.string()},
                  {"WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1"});
    if (sway_ <= 0) return;
    WaitUntil([&] {
      for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("wayland-", 0) == 0 && name.find(".lock") == std::string::npos) display_ = name;
        if (name.rfind("sway-ipc.", 0) == 0) ipc_ = entry.path().string();
      }
      return !display_.empty() && !ipc_.empty();
    });
  }
  ~Session() {
    for (const pid_t pid : {foot_, sway_}) {
      if (pid <= 0) continue;
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ready() const { return !display_.empty() && !ipc_.empty(); }
  const std::string& display() const { return display_; }
  const std::filesystem::path& runtime() const { return runtime_; }

  // A terminal writing what it is typed into `file`, with the keyboard.
  bool StartTerminal(const std::filesystem::path& file) {
    foot_ = Spawn({"foot", "--app-id=jargonix-target", "sh", "-c", "exec cat > '" + file.string() + "'"});
    if (foot_ <= 0) return false;
    if (!WaitUntil([&] { return Message("-t get_tree").find("jargonix-target") != std::string::npos; })) return false;
    Message("'[app_id=jargonix-target] focus'");
    // cat is reading once the file exists.
    return WaitUntil([&] { return std::filesystem::exists(file); });
  }

  // swaymsg with `arguments` (shell words); its output.
  std::string Message(const std::string& arguments) const {
    return Output("SWAYSOCK='" + ipc_ + "' swaymsg " + arguments + " 2>&1");
  }

  // The keyboard layout the user set (and the variant, "" for none).
  bool SetLayout(const std::string& layout, const std::string& variant) {
    // The variant first cleared: the new layout may not have the old one.
    const std::string out = Message("'input type:keyboard xkb_variant \"\"; input type:keyboard xkb_layout " + layout +
                                    "; input type:keyboard xkb_variant \"" + variant + "\"'");
    return out.find("rror") == std::string::npos;
  }

 private:
  // Started as the compositor's user, in its session, output to /dev/null.
  pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env{"PATH=/usr/bin:/bin", "HOME=" + runtime_.string(),
                                 "XDG_RUNTIME_DIR=" + runtime_.string(), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    if (!display_.empty()) env.push_back("WAYLAND_DISPLAY=" + display_);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // Ended with the test even when the test is killed (a time-out, a
    // closed pipe), so that no compositor outlives it.
    std::vector<std::string> prefix{"setpriv", "--pdeathsig=SIGTERM"};
    if (asOther_)
      prefix.insert(prefix.end(),
                    {"--reuid=" + std::to_string(uid_), "--regid=" + std::to_string(gid_), "--clear-groups"});
    argv.insert(argv.begin(), prefix.begin(), prefix.end());
    return SpawnQuietly(std::move(argv), std::move(env));
  }

  std::filesystem::path runtime_;
  bool asOther_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  pid_t sway_ = -1;
  pid_t foot_ = -1;
  std::string display_;
  std::string ipc_;
};

}  // namespace sway
