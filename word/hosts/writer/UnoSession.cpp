#include "word/hosts/writer/UnoSession.h"

#include <signal.h>
#include <com/sun/star/bridge/XBridgeFactory.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/connection/XConnector.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "generator/Cp1252.h"
#include "word/hosts/writer/OfficePipe.h"

namespace {

// The office's program folder; JARGONIX_OFFICE_DIR points elsewhere (an
// office installed by hand, or none at all in tests).
std::string OfficeProgramFolder() {
  const char* chosen = std::getenv("JARGONIX_OFFICE_DIR");
  return chosen && *chosen ? chosen : LIBREOFFICE_PROGRAM_DIR;
}

// The client's own UNO runtime, made once, from the office we were built
// against (its libraries are the ones we run with) or else the chosen one.
// The office's types must be known to it before the first call into the
// office, or the bridge crashes on the first office type it meets.
css::uno::Reference<css::uno::XComponentContext> LocalContext() {
  static const css::uno::Reference<css::uno::XComponentContext> context = [] {
    std::error_code ignored;
    const std::string folder = std::filesystem::exists(LIBREOFFICE_PROGRAM_DIR "/unorc", ignored)
                                   ? std::string(LIBREOFFICE_PROGRAM_DIR)
                                   : OfficeProgramFolder();
    setenv("URE_MORE_TYPES", ("file://" + folder + "/types/offapi.rdb").c_str(), 0);
    return cppu::defaultBootstrap_InitialComponentContext(
        rtl::OUString::createFromAscii(("file://" + folder + "/unorc").c_str()));
  }();
  return context;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

// An office with a display plug-in can show its windows; the "nogui" build
// of Debian cannot, and runs headless.
bool HasDisplayPlugin() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(OfficeProgramFolder(), error))
    if (entry.path().filename().string().rfind("libvclplug_", 0) == 0) return true;
  return false;
}

std::string Seconds(std::chrono::milliseconds duration) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) + " secondes";
}

}  // namespace

// Told by the office when it is asked to end, from its own menu or by us:
// the documents it then closes go with the application.
class UnoSession::QuitWatch final : public cppu::WeakImplHelper1<css::frame::XTerminateListener2> {
 public:
  std::atomic<bool> quitting{false};
  void SAL_CALL queryTermination(const css::lang::EventObject&) override { quitting = true; }
  void SAL_CALL notifyTermination(const css::lang::EventObject&) override { quitting = true; }
  void SAL_CALL cancelTermination(const css::lang::EventObject&) override { quitting = false; }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}
};

UnoSession::UnoSession(Limits limits, OfficeStartWatch* watch) : limits_(limits) {
  // A write to an office that went away must be an error, not our death.
  signal(SIGPIPE, SIG_IGN);
  const bool display = HasDisplay();
  visible_ = display && HasDisplayPlugin();
  scratch_ = std::make_unique<OfficeScratch>();
  if (!scratch_->made()) {
    error_ = "LibreOffice ne peut pas démarrer : " + scratch_->error() + ".";
    return;
  }
  std::vector<std::string> pipeNames;
  for (int start = 0; start <= OfficeScratch::kLastStart; ++start) pipeNames.push_back(scratch_->PipeName(start));
  process_ = std::make_unique<OfficeProcess>(OfficeProcess::Setup{
      OfficeProgramFolder(), visible_, scratch_->ProfileUrl(), scratch_->OfficeTemp().string(), pipeNames});
  if (!process_->started()) {
    error_ = process_->error();
    return;
  }
  // Said once the office is on its way, so that it starts while the user
  // reads.
  if (display && !visible_) {
    const std::string notice =
        "Cette installation de LibreOffice ne peut pas afficher de fenêtre (paquet libreoffice-writer-nogui ?) : "
        "Writer écrira sans être vu, et vous pourrez enregistrer le document en quittant. Installez le paquet "
        "Debian libreoffice-writer pour le voir écrire.";
    std::fprintf(stderr, "word-jargonix: %s\n", notice.c_str());
    if (watch) watch->Notice(notice);
  }
  Start(watch);
  if (!desktop_.is()) {
    process_->Stop(std::chrono::milliseconds(0));
    return;
  }
  watchdog_ = std::thread([this] { Watch(); });
}

