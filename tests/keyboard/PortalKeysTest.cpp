// The keyboard host through the remote-desktop portal, against a stand-in
// of the portal (PortalStandIn.cpp) on a private session bus of the test's
// own: the calls and their order, every character as its keysym, the
// restore token kept, offered, forgotten when revoked; the user's refusal
// and the desktop ending the session said in French, and nothing typed
// then; the session closed at the end.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <xkbcommon/xkbcommon.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QTimer>
#include <fstream>
#include <set>
#include <sstream>

#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "tests/support/Processes.h"
#include "tests/support/TempFolder.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/keyboard/KeyboardHost.h"
#include "word/hosts/keyboard/KeyboardWatch.h"
#include "word/hosts/keyboard/PortalAvailability.h"
#include "word/hosts/keyboard/PortalDesk.h"
#include "word/hosts/keyboard/PortalSession.h"
#include "word/hosts/keyboard/RestoreToken.h"

namespace {

using namespace std::chrono_literals;

// Lets the event loop run for `slice`: the bus's answers come through it.
void RunEvents(std::chrono::milliseconds slice) {
  // A fresh nested loop per slice, quit by the single-shot timer, so the call blocks for about
  // `slice` while queued D-Bus replies and timers are delivered.
  QEventLoop loop;
  QTimer::singleShot(slice, &loop, &QEventLoop::quit);
  loop.exec();
}

// Polls the condition every 10 ms while running events, so the replies it depends on can arrive;
// returns false once the limit, 10 s by default, passes without it turning true.
template <class Condition>
bool WaitWithEvents(Condition condition, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    RunEvents(10ms);
  }
  return true;
}

// What the main window would show, and the windows answering meanwhile.
struct NoticeWatch final : KeyboardWatch {
  // Notices in the order shown, with consecutive repeats dropped, so a notice repeated on every
  // slice appears once.
  std::vector<std::string> shown;
  int stopAfter = -1;  // waits before the user presses Stop; -1: never
  bool Waiting(const std::string& notice, std::chrono::milliseconds slice) override {
    if (shown.empty() || shown.back() != notice) shown.push_back(notice);
    // Returning false is the user's Stop: with stopAfter 0 the first call stops; with 3, three
    // calls run events and the fourth returns false.
    if (stopAfter == 0) return false;
    if (stopAfter > 0) --stopAfter;
    RunEvents(slice);
    return true;
  }
  // Delayed calls go on the application's event loop, so they run only while RunEvents or another
  // loop is spinning.
  void After(std::chrono::milliseconds delay, std::function<void()> call) override {
    QTimer::singleShot(delay, QCoreApplication::instance(), std::move(call));
  }
};

// Every character of the built-in lists and every printable character of
// Windows-1252, once each.
std::string AllCharacters() {
  // A set keeps each byte once, in ascending order, whatever the lists repeat.
  std::set<unsigned char> bytes;
  for (const auto& list : DefaultLists())
    for (const auto& expression : list)
      for (const char c : expression) bytes.insert(static_cast<unsigned char>(c));
  // 0x7F and the five other excluded bytes have no printable character in Windows-1252, so they
  // are left out.
  for (int c = 0x20; c <= 0xFF; ++c)
    if (c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D)
      bytes.insert(static_cast<unsigned char>(c));
  return std::string(bytes.begin(), bytes.end());
}

