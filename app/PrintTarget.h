#pragma once
// The print mode's document: the typed text on an output stream, a paragraph
// break as a new line, gathered in one large buffer and written in large
// pieces. The text comes already in UTF-8 (see Utf8Sentences) and is
// written as it comes; whole sentences are made straight into the buffer.

#include <cstdint>
#include <cstdio>
#include <string>

#include "typing/TextBuffer.h"
#include "typing/TypingTarget.h"

class PrintTarget final : public TypingTarget {
 public:
  explicit PrintTarget(std::FILE* out);

  void TypeText(const std::string& szTyped) override;
  std::int32_t InsertSentence(const std::string& szSentence) override;
  void InsertParagraph() override;
  TextBuffer* SentenceBuffer() override { return &buffer_; }
  std::int32_t SentenceAppended() override;

  // A write failed: nothing more will be written.
  bool Failed() const { return failed_; }
  // Ends the text with a new line (unless a paragraph break just did) and
  // writes what is left; false when any write failed.
  bool Finish();

 private:
  void WriteIfFull();
  bool Write();

  std::FILE* out_;
  TextBuffer buffer_;
  std::int32_t nInserted_ = 0;
  bool endsWithBreak_ = false;
  bool failed_ = false;
};
