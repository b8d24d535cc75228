/*
 * Adapts an MsWord to the TypingTarget interface that the typing code calls, holding it by
 * reference.
 */
#pragma once
// The typing into the word processor, through msWord.

#include "typing/TypingTarget.h"

class MsWord;

class MsWordTarget final : public TypingTarget {
 public:
  explicit MsWordTarget(MsWord& word) : word_(word) {}
  void TypeText(const std::string& szTyped) override;
  std::int32_t InsertSentence(const std::string& szSentence) override;
  void InsertParagraph() override;
  bool Lost() const override;
  std::string_view Waiting() const override;

 private:
  // Not owned: the MsWord must outlive this target.
  MsWord& word_;
};