// Splits on '\n'; a last line without a newline is kept, and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A session bus of the test's own (dbus-daemon) and the stand-in portal on
// it, started as each test asks.
class Portal : public ::testing::Test {
 protected:
  // The bus config listens on a socket inside the test's folder and its policy lets any name be
  // owned and any message be sent, so the portal process can register freely.
  void SetUp() override {
    if (!Installed("dbus-daemon")) GTEST_SKIP() << "dbus-daemon is not installed";
    const auto config = folder_ / "bus.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                             "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:path="
                          << (folder_ / "bus").string()
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                             "<allow own=\"*\"/></policy></busconfig>\n";
    address_ = "unix:path=" + (folder_ / "bus").string();
    // setpriv --pdeathsig=SIGTERM has the daemon receive SIGTERM if the test process dies, so no
    // bus outlives a crashed run.
    daemon_ = SpawnQuietly({"setpriv", "--pdeathsig=SIGTERM", "dbus-daemon", "--nofork", "--nopidfile",
                            "--config-file=" + config.string()},
                           {"PATH=/usr/bin:/bin"});
    ASSERT_GT(daemon_, 0);
    // The socket is there a moment before the bus answers on it.
    ASSERT_TRUE(WaitUntil([&] {
      // Each attempt takes a new connection name through connections_, since connectToBus with a
      // name already in use would hand back the earlier, failed connection; a failed attempt is
      // disconnected before retrying.
      bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
          QString::fromStdString(address_), QStringLiteral("jargonix-test-%1").arg(++connections_)));
      if (bus_->isConnected()) return true;
      QDBusConnection::disconnectFromBus(bus_->name());
      return false;
    })) << "no bus";
    log_ = folder_ / "portal.log";
    // The token lives under the program's own file name inside the folder, so the file count
    // checked in the token test covers it.
    tokenFile_ = folder_ / kRestoreTokenFile;
  }

  // The portal goes first, then the connection, then the daemon, each process waited for so none
  // is left as a zombie.
  void TearDown() override {
    StopPortal();
    if (bus_) QDBusConnection::disconnectFromBus(bus_->name());
    bus_.reset();
    if (daemon_ > 0) {
      kill(daemon_, SIGTERM);
      waitpid(daemon_, nullptr, 0);
    }
  }

  void StartPortal(std::vector<std::string> options = {}) {
    std::vector<std::string> argv{"setpriv", "--pdeathsig=SIGTERM", JARGONIX_PORTAL_STAND_IN, "--log", log_.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    // The process sees only a fixed PATH and the private bus address, so it registers on the
    // test's bus.
    standIn_ = SpawnQuietly(argv, {"PATH=/usr/bin:/bin", "DBUS_SESSION_BUS_ADDRESS=" + address_});
    ASSERT_GT(standIn_, 0);
    // Ready means the portal's well-known name is owned on the bus.
    ASSERT_TRUE(WaitUntil([&] {
      return bus_->interface()->isServiceRegistered(QString::fromLatin1(portal::kService)).value();
    })) << "the stand-in did not take the portal's name";
  }

  void StopPortal() {
    if (standIn_ <= 0) return;
    kill(standIn_, SIGTERM);
    waitpid(standIn_, nullptr, 0);
    // Resetting to -1 makes a second call, as in TearDown after an explicit stop, do nothing.
    standIn_ = -1;
  }

  // Each line of the portal's log is one call it received.
  std::vector<std::string> Calls() const { return Lines(ReadBytes(log_)); }
  // The calls but the keys.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const auto& line : Calls())
      if (line.rfind("Key ", 0) != 0) steps.push_back(line);
    return steps;
  }
  std::size_t Keys() const {
    std::size_t keys = 0;
    // The bool adds 0 or 1 to the count.
    for (const auto& line : Calls()) keys += line.rfind("Key ", 0) == 0;
    return keys;
  }

  // A session asked for and waited for.
  std::unique_ptr<PortalSession> Session() {
    auto session = std::make_unique<PortalSession>(*bus_, tokenFile_);
    // Begin only starts the exchange; the state leaves Starting when bus replies arrive, so events
    // must run, and on timeout the session is still returned, only the expectation fails.
    session->Begin();
    EXPECT_TRUE(WaitWithEvents([&] { return session->state() != PortalSession::State::Starting; }));
    return session;
  }

  // The host as the program registers it on a portal desktop.
  void RegisterHost(HostRegistry& registry, NoticeWatch& watch) {
    // Each desk the host makes is a PortalDesk on the test's bus and token file, sharing the one
    // watch, with window 0 so nothing is preset.
    RegisterKeyboardHost(
        registry, [this, &watch] { return std::make_unique<PortalDesk>(&watch, *bus_, tokenFile_); }, &watch, 0);
    ASSERT_TRUE(registry.Choose("keyboard"));
  }

  TempFolder folder_;
  std::string address_;
  pid_t daemon_ = -1;
  pid_t standIn_ = -1;
  std::unique_ptr<QDBusConnection> bus_;
  std::filesystem::path log_;
  std::filesystem::path tokenFile_;
  static inline int connections_ = 0;
};

