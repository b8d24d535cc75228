#include "ui/KeyboardHostLoader.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <memory>
#include <system_error>

#include "base/KeyboardModule.h"
#include "loader/ModuleLoader.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/keyboard/WaylandSession.h"

namespace {

std::string WhyNotLoaded(const std::filesystem::path& module, const std::string& why) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(module, error))
    return "Le module de Word Jargonix qui tape dans une autre fenêtre est introuvable (" + module.string() +
           ") : réinstallez Word Jargonix.";
  return "Le module de Word Jargonix qui tape dans une autre fenêtre n'a pas pu être chargé (" + why +
         ") : installez les paquets Debian libx11-6, libxtst6 et libxkbcommon0.";
}

}  // namespace

void RegisterKeyboardHostFromModule(HostRegistry& registry, const std::filesystem::path& moduleFolder,
                                    KeyboardWatch* watch, std::uint64_t window,
                                    const std::filesystem::path& stateFolder) {
  // The module's own registry answers; it is filled at its first load.
  auto loaded = std::make_shared<HostRegistry>();
  auto load = [loaded, module = moduleFolder / kKeyboardModule, watch, window,
               state = stateFolder.string()]() -> std::string {
    if (loaded->Choose("keyboard")) return {};
    std::string why;
    const auto registerHost =
        LoadModuleFunction<RegisterKeyboardHostFunction>(module, kRegisterKeyboardHostFunction, why);
    if (!registerHost) return WhyNotLoaded(module, why);
    registerHost(loaded.get(), watch, window, state.c_str());
    return loaded->Choose("keyboard") ? "" : WhyNotLoaded(module, "keyboard");
  };
  registry.Register(
      "keyboard",
      [loaded, load] {
        if (std::string why = load(); !why.empty()) return CallResult::Failure(why);
        return loaded->CreateObject(HostRegistry::kWordApplication);
      },
      [loaded, load, window]() -> std::string {
        // Outside Wayland, or with an X window named on the command line,
        // X takes the keys. In a Wayland session the module says whether the
        // desktop offers a way in: it is loaded for the question (there, Qt
        // has mapped libwayland-client anyway), so that a start outside
        // Wayland never maps it.
        if (window != 0 || !InWaylandSession()) return {};
        if (std::string why = load(); !why.empty()) return why;
        return loaded->WhyUnavailable("keyboard");
      });
}

bool KeyboardNoticeWatch::Waiting(const std::string& notice, std::chrono::milliseconds slice) {
  // Stopped meanwhile: the notice would hide what the stop shows.
  if (keepWaiting_ && !keepWaiting_()) return false;
  // Each time: the window showed other things since the last wait (the
  // document lost, a sentence), and the notice must come back over them.
  show_(notice);
  QEventLoop loop;
  QTimer::singleShot(slice, &loop, &QEventLoop::quit);
  // A quit asked meanwhile (a signal, the session's end) ends this loop too.
  loop.exec();
  return !QCoreApplication::closingDown() && (!keepWaiting_ || keepWaiting_());
}

void KeyboardNoticeWatch::KeysSent() {
  keysSent_ = std::chrono::steady_clock::now();
  if (filtering_ || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(this);
  filtering_ = true;
}

bool KeyboardNoticeWatch::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) &&
      std::chrono::steady_clock::now() - keysSent_ < kKeysInFlight)
    return true;
  return QObject::eventFilter(watched, event);
}

bool KeyboardNoticeWatch::OursHasFocus() { return QGuiApplication::focusWindow() != nullptr; }

void KeyboardNoticeWatch::After(std::chrono::milliseconds delay, std::function<void()> call) {
  QTimer::singleShot(delay, QCoreApplication::instance(), std::move(call));
}
