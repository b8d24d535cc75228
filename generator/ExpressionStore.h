#pragma once
// The nine expression lists, as the generator, the file and the editor see
// them. The expressions window implements this over its nine list models,
// the print mode over an arena (ArenaStore), the tests and the tools over
// vectors (VectorStore). Texts are Windows-1252.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class ExpressionStore {
 public:
  static constexpr int kListCount = 9;
  // A list holds at most this many expressions (positions are 16-bit).
  static constexpr int kMaxExpressions = 32767;

  virtual ~ExpressionStore() = default;
  virtual int Count(int list) const = 0;
  // Every list's count at once: the generator asks for all nine at each
  // sentence, and a store that keeps them together gives them in one call.
  virtual std::array<int, kListCount> Counts() const {
    std::array<int, kListCount> counts{};
    for (int list = 0; list < kListCount; ++list) counts[static_cast<std::size_t>(list)] = Count(list);
    return counts;
  }
  // The text itself, without a copy; valid until that list next changes.
  virtual std::string_view TextView(int list, int position) const = 0;
  std::string TextAt(int list, int position) const { return std::string(TextView(list, position)); }
  // About this many bytes of text are about to be appended (a load): a
  // store may take the room at once rather than piece by piece.
  virtual void Reserve(std::size_t textBytes) { (void)textBytes; }
  virtual void Clear(int list) = 0;
  virtual void Append(int list, std::string_view text) = 0;
  virtual void Replace(int list, int position, std::string_view text) = 0;
  virtual void Remove(int list, int position) = 0;
};
