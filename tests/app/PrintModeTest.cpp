/*
 * Checks RunPrintMode, which writes a given number of sentences read from an expressions file to a
 * stdio stream, against a reference: the same file, seed and typing rule run in turbo, with each
 * Windows-1252 piece converted to UTF-8. Print captures the output in memory; the tests cover draw
 * counts under scripted randomness, the default file written on a first run, repetition from a
 * seed, sentences crossing the output buffer, paragraph lengths and a broken file left as it is.
 */
#include "app/PrintMode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "generator/ExpressionsFile.h"
#include "generator/JargonixModel.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"
#include "tests/support/GeneratorSentences.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempFolder.h"
#include "typing/KeyClick.h"
#include "typing/TypingRule.h"
#include "typing/TypingTarget.h"

namespace {

// open_memstream grows a buffer as output comes; data and size are final only after fclose, and
// the buffer is then the caller's to free.
std::string Print(long sentences, const std::filesystem::path& file, RandomSource& random) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  EXPECT_EQ(RunPrintMode({sentences, file}, random, out), 0);
  std::fclose(out);
  std::string text(data, size);
  std::free(data);
  return text;
}

// The reference: the generator's own Windows-1252 sentences typed by the
// typing rule, each converted to UTF-8 as it comes.
class ConvertingDocument final : public TypingTarget {
 public:
  // Converting each piece as it arrives means a multi-byte character is never split between two
  // pieces.
  void TypeText(const std::string& szTyped) override { text += cp1252::ToUtf8(szTyped); }
  // Returns the running count, 1 for the first sentence, as each sentence is typed.
  std::int32_t InsertSentence(const std::string& szSentence) override {
    TypeText(szSentence);
    return ++count;
  }
  void InsertParagraph() override { text += '\n'; }
  std::string text;
  std::int32_t count = 0;
};

class NoClick final : public KeyClick {
 public:
  void Play() override {}
};

// Seeded like the print run, so both draw the same numbers; each turbo Tick here stands for one
// printed sentence.
std::string ReferenceText(long sentences, const std::filesystem::path& file, std::uint64_t seed) {
  ClockSeededRandom random;
  random.FixSeed(seed);
  VectorStore store;
  JargonixModel model(store, file, random);
  model.Load();
  GeneratorSentences source(model.generator());
  ConvertingDocument document;
  NoClick click;
  TypingRule typing(source, document, click, random);
  typing.Start();
  for (long i = 0; i < sentences; ++i) typing.Tick({.turbo = true});
  // Print mode's output always ends with a newline, so the reference gets one if the typing left
  // none.
  if (document.text.empty() || document.text.back() != '\n') document.text += '\n';
  return document.text;
}

class PrintModeTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Not written until a test does so, so the first-run test starts without a file.
  std::filesystem::path ini = folder / "pipeau.ini";
};

TEST_F(PrintModeTest, TypesWhatATurboRunWould) {
  // One expression per list: only the schedule and the connective draw.
  WriteBytes(ini, "[Pipo 0]\r\nor\r\n[Pipo 1]\r\nvu\r\n[Pipo 2]\r\nla crise\r\n[Pipo 8]\r\nconnue\r\n");
  const std::string plain = "Vu la crise connue. ";
  const std::string joined = "Or, vu la crise connue. ";
  for (long sentences : {8L, 9L}) {
    ScriptedRandom random{0.0f,                                             // first break at 8
                          0.0f,  0.1f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f,  // sentences 1 to 8
                          0.99f,                                            // next break at 20
                          0.1f};                                            // sentence 9
    std::string expected = plain + joined;
    for (int i = 0; i < 6; ++i) expected += plain;
    // The schedule draws 0.0 for a break after 8, so the 8th sentence ends the paragraph.
    expected += "\n";  // the count reached 8
    // The 9th sentence, which draws 0.1 like the 2nd and so opens on "Or,", starts a new paragraph
    // that the end of output closes.
    if (sentences == 9) expected += joined + "\n";
    EXPECT_EQ(Print(sentences, ini, random), expected) << sentences << " sentences";
    // One draw for the first break, eight for sentences 1–8 and one for the next break make 10; a
    // 9th sentence adds 1.
    EXPECT_EQ(random.draws(), sentences == 9 ? 11 : 10);
  }
}

