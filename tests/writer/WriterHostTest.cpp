// Against a real, headless LibreOffice Writer started by the host itself,
// and against stand-in offices (small scripts) for the ways a start fails.
// Every test runs with a temporary folder of its own, which must be empty
// once the office is gone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "generator/Cp1252.h"
#include "prompts/Prompts.h"
#include "tests/support/PrivateDisplay.h"
#include "tests/support/TempFolder.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/writer/OfficePipe.h"
#include "word/hosts/writer/OfficeProcess.h"
#include "word/hosts/writer/OfficeScratch.h"
#include "word/hosts/writer/UnoSession.h"
#include "word/hosts/writer/WriterHost.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string W(const char* utf8) { return *cp1252::FromUtf8(utf8); }

bool ProcessGone(pid_t pid) { return !fs::exists("/proc/" + std::to_string(pid)); }

bool GoneWithin(pid_t pid, std::chrono::milliseconds limit) {
  for (const auto deadline = Clock::now() + limit; Clock::now() < deadline; std::this_thread::sleep_for(20ms))
    if (ProcessGone(pid)) return true;
  return ProcessGone(pid);
}

// The pipe files the office listens on, seen from the system's side: the
// sockets among its open files, by inode, named in /proc/net/unix.
std::vector<fs::path> PipeFilesOf(pid_t pid) {
  std::vector<std::string> inodes;
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = fs::read_symlink(fd.path(), error).string();
    if (target.rfind("socket:[", 0) == 0) inodes.push_back(target.substr(8, target.size() - 9));
  }
  std::vector<fs::path> files;
  std::ifstream table("/proc/net/unix");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, refs, protocol, flags, type, state, inode, path;
    fields >> slot >> refs >> protocol >> flags >> type >> state >> inode >> path;
    if (path.find("OSL_PIPE_") != std::string::npos && std::find(inodes.begin(), inodes.end(), inode) != inodes.end())
      files.emplace_back(path);
  }
  std::sort(files.begin(), files.end());  // a listening pipe and its connections share the name
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

// Answers the office's save question at the end: Yes with the next file
// name while there is one, else No; records what was asked.
class SaveAnswers final : public Prompts {
 public:
  QStringList asked;
  std::deque<QString> fileNames;
  Answer YesNoCancel(QWidget*, const QString&, const QString& text) override {
    asked << text;
    return fileNames.empty() ? Answer::No : Answer::Yes;
  }
  void Critical(QWidget*, const QString&, const QString& text) override { asked << text; }
  void Warning(QWidget*, const QString&, const QString& text) override { asked << text; }
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
  }
};

// A temporary folder of the test's own for the office and its leftovers
// (with no runtime folder, which would be chosen first).
class OwnTemporaryFolder {
 public:
  OwnTemporaryFolder() {
    setenv("TMPDIR", folder_.path().c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
  }
  ~OwnTemporaryFolder() { unsetenv("TMPDIR"); }
  const TempFolder& folder() const { return folder_; }

 private:
  TempFolder folder_;
};

// Looks at the office through the same automation layer the program uses.
class Office {
 public:
  explicit Office(ObjectRegistry& registry) {
    const CallResult running = registry.GetRunningObject("Word.Application");
    if (running.ok) application_ = running.value.object();
  }
  std::string Text(const std::string& document) const {
    const Variant name = Variant::Text(document);
    const CallResult doc = application_->Invoke("documents", CallKind::PropertyGet, std::vector<Variant>{name});
    if (!doc.ok) return "<" + doc.error + ">";
    const CallResult range = doc.value.object()->Invoke("Range", CallKind::PropertyGet, {});
    const CallResult text = range.value.object()->Invoke("Text", CallKind::PropertyGet, {});
    return text.ok ? *text.value.AsText() : "<" + text.error + ">";
  }
  pid_t Pid() const {
    return application_->Invoke("ProcessId", CallKind::PropertyGet, {}).value.AsInteger().value_or(-1);
  }

 private:
  ObjectRef application_;
};

class WriterHostTest : public ::testing::Test {
 protected:
  TempFolder outside;  // outside the office's temporary folder
  OwnTemporaryFolder temporary;
  SaveAnswers answers;
  Prompt::Override prompts{answers};
  HostRegistry registry;
  MsWord word{registry};
  pid_t office = -1;
  std::vector<fs::path> pipes;

  void SetUp() override {
    // Headless, whatever display the tests were started on.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    RegisterWriterHost(registry);
    ASSERT_TRUE(registry.Choose("writer"));
    ASSERT_TRUE(word.StartWord()) << "LibreOffice did not start: " << word.startFailure();
    word.SetWordVisible(true);
    office = Office(registry).Pid();
    pipes = PipeFilesOf(office);
  }

  // Nothing of the office is left: no process, no pipe file, an empty
  // temporary folder.
  void ExpectNothingLeft() {
    EXPECT_TRUE(GoneWithin(office, 1s)) << "the office is still there (or not reaped)";
    EXPECT_EQ(pipes.size(), 2u) << "the office's two pipes were seen while it ran";
    for (const auto& pipe : pipes) EXPECT_FALSE(fs::exists(pipe)) << pipe;
    EXPECT_TRUE(temporary.folder().Entries().empty()) << temporary.folder().Entries().front();
  }

