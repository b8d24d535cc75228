#include "app/PrintTarget.h"

#include <limits>

namespace {
// Written in pieces of 64 KiB: the buffer stays in the processor's cache
// and costs 16 page faults where a mebibyte cost 256 (measured: 2 ms of the
// 25 of a hundred thousand sentences), and a pipe takes each piece whole.
// The buffer grows past it by at most a sentence.
constexpr std::size_t kFlushAt = 1 << 16;
}  // namespace

PrintTarget::PrintTarget(std::FILE* out) : out_(out) { buffer_.Reserve(kFlushAt + 4096); }

void PrintTarget::TypeText(const std::string& szTyped) {
  buffer_.Append(szTyped);
  endsWithBreak_ = false;
  WriteIfFull();
}

std::int32_t PrintTarget::InsertSentence(const std::string& szSentence) {
  buffer_.Append(szSentence);
  return SentenceAppended();
}

std::int32_t PrintTarget::SentenceAppended() {
  endsWithBreak_ = false;
  WriteIfFull();
  // The count stops at its largest value rather than overflow.
  if (nInserted_ < std::numeric_limits<std::int32_t>::max()) ++nInserted_;
  return nInserted_;
}

void PrintTarget::InsertParagraph() {
  buffer_.Append('\n');
  endsWithBreak_ = true;
  WriteIfFull();
}

void PrintTarget::WriteIfFull() {
  if (buffer_.Size() >= kFlushAt) Write();
}

bool PrintTarget::Write() {
  if (!failed_ && std::fwrite(buffer_.Data(), 1, buffer_.Size(), out_) != buffer_.Size()) failed_ = true;
  buffer_.Clear();
  return !failed_;
}

bool PrintTarget::Finish() {
  if (!endsWithBreak_) buffer_.Append('\n');
  return Write() && std::fflush(out_) == 0;
}
