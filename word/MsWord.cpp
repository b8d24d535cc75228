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
  vRange_ = Variant::None();
  vDoc_ = Variant::None();
  vWindow_ = Variant::None();
  if (result.gone == Gone::Application) objWord_ = nullptr;
}

bool MsWord::StartWord() {
  const CallResult got = objWord_ ? registry_.GetRunningObject(kProgId) : registry_.CreateObject(kProgId);
  if (got.ok && got.value.HoldsObject()) {
    // A fresh application: what the last one lost is history.
    if (got.value.object() != objWord_) lost_ = {};
    objWord_ = got.value.object();
  }
  startFailure_ = objWord_ ? std::string() : got.error;
  startCancelled_ = !objWord_ && got.cancelled;
  if (!objWord_) return false;
  Method(Variant::Object(objWord_), "newwindow");
  return true;
}

void MsWord::SetWordVisible(bool bVisible) {
  if (!objWord_) return;
  Put(Variant::Object(objWord_), "Visible", Variant::Bool(bVisible));
}

std::string MsWord::NewDocument() {
  const Variant application = Variant::Object(objWord_);
  vDoc_ = Variant::None();
  vRange_ = Variant::None();
  documentRefusal_.clear();
  waiting_.clear();

  if (const auto documents = Documents()) SetObject(vDoc_, Method(*documents, "Add"));

  Variant name;  // empty until read
  if (const auto active = Get(application, "activeDocument"))
    if (auto read = Get(*active, "Name")) name = std::move(*read);

  SetObject(vDoc_, Get(application, "documents", {Variant::VariantRef(name)}));
  SetObject(vWindow_, Get(application, "activewindow"));

  std::string result;
  if (vDoc_.HoldsObject()) {
    SetObject(vRange_, Get(vDoc_, "Range"));
    if (vRange_.HoldsObject()) {
      nInserted_ = 0;
      lost_ = {};
      result = name.AsText().value_or("");
    }
  }

  if (!vWindow_.HoldsObject()) return "";
  Put(vWindow_, "view", Variant::I2(1));
  return result;
}

std::int32_t MsWord::InsertSentence(const std::string& szSentence) {
  if (!vRange_.HoldsObject()) return nInserted_;
  waiting_.clear();
  Method(vRange_, "InsertAfter", {Variant::TextRef(szSentence)});
  // Text that went nowhere, because the document is gone or cannot take it
  // yet, is not counted.
  if (lost_.what != Gone::Nothing || !waiting_.empty()) return nInserted_;
  // The count stops at its largest value rather than overflow.
  if (nInserted_ < std::numeric_limits<std::int32_t>::max()) ++nInserted_;
  ScrollDocument();
  return nInserted_;
}

void MsWord::TypeText(const std::string& szTyped) {
  if (!vRange_.HoldsObject()) return;
  waiting_.clear();
  Method(vRange_, "InsertAfter", {Variant::TextRef(szTyped)});
  if (!waiting_.empty()) return;
  // A full stop brings the view along, as the end of a sentence does; it is
  // not counted: a sentence counts once, when its last character goes in
  // through InsertSentence, whatever full stops it holds.
  if (!szTyped.empty() && szTyped.front() == '.') ScrollDocument();
}

void MsWord::InsertParagraph() {
  if (!vRange_.HoldsObject()) return;
  waiting_.clear();
  Method(vRange_, "InsertAfter", {Variant::Text("\r\n")});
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
    if (nInserted_ > band.above) {
      Put(vWindow_, "verticalpercentscrolled", Variant::I2(band.percent));
      return;
    }
  if (nInserted_ > 20) Method(vWindow_, "smallscroll", {Variant::I2(1)});
}

void MsWord::QuitWord(WdSaveOptions SaveChanges) {
  vRange_ = Variant::None();
  vDoc_ = Variant::None();
  if (!objWord_) return;
  if (SaveChanges == wdPromptToSaveChanges)
    Method(Variant::Object(objWord_), "quit");
  else
    Method(Variant::Object(objWord_), "quit", {Variant::I4(SaveChanges)});
  objWord_ = nullptr;
}

std::optional<Variant> MsWord::Documents() { return Get(Variant::Object(objWord_), "documents"); }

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
