#pragma once
// One connection to an office of our own: the process, the UNO bridge to it,
// and a watchdog that cuts the bridge when a call does not come back, so
// that a frozen office never freezes the program.

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <rtl/ustring.hxx>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "word/AutomationObject.h"
#include "word/hosts/writer/OfficeProcess.h"

namespace css = com::sun::star;

class UnoSession {
 public:
  struct Limits {
    std::chrono::milliseconds connect{30000};  // the first start makes a profile
    std::chrono::milliseconds call{3000};      // then the bridge is cut
  };

  // Starts the office and connects to it; check connected() afterwards.
  explicit UnoSession(Limits limits);
  ~UnoSession();
  UnoSession(const UnoSession&) = delete;
  UnoSession& operator=(const UnoSession&) = delete;

  bool connected() const { return desktop_.is(); }
  const std::string& error() const { return error_; }
  bool visible() const { return visible_; }
  OfficeProcess& process() { return *process_; }
  const css::uno::Reference<css::frame::XDesktop2>& desktop() const { return desktop_; }

  // Runs calls into the office as one automation call: any UNO exception is
  // a failure, and a call that hangs is cut off after the limit (unless
  // `watched` is false: the user may be answering the office's question).
  template <class Calls>
  CallResult Run(Calls&& calls, bool watched = true);

  // Text at the edge between the program (Windows-1252) and the office.
  static rtl::OUString ToOffice(const std::string& text);
  static std::string FromOffice(const rtl::OUString& text);

 private:
  void Connect();
  void Watch();
  void CutBridge();
  static std::string Describe(const css::uno::Exception& error);

  Limits limits_;
  bool visible_ = false;
  std::unique_ptr<OfficeProcess> process_;
  css::uno::Reference<css::lang::XComponent> bridge_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
  std::string error_;

  std::atomic<std::int64_t> callStarted_{0};  // steady-clock ticks, 0: no call
  std::atomic<bool> cut_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread watchdog_;
};

template <class Calls>
CallResult UnoSession::Run(Calls&& calls, bool watched) {
  if (cut_) return CallResult::Failure("the office stopped answering and was let go");
  if (!desktop_.is()) return CallResult::Failure("not connected to the office");
  struct Timing {
    std::atomic<std::int64_t>& started;
    Timing(std::atomic<std::int64_t>& s, bool on) : started(s) {
      if (on) started = std::chrono::steady_clock::now().time_since_epoch().count();
    }
    ~Timing() { started = 0; }
  } timing(callStarted_, watched);
  try {
    return calls();
  } catch (const css::uno::Exception& error) {
    return CallResult::Failure(Describe(error));
  } catch (const std::exception& error) {
    return CallResult::Failure(error.what());
  } catch (...) {
    return CallResult::Failure("the office call failed");
  }
}
