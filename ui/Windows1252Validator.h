#pragma once
// Lets into a text box only what Windows-1252 can store, so that nothing the
// user types is changed when the lists are saved.

#include <QValidator>

#include "generator/Cp1252.h"

class Windows1252Validator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override { return cp1252::CanEncode(input) ? Acceptable : Invalid; }
};
