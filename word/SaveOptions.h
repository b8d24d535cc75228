#pragma once
// What quit does with documents whose text was not saved, with the values
// Word's automation gives them.

#include <cstdint>

enum WdSaveOptions : std::int32_t {
  wdDoNotSaveChanges = 0,
  wdSaveChanges = -1,
  wdPromptToSaveChanges = -2,
};
