#pragma once
// One connection to an office of our own: the process, the UNO bridge to it,
// and a watchdog that cuts the bridge (and ends the office) when a call does
// not come back, so that a frozen office never freezes the program. The
// session knows when its office is lost, and why.

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XTerminateListener2.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "word/AutomationObject.h"
#include "word/hosts/writer/CallQueue.h"
#include "word/hosts/writer/OfficeProcess.h"
#include "word/hosts/writer/OfficeScratch.h"
#include "word/hosts/writer/OfficeStartWatch.h"

namespace css = com::sun::star;

class UnoSession {
 public:
  struct Limits {
    // The start goes on while the office is alive and works at it (a first
    // start makes a profile, a loaded machine is slow); it is given up when
    // the office used no processor time for `stall`, or after `startAtMost`.
    std::chrono::milliseconds stall{20000};
    std::chrono::milliseconds startAtMost{300000};
    // A call that has not come back after `call` is cut when the office is
    // stopped, or (headless) did nothing for it during as long again; one
    // that works at it gets ten times as long; a visible office whose main
    // loop turns is waited for (see Frozen()).
    std::chrono::milliseconds call{3000};
  };
  enum class Loss { None, Ended, Frozen };

  // What the watchdog sees, at one look, of a call that has not come back
  // and of its office.
  struct CallLook {
    std::chrono::milliseconds running{0};  // since the call began
    bool stopped = false;                  // SIGSTOP, a debugger
    bool visible = false;                  // the office shows its windows
    // Since the office last used processor time (or waited for it, or the
    // disk), counted from the moment the call went past its limit.
    std::chrono::milliseconds idle{0};
    // Since its main loop was last seen waiting for events (the whole call
    // when never).
    std::chrono::milliseconds unserviced{0};
  };
  // Whether that office is frozen: the call is cut and the office ended.
  static bool Frozen(const Limits& limits, const CallLook& look);
  // When the watchdog looks next, for a call that started at `started`
  // (0: no call): never while no call is pending (it sleeps until one
  // starts, so that an office at rest costs the program no wake-up), at the
  // end of the call's limit, then every `kLookEvery` while it is past it.
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kLookEvery{100};
  static std::optional<Clock::time_point> NextLook(const Limits& limits, std::int64_t started, bool cut,
                                                   Clock::time_point now);

  // Starts the office and connects to it, showing the start through `watch`
  // (may be null); check connected() afterwards, error() says why not.
  UnoSession(Limits limits, OfficeStartWatch* watch);
  ~UnoSession();
  UnoSession(const UnoSession&) = delete;
  UnoSession& operator=(const UnoSession&) = delete;

  bool connected() const { return desktop_.is(); }
  const std::string& error() const { return error_; }
  // The user gave the start up (Annuler in the start window).
  bool cancelled() const { return cancelled_; }
  bool visible() const { return visible_; }
  const Limits& limits() const { return limits_; }
  // Whether the office is gone: ended (killed, crashed), or frozen past the
  // watchdog and let go. Reason() says it in French.
  Loss lost() const;
  static std::string Reason(Loss loss);
  // A document of this office went away: the office quitting (from its own
  // menu, which closes every document first) takes the application with it;
  // otherwise its window was closed.
  CallResult DocumentGone();
  // How often the watchdog woke to look, for tests.
  std::uint64_t watchdogLooks() const { return looks_; }
  // Ends the office (killing it after `patience`) and removes what it left
  // in the temporary folders; every later call fails.
  void End(std::chrono::milliseconds patience);
  OfficeProcess& process() { return *process_; }
  const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }

  // Runs calls into the office as one automation call: any UNO exception is
  // a failure, and a call that hangs is cut off after the limit (unless
  // `watched` is false: the user may be answering the office's question).
  // The queued calls come back first; the loss of the office among them is
  // said instead.
  template <class Calls>
  CallResult Run(Calls&& calls, bool watched = true);
  // Hands calls into the office to the session's queue (the typing's
  // insertions, and the view that follows them) and returns at once: they
  // are made in order, watched as any other, before any later Run. A failure
  // among them is said by the next call: by the next Queue instead of
  // queueing its calls, by Run when the office is lost with it. Waits only
  // while the queue is full.
  CallResult Queue(std::function<void()> calls);
  // Waits until the queued calls came back; what the first that failed met,
  // said as the call would have said it (nothing when none failed).
  CallResult Settle();

  // A bridge to the office `office` listening on `pipeName` (its component
  // context; `bridge` ends the connection when disposed). Throws
  // NoConnectException while nobody listens there yet, PipeNotOurs when
  // someone else does. Tests use it to act as a second client, the way the
  // user acts in Writer's window.
  static css::uno::Reference<css::uno::XComponentContext> Dial(const std::string& pipeName, pid_t office,
                                                               css::uno::Reference<css::lang::XComponent>& bridge);

  // Text at the edge between the program (Windows-1252) and the office.
  static rtl::OUString ToOffice(const std::string& text);
  static std::string FromOffice(const rtl::OUString& text);

 private:
  class QuitWatch;
  void Start(OfficeStartWatch* watch);
  void Connect(const std::atomic<bool>& abandon);
  bool Quitting() const;
  void Watch();
  void CutBridge();
  // What a call threw, as its result.
  CallResult Judge(std::exception_ptr thrown);
  // What a call that threw means: the office gone, the document gone (its
  // window closed), or one failing call.
  CallResult AfterException(const css::uno::Exception& error, bool disposed);
  // While calls into the office are under way, from whichever thread: the
  // watchdog times them (one at a time: Run waits for the queued ones).
  class Timing {
   public:
    Timing(UnoSession& session, bool watched);
    ~Timing();
    Timing(const Timing&) = delete;
    Timing& operator=(const Timing&) = delete;

   private:
    UnoSession& session_;
    bool watched_;
  };
  static std::string Describe(const css::uno::Exception& error);

  Limits limits_;
  bool visible_ = false;
  std::unique_ptr<OfficeScratch> scratch_;  // outlives the process
  std::unique_ptr<OfficeProcess> process_;
  css::uno::Reference<css::lang::XComponent> bridge_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
  std::string error_;
  bool cancelled_ = false;
  rtl::Reference<QuitWatch> quitWatch_;

  std::atomic<std::int64_t> callStarted_{0};  // steady-clock ticks, 0: no call
  std::atomic<bool> watchdogIdle_{false};     // it sleeps until a call starts
  std::atomic<std::uint64_t> looks_{0};
  std::atomic<bool> cut_{false};
  bool ended_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread watchdog_;
  // Ends before the watchdog, which may have to cut the call under way.
  CallQueue queued_;
};

template <class Calls>
CallResult UnoSession::Run(Calls&& calls, bool watched) {
  if (const CallResult queued = Settle(); queued.gone == Gone::Application) return queued;
  if (const Loss loss = lost(); loss != Loss::None) {
    End(std::chrono::milliseconds(0));  // nothing of a lost office is kept
    return CallResult::Lost(Gone::Application, Reason(loss));
  }
  if (!desktop_.is() || ended_) return CallResult::Lost(Gone::Application, "LibreOffice a été fermé");
  const Timing timing(*this, watched);
  try {
    return calls();
  } catch (...) {
    return Judge(std::current_exception());
  }
}