// The logged device request with no token; tests append the token they expect offered.
const std::string kFirstAsk = "SelectDevices types=1 persist=2 token=";

TEST_F(Portal, AvailableWhereItOffersAKeyboard) {
  // Before any portal starts, nothing owns the name, so the check fails within its 1 s limit.
  EXPECT_FALSE(portal::OffersKeyboard(*bus_, 1s)) << "no portal on the bus";
  StartPortal();
  EXPECT_TRUE(portal::OffersKeyboard(*bus_, 1s));
  StopPortal();
  // The name must be released before the next start, or its readiness check could see the old
  // owner.
  ASSERT_TRUE(WaitUntil(
      [&] { return !bus_->interface()->isServiceRegistered(QString::fromLatin1(portal::kService)).value(); }));
  StartPortal({"--devices", "2"});
  EXPECT_FALSE(portal::OffersKeyboard(*bus_, 1s)) << "a pointer alone";
}

// Play as the main window drives it: the desktop's permission, the
// countdown, every character as its keysym, the session closed at quit.
TEST_F(Portal, PlayAsksTheDesktopCountsDownThenTypesEachCharacterAsItsKeysym) {
  StartPortal();
  NoticeWatch watch;
  HostRegistry registry;
  RegisterHost(registry, watch);
  MsWord word(registry);
  ASSERT_TRUE(word.StartWord());
  // NewDocument returns this fixed title rather than a window's own.
  EXPECT_EQ(word.NewDocument(), "Fen\xEAtre active");
  // The permission notice shows once, then one countdown notice per second; NoticeWatch drops
  // repeats of the same second.
  EXPECT_EQ(
      watch.shown,
      (std::vector<std::string>{
          "En attente de la permission du bureau : acceptez que Word Jargonix tape dans vos fenêtres.",
          "Cliquez dans la fenêtre où taper — début dans 3 s", "Cliquez dans la fenêtre où taper — début dans 2 s",
          "Cliquez dans la fenêtre où taper — début dans 1 s"}));
  // Before any key, the log holds the session's creation, the request with no token, and a start
  // that showed a dialog.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"CreateSession", kFirstAsk, "Start dialog"}));
  EXPECT_EQ(Keys(), 0u) << "no key before the countdown's end";

  const std::string all = AllCharacters();
  EXPECT_EQ(word.InsertSentence(all), 1);
  word.InsertParagraph();
  std::vector<std::string> expected;
  // Each byte goes from Windows-1252 to Unicode to a keysym and must appear as two Key lines,
  // ending in 1 then 0; the paragraph break adds Return's two lines.
  for (const unsigned char c : all) {
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(cp1252::ToUnicode(c));
    ASSERT_NE(keysym, static_cast<xkb_keysym_t>(XKB_KEY_NoSymbol)) << static_cast<int>(c);
    expected.push_back("Key " + std::to_string(keysym) + " 1");
    expected.push_back("Key " + std::to_string(keysym) + " 0");
  }
  expected.push_back("Key " + std::to_string(XKB_KEY_Return) + " 1");
  expected.push_back("Key " + std::to_string(XKB_KEY_Return) + " 0");
  // Keys reach the log asynchronously, so wait for at least the expected count, then compare the
  // whole list in order.
  ASSERT_TRUE(WaitWithEvents([&] { return Keys() >= expected.size(); })) << Keys() << " of " << expected.size();
  std::vector<std::string> keys;
  for (const auto& line : Calls())
    if (line.rfind("Key ", 0) == 0) keys.push_back(line);
  EXPECT_EQ(keys, expected);

  word.QuitWord();
  EXPECT_EQ(Steps().back(), "Close");
  // The portal was started without --token, so the session had nothing to keep.
  EXPECT_FALSE(std::filesystem::exists(tokenFile_)) << "the desktop gave no token";
}