TEST_F(PrintModeTest, FirstRunWritesTheDefaultsAndASeedRepeatsTheText) {
  ClockSeededRandom first, second;
  first.FixSeed(1234);
  second.FixSeed(1234);
  const std::string text = Print(50, ini, first);
  EXPECT_EQ(ReadBytes(ini), SerializeLists(VectorStore{DefaultLists()}));
  EXPECT_EQ(Print(50, ini, second), text);
  EXPECT_NE(text.find("\xC3\xA9"), std::string::npos) << "accents come out in UTF-8";
}

TEST_F(PrintModeTest, PrintsByteForByteTheGeneratorsSentences) {
  // Accents to convert, capitals that take other bytes, elisions, and one
  // list holding more expressions than the run picks.
  std::string lists =
      "[Pipo 0]\r\ncependant\r\n\xE0 savoir\r\n[Pipo 1]\r\n\xE9tant donn\xE9\r\n\x9C"
      "uvrant pour\r\nvu#\r\n[Pipo 2]\r\nla crise\r\nl'\xE9tat\r\nun#\r\n[Pipo 3]\r\n";
  // List 3 holds 5000 expressions, more than a 3000-sentence run picks.
  for (int k = 0; k < 5000; ++k) lists += "actuelle n\xB0" + std::to_string(k) + "\r\n";
  lists +=
      "[Pipo 7]\r\n\xE9l\xE9ments\r\nh\xE9ros\r\nsolutions\r\n[Pipo 8]\r\nconnues\r\n\xE0 port\xE9"
      "e\r\n";
  WriteBytes(ini, lists);
  for (const std::uint64_t seed : {1u, 7u}) {
    ClockSeededRandom random;
    random.FixSeed(seed);
    const std::string expected = ReferenceText(3000, ini, seed);
    ASSERT_EQ(Print(3000, ini, random), expected) << "seed " << seed;
  }
}

// The sentences are made straight into the output's buffer, written out
// once it holds 64 KiB: sentences that end just past that size, and others
// larger than the whole buffer, come whole and in order.
TEST_F(PrintModeTest, SentencesAcrossAndBeyondTheBufferComeWhole) {
  std::string lists;
  for (int list = 0; list < 9; ++list) {
    lists += "[Pipo " + std::to_string(list) + "]\r\n";
    // Nine lists of four lengths: a sentence of 30000-character parts far exceeds the 64 KiB
    // buffer, while shorter ones end at varied offsets around it.
    for (const std::size_t length : {1u, 300u, 7001u, 30000u})
      lists += std::string(length, static_cast<char>('a' + list)) + (list == 4 ? "#" : "") + "\r\n";
  }
  WriteBytes(ini, lists);
  for (const long sentences : {1L, 40L, 400L}) {
    ClockSeededRandom random;
    // The seed equals the count, and ReferenceText uses the same one.
    random.FixSeed(static_cast<std::uint64_t>(sentences));
    ASSERT_EQ(Print(sentences, ini, random), ReferenceText(sentences, ini, static_cast<std::uint64_t>(sentences)))
        << sentences << " sentences";
  }
}

TEST_F(PrintModeTest, ParagraphsHoldEightToTwelveSentences) {
  ClockSeededRandom random;
  random.FixSeed(99);
  std::istringstream text(Print(20000, ini, random));
  std::string paragraph;
  int paragraphs = 0;
  while (std::getline(text, paragraph)) {
    // The last paragraph is ended by the sentence count, not by the schedule, so it may hold fewer
    // than 8.
    if (text.peek() == EOF) break;  // the last one is cut short by the count
    int sentences = 0;
    for (std::size_t at = paragraph.find(". "); at != std::string::npos; at = paragraph.find(". ", at + 2)) ++sentences;
    ASSERT_GE(sentences, 8) << paragraph;
    ASSERT_LE(sentences, 12) << paragraph;
    ++paragraphs;
  }
  // 20000 sentences at no more than 12 per paragraph give at least 1666 full paragraphs.
  EXPECT_GT(paragraphs, 1500);
}

TEST_F(PrintModeTest, WorksFromABrokenFileWithoutTouchingIt) {
  const std::string broken = "[Pipo 1]\r\nvu\r\n[Pipo]\r\nplus rien\r\n";
  WriteBytes(ini, broken);
  ScriptedRandom random{0.0f, 0.5f, 0.5f};
  // Only list 1 keeps an expression, so each sentence is "Vu" alone.
  EXPECT_EQ(Print(2, ini, random), "Vu . Vu . \n");
  // The broken file is read but never rewritten.
  EXPECT_EQ(ReadBytes(ini), broken);
}

}  // namespace