void UnoSession::Start(OfficeStartWatch* watch) {
  // The connection is made on a thread of its own, so that this one can
  // show the start, judge whether it still goes on, and restart the office
  // (it must: the office dies with the thread that started it).
  std::atomic<bool> abandon{false};
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  bool done = false;
  std::string connectError;
  std::string refusal;
  std::thread connecting([&] {
    try {
      Connect(abandon);
    } catch (const css::uno::Exception& error) {
      connectError = Describe(error);
    } catch (const PipeNotOurs& error) {
      refusal = error.what();
    } catch (const std::exception& error) {
      connectError = error.what();
    }
    std::lock_guard lock(doneMutex);
    done = true;
    doneSignal.notify_all();
  });

  const auto started = Clock::now();
  auto lastProgress = started;
  auto lastLook = started;
  for (;;) {
    {
      std::unique_lock lock(doneMutex);
      if (done) break;
      if (!watch) doneSignal.wait_for(lock, std::chrono::milliseconds(100));
    }
    if (watch && !watch->Waiting(std::chrono::milliseconds(100)) && error_.empty()) {
      error_ = "Démarrage de LibreOffice abandonné à votre demande.";
      cancelled_ = true;
    }
    const auto now = Clock::now();
    if (error_.empty() && !process_->KeepRunning())
      error_ = "LibreOffice s'est arrêté pendant son démarrage (" + process_->HowItEnded() + ").";
    if (error_.empty() && now - lastLook >= std::chrono::seconds(1)) {
      lastLook = now;
      if (process_->MakesProgress())
        lastProgress = now;
      else if (now - lastProgress > limits_.stall)
        error_ = "LibreOffice n'a pas répondu : son démarrage n'avance plus depuis " + Seconds(limits_.stall) + ".";
    }
    if (error_.empty() && now - started > limits_.startAtMost)
      error_ = "LibreOffice n'a pas répondu en " + Seconds(limits_.startAtMost) + ".";
    if (!error_.empty() && !abandon) {
      // The connecting thread may wait on the office: ending it frees it.
      abandon = true;
      process_->Kill();
    }
  }
  connecting.join();
  if (watch) watch->Finished(error_.empty() && connectError.empty() && refusal.empty());
  // Nothing was written to whoever holds the pipe: the user hears who it is.
  if (error_.empty() && !refusal.empty()) error_ = refusal;
  if (error_.empty() && !connectError.empty()) {
    error_ = process_->Running() ? "LibreOffice n'a pas répondu comme prévu (" + connectError + ")."
                                 : "LibreOffice s'est arrêté pendant son démarrage (" + process_->HowItEnded() + ").";
  }
  if (!error_.empty()) {
    desktop_.clear();
    try {
      if (bridge_.is()) bridge_->dispose();
    } catch (...) {
    }
    bridge_.clear();
  }
}

