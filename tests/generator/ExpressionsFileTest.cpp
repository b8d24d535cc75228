/*
 * Tests reading and saving the expression lists file. ReadIniFile parses headers and lines into an
 * ExpressionStore and reports the failing line with a French reason. WriteIniFile and
 * ReplaceFileContents replace the file through a temporary, so a failed or killed save must leave
 * the file and its folder as they were. JargonixModel::Load writes the defaults only when the file
 * is missing. Tests that need another user or resource limits run their body in a child process
 * through InChild. Describe and Snapshot record a folder so that a test can compare it before and
 * after.
 */
#include "generator/ExpressionsFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <tuple>

#include "generator/AtomicFile.h"
#include "generator/DefaultLists.h"
#include "generator/JargonixModel.h"
#include "generator/VectorStore.h"
#include "tests/support/AsAnotherUser.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempFolder.h"

namespace {

using Lists = std::map<int, std::vector<std::string>>;  // only the lists that hold something

// Keeps only the lists that hold at least one expression, so expectations name just those. An
// empty map means every list is empty.
Lists NonEmpty(const VectorStore& store) {
  Lists lists;
  for (int i = 0; i < ExpressionStore::kListCount; ++i)
    if (store.Count(i) > 0) lists[i] = store.lists()[i];
  return lists;
}

// Appends in map order and then item order, so each list keeps the order given. A list absent from
// the map stays empty.
VectorStore Filled(const Lists& lists) {
  VectorStore store;
  for (const auto& [list, items] : lists)
    for (const auto& item : items) store.Append(list, item);
  return store;
}

// What stands at a path, told apart well enough to see that nothing changed:
// a link and its target, a file and its bytes, or the kind of thing.
std::string Describe(const std::filesystem::path& path) {
  // lstat rather than stat, so a link is described as itself. A dangling link therefore reads as
  // "link to ...", not as missing.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "missing";
  if (S_ISLNK(info.st_mode)) return "link to " + std::filesystem::read_symlink(path).string();
  // Puts the whole contents in the description, so any change to a file's bytes changes the
  // snapshot.
  if (S_ISREG(info.st_mode)) return "file " + ReadBytes(path);
  if (S_ISDIR(info.st_mode)) return "folder";
  if (S_ISFIFO(info.st_mode)) return "pipe";
  return "other";
}

// Everything in a folder, described: what a failed save must leave as it was.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  // Keyed by file name in a sorted map: two snapshots compare equal only when the same names hold
  // the same descriptions.
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    entries[entry.path().filename().string()] = Describe(entry.path());
  return entries;
}

// Runs `body` in a child process, as nobody when the tests run as root (root
// opens anything); its exit status is the result.
template <class Body>
int InChild(bool unprivileged, Body body) {
  // Under root, the body runs as nobody and nogroup so that file permissions apply. Otherwise it
  // runs in a child as the current user, with a condition that always holds. Either way the test
  // reads the body's return value as the exit status.
  if (unprivileged && ::geteuid() == 0) return AsAnotherUser(kNobody, kNogroup, {}, body);
  return InChildProcess([] { return true; }, body);
}

// Every test gets a fresh temporary folder. ini is declared after folder, so the folder exists
// when the path is built from it.
class ExpressionsFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path ini = folder / "pipeau.ini";

  // Writes the bytes as the whole file and then reads it, so a test can state a file as a string.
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

// Each header is followed by one line, "mot". The store starts with the defaults, so emptying the
// lists shows up in NonEmpty.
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

// The digits in the line are read as the section number, whatever surrounds them: a missing name
// or bracket, leading zeros, a dash, or spaces. Digits after the bracket count as well, so "[Pipo
// 1] 2" is section 12 and is ignored. No digits, or a value above 32767 (32768, 40000, or twenty
// digits that would overflow), fails the read.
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
  // The lists expected after the read, empty ones left out.
  Lists lists;
};

class ReadCases : public ExpressionsFileTest, public ::testing::WithParamInterface<ReadCase> {};

// The store starts with the defaults, so every case also checks that a read replaces them, even
// when the file is empty.
TEST_P(ReadCases, GiveTheseLists) {
  VectorStore store{DefaultLists()};
  EXPECT_EQ(Read(GetParam().bytes, store).outcome, GetParam().outcome);
  EXPECT_EQ(NonEmpty(store), GetParam().lists);
}

// Lines before the first header are dropped. Spaces are stripped from both ends but tabs are kept,
// so a line holding only a tab stays, while blank lines vanish. "#" starts a comment only as a
// line's first character after spaces. CR, LF and CR LF each end a line, empty lines between them
// are skipped, and the last line needs no end. A failure keeps what was read before it, and a
// 32768-byte header line fails like any other.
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
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ExpressionsFileTest, LineEndsSplitAcrossReadsCountOnce) {
  // The reader takes the file in pieces of 64 KiB: put the CR of a CR LF on
  // the last byte of the first piece, and a lone CR there too.
  std::string head = "[Pipo 0]\r\n";
  // The loop adds 30000-byte lines while more than kMaxLineLength bytes remain before offset
  // 65535. Starting from 10 bytes, head grows to 30012 and then 60014, and a 5521-byte line of "z"
  // brings it to exactly 65535 bytes.
  std::vector<std::string> lines;
  while (65535 - head.size() > kMaxLineLength) {
    lines.emplace_back(30000, 'a');
    head += lines.back() + "\r\n";
  }
  lines.emplace_back(65535 - head.size(), 'z');
  head += lines.back();
  lines.emplace_back("b");
  // Each tail's first CR therefore falls on offset 65535, the last byte of the first piece. There
  // must be no empty expression and no doubled line end, whether the tail is CR LF, a lone CR, or
  // CR LF followed by an empty line and an unterminated "b".
  for (const char* tail : {"\r\nb\r\n", "\rb\r\n", "\r\n\r\nb"}) {
    // An empty store, since only the lines read matter here.
    VectorStore store;
    EXPECT_EQ(Read(head + tail, store).outcome, ReadOutcome::Read);
    EXPECT_EQ(NonEmpty(store), (Lists{{0, lines}})) << "tail " << testing::PrintToString(tail);
  }
}

