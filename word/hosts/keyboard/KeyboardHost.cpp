#include "word/hosts/keyboard/KeyboardHost.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "base/Utf8.h"
#include "generator/Cp1252.h"
#include "word/DispatchObject.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/keyboard/KeyboardTyping.h"
#include "word/hosts/keyboard/KeyboardWatch.h"

namespace {

constexpr auto kPickSlice = std::chrono::milliseconds(30);
// Keys lent to characters go back once the typing has rested this long
// (paused, stopped, waiting for the window): longer than a lent key is left
// for the window to read it, so that giving them back waits for nothing.
constexpr auto kRestAfter = std::chrono::milliseconds(2000);

CallResult Object(ObjectRef object) { return CallResult::Success(Variant::Object(std::move(object))); }

// The program's text is Windows-1252: a title's other characters, and each
// byte that is no UTF-8, become "?".
std::string TitleAsText(const std::string& utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Character character = DecodeUtf8(utf8, i);
    const auto byte = character.length ? cp1252::FromUnicode(character.code) : std::nullopt;
    text += byte ? static_cast<char>(*byte) : '?';
    i += std::max<std::size_t>(1, character.length);
  }
  return text;
}

// One chosen window: its keys and the rules that send them.
struct Target : std::enable_shared_from_this<Target> {
  WindowId window = 0;
  std::string title;  // UTF-8
  std::unique_ptr<KeyboardBackend> keys;
  std::optional<KeyboardTyping> typing;
  KeyboardWatch* watch = nullptr;
  std::chrono::steady_clock::time_point lastSend{};
  bool restoreDue = false;  // a rest check is waiting in the event loop

  // After each send: the lent keys go back once nothing was sent for a while.
  void Sent() {
    lastSend = std::chrono::steady_clock::now();
    if (!watch || restoreDue) return;
    restoreDue = true;
    WhenRested(kRestAfter);
  }

 private:
  void WhenRested(std::chrono::milliseconds delay) {
    watch->After(delay, [weak = weak_from_this()] {
      const auto target = weak.lock();
      if (!target) return;
      const auto rested = std::chrono::steady_clock::now() - target->lastSend;
      if (rested < kRestAfter) {
        target->WhenRested(std::chrono::duration_cast<std::chrono::milliseconds>(kRestAfter - rested) +
                           std::chrono::milliseconds(1));
        return;
      }
      target->restoreDue = false;
      if (target->keys) target->keys->RestoreKeys();
    });
  }
};

class KeyboardRange final : public DispatchObject {
 public:
  explicit KeyboardRange(std::shared_ptr<Target> target) : target_(std::move(target)) {
    Method("InsertAfter", [this](Args args) {
      const auto typed = args.size() == 1 ? args.front().AsText() : std::nullopt;
      if (!typed) return CallResult::Failure("InsertAfter takes one text");
      if (!target_->keys) return CallResult::Lost(Gone::Document, "sa fenêtre a été fermée");
      const KeyboardTyping::Result result = target_->typing->Type(*typed);
      target_->Sent();
      switch (result.outcome) {
        case KeyboardTyping::Outcome::Sent:
          return CallResult::Success();
        case KeyboardTyping::Outcome::Waiting:
          return CallResult::NotNow(result.why);
        case KeyboardTyping::Outcome::Gone:
          break;
      }
      // Nothing more goes to that window, whatever comes after.
      std::string why = target_->keys->WhyGone();
      target_->typing.reset();
      target_->keys.reset();
      return CallResult::Lost(Gone::Document, why.empty() ? "sa fenêtre a été fermée" : why);
    });
  }

 private:
  std::shared_ptr<Target> target_;
};

class KeyboardDocument final : public DispatchObject {
 public:
  explicit KeyboardDocument(std::shared_ptr<Target> target) : target_(std::move(target)) {
    Getter("Name", [this](Args) { return CallResult::Success(Variant::Text(TitleAsText(target_->title))); });
    Getter("Range", [this](Args) { return Object(std::make_shared<KeyboardRange>(target_)); });
  }
  const std::shared_ptr<Target>& target() const { return target_; }

 private:
  std::shared_ptr<Target> target_;
};

// The window's view is its application's: scrolling asks nothing of it.
class KeyboardWindow final : public DispatchObject {
 public:
  KeyboardWindow() {
    const auto nothing = [](Args) { return CallResult::Success(); };
    Setter("view", nothing);
    Setter("verticalpercentscrolled", nothing);
    Method("smallscroll", nothing);
  }
};

