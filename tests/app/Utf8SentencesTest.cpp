#include "app/Utf8Sentences.h"

#include <gtest/gtest.h>

#include "generator/Cp1252.h"
#include "generator/PipeauGenerator.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"
#include "tests/support/GeneratorSentences.h"

namespace {

struct ListsCase {
  const char* name;
  VectorStore::Lists lists;
};

// Lists that exercise every joining rule: elision before a vowel, "h", "é"
// and "è" or a consonant, a lone marker, empty expressions and lists, a
// single expression, and sentences opening on characters whose capital
// takes other bytes in UTF-8 ("é", "œ", "ÿ", "š") or has none ("ß").
const ListsCase kCases[] = {
    {"accents and elision",
     {{{"cependant", "\xE0 savoir", "",
        "n\xE9"
        "anmoins"},
       {"\xE9tant donn\xE9", "consid\xE9rant",
        "\x9C"
        "uvrant pour",
        "vu#",
        "\xFF"
        "a",
        "\x9A"
        "i",
        "\xDF"
        "ut"},
       {"la crise", "l'\xE9tat", "un#", "#", "le ", "\x80 pr\xE8s"},
       {"actuelle", "pr\xE9sente#", "de tout", ""},
       {"il faut", "on doit", "il conviendrait d#"},
       {"\xE9tudier", "envisager", "h\xE9riter", "\xE8re#"},
       {"toute#", "la somme", "chacun#"},
       {"des solutions", "des alternatives", "\xE9l\xE9ments", "h\xE9ros"},
       {"envisageables",
        "\xE0 notre port\xE9"
        "e",
        "connues"}}}},
    {"empty and single lists",
     {{{},
       {"\xE9"
        "cole#"},
       {},
       {"\xE9t\xE9"},
       {"x"},
       {},
       {""},
       {"h\xE9#", "hop"},
       {}}}},
    {"nothing at all", {}},
};

TEST(Utf8SentencesTest, GivesTheGeneratorsSentencesInUtf8WithTheSameDraws) {
  // Converted at each first pick, and all at once for a long run.
  for (const long ahead : {0L, 3000L})
    for (const ListsCase& c : kCases) {
      const VectorStore store(c.lists);
      ClockSeededRandom viaGenerator, viaUtf8;
      viaGenerator.FixSeed(42);
      viaUtf8.FixSeed(42);
      PipeauGenerator generator(store, viaGenerator), generatorForUtf8(store, viaUtf8);
      GeneratorSentences reference(generator);
      Utf8Sentences sentences(generatorForUtf8, store, ahead);
      std::string expected, sentence;
      for (std::int32_t n = 0; n < 3000; ++n) {
        reference.NextSentence(n, expected);
        sentences.NextSentence(n, sentence);
        ASSERT_EQ(sentence, cp1252::ToUtf8(expected)) << c.name << ", ahead " << ahead << ", sentence " << n;
      }
      // Still in step: the next draw is the same.
      EXPECT_EQ(viaGenerator.NextSingle(), viaUtf8.NextSingle()) << c.name;
    }
}

// Short texts are copied by moves of a fixed size, reading past their end:
// every length must come whole and nothing past it.
TEST(Utf8SentencesTest, CopiesExpressionsOfEveryLengthWhole) {
  for (std::size_t length = 0; length <= 70; ++length) {
    VectorStore::Lists lists;
    for (std::size_t list = 0; list < lists.size(); ++list)
      for (std::size_t variant = 0; variant < 2; ++variant) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (list + variant + i) % 26);
        lists[list].push_back(text);
      }
    const VectorStore store(lists);
    ClockSeededRandom viaGenerator, viaUtf8;
    viaGenerator.FixSeed(length);
    viaUtf8.FixSeed(length);
    PipeauGenerator generator(store, viaGenerator), generatorForUtf8(store, viaUtf8);
    GeneratorSentences reference(generator);
    Utf8Sentences sentences(generatorForUtf8, store);
    std::string expected, sentence;
    for (std::int32_t n = 0; n < 20; ++n) {
      reference.NextSentence(n, expected);
      sentences.NextSentence(n, sentence);
      ASSERT_EQ(sentence, expected) << "length " << length << ", sentence " << n;
    }
  }
}

}  // namespace