// Files saved by other editors: UTF-8 (with or without its byte-order mark)
// reads as the same lists as the program's own Windows-1252, and what cannot
// be read right fails at its line instead of losing lists without a word.
struct EncodingCase {
  const char* name;
  std::string bytes;
  ReadOutcome outcome;
  Lists lists;  // in Windows-1252
  // Checked only when the read succeeds.
  bool readAsUtf8;
  long line = 0;            // for a failure
  const char* reason = "";  // how a failure's reason begins
};

const std::string kBom = "\xEF\xBB\xBF";

// A UTF-8 "é" whose two bytes stand on either side of the read buffer's end:
// the file, and the lines it holds in Windows-1252.
std::pair<std::string, std::vector<std::string>> AcrossTheReadBuffer() {
  // The same filler scheme as the line-end test: the prefix grows from 10 to 30012 and then to
  // 60014 bytes.
  std::string bytes = "[Pipo 0]\r\n";
  std::vector<std::string> lines;
  while (65535 - bytes.size() > 30002) {
    lines.emplace_back(30000, 'a');
    bytes += lines.back() + "\r\n";
  }
  // A filler of 65535 - 60014 - 3 = 5518 bytes puts "caf" at offsets 65532 to 65534. The first
  // byte of the two-byte "é" then sits at 65535 and the second at 65536, on either side of the 64
  // KiB boundary.
  const std::string filler(65535 - bytes.size() - 3, 'b');
  lines.push_back(filler + "caf\xE9");
  return {bytes + filler + "caf\xC3\xA9\r\n", lines};
}

class Encodings : public ExpressionsFileTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(Encodings, ReadAsTheirBytesShow) {
  const EncodingCase& c = GetParam();
  VectorStore store{DefaultLists()};
  const ReadResult result = Read(c.bytes, store);
  EXPECT_EQ(result.outcome, c.outcome) << result.reason;
  EXPECT_EQ(NonEmpty(store), c.lists);
  if (c.outcome == ReadOutcome::Read) {
    EXPECT_EQ(result.readAsUtf8, c.readAsUtf8);
  } else {
    EXPECT_EQ(result.line, c.line);
    // rfind with position 0 is a starts-with test, so a case needs only the beginning of the
    // reason.
    EXPECT_EQ(result.reason.rfind(c.reason, 0), 0u) << result.reason;
  }
  EXPECT_EQ(result.file, FingerprintOfBytes(c.bytes)) << "what the file held, whatever was read of it";
  EXPECT_EQ(ReadBytes(ini), c.bytes) << "a read never writes";
}

