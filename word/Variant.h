#pragma once
// An automation value, of the kinds that pass between the program and its
// word processor: empty, none, an object, a boolean (True is -1), 16- and
// 32-bit integers, text, and text or a variant passed by reference. Text is
// Windows-1252, as everywhere in the program.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class AutomationObject;
using ObjectRef = std::shared_ptr<AutomationObject>;

class Variant {
 public:
  enum class Kind { Empty, None, Object, Bool, I2, I4, Text, TextRef, VariantRef };

  Variant() = default;  // empty: never assigned
  static Variant None() { return Variant(Kind::None, ObjectRef()); }
  static Variant Object(ObjectRef object);
  static Variant Bool(bool value) { return Variant(Kind::Bool, std::int32_t(value ? -1 : 0)); }
  static Variant I2(std::int16_t value) { return Variant(Kind::I2, std::int32_t(value)); }
  static Variant I4(std::int32_t value) { return Variant(Kind::I4, value); }
  static Variant Text(std::string value) { return Variant(Kind::Text, std::move(value)); }
  // Refers to the caller's text or variant, which must outlive the call.
  static Variant TextRef(const std::string& text) { return Variant(Kind::TextRef, &text); }
  static Variant VariantRef(const Variant& value) { return Variant(Kind::VariantRef, &value); }

  Kind kind() const { return kind_; }
  // An object reference that is not none.
  bool HoldsObject() const;
  ObjectRef object() const;
  // The value behind references, converted where automation would convert.
  std::optional<std::string> AsText() const;
  std::optional<std::int32_t> AsInteger() const;
  std::optional<bool> AsBool() const;

  // "I2 1", "TextRef \"abc\"", for test journals and diagnostics.
  std::string Describe() const;
  static const char* KindName(Kind kind);

 private:
  using Payload =
      std::variant<std::monostate, ObjectRef, std::int32_t, std::string, const std::string*, const Variant*>;
  Variant(Kind kind, Payload payload) : kind_(kind), payload_(std::move(payload)) {}
  const Variant& Dereferenced() const;

  Kind kind_ = Kind::Empty;
  Payload payload_;
};