void UnoSession::Connect(const std::atomic<bool>& abandon) {
  for (;;) {
    if (abandon) return;
    try {
      const pid_t office = process_->pid();
      if (office > 0) {
        const auto desktop = css::frame::Desktop::create(Dial(process_->pipeName(), office, bridge_));
        quitWatch_ = new QuitWatch;
        desktop->addTerminateListener(css::uno::Reference<css::frame::XTerminateListener>(quitWatch_.get()));
        desktop_ = desktop;
        return;
      }
    } catch (const css::connection::NoConnectException&) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

css::uno::Reference<css::uno::XComponentContext> UnoSession::Dial(const std::string& pipeName, pid_t office,
                                                                  css::uno::Reference<css::lang::XComponent>& bridge) {
  const auto context = LocalContext();
  const auto factory = context->getServiceManager();
  const css::uno::Reference<css::bridge::XBridgeFactory> bridges(
      factory->createInstanceWithContext("com.sun.star.bridge.BridgeFactory", context), css::uno::UNO_QUERY_THROW);
  const auto connection = ConnectToOffice(pipeName, office);
  const auto made = bridges->createBridge("", "urp", connection, nullptr);
  bridge.set(made, css::uno::UNO_QUERY);
  return css::uno::Reference<css::uno::XComponentContext>(made->getInstance("StarOffice.ComponentContext"),
                                                          css::uno::UNO_QUERY_THROW);
}

UnoSession::Timing::Timing(UnoSession& session, bool watched) : session_(session), watched_(watched) {
  if (!watched_) return;
  session_.callStarted_ = Clock::now().time_since_epoch().count();
  // A watchdog asleep for want of a call is woken for this one.
  if (session_.watchdogIdle_) {
    std::lock_guard lock(session_.mutex_);
    session_.wake_.notify_one();
  }
}

UnoSession::Timing::~Timing() {
  if (watched_) session_.callStarted_ = 0;
}

CallResult UnoSession::Queue(std::function<void()> calls) {
  if (queued_.failed()) return Settle();
  // A lost or ended office is said as any call says it.
  if (lost() != Loss::None || ended_ || !desktop_.is()) return Run([] { return CallResult::Success(); });
  const bool queued = queued_.Add([this, calls = std::move(calls)] {
    const Timing timing(*this, true);
    calls();
  });
  // One of those before failed while this one waited for room.
  if (!queued) return Settle();
  return CallResult::Success();
}

CallResult UnoSession::Settle() {
  queued_.Wait();
  if (const std::exception_ptr thrown = queued_.TakeFailure()) return Judge(thrown);
  return CallResult::Success();
}

CallResult UnoSession::Judge(std::exception_ptr thrown) {
  try {
    std::rethrow_exception(std::move(thrown));
  } catch (const css::lang::DisposedException& error) {
    return AfterException(error, true);
  } catch (const css::uno::Exception& error) {
    return AfterException(error, false);
  } catch (const std::exception& error) {
    return CallResult::Failure(error.what());
  } catch (...) {
    return CallResult::Failure("the office call failed");
  }
}

CallResult UnoSession::AfterException(const css::uno::Exception& error, bool disposed) {
  // A bridge that dies with its office fails the call before the office is
  // reaped: give the office a moment to be seen gone.
  if (disposed && process_) process_->EndsWithin(std::chrono::milliseconds(300));
  if (const Loss loss = lost(); loss != Loss::None) {
    End(std::chrono::milliseconds(0));
    return CallResult::Lost(Gone::Application, Reason(loss));
  }
  if (disposed) return DocumentGone();
  return CallResult::Failure(Describe(error));
}

bool UnoSession::Quitting() const { return quitWatch_.is() && quitWatch_->quitting; }

CallResult UnoSession::DocumentGone() {
  if (Quitting() || lost() != Loss::None) {
    // It was on its way out: a moment to end by itself, then it is ended.
    End(std::chrono::milliseconds(1000));
    return CallResult::Lost(Gone::Application, Reason(Loss::Ended));
  }
  return CallResult::Lost(Gone::Document, "sa fenêtre a été fermée");
}

void UnoSession::End(std::chrono::milliseconds patience) {
  ended_ = true;
  if (process_) process_->Stop(patience);
  // The calls queued for an office that ended fail at once: none is under
  // way once its folder goes.
  queued_.Wait();
  scratch_.reset();
}

UnoSession::Loss UnoSession::lost() const {
  if (cut_) return Loss::Frozen;
  if (process_ && !process_->Running()) return Loss::Ended;
  return Loss::None;
}

std::string UnoSession::Reason(Loss loss) {
  switch (loss) {
    case Loss::Ended:
      return "LibreOffice s'est arrêté";
    case Loss::Frozen:
      return "LibreOffice a cessé de répondre";
    case Loss::None:
      break;
  }
  return {};
}

bool UnoSession::Frozen(const Limits& limits, const CallLook& look) {
  // A loaded machine, or an office making its first window, is slow without
  // being frozen: nothing is judged within the limit.
  if (look.running <= limits.call) return false;
  if (look.stopped) return true;
  // Headless, nobody can be answering the office: one that did nothing for
  // the call during as long again is frozen, and so is any call after ten
  // times the limit.
  if (!look.visible) return look.idle >= limits.call || look.running > limits.call * 10;
  // A visible office whose main loop still turns answers its user: a call
  // that waits on it waits on what the office shows them (a question of its
  // own), however long they take to read it. Cutting it would take their
  // document. One whose main loop stays away (a deadlock, an endless loop)
  // is frozen after ten times the limit.
  return look.running > limits.call * 10 && look.unserviced >= limits.call;
}

std::optional<UnoSession::Clock::time_point> UnoSession::NextLook(const Limits& limits, std::int64_t started, bool cut,
                                                                  Clock::time_point now) {
  if (started == 0 || cut) return std::nullopt;
  const Clock::time_point limit = Clock::time_point(Clock::duration(started)) + limits.call;
  return now < limit ? limit : now + kLookEvery;
}

void UnoSession::Watch() {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  std::unique_lock lock(mutex_);
  std::int64_t judged = 0;  // the call past its limit, by its start
  Clock::time_point lastProgress, lastServiced;
  while (!stopping_) {
    if (const auto next = NextLook(limits_, callStarted_, cut_, Clock::now())) {
      wake_.wait_until(lock, *next);
    } else {
      // Said before the last look at the call, which Run() sets before it
      // reads this: one of the two sees the other.
      watchdogIdle_ = true;
      wake_.wait(lock, [this] { return stopping_ || (callStarted_ != 0 && !cut_); });
      watchdogIdle_ = false;
    }
    ++looks_;
    const std::int64_t started = callStarted_;
    if (started == 0 || cut_) continue;
    const auto now = Clock::now();
    const Clock::time_point began{Clock::duration(started)};
    if (now - began <= limits_.call) continue;
    if (judged != started) {
      judged = started;
      process_->MakesProgress();  // from here
      lastProgress = now;
      lastServiced = began;
    }
    if (process_->MakesProgress()) lastProgress = now;
    if (visible_ && process_->ServicesItsWindows()) lastServiced = now;
    const CallLook look{.running = duration_cast<milliseconds>(now - began),
                        .stopped = process_->Stopped(),
                        .visible = visible_,
                        .idle = duration_cast<milliseconds>(now - lastProgress),
                        .unserviced = duration_cast<milliseconds>(now - lastServiced)};
    if (Frozen(limits_, look)) CutBridge();
  }
}

void UnoSession::CutBridge() {
  // Disposing the bridge closes the pipe: the blocked call returns with an
  // exception, and every later one fails at once. A frozen office is of no
  // more use: it is ended, which frees what it holds.
  cut_ = true;
  try {
    if (bridge_.is()) bridge_->dispose();
  } catch (...) {
  }
  process_->Kill();
}

UnoSession::~UnoSession() {
  // The queue's thread ends first: the call under way still has the
  // watchdog, and the bridge, until it comes back.
  queued_.Stop();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (watchdog_.joinable()) watchdog_.join();
  desktop_.clear();
  if (!cut_) {
    try {
      if (bridge_.is()) bridge_->dispose();
    } catch (...) {
    }
  }
  bridge_.clear();
}

std::string UnoSession::Describe(const css::uno::Exception& error) {
  return rtl::OUStringToOString(error.Message, RTL_TEXTENCODING_UTF8).getStr();
}

rtl::OUString UnoSession::ToOffice(const std::string& text) {
  const std::string utf8 = cp1252::ToUtf8(text);
  return rtl::OUString(utf8.data(), static_cast<sal_Int32>(utf8.size()), RTL_TEXTENCODING_UTF8);
}

std::string UnoSession::FromOffice(const rtl::OUString& text) {
  const rtl::OString utf8 = rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8);
  const auto converted = cp1252::FromUtf8(std::string_view(utf8.getStr(), static_cast<std::size_t>(utf8.getLength())));
  if (converted) return *converted;
  // A character Windows-1252 cannot hold becomes "?", as a code-page
  // conversion would make it.
  std::string out;
  for (sal_Int32 i = 0; i < text.getLength(); ++i) {
    const auto byte = cp1252::FromUnicode(text[i]);
    out.push_back(byte ? static_cast<char>(*byte) : '?');
  }
  return out;
}
