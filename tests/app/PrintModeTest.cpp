#include "app/PrintMode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "generator/DefaultLists.h"
#include "generator/ExpressionsFile.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempFolder.h"

namespace {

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

class PrintModeTest : public ::testing::Test {
 protected:
  TempFolder folder;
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
    expected += "\n";  // the count reached 8
    if (sentences == 9) expected += joined + "\n";
    EXPECT_EQ(Print(sentences, ini, random), expected) << sentences << " sentences";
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

TEST_F(PrintModeTest, ParagraphsHoldEightToTwelveSentences) {
  ClockSeededRandom random;
  random.FixSeed(99);
  std::istringstream text(Print(20000, ini, random));
  std::string paragraph;
  int paragraphs = 0;
  while (std::getline(text, paragraph)) {
    if (text.peek() == EOF) break;  // the last one is cut short by the count
    int sentences = 0;
    for (std::size_t at = paragraph.find(". "); at != std::string::npos; at = paragraph.find(". ", at + 2)) ++sentences;
    ASSERT_GE(sentences, 8) << paragraph;
    ASSERT_LE(sentences, 12) << paragraph;
    ++paragraphs;
  }
  EXPECT_GT(paragraphs, 1500);
}

TEST_F(PrintModeTest, WorksFromABrokenFileWithoutTouchingIt) {
  const std::string broken = "[Pipo 1]\r\nvu\r\n[Pipo]\r\nplus rien\r\n";
  WriteBytes(ini, broken);
  ScriptedRandom random{0.0f, 0.5f, 0.5f};
  EXPECT_EQ(Print(2, ini, random), "Vu . Vu . \n");
  EXPECT_EQ(ReadBytes(ini), broken);
}

}  // namespace
