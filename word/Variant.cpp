/*
 * Each value keeps a kind beside a payload alternative. Every reader first follows VariantRef
 * links through Dereferenced, then converts: integers and booleans read as text, empty reads as ""
 * or 0, and AsBool is true for any nonzero number, so Bool's stored -1 gives true. Describe builds
 * the journal form from the same readers.
 */
#include "word/Variant.h"

Variant Variant::Object(ObjectRef object) {
  // A null pointer becomes None, so a value of kind Object always holds a pointer and HoldsObject
  // needs only that test.
  if (!object) return None();
  return Variant(Kind::Object, std::move(object));
}

const Variant& Variant::Dereferenced() const {
  const Variant* value = this;
  // A chain of references ends at a value; a reference to itself is not one.
  for (int depth = 0; value->kind_ == Kind::VariantRef && depth < 8; ++depth)
    value = std::get<const Variant*>(value->payload_);
  return *value;
}

bool Variant::HoldsObject() const { return object() != nullptr; }

ObjectRef Variant::object() const {
  const Variant& value = Dereferenced();
  if (value.kind_ != Kind::Object) return nullptr;
  return std::get<ObjectRef>(value.payload_);
}

std::optional<std::string> Variant::AsText() const {
  const Variant& value = Dereferenced();
  switch (value.kind_) {
    case Kind::Text:
      return std::get<std::string>(value.payload_);
    case Kind::TextRef:
      return *std::get<const std::string*>(value.payload_);
    case Kind::I2:
    case Kind::I4:
    case Kind::Bool:
      // Bool reads as its stored number, "-1" or "0".
      return std::to_string(std::get<std::int32_t>(value.payload_));
    case Kind::Empty:
      return std::string();
    default:
      return std::nullopt;
  }
}

std::optional<std::int32_t> Variant::AsInteger() const {
  const Variant& value = Dereferenced();
  switch (value.kind_) {
    case Kind::I2:
    case Kind::I4:
    case Kind::Bool:
      return std::get<std::int32_t>(value.payload_);
    case Kind::Empty:
      return 0;
    default:
      return std::nullopt;
  }
}

std::optional<bool> Variant::AsBool() const {
  const auto number = AsInteger();
  if (!number) return std::nullopt;
  return *number != 0;
}

const char* Variant::KindName(Kind kind) {
  switch (kind) {
    case Kind::Empty:
      return "Empty";
    case Kind::None:
      return "None";
    case Kind::Object:
      return "Object";
    case Kind::Bool:
      return "Bool";
    case Kind::I2:
      return "I2";
    case Kind::I4:
      return "I4";
    case Kind::Text:
      return "Text";
    case Kind::TextRef:
      return "TextRef";
    case Kind::VariantRef:
      return "VariantRef";
  }
  return "?";
}

std::string Variant::Describe() const {
  std::string out = KindName(kind_);
  if (kind_ == Kind::VariantRef) return out + " -> " + Dereferenced().Describe();
  if (kind_ == Kind::Text || kind_ == Kind::TextRef) return out + " \"" + *AsText() + "\"";
  // Empty is shown without a number, although AsInteger reads it as 0.
  if (const auto number = AsInteger(); number && kind_ != Kind::Empty) return out + " " + std::to_string(*number);
  return out;
}