class KeyboardApplication final : public DispatchObject, public std::enable_shared_from_this<KeyboardApplication> {
 public:
  KeyboardApplication(DeskFactory makeDesk, KeyboardWatch* watch, WindowId window)
      : makeDesk_(std::move(makeDesk)), watch_(watch), window_(window) {
    Method("newwindow", [](Args) { return CallResult::Success(); });
    Setter("Visible", [](Args) { return CallResult::Success(); });
    Getter("Visible", [](Args) { return CallResult::Success(Variant::Bool(true)); });
    Getter("documents", [this](Args args) {
      if (args.empty()) return Object(std::make_shared<Documents>(weak_from_this()));
      const auto name = args.front().AsText();
      if (!name || !current_ || TitleAsText(current_->target()->title) != *name)
        return CallResult::Failure("no open document of that name");
      return Object(current_);
    });
    Getter("activeDocument", [this](Args) {
      if (!current_) return CallResult::Failure("no document");
      return Object(current_);
    });
    Getter("activewindow", [this](Args) {
      if (!current_) return CallResult::Failure("no document window");
      return Object(std::make_shared<KeyboardWindow>());
    });
    // The documents are their applications': nothing to save or close, only
    // the keys to give back.
    Method("quit", [this](Args) {
      ended_ = true;
      Release();
      return CallResult::Success();
    });
  }
  ~KeyboardApplication() override { Release(); }

  CallResult AddDocument() {
    Release();
    if (!desk_) {
      auto desk = makeDesk_();
      std::string why;
      if (!desk->Open(why)) return CallResult::ForUser(why);
      desk_ = std::move(desk);
    }
    WindowId window = 0;
    if (window_ != 0 && desk_->Exists(window_) && !desk_->IsOurs(window_)) {
      window = window_;
    } else {
      window = desk_->PickWindow([this] {
        if (ended_) return false;
        if (watch_) return watch_->Waiting(desk_->PickNotice(), kPickSlice);
        std::this_thread::sleep_for(kPickSlice);
        return true;
      });
      if (window != 0 && desk_->IsOurs(window)) window = 0;
      if (window == 0) {
        const std::string why = desk_->WhyNoWindow();
        return CallResult::ForUser(why.empty() ? "Aucune fenêtre n'a été choisie : rien n'a été tapé." : why);
      }
    }
    desk_->Activate(window);
    auto target = std::make_shared<Target>();
    target->watch = watch_;
    target->window = window;
    target->title = desk_->Title(window);
    target->keys = desk_->KeysFor(window);
    if (!target->keys) return CallResult::ForUser("Le clavier de la fenêtre choisie n'a pas pu être utilisé.");
    target->typing.emplace(*target->keys, target->title);
    current_ = std::make_shared<KeyboardDocument>(target);
    return Object(current_);
  }

 private:
  class Documents final : public DispatchObject {
   public:
    explicit Documents(std::weak_ptr<KeyboardApplication> application) {
      Method("Add", [application](Args) {
        const auto alive = application.lock();
        return alive ? alive->AddDocument() : CallResult::Failure("the application was released");
      });
      // Whatever was typed is the window's application's to keep or not.
      Getter("Saved", [](Args) { return CallResult::Success(Variant::Bool(true)); });
      Method("Save", [](Args) { return CallResult::Success(Variant::Bool(true)); });
    }
  };

  // The keys lent to characters go back; the window is no longer ours to type into.
  void Release() {
    if (!current_) return;
    const auto& target = current_->target();
    if (target->keys) target->keys->RestoreKeys();
    target->typing.reset();
    target->keys.reset();
    current_.reset();
  }

  DeskFactory makeDesk_;
  KeyboardWatch* watch_;
  WindowId window_;
  std::unique_ptr<KeyboardDesk> desk_;
  std::shared_ptr<KeyboardDocument> current_;
  bool ended_ = false;
};

}  // namespace

void RegisterKeyboardHost(HostRegistry& registry, DeskFactory desk, KeyboardWatch* watch, WindowId window,
                          std::function<std::string()> whyUnavailable) {
  registry.Register(
      "keyboard",
      [desk = std::move(desk), watch, window] {
        return Object(std::make_shared<KeyboardApplication>(desk, watch, window));
      },
      std::move(whyUnavailable));
}