  void Type(const std::string& text) {
    for (char c : text) word.TypeText(std::string(1, c));
  }
};

// Types "x" a character every 10 ms, as the typing loop does at its fastest,
// until the host says the document is lost, for at most `limit`: the
// insertions do not wait for the office, so a loss is said by the call
// after the one it met.
void TypeUntilLost(MsWord& word, std::chrono::milliseconds limit) {
  for (const auto until = Clock::now() + limit; word.lost().what == Gone::Nothing && Clock::now() < until;) {
    word.TypeText("x");
    std::this_thread::sleep_for(10ms);
  }
}

TEST_F(WriterHostTest, TypedTextReadsBackExactly) {
  const std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  Type(W("Néanmoins, œuvrons à l'étude"));
  word.TypeText(".");
  word.InsertSentence(" ");
  word.InsertParagraph();
  word.InsertSentence(W("Deuxième paragraphe. "));
  EXPECT_EQ(word.Count(), 2) << "each sentence once, whatever its full stops";
  EXPECT_EQ(Office(registry).Text(name), W("Néanmoins, œuvrons à l'étude. \nDeuxième paragraphe. "));
  word.QuitWord();
}

// Given faster than the office takes them, character by character and
// whole, with the view following: every insertion goes in once, in order,
// with its paragraph breaks, and each sentence is counted once.
TEST_F(WriterHostTest, ManyInsertionsInARowComeBackInOrderWithTheirBreaks) {
  const std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  std::string expected;
  for (int sentence = 1; sentence <= 60; ++sentence) {
    const std::string text = "Phrase " + std::to_string(sentence) + W(", œuvrons. ");
    if (sentence % 2 == 0) {
      word.InsertSentence(text);  // Turbo
    } else {
      Type(text.substr(0, text.size() - 1));
      word.InsertSentence(text.substr(text.size() - 1));
    }
    expected += text;
    if (sentence % 7 == 0) {
      word.InsertParagraph();
      expected += "\n";
    }
  }
  word.InsertSentence("Un.\r\nDeux.\rTrois.\n");
  expected += "Un.\nDeux.\nTrois.\n";
  EXPECT_EQ(word.Count(), 61);
  EXPECT_EQ(word.lost().what, Gone::Nothing) << word.lost().reason;
  EXPECT_EQ(Office(registry).Text(name), expected);
  word.QuitWord(wdDoNotSaveChanges);
  ExpectNothingLeft();
}

// Quit while insertions are still queued, asking about the text or not: the
// question comes once the text is in, and nothing is left behind.
TEST_F(WriterHostTest, QuitWithInsertionsQueuedEndsCleanly) {
  const std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  Type(std::string(500, 'a'));
  word.QuitWord();
  EXPECT_EQ(answers.asked.size(), 1) << "the document was not seen as unsaved";
  ExpectNothingLeft();
}

TEST_F(WriterHostTest, EachDocumentGetsItsOwnText) {
  const std::string first = word.NewDocument();
  word.InsertSentence("Un. ");
  const std::string second = word.NewDocument();
  word.InsertSentence("Deux. ");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(Office(registry).Text(first), "Un. ");
  EXPECT_EQ(Office(registry).Text(second), "Deux. ");
  // Scrolling through the view cursor, at every band of the count.
  word.SetCountForTesting(150);
  word.InsertSentence("Trois. ");
  EXPECT_EQ(Office(registry).Text(second), "Deux. Trois. ");
  word.QuitWord();
}

TEST_F(WriterHostTest, QuitOffersToKeepTheTextThenLeavesNothingBehind) {
  // A folder that does not exist, then one that does.
  answers.fileNames = {QStringLiteral("/nonexistent-folder/pipeau"),
                       QString::fromStdString((outside / "pipeau").string())};
  const std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  word.InsertSentence(W("Texte à garder. "));
  word.QuitWord();
  ASSERT_EQ(answers.asked.size(), 3) << answers.asked.join("|").toStdString();
  EXPECT_TRUE(answers.asked[0].contains(QString::fromStdString(name))) << answers.asked[0].toStdString();
  EXPECT_TRUE(answers.asked[1].startsWith(QString::fromUtf8("Le document « %1 » n'a pas pu être enregistré dans "
                                                            "/nonexistent-folder/pipeau.odt :\n")
                                              .arg(QString::fromStdString(name))))
      << answers.asked[1].toStdString();
  EXPECT_EQ(answers.asked[2], answers.asked[0]) << "asked again after the failure";
  const std::string saved = ReadBytes(outside / "pipeau.odt");
  EXPECT_EQ(saved.substr(30, 47), "mimetypeapplication/vnd.oasis.opendocument.text") << "an OpenDocument text";
  ExpectNothingLeft();
}

// Killed, then frozen: each time the typing hits the loss at once and is
// told why, nothing of that office is left, and Go again types into a fresh
// office.
TEST_F(WriterHostTest, ALostOfficeIsSaidAndGoAgainStartsAFreshOne) {
  struct Case {
    int signal;
    const char* reason;
    std::chrono::milliseconds noticedWithin;  // the watchdog's time for a frozen office
  };
  const Case cases[] = {{SIGKILL, "LibreOffice s'est arrêté", 1s}, {SIGSTOP, "LibreOffice a cessé de répondre", 5s}};
  std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const Office lostOne(registry);
    // Typed faster than the office takes it: insertions are still queued
    // when it goes.
    Type(std::string(300, 'a'));
    word.InsertSentence("Avant. ");
    const std::int32_t count = word.Count();
    kill(office, c.signal);
    auto start = Clock::now();
    TypeUntilLost(word, 10s);
    EXPECT_LT(Clock::now() - start, c.noticedWithin);
    EXPECT_EQ(word.lost().what, Gone::Application);
    EXPECT_EQ(word.lost().reason, c.reason);
    EXPECT_TRUE(GoneWithin(office, 1s)) << "ended and reaped at once";
    start = Clock::now();
    for (int i = 0; i < 20; ++i) word.TypeText("y");
    EXPECT_EQ(word.InsertSentence(W("Après. ")), count) << "nothing counted that went nowhere";
    EXPECT_LT(Clock::now() - start, 100ms) << "nothing more is tried";
    EXPECT_EQ(lostOne.Text(name), "<" + std::string(c.reason) + ">");
    for (const auto& pipe : pipes) EXPECT_FALSE(fs::exists(pipe)) << pipe;
    EXPECT_TRUE(temporary.folder().Entries().empty()) << "nothing kept of a lost office";

    // Go again: a fresh office, a fresh document.
    ASSERT_FALSE(word.HasApplication());
    ASSERT_TRUE(word.StartWord()) << word.startFailure();
    name = word.NewDocument();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(word.lost().what, Gone::Nothing);
    word.InsertSentence(W("Reprise. "));
    const Office fresh(registry);
    EXPECT_EQ(fresh.Text(name), W("Reprise. "));
    EXPECT_NE(fresh.Pid(), office);
    office = fresh.Pid();
    pipes = PipeFilesOf(office);
  }
  word.QuitWord();
  ExpectNothingLeft();
}

