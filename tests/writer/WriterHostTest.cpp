// Against a real, headless LibreOffice Writer started by the host itself.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include <chrono>
#include <filesystem>
#include <thread>

#include "generator/Cp1252.h"
#include "tests/support/TempFolder.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/writer/WriterHost.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string W(const char* utf8) { return *cp1252::FromUtf8(utf8); }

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
    if (!doc.ok) return "<no document " + document + ">";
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

bool ProcessGone(pid_t pid) { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }

class WriterHostTest : public ::testing::Test {
 protected:
  HostRegistry registry;
  MsWord word{registry};

  void SetUp() override {
    RegisterWriterHost(registry);
    ASSERT_TRUE(registry.Choose("writer"));
    ASSERT_TRUE(word.StartWord()) << "LibreOffice did not start";
    word.SetWordVisible(true);
  }
  void TearDown() override { word.QuitWord(); }

  void Type(const std::string& text) {
    for (char c : text) word.TypeText(std::string(1, c));
  }
};

TEST_F(WriterHostTest, TypedTextReadsBackExactly) {
  const std::string name = word.NewDocument();
  ASSERT_FALSE(name.empty());
  Type(W("Néanmoins, œuvrons à l'étude"));
  word.TypeText(".");
  word.InsertSentence(" ");
  word.InsertParagraph();
  word.InsertSentence(W("Deuxième paragraphe. "));
  EXPECT_EQ(word.Count(), 3) << "the full stop and both sentences";
  EXPECT_EQ(Office(registry).Text(name), W("Néanmoins, œuvrons à l'étude. \nDeuxième paragraphe. "));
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
}

TEST_F(WriterHostTest, QuitEndsTheOffice) {
  const pid_t pid = Office(registry).Pid();
  ASSERT_GT(pid, 0);
  word.QuitWord();
  EXPECT_TRUE(ProcessGone(pid));
}

TEST_F(WriterHostTest, AKilledOfficeIsOnlyFailingCalls) {
  ASSERT_FALSE(word.NewDocument().empty());
  word.InsertSentence("Avant. ");
  kill(Office(registry).Pid(), SIGKILL);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = Clock::now();
  for (int i = 0; i < 30; ++i) word.TypeText("x");
  EXPECT_EQ(word.InsertSentence("Après. "), 2) << "the count goes on";
  word.InsertParagraph();
  EXPECT_EQ(word.NewDocument(), "");
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST_F(WriterHostTest, AFrozenOfficeIsLetGoWithinSeconds) {
  ASSERT_FALSE(word.NewDocument().empty());
  const pid_t pid = Office(registry).Pid();
  kill(pid, SIGSTOP);
  auto start = Clock::now();
  word.TypeText("x");
  const auto firstCall = Clock::now() - start;
  EXPECT_LT(firstCall, std::chrono::seconds(5)) << "the watchdog cut the bridge";
  start = Clock::now();
  for (int i = 0; i < 20; ++i) word.TypeText("y");
  EXPECT_EQ(word.InsertSentence(". "), 1);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500)) << "later calls fail at once";
  kill(pid, SIGKILL);
}

TEST(WriterHostWithoutOffice, GivesNoApplication) {
  setenv("JARGONIX_OFFICE_DIR", "/nonexistent/libreoffice", 1);
  HostRegistry registry;
  RegisterWriterHost(registry);
  registry.Choose("writer");
  MsWord word(registry);
  EXPECT_FALSE(word.StartWord());
  unsetenv("JARGONIX_OFFICE_DIR");
}

}  // namespace

namespace {

// The soffice.bin processes whose parent is `parent`.
std::vector<pid_t> OfficesOf(pid_t parent) {
  std::vector<pid_t> offices;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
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

TEST(WriterProgram, TheOfficeDiesWithTheProgramEvenWhenItIsKilled) {
  const TempFolder folder;
  const std::string ini = (folder / "pipeau.ini").string();
  const char* argv[] = {JARGONIX_BINARY, "--host", "writer", "--expressions", ini.c_str(), nullptr};
  std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen"};
  for (char** entry = environ; *entry; ++entry)
    if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t program = 0;
  ASSERT_EQ(posix_spawn(&program, JARGONIX_BINARY, nullptr, nullptr, const_cast<char**>(argv), envp.data()), 0);

  std::vector<pid_t> offices;
  for (auto deadline = Clock::now() + std::chrono::seconds(30); offices.empty() && Clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    offices = OfficesOf(program);
  }
  ASSERT_EQ(offices.size(), 1u) << "the program started no office";
  std::this_thread::sleep_for(std::chrono::seconds(2));
  kill(program, SIGKILL);
  int status = 0;
  waitpid(program, &status, 0);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!ProcessGone(offices[0]) && Clock::now() < deadline) {
    waitpid(-1, &status, WNOHANG);  // the orphan is ours to reap only if reparented to us
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ifstream stat("/proc/" + std::to_string(offices[0]) + "/stat");
  std::string line;
  std::getline(stat, line);
  EXPECT_TRUE(line.empty() || line.find(") Z") != std::string::npos) << "the office outlived the program: " << line;
}

}  // namespace
