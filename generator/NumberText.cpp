/*
 * Non-negative numbers get a space where to_string would put the minus.
 */
#include "generator/NumberText.h"

std::string SignedDecimal(std::int64_t number) {
  if (number < 0) return std::to_string(number);
  return ' ' + std::to_string(number);
}
