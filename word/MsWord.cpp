#include "word/MsWord.h"

#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include "word/AutomationObject.h"
#include "word/ObjectRegistry.h"

namespace {

constexpr const char* kProgId = "Word.Application";

// Assigning an object variable takes only an object reference or none; any
// other answer is a type mismatch and the variable keeps its value.
void SetObject(Variant& variable, const std::optional<Variant>& value) {
  if (!value) return;
  if (value->HoldsObject())
    variable = Variant::Object(value->object());
  else if (value->kind() == Variant::Kind::None)
    variable = Variant::None();
}

}  // namespace

MsWord::MsWord(ObjectRegistry& registry) : registry_(registry) {}

std::optional<Variant> MsWord::Call(const Variant& on, std::string_view member, CallKind kind,
                                    std::initializer_list<Variant> args) {
  const ObjectRef object = on.object();
  if (!object) return std::nullopt;
  const std::vector<Variant> arguments(args);
  CallResult result = object->Invoke(member, kind, arguments);
  if (!result.ok) {
    if (result.notice == Notice::NotNow) waiting_ = result.error;
    if (result.notice == Notice::ForUser) documentRefusal_ = result.error;
    NoteLoss(result);
    return std::nullopt;
  }
  return std::move(result.value);
}

std::optional<Variant> MsWord::Get(const Variant& on, std::string_view member, std::initializer_list<Variant> args) {
  return Call(on, member, CallKind::PropertyGet, args);
}

std::optional<Variant> MsWord::Method(const Variant& on, std::string_view member, std::initializer_list<Variant> args) {
  return Call(on, member, CallKind::Method, args);
}

void MsWord::Put(const Variant& on, std::string_view member, Variant value) {
  Call(on, member, CallKind::PropertyPut, {std::move(value)});
}

void MsWord::NoteLoss(const CallResult& result) {
  if (result.gone == Gone::Nothing) return;
  // The first reason is the one the user hears; an application that goes
  // after its document still takes the application with it.
  if (lost_.what == Gone::Nothing) lost_.reason = result.error;
  if (lost_.what != Gone::Application) lost_.what = result.gone;
  // Nothing of a lost document can be written to again.
  vRange = Variant::None();
  vDoc = Variant::None();
  vWindow = Variant::None();
  if (result.gone == Gone::Application) objWord = nullptr;
}

bool MsWord::StartWord() {
  const CallResult got = objWord ? registry_.GetRunningObject(kProgId) : registry_.CreateObject(kProgId);
  if (got.ok && got.value.HoldsObject()) {
    // A fresh application: what the last one lost is history.
    if (got.value.object() != objWord) lost_ = {};
    objWord = got.value.object();
  }
  startFailure_ = objWord ? std::string() : got.error;
  startCancelled_ = !objWord && got.cancelled;
  if (!objWord) return false;
  Method(Variant::Object(objWord), "newwindow");
  return true;
}

void MsWord::SetWordVisible(bool bVisible) {
  if (!objWord) return;
  Put(Variant::Object(objWord), "Visible", Variant::Bool(bVisible));
}

std::string MsWord::NewDocument() {
  const Variant application = Variant::Object(objWord);
  vDoc = Variant::None();
  vRange = Variant::None();
  documentRefusal_.clear();
  waiting_.clear();

  if (const auto documents = Documents()) SetObject(vDoc, Method(*documents, "Add"));

  Variant name;  // empty until read
  if (const auto active = Get(application, "activeDocument"))
    if (auto read = Get(*active, "Name")) name = std::move(*read);

  SetObject(vDoc, Get(application, "documents", {Variant::VariantRef(name)}));
  SetObject(vWindow, Get(application, "activewindow"));

  std::string result;
  if (vDoc.HoldsObject()) {
    SetObject(vRange, Get(vDoc, "Range"));
    if (vRange.HoldsObject()) {
      nInserted = 0;
      lost_ = {};
      result = name.AsText().value_or("");
    }
  }

  if (!vWindow.HoldsObject()) return "";
  Put(vWindow, "view", Variant::I2(1));
  return result;
}

std::int32_t MsWord::InsertSentence(const std::string& szSentence) {
  if (!vRange.HoldsObject()) return nInserted;
  waiting_.clear();
  Method(vRange, "InsertAfter", {Variant::TextRef(szSentence)});
  // Text that went nowhere, because the document is gone or cannot take it
  // yet, is not counted.
  if (lost_.what != Gone::Nothing || !waiting_.empty()) return nInserted;
  // The count stops at its largest value rather than overflow.
  if (nInserted < std::numeric_limits<std::int32_t>::max()) ++nInserted;
  ScrollDocument();
  return nInserted;
}

void MsWord::TypeText(const std::string& szTyped) {
  if (!vRange.HoldsObject()) return;
  waiting_.clear();
  Method(vRange, "InsertAfter", {Variant::TextRef(szTyped)});
  if (!waiting_.empty()) return;
  // A full stop brings the view along, as the end of a sentence does; it is
  // not counted: a sentence counts once, when its last character goes in
  // through InsertSentence, whatever full stops it holds.
  if (!szTyped.empty() && szTyped.front() == '.') ScrollDocument();
}

void MsWord::InsertParagraph() {
  if (!vRange.HoldsObject()) return;
  waiting_.clear();
  Method(vRange, "InsertAfter", {Variant::Text("\r\n")});
  if (!waiting_.empty()) return;
  ScrollDocument();
}

void MsWord::ScrollDocument() {
  // The further the text, the nearer the end the view is placed.
  struct Band {
    std::int32_t above;
    std::int16_t percent;
  };
  static constexpr Band kBands[] = {{1400, 100}, {900, 99}, {500, 98}, {300, 97}, {200, 96}, {100, 95}};
  for (const Band& band : kBands)
    if (nInserted > band.above) {
      Put(vWindow, "verticalpercentscrolled", Variant::I2(band.percent));
      return;
    }
  if (nInserted > 20) Method(vWindow, "smallscroll", {Variant::I2(1)});
}

void MsWord::QuitWord(WdSaveOptions SaveChanges) {
  vRange = Variant::None();
  vDoc = Variant::None();
  if (!objWord) return;
  if (SaveChanges == wdPromptToSaveChanges)
    Method(Variant::Object(objWord), "quit");
  else
    Method(Variant::Object(objWord), "quit", {Variant::I4(SaveChanges)});
  objWord = nullptr;
}

std::optional<Variant> MsWord::Documents() { return Get(Variant::Object(objWord), "documents"); }

bool MsWord::DocumentsSaved() {
  const auto documents = Documents();
  const auto saved = documents ? Get(*documents, "Saved") : std::nullopt;
  return !saved || saved->AsBool().value_or(true);
}

bool MsWord::SaveDocumentsAsking() {
  const auto documents = Documents();
  const auto answered = documents ? Method(*documents, "Save", {Variant::Bool(false)}) : std::nullopt;
  return !answered || answered->AsBool().value_or(true);
}