// The user's side of the office: a second client of the same office, doing
// over UNO what the user does in Writer's own window.
class UserInWriter {
 public:
  UserInWriter(const std::vector<fs::path>& pipes, pid_t office) {
    const std::string prefix = "OSL_PIPE_" + std::to_string(getuid()) + "_";
    for (const auto& pipe : pipes) {
      const std::string file = pipe.filename().string();
      if (file.rfind(prefix, 0) == 0 && file.find("SingleOfficeIPC_") == std::string::npos)
        desktop_ = css::frame::Desktop::create(UnoSession::Dial(file.substr(prefix.size()), office, bridge_));
    }
  }
  ~UserInWriter() {
    try {
      if (bridge_.is()) bridge_->dispose();
    } catch (...) {
    }
  }
  UserInWriter(const UserInWriter&) = delete;
  UserInWriter& operator=(const UserInWriter&) = delete;
  bool connected() const { return desktop_.is(); }

  css::uno::Reference<css::frame::XModel> Document(const std::string& title) const {
    const auto components = desktop_->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
      const css::uno::Reference<css::frame::XModel> model(components->nextElement(), css::uno::UNO_QUERY);
      const css::uno::Reference<css::frame::XTitle> named(model, css::uno::UNO_QUERY);
      if (named.is() && UnoSession::FromOffice(named->getTitle()) == title) return model;
    }
    return {};
  }

  // A command of Writer's menus on the document's frame, as a click on it.
  static void Dispatch(const css::uno::Reference<css::frame::XModel>& model, const char* command) {
    const css::uno::Reference<css::frame::XDispatchProvider> frame(model->getCurrentController()->getFrame(),
                                                                   css::uno::UNO_QUERY_THROW);
    css::util::URL url;
    url.Complete = url.Main = rtl::OUString::createFromAscii(command);
    url.Protocol = ".uno:";
    url.Path = rtl::OUString::createFromAscii(command + 5);
    const auto dispatch = frame->queryDispatch(url, "", 0);
    ASSERT_TRUE(dispatch.is()) << command;
    dispatch->dispatch(url, {});
  }

  // Quit from Writer's own menu with the document left as saved, so that
  // the office asks nothing and ends. A quit ends the call's bridge at once,
  // which the dispatch may report.
  static void QuitFromItsMenu(const css::uno::Reference<css::frame::XModel>& model) {
    css::uno::Reference<css::util::XModifiable>(model, css::uno::UNO_QUERY_THROW)->setModified(false);
    try {
      Dispatch(model, ".uno:Quit");
    } catch (const css::uno::Exception&) {
    }
  }

  // Waits until the document is gone from the office.
  static bool GoneWithin(const css::uno::Reference<css::frame::XModel>& model, std::chrono::milliseconds limit) {
    for (const auto deadline = Clock::now() + limit; Clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
      try {
        if (!model->getCurrentController().is()) return true;
      } catch (const css::lang::DisposedException&) {
        return true;
      }
    }
    return false;
  }

 private:
  css::uno::Reference<css::lang::XComponent> bridge_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
};

// The user closes the document in Writer, the office staying: the typing's
// next call says so, nothing is counted, and Go again types into a new
// document of the same office.
TEST_F(WriterHostTest, ADocumentClosedInWriterIsSaidAndGoAgainTypesInTheSameOffice) {
  struct Case {
    const char* how;
    void (*close)(const css::uno::Reference<css::frame::XModel>&);
  };
  const Case cases[] = {
      {"closed as Writer's Close does, after Don't Save",
       [](const css::uno::Reference<css::frame::XModel>& model) {
         css::uno::Reference<css::util::XModifiable>(model, css::uno::UNO_QUERY_THROW)->setModified(false);
         UserInWriter::Dispatch(model, ".uno:CloseDoc");
       }},
      {"closed through its model",
       [](const css::uno::Reference<css::frame::XModel>& model) {
         css::uno::Reference<css::util::XCloseable>(model, css::uno::UNO_QUERY_THROW)->close(true);
       }},
  };
  auto user = std::make_unique<UserInWriter>(pipes, office);
  ASSERT_TRUE(user->connected());
  std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    word.InsertSentence("Avant. ");
    const std::int32_t count = word.Count();
    const auto model = user->Document(name);
    ASSERT_TRUE(model.is()) << name;
    c.close(model);
    ASSERT_TRUE(UserInWriter::GoneWithin(model, 10s));

    TypeUntilLost(word, 5s);
    EXPECT_EQ(word.lost().what, Gone::Document);
    EXPECT_EQ(word.lost().reason, "sa fenêtre a été fermée");
    EXPECT_EQ(word.InsertSentence(W("Après. ")), count) << "nothing counted that went nowhere";
    EXPECT_TRUE(word.HasApplication()) << "the office stays";

    // Go again: a new document in the same office.
    name = word.NewDocument();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(word.lost().what, Gone::Nothing);
    word.InsertSentence(W("Reprise. "));
    EXPECT_EQ(Office(registry).Text(name), W("Reprise. "));
    EXPECT_EQ(Office(registry).Pid(), office);
  }
  user.reset();
  word.QuitWord();
  ExpectNothingLeft();
}

