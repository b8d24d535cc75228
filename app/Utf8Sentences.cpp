#include "app/Utf8Sentences.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "base/Utf8.h"
#include "generator/Cp1252.h"
#include "generator/PipeauGenerator.h"

namespace {

// The sentence [begin, end) with its first character in upper case, as the
// generator does it; returns its end (a capital of another length in UTF-8
// moves the rest: the room past the end is enough for that).
char* Capitalize(char* begin, char* end) {
  if (static_cast<unsigned char>(*begin) < 0x80) {  // most sentences: in place
    *begin = cp1252::ToUpper(*begin);
    return end;
  }
  // Every character here came from a Windows-1252 byte.
  const Utf8Character first = DecodeUtf8(std::string_view(begin, static_cast<std::size_t>(end - begin)), 0);
  const auto byte = static_cast<char>(cp1252::FromUnicode(first.code).value_or(0));
  const char upper = cp1252::ToUpper(byte);
  if (upper == byte) return end;
  std::string replacement;
  cp1252::AppendUtf8(replacement, std::string_view(&upper, 1));
  std::memmove(begin + replacement.size(), begin + first.length, static_cast<std::size_t>(end - begin) - first.length);
  std::memcpy(begin, replacement.data(), replacement.size());
  return end + replacement.size() - first.length;
}

// The texts are written in the order they are picked, all over a buffer of
// many megabytes: in pages of 2 MiB, where the system allows it, the first
// touch of each costs one fault instead of 512 (with the largest lists, a
// few thousand faults fewer).
void AskForLargePages(const char* data, std::size_t size) {
  constexpr std::uintptr_t kLargePage = 2 << 20;
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(data) + size;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Writes `size` bytes at `to`, from texts followed by kPadding readable
// bytes, and returns their end. A sentence is some twenty pieces of a few
// bytes each, where a call to memcpy would cost more than the copy: a short
// one is one move of the padding's size (a few instructions: the size is
// known), without a branch on its length.
template <std::size_t kPadding>
char* Put(char* to, const char* from, std::size_t size) {
  if (size <= kPadding)
    std::memcpy(to, from, kPadding);
  else
    std::memcpy(to, from, size);
  return to + size;
}

}  // namespace

Utf8Sentences::Utf8Sentences(PipeauGenerator& generator, const ExpressionStore& store, long sentences)
    : generator_(generator), store_(store) {
  for (int k = 0; k < kSeparatorCount; ++k) {
    const std::string_view text = SeparatorText(static_cast<Separator>(k));
    SeparatorBytes& bytes = separators_[static_cast<std::size_t>(k)];
    text.copy(bytes.bytes, sizeof bytes.bytes);
    bytes.size = static_cast<std::uint32_t>(text.size());
  }
  std::size_t bytes = 0;
  std::size_t expressions = 0;
  for (int list = 0; list < ExpressionStore::kListCount; ++list) {
    const int count = store_.Count(list);
    firstOfList_[list] = expressions;
    expressions += static_cast<std::size_t>(count);
    for (int k = 0; k < count; ++k) bytes += store_.TextView(list, k).size();
  }
  converted_ = LargeArray<Converted>(expressions);
  std::uninitialized_value_construct_n(converted_.data(), expressions);
  // Room for the UTF-8 of them all (three bytes a character at most), taken
  // at once so that the texts never move: only the pages written to are
  // ever touched.
  utf8_.reserve(3 * bytes + kPadding);
  AskForLargePages(utf8_.data(), utf8_.capacity());
  for (int list = 0; list < ExpressionStore::kListCount; ++list)
    Convert(list, std::string_view(), empty_[static_cast<std::size_t>(list)]);
  if (static_cast<double>(sentences) * ExpressionStore::kListCount >= static_cast<double>(expressions))
    for (int list = 0; list < ExpressionStore::kListCount; ++list)
      for (int k = 0; k < store_.Count(list); ++k) ConvertedAt(list, k);
}

void Utf8Sentences::Convert(int list, std::string_view expression, Converted& entry) {
  const SentencePiece piece = PieceOf(list, expression);
  // The padding goes after the last text, which this one now follows.
  utf8_.resize(utf8_.size() - kPadding);
  entry.offset = utf8_.size();
  cp1252::AppendUtf8(utf8_, piece.text);
  entry.size = static_cast<std::uint32_t>(utf8_.size() - entry.offset);
  utf8_.append(kPadding, '\0');
  entry.beforeConsonant = piece.beforeConsonant;
  entry.beforeVowel = piece.beforeVowel;
  entry.opensWithVowel = piece.opensWithVowel;
  entry.done = true;
}

void Utf8Sentences::AppendSentence(std::int32_t nPhrases, TextBuffer& out) {
  // The same draws as the generator's sentences, in the same order.
  constexpr float kProbLiaison = 0.5f;
  const PipeauGenerator::Picks picks = generator_.PickSentence(nPhrases != 0, kProbLiaison);
  const auto entries = [&]<std::size_t... List>(std::index_sequence<List...>) {
    return std::array<const Converted*, ExpressionStore::kListCount>{
        &ConvertedAt(static_cast<int>(List), picks.position[List])...};
  }
  (std::make_index_sequence<ExpressionStore::kListCount>());

  // Room for every piece, its separator (three bytes at most) and the last
  // fixed-size move past its end, taken at once; each piece is then written
  // where it goes, and only what was written kept.
  std::size_t room = kPadding;
  for (const Converted* entry : entries) room += entry->size + 3;
  char* const begin = out.Room(room);
  char* end = begin;
  const char* const utf8 = utf8_.data();
  const auto put = [&](const Converted& entry, Separator separator) {
    end = Put<kPadding>(end, utf8 + entry.offset, entry.size);
    const SeparatorBytes& bytes = separators_[static_cast<std::size_t>(separator)];
    std::memcpy(end, bytes.bytes, sizeof bytes.bytes);
    end += bytes.size;
  };
  JoinPieces(
      picks.connective, [&](int list) -> const Converted& { return *entries[static_cast<std::size_t>(list)]; }, put);
  end = Capitalize(begin, end);
  out.Keep(static_cast<std::size_t>(end - begin));
}

void Utf8Sentences::NextSentence(std::int32_t nPhrases, std::string& sentence) {
  scratch_.Clear();
  AppendSentence(nPhrases, scratch_);
  sentence.assign(scratch_.View());
}