TEST_F(Portal, TheTokenGivenIsKeptForTheOwnerAloneAndOfferedNextTimeWithoutADialog) {
  // The portal hands out tok-1 and, through --known, accepts it when offered later.
  StartPortal({"--token", "tok-1", "--known", "tok-1"});
  const mode_t mask = umask(0);  // a file left to the umask would be everyone's
  auto first = Session();
  // The mask is restored at once, so only the first session's file writing runs under it.
  umask(mask);
  ASSERT_EQ(first->state(), PortalSession::State::Started) << first->why();
  EXPECT_EQ(ReadBytes(tokenFile_), "tok-1\n");
  struct stat info {};
  ASSERT_EQ(stat(tokenFile_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  first->Close();
  auto second = Session();
  EXPECT_EQ(second->state(), PortalSession::State::Started) << second->why();
  // The second session offers tok-1 and starts restored, with no dialog.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"CreateSession", kFirstAsk, "Start dialog", "Close", "CreateSession",
                                               kFirstAsk + "tok-1", "Start restored"}));
  EXPECT_EQ(folder_.Entries().size(), 4u) << "the bus, its configuration, the log and the token: nothing more";
}

// A token the desktop no longer takes is forgotten and the user asked
// once more, without it; a refusal then is the user's answer.
TEST_F(Portal, ARevokedTokenIsForgottenAndTheUserAskedAgainOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    PortalSession::State state;
    std::string token;  // kept afterwards
  };
  // Each case starts with an old token on file and a portal that rejects it, then accepts or
  // refuses the fresh request.
  for (const Case& c : {Case{"accepted", {"--revoked", "--token", "tok-2"}, PortalSession::State::Started, "tok-2\n"},
                        Case{"refused", {"--revoked", "--refuse"}, PortalSession::State::Refused, ""}}) {
    SCOPED_TRACE(c.name);
    WriteBytes(tokenFile_, "old-token\n");
    std::filesystem::remove(log_);
    StartPortal(c.options);
    auto session = Session();
    EXPECT_EQ(session->state(), c.state) << session->why();
    std::vector<std::string> steps{"CreateSession", kFirstAsk + "old-token", "Start dialog", "Close", "CreateSession",
                                   kFirstAsk,       "Start dialog"};
    if (c.state != PortalSession::State::Started) steps.push_back("Close");
    EXPECT_EQ(Steps(), steps);
    // Neither case keeps the old token.
    EXPECT_EQ(ReadBytes(tokenFile_), c.token);
    // The session and portal go, and the name must be released, so the next case starts alone; its
    // log was removed at the loop's top so Steps holds one case.
    session.reset();
    StopPortal();
    ASSERT_TRUE(WaitUntil(
        [&] { return !bus_->interface()->isServiceRegistered(QString::fromLatin1(portal::kService)).value(); }));
  }
}

TEST_F(Portal, TheUsersRefusalIsSaidInFrenchWithWhatWorksAndNothingIsTyped) {
  StartPortal({"--refuse"});
  NoticeWatch watch;
  HostRegistry registry;
  RegisterHost(registry, watch);
  MsWord word(registry);
  ASSERT_TRUE(word.StartWord());
  EXPECT_EQ(word.NewDocument(), "");
  EXPECT_EQ(word.documentRefusal(),
            "Le bureau a refusé que Word Jargonix tape dans ses fenêtres : rien n'a été tapé ; choisissez la fenêtre "
            "Jargonix ou LibreOffice Writer dans le menu « Traitement de texte ».");
  // Only the permission notice was shown; a refusal skips the countdown.
  EXPECT_EQ(watch.shown.size(), 1u) << "no countdown";
  EXPECT_EQ(Steps(), (std::vector<std::string>{"CreateSession", kFirstAsk, "Start dialog", "Close"}));
  EXPECT_EQ(Keys(), 0u);
}