// The user closes the document while insertions are still queued: the
// typing hears it at a next call, nothing breaks, and the office stays.
TEST_F(WriterHostTest, ADocumentClosedWhileInsertionsAreQueuedIsSaid) {
  const UserInWriter user(pipes, office);
  ASSERT_TRUE(user.connected());
  std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  const auto model = user.Document(name);
  ASSERT_TRUE(model.is());
  Type(std::string(300, 'a'));
  css::uno::Reference<css::util::XCloseable>(model, css::uno::UNO_QUERY_THROW)->close(true);
  TypeUntilLost(word, 5s);
  EXPECT_EQ(word.lost().what, Gone::Document);
  EXPECT_EQ(word.lost().reason, "sa fenêtre a été fermée");
  ASSERT_TRUE(word.HasApplication());
  name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  word.InsertSentence(W("Reprise. "));
  EXPECT_EQ(Office(registry).Text(name), W("Reprise. "));
  word.QuitWord();
  ExpectNothingLeft();
}

// The office quit from its own menu (File › Quit): while typing, the typing
// hears that LibreOffice stopped, not that a window was closed.
TEST_F(WriterHostTest, AnOfficeQuitFromItsMenuWhileTypingIsSaidAsStopped) {
  const std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  word.InsertSentence("Avant. ");
  {
    const UserInWriter user(pipes, office);
    ASSERT_TRUE(user.connected());
    const auto model = user.Document(name);
    ASSERT_TRUE(model.is());
    UserInWriter::QuitFromItsMenu(model);
    ASSERT_TRUE(UserInWriter::GoneWithin(model, 10s));
  }
  TypeUntilLost(word, 5s);
  EXPECT_EQ(word.lost().what, Gone::Application);
  EXPECT_EQ(word.lost().reason, "LibreOffice s'est arrêté");
  EXPECT_FALSE(word.HasApplication());
  word.QuitWord();
  ExpectNothingLeft();
}

// The office ended while nothing was typing, killed or quit from its own
// menu: the next Play's first call sees it gone (as the main window does),
// and a fresh office takes the new document.
TEST_F(WriterHostTest, AnOfficeGoneWhileNothingTypesIsReplacedAtTheNextPlay) {
  const char* const cases[] = {"killed", "quit from its menu"};
  for (const char* how : cases) {
    SCOPED_TRACE(how);
    const std::string name = word.NewDocument();
    ASSERT_FALSE(name.empty());
    word.InsertSentence("Avant. ");
    if (std::string(how) == "killed") {
      kill(office, SIGKILL);
    } else {
      const UserInWriter user(pipes, office);
      const auto model = user.Document(name);
      ASSERT_TRUE(model.is());
      UserInWriter::QuitFromItsMenu(model);
    }
    ASSERT_TRUE(GoneWithin(office, 10s));
    std::this_thread::sleep_for(200ms);  // reaped

    // Play: the window's first call finds the application gone...
    word.SetWordVisible(true);
    EXPECT_EQ(word.lost().what, Gone::Application);
    EXPECT_EQ(word.lost().reason, "LibreOffice s'est arrêté");
    ASSERT_FALSE(word.HasApplication());
    // ... and starts a fresh one, which types.
    ASSERT_TRUE(word.StartWord()) << word.startFailure();
    word.SetWordVisible(true);
    const std::string fresh = word.NewDocument();
    ASSERT_FALSE(fresh.empty());
    word.InsertSentence(W("Reprise. "));
    EXPECT_EQ(Office(registry).Text(fresh), W("Reprise. "));
    EXPECT_NE(Office(registry).Pid(), office);
    office = Office(registry).Pid();
    pipes = PipeFilesOf(office);
  }
  word.QuitWord();
  ExpectNothingLeft();
}

// Under a umask of 000 the office's pipes and files are still ours alone,
// and at rest the watchdog sleeps: no call pending, no wake-up.
TEST(WriterSession, AtRestItIsOursAloneAndTheWatchdogSleeps) {
  const OwnTemporaryFolder temporary;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const mode_t before = umask(0);
  UnoSession session(UnoSession::Limits{}, nullptr);
  umask(before);
  ASSERT_TRUE(session.connected()) << session.error();
  const pid_t office = session.process().pid();
  const auto pipes = PipeFilesOf(office);
  ASSERT_EQ(pipes.size(), 2u);
  for (const auto& pipe : pipes) {
    const auto mode = fs::symlink_status(pipe).permissions();
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << pipe;
  }
  for (const auto& entry : fs::recursive_directory_iterator(temporary.folder().path())) {
    const auto mode = entry.symlink_status().permissions();
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << entry.path();
  }

  const std::uint64_t looks = session.watchdogLooks();
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(session.watchdogLooks(), looks) << "woke at rest";
  // A call wakes it; once the call is over it sleeps again.
  session.Run([&] {
    session.desktop()->getComponents();
    return CallResult::Success();
  });
  std::this_thread::sleep_for(UnoSession::Limits{}.call + 500ms);
  const std::uint64_t afterCall = session.watchdogLooks();
  EXPECT_LE(afterCall - looks, 2u);
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(session.watchdogLooks(), afterCall) << "woke at rest after a call";
  session.End(std::chrono::milliseconds(0));
}

