#pragma once
// The print mode's sentences, already in UTF-8: the generator's draws and
// joining rule (JoinPieces) over the UTF-8 form of each expression, converted once, the
// first time it is picked (converting the largest lists up front would cost
// more than printing a hundred thousand sentences from them).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "generator/ExpressionStore.h"
#include "generator/LargeBuffer.h"
#include "generator/PipeauGenerator.h"
#include "typing/SentenceSource.h"

class Utf8Sentences final : public SentenceSource {
 public:
  // The store is the generator's and must not change while this is used.
  // When `sentences` (those about to be made) will pick about as many
  // expressions as the lists hold, all are converted at once, in order:
  // one pass over the lists instead of a cache miss or two at each first
  // pick.
  Utf8Sentences(PipeauGenerator& generator, const ExpressionStore& store, long sentences = 0);

  // The sentence the generator would make, in UTF-8.
  void NextSentence(std::int32_t nPhrases, std::string& sentence) override;
  void AppendSentence(std::int32_t nPhrases, TextBuffer& out) override;

 private:
  // One expression as it goes into a sentence (its SentencePiece): its
  // text in UTF-8, without its elision marker, and what may follow it.
  struct Converted {
    std::size_t offset;
    std::uint32_t size;
    Separator beforeConsonant;
    Separator beforeVowel;
    bool opensWithVowel;
    bool done;
  };

  const Converted& ConvertedAt(int list, int position) {
    if (position < 0) return empty_[static_cast<std::size_t>(list)];
    Converted& entry = converted_[firstOfList_[static_cast<std::size_t>(list)] + static_cast<std::size_t>(position)];
    if (!entry.done) Convert(list, store_.TextView(list, position), entry);
    return entry;
  }
  void Convert(int list, std::string_view expression, Converted& entry);

  PipeauGenerator& generator_;
  const ExpressionStore& store_;
  // Every list's expressions, one list after the other; all-zero entries
  // are texts not converted yet.
  LargeArray<Converted> converted_;
  std::array<std::size_t, ExpressionStore::kListCount> firstOfList_{};
  // What an empty list gives in its place.
  std::array<Converted, ExpressionStore::kListCount> empty_{};
  // Each separator's bytes, written as one move of four.
  struct SeparatorBytes {
    char bytes[4];
    std::uint32_t size;
  };
  std::array<SeparatorBytes, kSeparatorCount> separators_{};
  TextBuffer scratch_;  // NextSentence's sentence, before its copy
  // Every converted expression, one after the other, then kPadding bytes,
  // so that the join may read that far past any of them.
  static constexpr std::size_t kPadding = 32;
  std::string utf8_ = std::string(kPadding, '\0');
};
