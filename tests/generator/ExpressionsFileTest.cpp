#include "generator/ExpressionsFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "generator/DefaultLists.h"
#include "generator/JargonixModel.h"
#include "generator/VectorStore.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempFolder.h"

namespace {

using Lists = std::map<int, std::vector<std::string>>;  // only the lists that hold something

Lists NonEmpty(const VectorStore& store) {
  Lists lists;
  for (int i = 0; i < ExpressionStore::kListCount; ++i)
    if (store.Count(i) > 0) lists[i] = store.lists()[i];
  return lists;
}

VectorStore Filled(const Lists& lists) {
  VectorStore store;
  for (const auto& [list, items] : lists)
    for (const auto& item : items) store.Append(list, item);
  return store;
}

class ExpressionsFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path ini = folder / "pipeau.ini";

  ReadResult Read(const std::string& bytes, VectorStore& store) {
    WriteBytes(ini, bytes);
    return ReadIniFile(ini, store);
  }
};

struct HeaderCase {
  const char* header;
  int section;  // -1: the read fails
};

class HeaderLines : public ExpressionsFileTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderLines, SelectTheSectionOfTheirDigits) {
  const HeaderCase& c = GetParam();
  VectorStore store{DefaultLists()};
  const ReadResult result = Read(std::string(c.header) + "\r\nmot\r\n", store);
  if (c.section < 0) {
    EXPECT_EQ(result.outcome, ReadOutcome::ReadFailed);
    EXPECT_TRUE(NonEmpty(store).empty()) << "the lists are emptied before the first line";
  } else if (c.section < 9) {
    EXPECT_EQ(result.outcome, ReadOutcome::Read);
    EXPECT_EQ(NonEmpty(store), (Lists{{c.section, {"mot"}}}));
  } else {
    EXPECT_EQ(result.outcome, ReadOutcome::Read);
    EXPECT_TRUE(NonEmpty(store).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(ExpressionsFile, HeaderLines,
                         ::testing::Values(HeaderCase{"[Pipo 3]", 3}, HeaderCase{"[Pipo3]", 3}, HeaderCase{"[3]", 3},
                                           HeaderCase{"[Pipo 3", 3}, HeaderCase{"[Pipo007]", 7},
                                           HeaderCase{"[Pipo-1]", 1}, HeaderCase{"[Pipo 1] 2", 12},
                                           HeaderCase{"[Pipo 9]", 9}, HeaderCase{"[Pipo 32767]", 32767},
                                           HeaderCase{"   [Pipo 2]  ", 2}, HeaderCase{"[0000000000005]", 5},
                                           HeaderCase{"[Pipo]", -1}, HeaderCase{"[", -1},
                                           HeaderCase{"[Pipo 40000]", -1}, HeaderCase{"[Pipo 32768]", -1},
                                           HeaderCase{"[Pipo 99999999999999999999]", -1}));

struct ReadCase {
  const char* name;
  std::string bytes;
  ReadOutcome outcome;
  Lists lists;
};

class ReadCases : public ExpressionsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCases, GiveTheseLists) {
  VectorStore store{DefaultLists()};
  EXPECT_EQ(Read(GetParam().bytes, store).outcome, GetParam().outcome);
  EXPECT_EQ(NonEmpty(store), GetParam().lists);
}

INSTANTIATE_TEST_SUITE_P(
    ExpressionsFile, ReadCases,
    ::testing::Values(
        ReadCase{"ZeroBytes", "", ReadOutcome::Read, {}},
        ReadCase{
            "CommentsAndEmptyLines", "# un\r\n\r\n  # deux\r\n   \r\n[Pipo 0]\r\n#trois\r\n", ReadOutcome::Read, {}},
        ReadCase{"LinesBeforeTheFirstHeader", "avant\r\n[Pipo 1]\r\napres\r\n", ReadOutcome::Read, {{1, {"apres"}}}},
        ReadCase{"StripsSpacesKeepsTabs",
                 "[Pipo 0]\r\n  avec  \r\n\t\r\n a\tb \r\n",
                 ReadOutcome::Read,
                 {{0, {"avec", "\t", "a\tb"}}}},
        ReadCase{"HashInsideIsText", "[Pipo 4]\r\nil convient d#\r\n", ReadOutcome::Read, {{4, {"il convient d#"}}}},
        ReadCase{"IgnoredUnderHighSections",
                 "[Pipo 9]\r\nx\r\n[Pipo 12]\r\ny\r\n[Pipo 2]\r\nz\r\n",
                 ReadOutcome::Read,
                 {{2, {"z"}}}},
        ReadCase{"RepeatedSectionsAppendInFileOrder",
                 "[Pipo 5]\r\na\r\n[Pipo 6]\r\nb\r\n[Pipo 5]\r\nc\r\n",
                 ReadOutcome::Read,
                 {{5, {"a", "c"}}, {6, {"b"}}}},
        ReadCase{"LoneLineFeeds", "[Pipo 0]\na\nb\n\n[Pipo 1]\nc\n", ReadOutcome::Read, {{0, {"a", "b"}}, {1, {"c"}}}},
        ReadCase{
            "LoneCarriageReturns", "[Pipo 0]\ra\rb\r\r[Pipo 1]\rc\r", ReadOutcome::Read, {{0, {"a", "b"}}, {1, {"c"}}}},
        ReadCase{"MixedLineEndsAndNoFinalOne",
                 "[Pipo 0]\r\na\nb\rc\r\n\n\rd",
                 ReadOutcome::Read,
                 {{0, {"a", "b", "c", "d"}}}},
        ReadCase{"FailureKeepsWhatWasRead",
                 "[Pipo 0]\r\na\r\n[Pipo 1]\r\nb\r\n[Pipo]\r\nc\r\n[Pipo 2]\r\nd\r\n",
                 ReadOutcome::ReadFailed,
                 {{0, {"a"}}, {1, {"b"}}}},
        ReadCase{"HeaderTooLong",
                 "[Pipo 0]\r\na\r\n[" + std::string(32767, '1') + "\r\nb\r\n",
                 ReadOutcome::ReadFailed,
                 {{0, {"a"}}}},
        ReadCase{"Windows1252BytesPassUnchanged",
                 "[Pipo 8]\r\nd\xE9j\xE0 \x9C\x81\r\n",
                 ReadOutcome::Read,
                 {{8, {"d\xE9j\xE0 \x9C\x81"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExpressionsFileTest, LineEndsSplitAcrossReadsCountOnce) {
  // The reader takes the file in pieces of 64 KiB: put the CR of a CR LF on
  // the last byte of the first piece, and a lone CR there too.
  const std::string header = "[Pipo 0]\r\n";
  const std::string longLine(65536 - header.size() - 1, 'a');
  for (const char* tail : {"\r\nb\r\n", "\rb\r\n", "\r\n\r\nb"}) {
    VectorStore store;
    EXPECT_EQ(Read(header + longLine + tail, store).outcome, ReadOutcome::Read);
    EXPECT_EQ(NonEmpty(store), (Lists{{0, {longLine, "b"}}})) << "tail " << testing::PrintToString(tail);
  }
}

TEST_F(ExpressionsFileTest, ASectionPassing32767ExpressionsFailsAtThatLine) {
  std::string bytes = "[Pipo 3]\r\n";
  for (int i = 0; i <= ExpressionStore::kMaxExpressions; ++i) bytes += "x\r\n";
  VectorStore store;
  EXPECT_EQ(Read(bytes, store).outcome, ReadOutcome::ReadFailed);
  EXPECT_EQ(store.Count(3), ExpressionStore::kMaxExpressions);
}

TEST_F(ExpressionsFileTest, UnopenableFileLeavesTheListsUntouched) {
  for (const auto& path : {folder / "absent.ini", folder.path()}) {
    VectorStore store{DefaultLists()};
    EXPECT_EQ(ReadIniFile(path, store).outcome, ReadOutcome::OpenFailed) << path;
    EXPECT_EQ(store.lists(), DefaultLists());
  }
}

TEST_F(ExpressionsFileTest, DefaultsAreWrittenByteForByte) {
  ASSERT_TRUE(WriteIniFile(ini, VectorStore{DefaultLists()}).ok);
  const std::string bytes = ReadBytes(ini);
  EXPECT_EQ(bytes.substr(0, 10), "\x5B\x50\x69\x70\x6F\x20\x30\x5D\x0D\x0A");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 113);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 113);
  EXPECT_EQ(bytes.find("\r\n\r\n[Pipo 1]\r\navec\r\n"), bytes.find("en revanche") + 11);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
  EXPECT_NE(bytes.find("malgr\xE9 tout\r\n"), std::string::npos);
  VectorStore back;
  ASSERT_EQ(ReadIniFile(ini, back).outcome, ReadOutcome::Read);
  EXPECT_EQ(back.lists(), DefaultLists());
}

TEST_F(ExpressionsFileTest, EmptyListsAreAHeaderAndAnEmptyLine) {
  EXPECT_EQ(SerializeLists(Filled({{1, {"a"}}})),
            "[Pipo 0]\r\n\r\n[Pipo 1]\r\na\r\n\r\n[Pipo 2]\r\n\r\n[Pipo 3]\r\n\r\n[Pipo 4]\r\n\r\n"
            "[Pipo 5]\r\n\r\n[Pipo 6]\r\n\r\n[Pipo 7]\r\n\r\n[Pipo 8]\r\n\r\n");
}

TEST_F(ExpressionsFileTest, WhatSurvivesASaveAndALoad) {
  const VectorStore written = Filled({{0, {" dehors ", "   ", "#note", "[Pipo 5]", "a#b", "tab\t"}}, {5, {"x"}}});
  ASSERT_TRUE(WriteIniFile(ini, written).ok);
  VectorStore read;
  ASSERT_EQ(ReadIniFile(ini, read).outcome, ReadOutcome::Read);
  // Outer spaces go, blank and comment-like lines vanish, "[..." turns into
  // a header that sends the rest of list 0 to list 5.
  EXPECT_EQ(NonEmpty(read), (Lists{{0, {"dehors"}}, {5, {"a#b", "tab\t", "x"}}}));
}

// Saving must never damage the file it replaces.
class FailedSaves : public ExpressionsFileTest {
 protected:
  const std::string oldBytes = "[Pipo 0]\r\nancien\r\n\r\n";
  const VectorStore lists{DefaultLists()};

  void SetUp() override { WriteBytes(ini, oldBytes); }
  void ExpectNothingChanged() {
    EXPECT_EQ(ReadBytes(ini), oldBytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"}) << "a temporary file was left";
  }
};

TEST_F(FailedSaves, MissingFolder) {
  const WriteResult result = WriteIniFile(folder / "absent" / "pipeau.ini", lists);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  ExpectNothingChanged();
}

TEST_F(FailedSaves, PathIsAFolder) {
  std::filesystem::create_directory(folder / "dossier.ini");
  const WriteResult result = WriteIniFile(folder / "dossier.ini", lists);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "dossier.ini"));
  std::filesystem::remove(folder / "dossier.ini");
  ExpectNothingChanged();
}

TEST_F(FailedSaves, DiskFull) {
  // A file-size limit makes writes fail with EFBIG as a full disk would.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    const WriteResult result = WriteIniFile(ini, lists);
    _exit(!result.ok && !result.reason.empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report its failure";
  ExpectNothingChanged();
}

TEST_F(FailedSaves, KeepTheUnsavedChangesFlag) {
  VectorStore store{DefaultLists()};
  ScriptedRandom random;
  JargonixModel model(store, folder / "absent" / "pipeau.ini", random);
  model.MarkModified();
  EXPECT_FALSE(model.WriteIniFile().ok);
  EXPECT_TRUE(model.bModified());
}

TEST_F(ExpressionsFileTest, SuccessfulSaveReplacesTheFileAndClearsTheFlag) {
  WriteBytes(ini, "[Pipo 0]\r\nancien\r\n");
  VectorStore store{DefaultLists()};
  ScriptedRandom random;
  JargonixModel model(store, ini, random);
  model.MarkModified();
  EXPECT_TRUE(model.WriteIniFile().ok);
  EXPECT_FALSE(model.bModified());
  EXPECT_EQ(ReadBytes(ini), SerializeLists(VectorStore{DefaultLists()}));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"});
}

TEST_F(ExpressionsFileTest, SaveKeepsTheModeAndWritesThroughASymlink) {
  const auto real = folder / "real.ini";
  WriteBytes(real, "ancien");
  std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  std::filesystem::create_symlink("real.ini", ini);
  ASSERT_TRUE(WriteIniFile(ini, VectorStore{DefaultLists()}).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(ini));
  EXPECT_EQ(ReadBytes(real), SerializeLists(VectorStore{DefaultLists()}));
  EXPECT_EQ(
      std::filesystem::status(real).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

// The loading rule: what happens to the lists and to the file at each load.
struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // nothing: no file
  ReadOutcome outcome;
  bool defaultsInMemory;
  Lists lists;                           // when not the defaults
  std::optional<std::string> fileAfter;  // nothing: the defaults written
};

class LoadingRule : public ExpressionsFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadingRule, LoadsAndWritesOnlyWhatItShould) {
  const LoadCase& c = GetParam();
  if (c.file) WriteBytes(ini, *c.file);
  VectorStore store{DefaultLists()};
  ScriptedRandom random{0.9f};
  JargonixModel model(store, ini, random);
  model.generator().PickExpression(0);
  model.MarkModified();

  EXPECT_EQ(model.Load().outcome, c.outcome);
  if (c.defaultsInMemory)
    EXPECT_EQ(store.lists(), DefaultLists());
  else
    EXPECT_EQ(NonEmpty(store), c.lists);
  EXPECT_EQ(ReadBytes(ini), c.fileAfter ? *c.fileAfter : SerializeLists(VectorStore{DefaultLists()}));
  EXPECT_FALSE(model.bModified());
  EXPECT_EQ(model.generator().LastPick(0), -1);
  EXPECT_EQ(random.seeds(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ExpressionsFile, LoadingRule,
    ::testing::Values(
        LoadCase{"FirstStartWritesTheDefaults", std::nullopt, ReadOutcome::OpenFailed, true, {}, std::nullopt},
        LoadCase{"ZeroBytesIsNotRewritten", "", ReadOutcome::Read, false, {}, ""},
        LoadCase{"BrokenFileKeepsItsContents",
                 "[Pipo 2]\r\nlu\r\n[Pipo]\r\nperdu\r\n",
                 ReadOutcome::ReadFailed,
                 false,
                 {{2, {"lu"}}},
                 "[Pipo 2]\r\nlu\r\n[Pipo]\r\nperdu\r\n"},
        LoadCase{"GoodFile", "[Pipo 7]\nmot\n", ReadOutcome::Read, false, {{7, {"mot"}}}, "[Pipo 7]\nmot\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
