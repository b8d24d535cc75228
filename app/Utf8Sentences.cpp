#include "app/Utf8Sentences.h"

#include <sys/mman.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "generator/Cp1252.h"
#include "generator/PipeauGenerator.h"

namespace {

// The Windows-1252 byte of the character that opens a UTF-8 text made by
// cp1252::AppendUtf8, and that character's length in bytes.
struct FirstChar {
  unsigned char byte;
  std::size_t length;
};

FirstChar DecodeFirst(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return {lead, 1};
  char32_t cp = 0;
  std::size_t length = 0;
  if (lead < 0xE0) {
    cp = lead & 0x1F;
    length = 2;
  } else {
    cp = lead & 0x0F;
    length = 3;
  }
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
  // Every character here came from a Windows-1252 byte.
  return {cp1252::FromUnicode(cp).value_or(0), length};
}

// The sentence's first character in upper case, as the generator does it.
void Capitalize(std::string& sentence) {
  if (static_cast<unsigned char>(sentence[0]) < 0x80) {  // most sentences: in place
    sentence[0] = cp1252::ToUpper(sentence[0]);
    return;
  }
  const FirstChar first = DecodeFirst(sentence);
  const char upper = cp1252::ToUpper(static_cast<char>(first.byte));
  if (upper == static_cast<char>(first.byte)) return;
  std::string replacement;
  cp1252::AppendUtf8(replacement, std::string_view(&upper, 1));
  sentence.replace(0, first.length, replacement);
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

}  // namespace

Utf8Sentences::Utf8Sentences(PipeauGenerator& generator, const ExpressionStore& store, long sentences)
    : generator_(generator), store_(store) {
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
  utf8_.reserve(3 * bytes + kJoinPadding);
  AskForLargePages(utf8_.data(), utf8_.capacity());
  if (static_cast<double>(sentences) * ExpressionStore::kListCount >= static_cast<double>(expressions))
    for (int list = 0; list < ExpressionStore::kListCount; ++list)
      for (int k = 0; k < store_.Count(list); ++k) ConvertedAt(list, k);
}

void Utf8Sentences::Convert(int list, int position, Converted& entry) {
  const std::string_view text = store_.TextView(list, position);
  // The padding goes after the last text, which this one now follows.
  utf8_.resize(utf8_.size() - kJoinPadding);
  entry.offset = utf8_.size();
  cp1252::AppendUtf8(utf8_, text);
  entry.size = static_cast<std::uint32_t>(utf8_.size() - entry.offset);
  utf8_.append(kJoinPadding, '\0');
  entry.lead = text.empty() ? 0 : text.front();
  entry.done = true;
}

void Utf8Sentences::NextSentence(std::int32_t nPhrases, std::string& sentence) {
  // The same draws as the generator's sentences, in the same order.
  constexpr float kProbLiaison = 0.5f;
  const PipeauGenerator::Picks picks = generator_.PickSentence(nPhrases != 0, kProbLiaison);

  std::array<char, ExpressionStore::kListCount> leads;
  const auto text = [&](int slot) {
    const int position = picks.position[static_cast<std::size_t>(slot)];
    if (position < 0) {
      leads[static_cast<std::size_t>(slot)] = 0;
      return std::string_view();
    }
    const Converted& entry = ConvertedAt(slot, position);
    leads[static_cast<std::size_t>(slot)] = entry.lead;
    return std::string_view(utf8_.data() + entry.offset, entry.size);
  };
  // The views made whole, one by one: an array of them declared first would
  // be zeroed first, by a string instruction that cost 8 % of the print loop.
  const auto texts = [&]<std::size_t... Slot>(std::index_sequence<Slot...>) {
    return std::array<std::string_view, ExpressionStore::kListCount>{text(Slot)...};
  }
  (std::make_index_sequence<ExpressionStore::kListCount>());
  sentence.clear();
  JoinSentence(sentence, texts, leads, picks.connective, /*padded=*/true);
  Capitalize(sentence);
}