// The session let go while insertions are queued (the program ends while
// it types): the queue ends first, and nothing of the office is left.
TEST(WriterSession, LetGoWithInsertionsQueuedEndsCleanly) {
  const OwnTemporaryFolder temporary;
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  pid_t office = -1;
  {
    UnoSession session(UnoSession::Limits{}, nullptr);
    ASSERT_TRUE(session.connected()) << session.error();
    office = session.process().pid();
    css::uno::Reference<css::text::XText> text;
    css::uno::Reference<css::text::XTextRange> end;
    ASSERT_TRUE(session
                    .Run([&] {
                      css::uno::Sequence<css::beans::PropertyValue> hidden(1);
                      hidden.getArray()[0].Name = "Hidden";
                      hidden.getArray()[0].Value <<= true;
                      const css::uno::Reference<css::text::XTextDocument> document(
                          session.desktop()->loadComponentFromURL("private:factory/swriter", "_blank", 0, hidden),
                          css::uno::UNO_QUERY_THROW);
                      text = document->getText();
                      end.set(text->getEnd());
                      return CallResult::Success();
                    })
                    .ok);
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(session.Queue([text, end] { text->insertString(end, "x", false); }).ok);
  }
  EXPECT_TRUE(GoneWithin(office, 1s));
  EXPECT_TRUE(temporary.folder().Entries().empty()) << temporary.folder().Entries().front();
}

