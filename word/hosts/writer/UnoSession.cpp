#include "word/hosts/writer/UnoSession.h"

#include <signal.h>
#include <com/sun/star/bridge/XBridgeFactory.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/connection/XConnector.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <cstdlib>
#include <filesystem>

#include "generator/Cp1252.h"

namespace {

// The office's program folder; JARGONIX_OFFICE_DIR points elsewhere (an
// office installed by hand, or none at all in tests).
std::string OfficeProgramFolder() {
  const char* chosen = std::getenv("JARGONIX_OFFICE_DIR");
  return chosen && *chosen ? chosen : LIBREOFFICE_PROGRAM_DIR;
}

// The client's own UNO runtime, made once. The office's types must be known
// to it before the first call into the office, or the bridge crashes on the
// first office type it meets.
css::uno::Reference<css::uno::XComponentContext> LocalContext() {
  static const css::uno::Reference<css::uno::XComponentContext> context = [] {
    const std::string folder = OfficeProgramFolder();
    setenv("URE_MORE_TYPES", ("file://" + folder + "/types/offapi.rdb").c_str(), 0);
    return cppu::defaultBootstrap_InitialComponentContext(
        rtl::OUString::createFromAscii(("file://" + folder + "/unorc").c_str()));
  }();
  return context;
}

// An office with a display plug-in can show its windows; the "nogui" build
// of Debian cannot, and runs headless.
bool CanShowWindows() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(display && *display) && !(wayland && *wayland)) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(OfficeProgramFolder(), error))
    if (entry.path().filename().string().rfind("libvclplug_", 0) == 0) return true;
  return false;
}

}  // namespace

UnoSession::UnoSession(Limits limits) : limits_(limits), visible_(CanShowWindows()) {
  // A write to an office that went away must be an error, not our death.
  signal(SIGPIPE, SIG_IGN);
  process_ = std::make_unique<OfficeProcess>(OfficeProgramFolder(), visible_);
  if (!process_->started()) {
    error_ = process_->error();
    return;
  }
  try {
    Connect();
  } catch (const css::uno::Exception& error) {
    error_ = Describe(error);
  } catch (const std::exception& error) {
    error_ = error.what();
  }
  if (!desktop_.is()) {
    if (error_.empty()) error_ = "the office did not answer in time";
    process_->Stop(std::chrono::milliseconds(0));
    return;
  }
  watchdog_ = std::thread([this] { Watch(); });
}

void UnoSession::Connect() {
  const auto context = LocalContext();
  const auto factory = context->getServiceManager();
  const css::uno::Reference<css::connection::XConnector> connector(
      factory->createInstanceWithContext("com.sun.star.connection.Connector", context), css::uno::UNO_QUERY_THROW);
  const css::uno::Reference<css::bridge::XBridgeFactory> bridges(
      factory->createInstanceWithContext("com.sun.star.bridge.BridgeFactory", context), css::uno::UNO_QUERY_THROW);

  const auto deadline = std::chrono::steady_clock::now() + limits_.connect;
  const rtl::OUString address = rtl::OUString::createFromAscii(("pipe,name=" + process_->pipeName()).c_str());
  css::uno::Reference<css::connection::XConnection> connection;
  while (!connection.is()) {
    try {
      connection = connector->connect(address);
    } catch (const css::connection::NoConnectException&) {
      if (!process_->KeepRunning()) {
        error_ = "the office ended while starting";
        return;
      }
      if (std::chrono::steady_clock::now() > deadline) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  const auto bridge = bridges->createBridge("", "urp", connection, nullptr);
  bridge_.set(bridge, css::uno::UNO_QUERY);
  const css::uno::Reference<css::uno::XComponentContext> remote(bridge->getInstance("StarOffice.ComponentContext"),
                                                                css::uno::UNO_QUERY_THROW);
  desktop_ = css::frame::Desktop::create(remote);
}

void UnoSession::Watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, std::chrono::milliseconds(100));
    const std::int64_t started = callStarted_;
    if (started == 0 || cut_) continue;
    const auto running =
        std::chrono::steady_clock::now().time_since_epoch() - std::chrono::steady_clock::duration(started);
    if (running > limits_.call) CutBridge();
  }
}

void UnoSession::CutBridge() {
  // Disposing the bridge closes the pipe: the blocked call returns with an
  // exception, and every later one fails at once.
  cut_ = true;
  try {
    if (bridge_.is()) bridge_->dispose();
  } catch (...) {
  }
}

UnoSession::~UnoSession() {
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