INSTANTIATE_TEST_SUITE_P(
    ExpressionsFile, Encodings,
    ::testing::Values(
        EncodingCase{
            "Windows1252", "[Pipo 0]\r\nmalgr\xE9 tout\r\n", ReadOutcome::Read, {{0, {"malgr\xE9 tout"}}}, false},
        EncodingCase{"AsciiIsTheSameInBoth", "[Pipo 0]\r\nmais\r\n", ReadOutcome::Read, {{0, {"mais"}}}, false},
        EncodingCase{"Utf8BomAsciiOnly", kBom + "[Pipo 0]\r\nmais\r\n", ReadOutcome::Read, {{0, {"mais"}}}, true},
        EncodingCase{"Utf8Bom",
                     kBom + "[Pipo 0]\r\nmalgr\xC3\xA9 tout\r\n[Pipo 1]\r\n\xC5\x93uvre \xC3\xA0 5 \xE2\x82\xAC\r\n",
                     ReadOutcome::Read,
                     {{0, {"malgr\xE9 tout"}}, {1, {"\x9Cuvre \xE0 5 \x80"}}},
                     true},
        EncodingCase{
            "Utf8WithoutBom", "[Pipo 0]\r\nmalgr\xC3\xA9 tout\r\n", ReadOutcome::Read, {{0, {"malgr\xE9 tout"}}}, true},
        EncodingCase{"Utf8OutsideWindows1252InACommentIsNoMatter",
                     "# \xE2\x9C\x93 v\xC3\xA9rifi\xC3\xA9\r\n[Pipo 0]\r\ncaf\xC3\xA9\r\n",
                     ReadOutcome::Read,
                     {{0, {"caf\xE9"}}},
                     true},
        EncodingCase{"Utf8AcrossTheReadBuffer",
                     AcrossTheReadBuffer().first,
                     ReadOutcome::Read,
                     {{0, AcrossTheReadBuffer().second}},
                     true},
        EncodingCase{"LongestLineInUtf8",
                     "[Pipo 0]\r\n" +
                         [] {
                           std::string e;
                           // 32767 two-byte "é" make 65534 bytes, yet the line is read: the limit
                           // counts characters after conversion, not bytes in the file.
                           for (std::size_t i = 0; i < kMaxLineLength; ++i) e += "\xC3\xA9";
                           return e;
                         }() +
                         "\r\n",
                     ReadOutcome::Read,
                     {{0, {std::string(kMaxLineLength, '\xE9')}}},
                     true},
        EncodingCase{"Windows1252WhoseFirstAccentsLookLikeUtf8",
                     "[Pipo 0]\r\n\xC3\xA9t\xC3\xA9\r\ncaf\xE9\r\n",
                     ReadOutcome::Read,
                     {{0, {"\xC3\xA9t\xC3\xA9", "caf\xE9"}}},
                     false},
        EncodingCase{"Windows1252WhoseFirstAccentsLookLikeUtf8OutsideIt",
                     "[Pipo 0]\r\nNeanmoi\xEF\xB3\xBF\r\ncaf\xE9\r\n",
                     ReadOutcome::Read,
                     {{0, {"Neanmoi\xEF\xB3\xBF", "caf\xE9"}}},
                     false},
        EncodingCase{"Utf8CutShortIsWindows1252", "[Pipo 0]\r\nabc\xC3", ReadOutcome::Read, {{0, {"abc\xC3"}}}, false},
        EncodingCase{
            "SurrogateIsNoUtf8", "[Pipo 0]\r\n\xED\xA0\x80\r\n", ReadOutcome::Read, {{0, {"\xED\xA0\x80"}}}, false},
        EncodingCase{
            "Utf8OutsideWindows1252",
            "[Pipo 0]\r\nmais\r\n[Pipo 2]\r\nle \xE2\x98\x83 de No\xC3\xABl\r\nperdu\r\n",
            ReadOutcome::ReadFailed,
            {{0, {"mais"}}},
            true,
            4,
            "l'expression « le \xE2\x98\x83 de No\xC3\xABl » contient « \xE2\x98\x83 » (U+2603), que le format du "
            "fichier (Windows-1252) ne peut pas enregistrer"},
        EncodingCase{"EmojiOutsideWindows1252",
                     kBom + "[Pipo 1]\r\nbravo \xF0\x9F\x91\x8D\r\n",
                     ReadOutcome::ReadFailed,
                     {},
                     true,
                     2,
                     "l'expression « bravo \xF0\x9F\x91\x8D » contient « \xF0\x9F\x91\x8D » (U+1F44D)"},
        EncodingCase{"Utf8BomThenAnInvalidLine",
                     kBom + "[Pipo 0]\r\nok\r\ncaf\xE9\r\n",
                     ReadOutcome::ReadFailed,
                     {{0, {"ok"}}},
                     true,
                     3,
                     "le fichier commence par la marque de l'UTF-8"},
        EncodingCase{"LongerThanTheLongestLineInUtf8",
                     "[Pipo 0]\r\nok\r\n" +
                         [] {
                           std::string e;
                           for (std::size_t i = 0; i <= kMaxLineLength; ++i) e += "\xC3\xA9";
                           return e;
                         }() +
                         "\r\n",
                     ReadOutcome::ReadFailed,
                     {{0, {"ok"}}},
                     true,
                     3,
                     "ligne de plus de 32 767 caractères"},
        EncodingCase{"Utf16LittleEndian",
                     std::string("\xFF\xFE[\0P\0i\0p\0o\0 \0000\0]\0\r\0\n\0a\0\r\0\n\0", 28),
                     ReadOutcome::ReadFailed,
                     {},
                     false,
                     1,
                     "le fichier est en UTF-16"},
        EncodingCase{"Utf16BigEndian",
                     std::string("\xFE\xFF\0[\0P\0i\0p\0o\0 \0000\0]\0\r\0\n\0a\0\r\0\n", 28),
                     ReadOutcome::ReadFailed,
                     {},
                     false,
                     1,
                     "le fichier est en UTF-16"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ExpressionsFileTest, ASectionPassing32767ExpressionsFailsAtThatLine) {
  std::string bytes = "[Pipo 3]\r\n";
  // kMaxExpressions + 1 lines in one section. The read fails, and the section holds exactly
  // kMaxExpressions, so the limit is checked before the extra line is appended.
  for (int i = 0; i <= ExpressionStore::kMaxExpressions; ++i) bytes += "x\r\n";
  VectorStore store;
  EXPECT_EQ(Read(bytes, store).outcome, ReadOutcome::ReadFailed);
  EXPECT_EQ(store.Count(3), ExpressionStore::kMaxExpressions);
}

TEST_F(ExpressionsFileTest, ALineLongerThanAnExpressionStopsTheReadThere) {
  struct Case {
    const char* name;
    std::string bytes;
    long line;
  };
  const std::string longest(kMaxLineLength, 'a');
  const Case cases[] = {
      {"OneCharacterTooMany", "[Pipo 0]\r\nb\r\n" + longest + "a\r\nc\r\n", 3},
      {"LastLineWithoutLineEnd", "[Pipo 0]\r\nb\r\n" + longest + "aaa", 3},
      {"LongHeader", "[Pipo 0]\r\nb\r\n[" + longest + "\r\n", 3},
  };
  for (const Case& c : cases) {
    VectorStore store;
    const ReadResult result = Read(c.bytes, store);
    EXPECT_EQ(result.outcome, ReadOutcome::ReadFailed) << c.name;
    EXPECT_EQ(result.line, c.line) << c.name;
    EXPECT_EQ(result.reason, "ligne de plus de 32 767 caractères") << c.name;
    EXPECT_EQ(NonEmpty(store), (Lists{{0, {"b"}}})) << c.name;
  }
  // The longest expression itself is read.
  VectorStore store;
  EXPECT_EQ(Read("[Pipo 0]\r\n" + longest + "\r\n", store).outcome, ReadOutcome::Read);
  EXPECT_EQ(NonEmpty(store), (Lists{{0, {longest}}}));
}

TEST_F(ExpressionsFileTest, AHugeLineIsRefusedWithoutBeingHeld) {
  // 4 GiB without a line end, sparse: holding it would take 4 GiB.
  WriteBytes(ini, "[Pipo 0]\r\n");
  // resize_file extends the file with zero bytes as a hole, so the test needs almost no disk
  // space.
  std::filesystem::resize_file(ini, std::uintmax_t{4} << 30);
  VectorStore store;
  const ReadResult result = ReadIniFile(ini, store);
  EXPECT_EQ(result.outcome, ReadOutcome::ReadFailed);
  EXPECT_EQ(result.line, 2);
}

TEST_F(ExpressionsFileTest, FormatFailuresNameTheirLine) {
  VectorStore store;
  const ReadResult result = Read("[Pipo 0]\r\na\r\n\r\n[Pipo]\r\nb\r\n", store);
  EXPECT_EQ(result.outcome, ReadOutcome::ReadFailed);
  EXPECT_EQ(result.line, 4);
  EXPECT_EQ(result.reason, "en-tête de section sans numéro de 0 à 32 767");
}

TEST_F(ExpressionsFileTest, DefaultsAreWrittenByteForByte) {
  ASSERT_TRUE(WriteIniFile(ini, VectorStore{DefaultLists()}).ok);
  const std::string bytes = ReadBytes(ini);
  EXPECT_EQ(bytes.substr(0, 10), "\x5B\x50\x69\x70\x6F\x20\x30\x5D\x0D\x0A");
  // The default lists give 113 LF and the same number of CR.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 113);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 113);
  // "en revanche" is 11 bytes, so adding 11 to where it starts lands just after it. That spot must
  // be its CR LF, one empty line and the header of list 1, so the empty line closes each section.
  EXPECT_EQ(bytes.find("\r\n\r\n[Pipo 1]\r\navec\r\n"), bytes.find("en revanche") + 11);
  // The file ends with the last expression's CR LF and then one empty line.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
  EXPECT_NE(bytes.find("malgr\xE9 tout\r\n"), std::string::npos);
  VectorStore back;
  // What is written for the defaults reads back as exactly the defaults.
  ASSERT_EQ(ReadIniFile(ini, back).outcome, ReadOutcome::Read);
  EXPECT_EQ(back.lists(), DefaultLists());
}

TEST_F(ExpressionsFileTest, EmptyListsAreAHeaderAndAnEmptyLine) {
  // All nine sections, 0 to 8, are written even when empty: each header is followed by its
  // expressions and then one empty line.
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

// Windows-1252 text that reads as UTF-8 ("Ã©" is the UTF-8 of "é") still
// comes back as it was saved.
TEST_F(ExpressionsFileTest, ListsThatLookLikeUtf8ComeBackUnchanged) {
  for (const Lists& lists : {Lists{{0, {"\xC3\xA9t\xC3\xA9"}}, {3, {"mais"}}}, Lists{{0, {"d\xE9j\xE0"}}}}) {
    // Written plainly, the first lists would form valid UTF-8 throughout, which the reader takes
    // as UTF-8, as in the Utf8WithoutBom case. readAsUtf8 staying false shows that the written
    // file keeps that from happening.
    ASSERT_TRUE(WriteIniFile(ini, Filled(lists)).ok);
    VectorStore read;
    const ReadResult result = ReadIniFile(ini, read);
    EXPECT_EQ(result.outcome, ReadOutcome::Read);
    EXPECT_FALSE(result.readAsUtf8);
    EXPECT_EQ(NonEmpty(read), lists);
  }
  // Only where it is needed: the program's usual file ends as it always did.
  EXPECT_TRUE(ReadBytes(ini).ends_with("[Pipo 8]\r\n\r\n"));
}

// Saving must never damage the file it replaces.
class FailedSaves : public ExpressionsFileTest {
 protected:
  // The contents that every failed save must leave in place. SetUp writes them before each test.
  const std::string oldBytes = "[Pipo 0]\r\nancien\r\n\r\n";
  const VectorStore lists{DefaultLists()};

  void SetUp() override { WriteBytes(ini, oldBytes); }
  void ExpectNothingChanged() {
    EXPECT_EQ(ReadBytes(ini), oldBytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"}) << "a temporary file was left";
  }
};

struct SaveFault {
  const char* name;
  // Sets the fault up; returns the path to save to.
  std::function<std::filesystem::path(const std::filesystem::path& folder)> prepare;
  const char* reason;     // the reason given, or how it begins
  bool unprivileged;      // run as nobody when the tests run as root
  int fileSizeLimit = 0;  // bytes a process may write, when not 0: a full disk
};

class SaveFaults : public FailedSaves, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaults, LeaveEverythingAsItWasAndSayWhy) {
  const SaveFault& c = GetParam();
  // The folder is opened to reading and searching for group and others, so a child running as
  // nobody can reach the files inside, while only the owner may write there.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
  const std::filesystem::path target = c.prepare(folder.path());
  // Taken after prepare, so the fault's own setup is part of what must stay as it was.
  const auto before = Snapshot(folder.path());
  // The body returns 0 for a refused save with the expected reason, 1 when the save succeeded, and
  // 2 for another reason, which it prints.
  const int status = InChild(c.unprivileged, [&] {
    if (c.fileSizeLimit) {
      signal(SIGXFSZ, SIG_IGN);  // a failed write instead of the signal
      // Soft and hard limits are both set to the size, so the child cannot raise them back.
      const rlimit limit{static_cast<rlim_t>(c.fileSizeLimit), static_cast<rlim_t>(c.fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    const WriteResult result = WriteIniFile(target, lists);
    if (result.ok) return 1;
    if (result.reason.rfind(c.reason, 0) != 0) {
      std::fprintf(stderr, "reason: %s\n", result.reason.c_str());
      return 2;
    }
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: saved, 2: another reason";
  EXPECT_EQ(Snapshot(folder.path()), before);
  // Owner rights are put back on sub-folders such as the read-only "dossier", so their contents
  // can be removed afterwards. symlink_status keeps links from being followed.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.symlink_status().type() == std::filesystem::file_type::directory)
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all);
}

// A mode with S_IFDIR makes a folder, and any other mode makes a file with old list contents. Only
// the permission bits go to chmod, which sets them without regard to the umask.
std::filesystem::path Made(const std::filesystem::path& folder, const char* name, mode_t mode) {
  const auto path = folder / name;
  if (mode & S_IFDIR)
    std::filesystem::create_directory(path);
  else
    WriteBytes(path, "[Pipo 0]\r\nancien\r\n");
  ::chmod(path.c_str(), mode & 07777);
  return path;
}

// Each fault must give its reason and leave the folder as it was. A read-only file is refused even
// in a writable folder. A writable file in a read-only folder is refused too, because the save
// needs to create its temporary there. A 100-byte write limit stands for a full disk.
INSTANTIATE_TEST_SUITE_P(
    ExpressionsFile, SaveFaults,
    ::testing::Values(
        SaveFault{"MissingFolder", [](const auto& f) { return f / "absent" / "pipeau.ini"; },
                  "Fichier ou dossier introuvable", false},
        SaveFault{"PathIsAFolder", [](const auto& f) { return Made(f, "dossier.ini", S_IFDIR | 0755); },
                  "C'est un dossier", false},
        SaveFault{"ReadOnlyFile", [](const auto& f) { return Made(f, "lecture.ini", 0444); }, "Accès refusé", true},
        SaveFault{"ReadOnlyFolder",
                  [](const auto& f) {
                    // A writable file is moved into a folder that is then made read-only but still
                    // searchable.
                    Made(f, "dossier", S_IFDIR | 0777);
                    std::filesystem::rename(Made(f, "x.ini", 0666), f / "dossier" / "pipeau.ini");
                    ::chmod((f / "dossier").c_str(), 0555);
                    return f / "dossier" / "pipeau.ini";
                  },
                  "Dossier ", true},
        SaveFault{"LinkLoop",
                  [](const auto& f) {
                    // Two links pointing at each other, so resolving a.ini never ends.
                    std::filesystem::create_symlink("b.ini", f / "a.ini");
                    std::filesystem::create_symlink("a.ini", f / "b.ini");
                    return f / "a.ini";
                  },
                  "Trop de liens symboliques", false},
        SaveFault{"Pipe",
                  [](const auto& f) {
                    ::mkfifo((f / "tube.ini").c_str(), 0666);
                    return f / "tube.ini";
                  },
                  "Ce n'est pas un fichier ordinaire", false},
        SaveFault{"DiskFull", [](const auto& f) { return f / "pipeau.ini"; }, "Fichier trop volumineux", false, 100}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A save killed half way leaves the old file whole, and nothing that the
// next load does not clear away.
TEST_F(FailedSaves, AKilledSaveLeavesNothingBehindAfterTheNextLoad) {
  // Both kinds of temporary are tried, each with a save killed part way through.
  for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
    const std::string bytes = SerializeLists(lists);
    const int status = InChild(false, [&] {
      // Passing this size kills the process (SIGXFSZ) in the middle of the write.
      const rlimit limit{1000, 1000};
      setrlimit(RLIMIT_FSIZE, &limit);
      ReplaceFileContents(ini, bytes, kind);
      return 0;
    });
    // InChild reports a child ended by a signal as 200 plus the signal number. This value shows
    // that the write reached the limit and the process died there.
    EXPECT_EQ(status, 200 + SIGXFSZ) << "the save was not killed";
    EXPECT_EQ(ReadBytes(ini), oldBytes);
    // An unnamed temporary has no directory entry, so even a killed save leaves only pipeau.ini
    // listed. A named one may remain until the next load.
    if (kind == TemporaryFile::Unnamed) {
      EXPECT_EQ(folder.Entries().size(), 1u) << "the unnamed file was seen";
    }

    VectorStore store;
    ScriptedRandom random;
    JargonixModel model(store, ini, random);
    // Loading through the model must clear a named temporary left by the killed save, which
    // ExpectNothingChanged then checks along with the old bytes.
    EXPECT_EQ(model.Load().read.outcome, ReadOutcome::Read);
    ExpectNothingChanged();
  }
}

TEST_F(FailedSaves, OnlyAbandonedTemporariesAreRemoved) {
  // Names of the form ".pipeau.ini.XXXXXX.tmp" are temporaries of this file. The users' files
  // differ by a suffix, an extra ".old", or another file's name, and must never be touched.
  const auto abandoned = folder / ".pipeau.ini.Ab3xYz.tmp";
  const auto running = folder / ".pipeau.ini.Zz9Zz9.tmp";
  const std::vector<std::string> users = {".pipeau.ini.backup", ".pipeau.ini.Ab3xYz.tmp.old", ".autre.ini.Ab3xYz.tmp"};
  for (const auto& path : {abandoned, running}) WriteBytes(path, "moitié");
  for (const auto& name : users) WriteBytes(folder / name, "à garder");
  // A save under way holds its temporary locked.
  const int held = ::open(running.c_str(), O_RDONLY | O_CLOEXEC);
  // An exclusive flock marks the temporary as held by a save under way. RemoveAbandonedTemporaries
  // must skip it while it is locked and remove it once the descriptor is closed.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  RemoveAbandonedTemporaries(ini);
  EXPECT_FALSE(std::filesystem::exists(abandoned));
  EXPECT_TRUE(std::filesystem::exists(running));
  for (const auto& name : users) EXPECT_EQ(ReadBytes(folder / name), "à garder") << name;
  ::close(held);
  RemoveAbandonedTemporaries(ini);
  EXPECT_FALSE(std::filesystem::exists(running));
  // Clearing temporaries never touches the file itself.
  EXPECT_EQ(ReadBytes(ini), oldBytes);
}

TEST_F(FailedSaves, KeepTheUnsavedChangesFlag) {
  VectorStore store{DefaultLists()};
  ScriptedRandom random;
  // A path inside a folder that does not exist, so the save must fail.
  JargonixModel model(store, folder / "absent" / "pipeau.ini", random);
  model.MarkModified();
  EXPECT_FALSE(model.WriteIniFile().ok);
  // The modified flag stays set after the failed save, so the changes still count as unsaved.
  EXPECT_TRUE(model.bModified());
}

TEST_F(FailedSaves, AFirstStartThatCannotWriteTheDefaultsSaysSo) {
  VectorStore store{DefaultLists()};
  ScriptedRandom random;
  JargonixModel model(store, folder / "absent" / "pipeau.ini", random);
  // The file is missing, so Load tries to write the defaults. That write fails on the absent
  // folder, and the report carries its result.
  const LoadReport report = model.Load();
  EXPECT_EQ(report.read.outcome, ReadOutcome::Missing);
  ASSERT_TRUE(report.defaultsWritten);
  EXPECT_FALSE(report.defaultsWritten->ok);
  EXPECT_EQ(report.defaultsWritten->reason, "Fichier ou dossier introuvable");
  // A failed write of the defaults makes WentWell false, while the defaults are still in memory
  // and the folder is unchanged.
  EXPECT_FALSE(report.WentWell());
  EXPECT_EQ(store.lists(), DefaultLists());
  ExpectNothingChanged();
}

TEST_F(ExpressionsFileTest, SuccessfulSaveReplacesTheFileAndClearsTheFlag) {
  WriteBytes(ini, "[Pipo 0]\r\nancien\r\n");
  VectorStore store{DefaultLists()};
  ScriptedRandom random;
  JargonixModel model(store, ini, random);
  model.MarkModified();
  EXPECT_TRUE(model.WriteIniFile().ok);
  EXPECT_FALSE(model.bModified());
  // After the save the file holds exactly SerializeLists of the store, with no temporary left
  // beside it.
  EXPECT_EQ(ReadBytes(ini), SerializeLists(VectorStore{DefaultLists()}));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"});
}

// The look at the file before a save and the save itself are apart: a change
// saved in between is seen at the save's last step, and kept.
TEST_F(ExpressionsFileTest, AChangeSavedWhileTheListsAreWrittenIsKept) {
  WriteBytes(ini, "[Pipo 0]\r\nancien\r\n");
  VectorStore store;
  ScriptedRandom random;
  JargonixModel model(store, ini, random);
  ASSERT_EQ(model.Load().read.outcome, ReadOutcome::Read);
  model.MarkModified();
  const std::string theirs = "[Pipo 0]\r\nde l'autre copie\r\n";
  Replacement how;
  // stillWanted runs at the save's last step. Here it first writes another copy's contents, so
  // FileChangedSince sees a file that differs from the one loaded and returns true.
  how.stillWanted = [&] {
    WriteBytes(ini, theirs);
    return !model.FileChangedSince();
  };
  const WriteResult result = model.WriteIniFile(how);
  EXPECT_FALSE(result.ok);
  // The save is refused: the other copy's bytes stay, the flag stays set, and the change is still
  // noticed afterwards.
  EXPECT_EQ(result.outcome, ReplaceResult::Outcome::Refused);
  EXPECT_EQ(ReadBytes(ini), theirs);
  EXPECT_TRUE(model.bModified());
  EXPECT_TRUE(model.FileChangedSince());
}

TEST_F(ExpressionsFileTest, SaveKeepsTheModeAndWritesThroughASymlink) {
  const auto real = folder / "real.ini";
  WriteBytes(real, "ancien");
  std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  // A relative link target, resolved against the link's folder.
  std::filesystem::create_symlink("real.ini", ini);
  ASSERT_TRUE(WriteIniFile(ini, VectorStore{DefaultLists()}).ok);
  // The save writes through the link into real.ini and keeps the link. It also keeps the target's
  // mode of owner read and write plus group read.
  EXPECT_TRUE(std::filesystem::is_symlink(ini));
  EXPECT_EQ(ReadBytes(real), SerializeLists(VectorStore{DefaultLists()}));
  EXPECT_EQ(
      std::filesystem::status(real).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

TEST_F(ExpressionsFileTest, SavesOfEachKindReplaceTheFileAndLeaveNothingElse) {
  for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
    WriteBytes(ini, "ancien");
    const std::string bytes = SerializeLists(VectorStore{DefaultLists()});
    // Both kinds of temporary must replace the contents. An empty string returned means success.
    EXPECT_EQ(ReplaceFileContents(ini, bytes, kind), "");
    EXPECT_EQ(ReadBytes(ini), bytes);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"});
  }
}

TEST_F(ExpressionsFileTest, RootKeepsTheOwnerOfAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  WriteBytes(ini, "ancien");
  // The file is given to user and group 65534 with mode 0640. Root's save must keep both the owner
  // and the mode on the replacing file.
  ASSERT_EQ(::chown(ini.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
  ASSERT_TRUE(WriteIniFile(ini, VectorStore{DefaultLists()}).ok);
  struct stat info {};
  ASSERT_EQ(::stat(ini.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadBytes(ini), SerializeLists(VectorStore{DefaultLists()}));
}

// A store whose memory runs out after a number of expressions, as the
// lists of a file too large for the machine would, and comes back once the
// lists are emptied.
class StoreWithoutMemory final : public ExpressionStore {
 public:
  // room_ counts the appends still allowed.
  explicit StoreWithoutMemory(int room) : room_(room) {}
  int Count(int list) const override { return lists_.Count(list); }
  std::string_view TextView(int list, int position) const override { return lists_.TextView(list, position); }
  void Clear(int list) override {
    lists_.Clear(list);
    // Clearing after a refused append gives 1000 more appends, so the defaults can be put back
    // after the failure. With a room of 2, "a" leaves 1 and "b" leaves 0. "c" throws and leaves
    // -1, and the next Clear resets it to 1000.
    if (room_ < 0) room_ = 1000;
  }
  void Append(int list, std::string_view text) override {
    // The post-decrement checks the old value, so room appends succeed before the first throw.
    if (room_-- <= 0) throw std::bad_alloc();
    lists_.Append(list, text);
  }
  void Replace(int list, int position, std::string_view text) override { lists_.Replace(list, position, text); }
  void Remove(int list, int position) override { lists_.Remove(list, position); }
  const VectorStore& lists() const { return lists_; }

 private:
  int room_;
  VectorStore lists_;
};

TEST_F(ExpressionsFileTest, ListsTooLargeForTheMemoryGiveTheDefaultsAndSaySo) {
  const std::string bytes = "[Pipo 0]\r\na\r\nb\r\nc\r\n[Pipo 1]\r\nd\r\n";
  WriteBytes(ini, bytes);
  // Room for two appends: "a" and "b" fit, and "c" throws bad_alloc part way through list 0.
  StoreWithoutMemory store(2);
  ScriptedRandom random;
  JargonixModel model(store, ini, random, JargonixModel::Start::WithTheDefaults);
  const LoadReport report = model.Load();
  // The read reports NoMemory with its reason. The model puts the defaults back in memory but
  // writes nothing, as the empty defaultsWritten and the unchanged bytes show.
  EXPECT_EQ(report.read.outcome, ReadOutcome::NoMemory);
  EXPECT_EQ(report.read.reason, "le fichier est trop volumineux pour la mémoire disponible");
  EXPECT_FALSE(report.WentWell());
  EXPECT_FALSE(report.defaultsWritten);
  EXPECT_EQ(store.lists().lists(), DefaultLists());
  EXPECT_EQ(ReadBytes(ini), bytes);
  EXPECT_FALSE(model.FileChangedSince()) << "the whole file was seen, though not kept";
}

TEST(ContentHash, TellsContentsApartHoweverTheyAreCut) {
  std::string bytes;
  // 1000 bytes of a pattern that varies, so equal pieces at different offsets are rare.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7 % 251);
  const FileFingerprint whole = FingerprintOfBytes(bytes);
  // Feeding the same bytes in pieces of 1, 5, 31, 32, 33 or 999 must give the fingerprint of the
  // whole, so cuts at any offset make no difference.
  for (const std::size_t piece : {1u, 5u, 31u, 32u, 33u, 999u}) {
    ContentHash hash;
    for (std::size_t at = 0; at < bytes.size(); at += piece) hash.Add(std::string_view(bytes).substr(at, piece));
    EXPECT_EQ(hash.Fingerprint(), whole) << "pieces of " << piece;
  }
  for (const std::size_t at : {0u, 31u, 500u, 999u}) {
    std::string changed = bytes;
    // One flipped bit at the first, a middle, or the last byte must change the fingerprint.
    changed[at] = static_cast<char>(changed[at] ^ 1);
    EXPECT_NE(FingerprintOfBytes(changed), whole) << "a bit changed at " << at;
  }
  // A trailing zero byte, and an empty input against a single zero, must differ, so the length
  // counts and not just the bytes' values.
  EXPECT_NE(FingerprintOfBytes(bytes + '\0'), whole);
  EXPECT_NE(FingerprintOfBytes(""), FingerprintOfBytes(std::string(1, '\0')));
}

// The loading rule: what happens to the lists and to the file at each load.
struct LoadCase {
  const char* name;
  std::function<void(const std::filesystem::path& ini)> prepare;
  ReadOutcome outcome;
  // When true, the store ends holding the defaults and lists is not used.
  bool defaultsInMemory;
  Lists lists;  // when not the defaults
  // Where the defaults are written, relative to the folder; empty: the path
  // is left exactly as it was.
  std::string defaultsWrittenTo;
};

// Each case twice: the store holding the defaults before the load, and an
// empty store the load fills with them only where the file gives none.
class LoadingRule : public ExpressionsFileTest,
                    public ::testing::WithParamInterface<std::tuple<LoadCase, JargonixModel::Start>> {};

TEST_P(LoadingRule, WritesOnlyAMissingFile) {
  const auto& [c, start] = GetParam();
  c.prepare(ini);
  const std::string before = Describe(ini);
  VectorStore store;
  // AsTheStoreIs runs with the defaults already in the store. WithTheDefaults starts empty, and
  // the load supplies the defaults only where the file gives none.
  if (start == JargonixModel::Start::AsTheStoreIs) store = VectorStore{DefaultLists()};
  ScriptedRandom random{0.9f};
  JargonixModel model(store, ini, random, start);
  // A pick and a modification before the load, so the test can check that the load resets both:
  // LastPick returns to -1 and the flag is cleared.
  model.generator().PickExpression(0);
  model.MarkModified();

  const LoadReport report = model.Load();
  EXPECT_EQ(report.read.outcome, c.outcome);
  // reason is empty exactly when the file was read.
  EXPECT_EQ(report.read.reason.empty(), c.outcome == ReadOutcome::Read);
  if (c.defaultsInMemory)
    EXPECT_EQ(store.lists(), DefaultLists());
  else
    EXPECT_EQ(NonEmpty(store), c.lists);
  if (c.defaultsWrittenTo.empty()) {
    EXPECT_EQ(Describe(ini), before);
  } else {
    EXPECT_EQ(ReadBytes(folder / c.defaultsWrittenTo), SerializeLists(VectorStore{DefaultLists()}));
    EXPECT_TRUE(report.WentWell());
  }
  // WentWell holds only for Read and Missing. For Missing, the defaults were also written.
  EXPECT_EQ(report.WentWell(), c.outcome == ReadOutcome::Read || c.outcome == ReadOutcome::Missing);
  EXPECT_FALSE(model.bModified());
  EXPECT_EQ(model.generator().LastPick(0), -1);
  // The random source is seeded once in all, across construction and load.
  EXPECT_EQ(random.seeds(), 1);
}

// The prepare helpers either leave the path absent, write bytes to it, or make it a link. A
// relative link target resolves against the ini's folder.
void Nothing(const std::filesystem::path&) {}
auto File(std::string bytes) {
  return [bytes](const std::filesystem::path& ini) { WriteBytes(ini, bytes); };
}
auto LinkTo(std::string target) {
  return [target](const std::filesystem::path& ini) { std::filesystem::create_symlink(target, ini); };
}

// Only a missing file, or a dangling link whose target is then created, gets the defaults written.
// An empty file reads as no lists and is not rewritten. A file that fails part way keeps what was
// read and is left as it was. Anything that cannot be opened as a regular file gives OpenFailed,
// the defaults in memory, and an untouched path: a folder, pipe, endless device, link loop, or
// path through a file.
INSTANTIATE_TEST_SUITE_P(ExpressionsFile, LoadingRule,
                         ::
                             testing::Combine(::testing::Values(LoadCase{"FirstStartWritesTheDefaults",
                                                                         Nothing,
                                                                         ReadOutcome::Missing,
                                                                         true,
                                                                         {},
                                                                         "pipeau.ini"},
                                                                LoadCase{"DanglingLinkCreatesItsTarget",
                                                                         LinkTo("cible.ini"),
                                                                         ReadOutcome::Missing,
                                                                         true,
                                                                         {},
                                                                         "cible.ini"},
                                                                LoadCase{"ZeroBytesIsNotRewritten",
                                                                         File(""),
                                                                         ReadOutcome::Read,
                                                                         false,
                                                                         {},
                                                                         ""},
                                                                LoadCase{"GoodFile",
                                                                         File("[Pipo 7]\nmot\n"),
                                                                         ReadOutcome::Read,
                                                                         false,
                                                                         {{7, {"mot"}}},
                                                                         ""},
                                                                LoadCase{"GoodFileThroughALink",
                                                                         [](const std::filesystem::path& ini) {
                                                                           WriteBytes(ini.parent_path() / "cible.ini",
                                                                                      "[Pipo 7]\nmot\n");
                                                                           std::filesystem::create_symlink("cible.ini",
                                                                                                           ini);
                                                                         },
                                                                         ReadOutcome::Read,
                                                                         false,
                                                                         {{7, {"mot"}}},
                                                                         ""},
                                                                LoadCase{"BrokenFileKeepsItsContents",
                                                                         File("[Pipo 2]\r\nlu\r\n[Pipo]\r\nperdu\r\n"),
                                                                         ReadOutcome::ReadFailed,
                                                                         false,
                                                                         {{2, {"lu"}}},
                                                                         ""},
                                                                LoadCase{"TooLongLineKeepsItsContents",
                                                                         File("[Pipo 2]\r\nlu\r\n" +
                                                                              std::string(40000, 'x') + "\r\nperdu\r\n"),
                                                                         ReadOutcome::ReadFailed,
                                                                         false,
                                                                         {{2, {"lu"}}},
                                                                         ""},
                                                                LoadCase{"Folder",
                                                                         [](const std::filesystem::path& ini) {
                                                                           std::filesystem::create_directory(ini);
                                                                         },
                                                                         ReadOutcome::OpenFailed,
                                                                         true,
                                                                         {},
                                                                         ""},
                                                                LoadCase{
                                                                    "PipeDoesNotHang",
                                                                    [](const std::filesystem::path& ini) {
                                                                      // Opening a pipe for reading with no writer would
                                                                      // block, so the load must refuse it without opening
                                                                      // it that way.
                                                                      ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0);
                                                                    },
                                                                    ReadOutcome::OpenFailed,
                                                                    true,
                                                                    {},
                                                                    ""},
                                                                LoadCase{"EndlessDevice",
                                                                         LinkTo("/dev/zero"),
                                                                         ReadOutcome::OpenFailed,
                                                                         true,
                                                                         {},
                                                                         ""},
                                                                LoadCase{"LinkLoop",
                                                                         [](const std::filesystem::path& ini) {
                                                                           std::filesystem::create_symlink("boucle.ini",
                                                                                                           ini);
                                                                           // boucle.ini links back to the ini's own name, which
                                                                           // closes the loop.
                                                                           std::filesystem::create_symlink(
                                                                               ini.filename(),
                                                                               ini.parent_path() / "boucle.ini");
                                                                         },
                                                                         ReadOutcome::OpenFailed,
                                                                         true,
                                                                         {},
                                                                         ""},
                                                                LoadCase{"PathThroughAFile",
                                                                         [](const std::filesystem::path& ini) {
                                                                           WriteBytes(ini.parent_path() / "fichier",
                                                                                      "x");
                                                                           // The link's path goes through a regular file as if
                                                                           // it were a folder, so it cannot be opened.
                                                                           std::filesystem::create_symlink(
                                                                               "fichier/pipeau.ini", ini);
                                                                         },
                                                                         ReadOutcome::OpenFailed,
                                                                         true,
                                                                         {},
                                                                         ""}),
                                              ::testing::Values(JargonixModel::Start::AsTheStoreIs,
                                                                JargonixModel::Start::WithTheDefaults)),
                         [](const auto& tested) {
                           // Each instance is named after its case and whether the store started
                           // filled.
                           const bool prefilled = std::get<1>(tested.param) == JargonixModel::Start::AsTheStoreIs;
                           return std::string(std::get<0>(tested.param).name) +
                                  (prefilled ? "_DefaultsBefore" : "_DefaultsAtLoad");
                         });

// A file that exists but cannot be opened now is never replaced: the lists
// may all be in it.
TEST_F(ExpressionsFileTest, AnOpenFailureLeavesTheFileAlone) {
  struct Case {
    const char* name;
    bool unprivileged;
    std::function<void()> inChild;
  };
  const Case cases[] = {
      {"PermissionDenied", true, [] {}},
      {"TooManyOpenFiles", false,
       [] {
         // With no file descriptors allowed, opening the ini fails with too many open files,
         // though the file itself is readable.
         const rlimit none{0, 0};
         ::setrlimit(RLIMIT_NOFILE, &none);
       }},
  };
  const std::string bytes = "[Pipo 0]\r\nla liste de l'utilisateur\r\n";
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);  // nobody may look in
  for (const Case& c : cases) {
    WriteBytes(ini, bytes);
    // In the unprivileged case the file gets no permissions at all, so nobody cannot open it. In
    // the other case the owner keeps read and write, and the descriptor limit causes the failure.
    std::filesystem::permissions(ini, c.unprivileged
                                          ? std::filesystem::perms::none
                                          : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const int status = InChild(c.unprivileged, [&] {
      VectorStore store{DefaultLists()};
      ScriptedRandom random;
      JargonixModel model(store, ini, random);
      // A sanitizer build checks each virtual call's object the first time
      // it meets its type, and that check needs a file descriptor: meet the
      // types here, while there are some.
      static_cast<RandomSource&>(random).SeedFromClock();
      static_cast<const ExpressionStore&>(store).Count(0);
      (void)store.lists();
      // Last: a sanitizer build's checks need a file descriptor of their own.
      c.inChild();
      const LoadReport report = model.Load();
      // Distinct exit codes tell which expectation failed in the child: the wrong outcome, a
      // report that went well or wrote defaults, or lists other than the defaults.
      if (report.read.outcome != ReadOutcome::OpenFailed) return 1;
      if (report.WentWell() || report.defaultsWritten) return 2;
      if (store.lists() != DefaultLists()) return 3;
      return 0;
    });
    EXPECT_EQ(status, 0) << c.name;
    // Rights are restored so that the test itself can read the file back and the next case can
    // rewrite it.
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadBytes(ini), bytes) << c.name;
    // No temporary or defaults file may have appeared beside the file.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"}) << c.name;
  }
}

}  // namespace