// When the watchdog looks next: never without a call, at the call's limit,
// then often while it is past it.
TEST(WriterWatchdog, SleepsWithoutATimeOutWhenNoCallIsPending) {
  const UnoSession::Limits limits{.call = 3s};
  const Clock::time_point now{Clock::duration(1000000000000)};
  const auto began = [&](std::chrono::milliseconds ago) { return (now - ago).time_since_epoch().count(); };
  struct Case {
    const char* call;
    std::int64_t started;
    bool cut;
    std::optional<Clock::time_point> next;
  };
  const Case cases[] = {
      {"none pending", 0, false, std::nullopt},
      {"just begun", began(0ms), false, now + 3s},
      {"within its limit", began(1s), false, now + 2s},
      {"past its limit", began(3500ms), false, now + UnoSession::kLookEvery},
      {"already cut", began(10s), true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UnoSession::NextLook(limits, c.started, c.cut, now), c.next) << c.call;
}

// A modal dialog of Writer's own, open longer than the watchdog gives a
// call: the typing goes on under it, and the office stays.
// A Writer the user sees, on a private X server, holding one document with
// a sentence typed.
class WriterVisible : public ::testing::Test {
 protected:
  const PrivateDisplay display;
  const OwnTemporaryFolder temporary;
  SaveAnswers answers;
  const Prompt::Override prompts{answers};
  HostRegistry registry;
  MsWord word{registry};
  std::string name;
  pid_t office = -1;
  std::vector<fs::path> pipes;

  void SetUp() override {
    if (display.name().empty()) GTEST_SKIP() << "Xvfb could not be started";
    setenv("DISPLAY", display.name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    RegisterWriterHost(registry);
    ASSERT_TRUE(registry.Choose("writer"));
    const bool started = word.StartWord();
    unsetenv("DISPLAY");
    ASSERT_TRUE(started) << word.startFailure();
    word.SetWordVisible(true);
    name = word.NewDocument();
    ASSERT_FALSE(name.empty());
    word.InsertSentence("Avant. ");
    office = Office(registry).Pid();
    pipes = PipeFilesOf(office);
  }

  void ExpectNothingLeft() {
    EXPECT_TRUE(GoneWithin(office, 1s));
    EXPECT_EQ(pipes.size(), 2u);
    for (const auto& pipe : pipes) EXPECT_FALSE(fs::exists(pipe)) << pipe;
    EXPECT_TRUE(temporary.folder().Entries().empty()) << temporary.folder().Entries().front();
  }
};

TEST_F(WriterVisible, TypingGoesOnUnderWritersOwnDialog) {
  {
    const UserInWriter user(pipes, office);
    ASSERT_TRUE(user.connected());
    const auto model = user.Document(name);
    ASSERT_TRUE(model.is());
    // Tools › Options: the dispatch comes back when the dialog is closed.
    std::atomic<bool> closed{false};
    std::thread dialog([&] {
      try {
        UserInWriter::Dispatch(model, ".uno:OptionsTreeDialog");
      } catch (const css::uno::Exception&) {
      }
      closed = true;
    });
    const auto until = Clock::now() + 4s;  // past the watchdog's limit of 3 s
    std::string typed = "Avant. ";
    while (Clock::now() < until) {
      const auto start = Clock::now();
      word.InsertSentence("Pendant. ");
      typed += "Pendant. ";
      EXPECT_LT(Clock::now() - start, 2s) << "a call waited on the dialog (open 4 s)";
      std::this_thread::sleep_for(200ms);
    }
    word.TypeText(".");  // scrolls to the newest text
    typed += ".";
    EXPECT_FALSE(closed) << "the dialog was not open";
    EXPECT_EQ(word.lost().what, Gone::Nothing) << word.lost().reason;
    EXPECT_EQ(Office(registry).Text(name), typed);
    EXPECT_FALSE(ProcessGone(office));
    // The office ends with its dialog open: the user's part ends with it.
    kill(office, SIGKILL);
    dialog.join();
  }
  TypeUntilLost(word, 5s);
  EXPECT_EQ(word.lost().what, Gone::Application);
  word.QuitWord();
  ExpectNothingLeft();
}

// The end of a session or a signal: the questions had their turn, so Writer
// asks nothing about the typed text and ends; nothing holds up the end.
TEST_F(WriterVisible, EndingWithoutSavingAsksNothingAndEnds) {
  auto quitting = std::async(std::launch::async, [&] { word.QuitWord(wdDoNotSaveChanges); });
  if (quitting.wait_for(60s) != std::future_status::ready) {
    kill(office, SIGKILL);  // lets the quit come back
    quitting.wait();
    FAIL() << "Writer was still there a minute later (asking about its document?)";
  }
  EXPECT_TRUE(answers.asked.empty()) << answers.asked.join("|").toStdString();
  ExpectNothingLeft();
}

// The watchdog's judgement of a call that has not come back.
TEST(WriterWatchdog, AnOfficeIsFrozenOnlyWhenItCannotBeAnsweringItsUser) {
  struct Case {
    const char* office;
    UnoSession::CallLook look;
    bool frozen;
  };
  using std::chrono::milliseconds;
  const UnoSession::Limits limits{.call = 3s};
  const Case cases[] = {
      {"stopped, within the limit", {.running = 3s, .stopped = true, .unserviced = 3s}, false},
      {"stopped, past the limit", {.running = 3100ms, .stopped = true, .visible = true}, true},
      {"headless, working", {.running = 29s, .idle = 2900ms, .unserviced = 29s}, false},
      {"headless, idle as long again", {.running = 6s, .idle = 3s, .unserviced = 6s}, true},
      {"headless, working past ten times the limit", {.running = 31s, .unserviced = 31s}, true},
      {"visible, its user reading its question for minutes",
       {.running = 600s, .visible = true, .idle = 597s, .unserviced = 100ms},
       false},
      {"visible, main loop away, within ten times the limit",
       {.running = 29s, .visible = true, .unserviced = 29s},
       false},
      {"visible, main loop away past ten times the limit", {.running = 31s, .visible = true, .unserviced = 31s}, true},
      {"visible, main loop seen a moment ago", {.running = 31s, .visible = true, .unserviced = 2900ms}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(UnoSession::Frozen(limits, c.look), c.frozen) << c.office;
}

// A main loop waiting for events is told apart from a process that waits
// for something else, or runs without end.
TEST(WriterWatchdog, SeesAMainLoopWaitingForEvents) {
  struct Case {
    const char* process;
    void (*body)();
    bool waits;
  };
  const Case cases[] = {
      {"waiting in poll", [] { poll(nullptr, 0, -1); }, true},
      {"paused", [] { pause(); }, false},
      {"running without end",
       [] {
         volatile unsigned spin = 0;
         for (;;) spin = spin + 1;
       },
       false},
  };
  for (const Case& c : cases) {
    const pid_t child = fork();
    if (child == 0) {
      c.body();
      _exit(0);
    }
    ASSERT_GT(child, 0);
    // Settled once it is in its system call, or running.
    std::string seen;
    for (const auto deadline = Clock::now() + 5s; Clock::now() < deadline; std::this_thread::sleep_for(20ms)) {
      std::ifstream current("/proc/" + std::to_string(child) + "/syscall");
      current >> seen;
      if (seen != "-1" && !seen.empty()) break;
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(OfficeProcess::MainLoopWaits(child), c.waits) << c.process << " (" << seen << ")";
    int status = 0;
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
}

// A stand-in for soffice.bin: a shell script in a folder of its own.
class StandInOffice {
 public:
  explicit StandInOffice(const std::string& script) {
    if (script.empty()) return;  // an office that is not installed
    const fs::path program = folder_ / "soffice.bin";
    WriteBytes(program, "#!/bin/sh\n" + script + "\n");
    fs::permissions(program, fs::perms::owner_all);
  }
  std::string folder() const { return folder_.path().string(); }

 private:
  TempFolder folder_;
};

class GiveUpAtOnce final : public OfficeStartWatch {
 public:
  int waits = 0;
  bool finished = false;
  bool Waiting(std::chrono::milliseconds) override { return ++waits < 3; }
  void Finished(bool) override { finished = true; }
  void Notice(const std::string&) override {}
};

TEST(WriterStart, AFailedStartSaysWhyAndLeavesNothing) {
  struct Case {
    const char* name;
    const char* script;
    bool giveUp;
    const char* reason;  // a part of the message
  };
  const Case cases[] = {
      {"not installed", "", false, "installez le paquet Debian libreoffice-writer"},
      {"ended at start", "exit 3", false, "s'est arrêté pendant son démarrage (code de sortie 3)"},
      {"frozen at start", "kill -STOP $$", false, "son démarrage n'avance plus depuis 2 secondes"},
      {"given up", "exec sleep 60", true, "abandonné à votre demande"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StandInOffice standIn(c.script);
    const OwnTemporaryFolder temporary;
    setenv("JARGONIX_OFFICE_DIR", standIn.folder().c_str(), 1);
    GiveUpAtOnce watch;
    const auto start = Clock::now();
    {
      UnoSession session(UnoSession::Limits{.stall = 2s, .startAtMost = 60s, .call = 3s}, c.giveUp ? &watch : nullptr);
      EXPECT_FALSE(session.connected());
      EXPECT_NE(session.error().find(c.reason), std::string::npos) << session.error();
      // A whole sentence: one full stop at its end, never two.
      EXPECT_TRUE(session.error().ends_with(".") && !session.error().ends_with("..")) << session.error();
    }
    unsetenv("JARGONIX_OFFICE_DIR");
    EXPECT_LT(Clock::now() - start, 10s);
    EXPECT_EQ(watch.finished, c.giveUp);
    EXPECT_TRUE(temporary.folder().Entries().empty()) << temporary.folder().Entries().front();
  }
}

// A pipe file as the office leaves it: a socket bound to that name.
void MakePipeFile(const fs::path& path) {
  const int unixSocket = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  bind(unixSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  close(unixSocket);
}

// Every name under `root`, links not followed.
std::vector<fs::path> Tree(const fs::path& root) {
  std::vector<fs::path> names;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    names.push_back(it->path());
  std::sort(names.begin(), names.end());
  return names;
}

constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// A run's folder as the program makes it: mode 0700, its lock, its secret.
fs::path MakeRunFolder(const fs::path& root, const char* name, fs::perms mode = fs::perms::owner_all) {
  const fs::path folder = root / name;
  fs::create_directories(folder / kSecret / "profile/user");
  WriteBytes(folder / "owner", "");
  fs::permissions(folder, mode);
  return folder;
}

// Only the folders of our gone runs go, with the pipe files the clean-up
// names itself; whatever else another user (or a file) could plant is left
// alone.
TEST(WriterStart, RemovesWhatRunsThatAreGoneLeftAndNothingElse) {
  const TempFolder outside;
  const OwnTemporaryFolder temporary;
  const fs::path root = temporary.folder().path();
  const fs::path gone = MakeRunFolder(root, "jargonix-office-gone01");
  const auto gonePipes = OfficeScratch::PipeFiles(gone, kSecret);
  for (const auto& pipe : gonePipes)
    if (pipe.parent_path() == "/tmp") MakePipeFile(pipe);
  // A lock file that names a path to delete: nothing read from a file is
  // a name to delete.
  const fs::path named = MakeRunFolder(root, "jargonix-office-path01");
  MakePipeFile(outside / "victim.socket");
  WriteBytes(outside / "victim.txt", "mine");
  WriteBytes(named / "owner", "1 " + (outside / "victim.socket").string() + " ../../victim.txt\n");
  // Still going: it holds its lock.
  const fs::path live = MakeRunFolder(root, "jargonix-office-live01");
  const int held = open((live / "owner").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  // Others could plant these (or find them, for the last two).
  MakeRunFolder(root, "jargonix-office-mode01",
                fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                    fs::perms::others_exec);
  const fs::path target = MakeRunFolder(outside.path(), "jargonix-office-real01");
  fs::create_directory_symlink(target, root / "jargonix-office-link01");
  fs::create_directories(root / "jargonix-office-nolock" / kSecret);
  fs::permissions(root / "jargonix-office-nolock", fs::perms::owner_all);
  WriteBytes(root / "jargonix-office-notes.txt", "not a folder");
  if (geteuid() == 0) {
    // Another user's, as only root can make it here.
    const fs::path theirs = MakeRunFolder(root, "jargonix-office-their1");
    for (const auto& entry : fs::recursive_directory_iterator(theirs)) lchown(entry.path().c_str(), 65534, 65534);
    lchown(theirs.c_str(), 65534, 65534);
  }
  auto expected = Tree(root);
  std::erase_if(expected, [&](const fs::path& name) {
    return name.string().rfind(gone.string(), 0) == 0 || name.string().rfind(named.string(), 0) == 0;
  });
  const auto outsideBefore = Tree(outside.path());

  OfficeScratch::RemoveLeftoversOfGoneRuns(root);

  EXPECT_EQ(Tree(root), expected);
  EXPECT_EQ(Tree(outside.path()), outsideBefore) << "nothing outside the folder was touched";
  for (const auto& pipe : gonePipes) EXPECT_FALSE(fs::exists(fs::symlink_status(pipe))) << pipe;
  close(held);
}

// The run's folder goes under the user's runtime folder when it is theirs
// alone, else in the temporary folder; either way private, and gone after.
TEST(WriterStart, MakesItsFolderWhereOnlyTheUserSeesIt) {
  const OwnTemporaryFolder temporary;
  const TempFolder runtime;
  struct Case {
    const char* name;
    fs::perms runtimeMode;
    bool set;
    bool underRuntime;
  };
  const Case cases[] = {
      {"no runtime folder", fs::perms::owner_all, false, false},
      {"a private runtime folder", fs::perms::owner_all, true, true},
      {"a runtime folder others may enter", fs::perms::owner_all | fs::perms::others_exec, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(runtime.path(), c.runtimeMode);
    if (c.set)
      setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    fs::path made;
    {
      const mode_t before = umask(0);
      const OfficeScratch scratch;
      umask(before);
      ASSERT_TRUE(scratch.made()) << scratch.error();
      made = scratch.folder();
      EXPECT_EQ(made.parent_path(), c.underRuntime ? runtime.path() : temporary.folder().path());
      EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all);
      EXPECT_NE(scratch.PipeName(0), scratch.PipeName(1)) << "a fresh pipe name at each start";
      EXPECT_EQ(scratch.ProfileUrl().find(made.string()), 7u);
      EXPECT_EQ(scratch.ProfileUrl().find(scratch.PipeName(0).substr(9)), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(made));
  }
  unsetenv("XDG_RUNTIME_DIR");
}

// A listener of another process at the office's pipe: refused, said, and
// nothing written to it.
TEST(WriterStart, RefusesAPipeThatIsNotOurOffice) {
  const TempFolder standInFolder;
  const fs::path arguments = standInFolder / "arguments";
  const StandInOffice standIn("echo \"$@\" > " + arguments.string() + "; exec sleep 60");
  const OwnTemporaryFolder temporary;
  setenv("JARGONIX_OFFICE_DIR", standIn.folder().c_str(), 1);
  // This process, not the office nor its child, listens at the name the
  // office was given, once it is on its command line.
  std::atomic<bool> done{false};
  std::string received = "nothing";
  fs::path taken;
  std::thread listener([&] {
    std::string pipeName;
    while (!done && pipeName.empty()) {
      std::this_thread::sleep_for(10ms);
      const std::string line = ReadBytes(arguments);
      const auto at = line.find("pipe,name=");
      if (at != std::string::npos) pipeName = line.substr(at + 10, line.find(';', at) - at - 10);
    }
    if (pipeName.empty()) return;
    taken = OfficePipeFile(pipeName);
    unlink(taken.c_str());  // the name the program holds for its office, taken by a process of its user
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, taken.c_str(), sizeof address.sun_path - 1);
    bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listening, 1);
    pollfd waiting{listening, POLLIN, 0};
    if (poll(&waiting, 1, 10000) == 1) {
      const int connection = accept(listening, nullptr, nullptr);
      char byte = 0;
      pollfd reading{connection, POLLIN, 0};
      received = poll(&reading, 1, 2000) == 1 && read(connection, &byte, 1) == 1 ? "bytes" : "";
      close(connection);
    }
    close(listening);
  });
  std::string error;
  {
    UnoSession session(UnoSession::Limits{.stall = 15s, .startAtMost = 60s, .call = 3s}, nullptr);
    EXPECT_FALSE(session.connected());
    error = session.error();
  }
  done = true;
  listener.join();
  unsetenv("JARGONIX_OFFICE_DIR");
  if (!taken.empty()) unlink(taken.c_str());
  EXPECT_EQ(error.rfind("La connexion à LibreOffice a été refusée : son canal " + taken.string() +
                            " est tenu par le processus " + std::to_string(getpid()) + " de l'utilisateur ",
                        0),
            0u)
      << error;
  EXPECT_EQ(received, "") << "the other end was connected to, and nothing written to it";
  EXPECT_TRUE(temporary.folder().Entries().empty()) << temporary.folder().Entries().front();
}

TEST(WriterStart, AProcessIsTheOfficesWhenTheOfficeStartedIt) {
  const pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  EXPECT_TRUE(DescendsFrom(child, child));
  EXPECT_TRUE(DescendsFrom(child, getpid()));
  EXPECT_FALSE(DescendsFrom(getpid(), child));
  EXPECT_FALSE(DescendsFrom(getppid(), getpid()));
  EXPECT_FALSE(DescendsFrom(child, -1));
  int status = 0;
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
}

// The soffice.bin processes whose parent is `parent`.
std::vector<pid_t> OfficesOf(pid_t parent) {
  std::vector<pid_t> offices;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos || line.find("(soffice.bin)") == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent && state != 'Z') offices.push_back(std::stoi(name));
  }
  return offices;
}

TEST(WriterProgram, AKilledProgramTakesItsOfficeAlongAndTheNextStartClearsUp) {
  const TempFolder lists;
  const TempFolder runtime;  // the user's runtime folder: the office's folder goes there
  const StandInOffice standIn("exit 3");
  const OwnTemporaryFolder temporary;
  const std::string ini = (lists / "pipeau.ini").string();
  const char* argv[] = {JARGONIX_BINARY, "--host", "writer", "--expressions", ini.c_str(), nullptr};
  std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime.path().string()};
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*entry, "DISPLAY=", 8) != 0 &&
        std::strncmp(*entry, "XDG_RUNTIME_DIR=", 16) != 0)
      environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t program = 0;
  ASSERT_EQ(posix_spawn(&program, JARGONIX_BINARY, nullptr, nullptr, const_cast<char**>(argv), envp.data()), 0);
  struct KillAtEnd {
    pid_t pid;
    ~KillAtEnd() {
      int status = 0;
      if (kill(pid, SIGKILL) == 0) waitpid(pid, &status, 0);
    }
  } killAtEnd{program};

  std::vector<pid_t> offices;
  std::vector<fs::path> pipes;
  for (auto deadline = Clock::now() + 60s; pipes.size() < 2 && Clock::now() < deadline;) {
    std::this_thread::sleep_for(100ms);
    offices = OfficesOf(program);
    if (offices.size() == 1) pipes = PipeFilesOf(offices[0]);
  }
  ASSERT_EQ(offices.size(), 1u) << "the program started no office";
  ASSERT_EQ(pipes.size(), 2u) << "the office did not finish its start";
  kill(program, SIGKILL);
  int status = 0;
  waitpid(program, &status, 0);
  const auto deadline = Clock::now() + 5s;
  while (!ProcessGone(offices[0]) && Clock::now() < deadline) {
    waitpid(-1, &status, WNOHANG);  // the orphan is ours to reap only if reparented to us
    std::this_thread::sleep_for(50ms);
  }
  std::ifstream stat("/proc/" + std::to_string(offices[0]) + "/stat");
  std::string line;
  std::getline(stat, line);
  EXPECT_TRUE(line.empty() || line.find(") Z") != std::string::npos) << "the office outlived the program: " << line;
  EXPECT_TRUE(temporary.folder().Entries().empty()) << "the runtime folder was not used";
  const auto left = runtime.Entries();
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const std::string& name) { return name.rfind("jargonix-office-", 0) == 0; }),
            1)
      << "a killed run leaves its folder";

  // The next start removes what the killed run left.
  setenv("JARGONIX_OFFICE_DIR", standIn.folder().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  { UnoSession session(UnoSession::Limits{}, nullptr); }
  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("JARGONIX_OFFICE_DIR");
  for (const auto& name : runtime.Entries()) EXPECT_NE(name.rfind("jargonix-office-", 0), 0u) << name;
  for (const auto& pipe : pipes) EXPECT_FALSE(fs::exists(pipe)) << pipe;
}

}  // namespace