TEST_F(Portal, StopWhileTheDesktopAsksClosesTheSession) {
  StartPortal();
  NoticeWatch watch;
  watch.stopAfter = 0;
  PortalDesk desk(&watch, *bus_, tokenFile_);
  std::string why;
  ASSERT_TRUE(desk.Open(why)) << why;
  // keepWaiting shows the desk's notice for 30 ms slices; with stopAfter 0 the first wait stops
  // and PickWindow returns 0.
  EXPECT_EQ(desk.PickWindow([&] { return watch.Waiting(desk.PickNotice(), 30ms); }), 0u);
  EXPECT_EQ(desk.WhyNoWindow(), "") << "the user's own doing: nothing to explain";
  // The Close reaches the log asynchronously, so poll for it.
  ASSERT_TRUE(WaitUntil([&] { return !Steps().empty() && Steps().back() == "Close"; })) << Steps().size();
  EXPECT_EQ(Keys(), 0u);
}

// The desktop ends the session (the user clicked its "stop sharing"):
// the typing stops at once and the document is lost, said in French.
TEST_F(Portal, TheSessionEndedByTheDesktopStopsTheTypingAndLosesTheDocument) {
  // The portal ends the session after the count given; 20 key lines reach the log before it.
  StartPortal({"--close-after", "20"});
  NoticeWatch watch;
  HostRegistry registry;
  RegisterHost(registry, watch);
  MsWord word(registry);
  ASSERT_TRUE(word.StartWord());
  ASSERT_EQ(word.NewDocument(), "Fen\xEAtre active");
  // Up to 100 sentences, each followed by 20 ms of events so the desktop's closing can arrive,
  // stopping once the document is lost.
  for (int i = 0; i < 100 && word.lost().what == Gone::Nothing; ++i) {
    word.InsertSentence("Pipeau. ");
    RunEvents(20ms);
  }
  ASSERT_NE(word.lost().what, Gone::Nothing);
  EXPECT_EQ(word.lost().reason,
            "le bureau a mis fin à la session de bureau à distance par laquelle Word Jargonix tapait");
  // Once lost, further text must add no call at all to the log.
  const std::size_t calls = Calls().size();
  word.InsertSentence("Encore. ");
  RunEvents(100ms);
  EXPECT_EQ(Calls().size(), calls) << "nothing more goes to the desktop";
  EXPECT_EQ(Keys(), 20u);
}

TEST(RestoreToken, AnythingButATokenIsNone) {
  const TempFolder folder;
  const auto file = folder / kRestoreTokenFile;
  EXPECT_EQ(ReadRestoreToken(file), "") << "missing";
  struct Case {
    std::string bytes;
    std::string token;
  };
  // Rejected: empty files, a lone newline, a space, a control byte, non-ASCII bytes and 600
  // characters; a token keeps its text with "\n" or "\r\n" removed.
  for (const Case& c : {Case{"", ""}, Case{"\n", ""}, Case{"two words\n", ""}, Case{"bad\x01\n", ""},
                        Case{"caf\xC3\xA9\n", ""}, Case{std::string(600, 'a'), ""}, Case{"\0tok", ""},
                        Case{"0f8e6c2a-96c1-4d11-9f3e-1c4b2a7d9e10\n", "0f8e6c2a-96c1-4d11-9f3e-1c4b2a7d9e10"},
                        Case{"tok\r\n", "tok"}}) {
    WriteBytes(file, c.bytes);
    EXPECT_EQ(ReadRestoreToken(file), c.token) << c.bytes.size();
  }
  std::filesystem::create_directory(folder / "folder");
  // A directory in place of the file also reads as no token.
  EXPECT_EQ(ReadRestoreToken(folder / "folder"), "");
  EXPECT_FALSE(KeepRestoreToken(file, "two words")) << "nothing written that would not be read back";
}

TEST_F(Portal, AMalformedTokenFileIsNoToken) {
  StartPortal();
  // A binary, oversized file is read as no token, so the first request offers none and shows a
  // dialog.
  WriteBytes(tokenFile_, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(2000, 'x'));
  auto session = Session();
  EXPECT_EQ(session->state(), PortalSession::State::Started) << session->why();
  EXPECT_EQ(Steps(), (std::vector<std::string>{"CreateSession", kFirstAsk, "Start dialog"}));
}

}  // namespace

int main(int argc, char** argv) {
  // QCoreApplication must exist before any test, for the event loops, timers and D-Bus connections
  // they use.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
