/*
 * Builds a tree of fake objects (application, documents, document, range, window) whose every
 * Invoke goes through RecordingHost::Record. Record journals the call, applies scripted failures
 * and losses, and only then runs the object's own answer. The collection and the application share
 * one map of documents by name, and a range's InsertAfter fills the host's texts. A test gets the
 * application from CreateObject or GetRunningObject, adds documents through documents.Add, and
 * writes through a document's Range.
 */
#include "tests/support/RecordingHost.h"

namespace {

// The journal prefix that tells a property read or write from a method call; methods get none.
const char* KindMark(CallKind kind) {
  switch (kind) {
    case CallKind::Method:
      return "";
    case CallKind::PropertyGet:
      return "get ";
    case CallKind::PropertyPut:
      return "put ";
  }
  return "";
}

// One node of the tree: the same class for every object, its behaviour given entirely by the
// Answer lambda.
class RecordedObject : public AutomationObject {
 public:
  using Answer = std::function<CallResult(std::string_view member, CallKind kind, std::span<const Variant> args)>;
  RecordedObject(RecordingHost& host, std::string name, Answer answer)
      : host_(host), name_(std::move(name)), answer_(std::move(answer)) {}

  CallResult Invoke(std::string_view member, CallKind kind, std::span<const Variant> args) override {
    // The answer is deferred so that Record can skip it for a scripted failure or a loss; when it
    // runs, it runs within this call.
    return host_.Record(name_, member, kind, args, [&] { return answer_(member, kind, args); });
  }

 private:
  // Objects refer back to the host, so the host must outlive every object handed out.
  RecordingHost& host_;
  std::string name_;
  Answer answer_;
};

CallResult Unknown(std::string_view member) { return CallResult::Failure("unknown member " + std::string(member)); }

}  // namespace

// For example, a failed read of Name on a document gives "!document.get Name()", and a method with
// argument descriptions X and Y gives "range.InsertAfter(X, Y)".
std::string RecordedCall::Describe() const {
  std::string out = (failed ? "!" : "") + object + "." + KindMark(kind) + member + "(";
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i];
  return out + ")";
}

// The tree is built from the leaves up, so each lambda can capture the children it returns.
RecordingHost::RecordingHost() {
  auto window = std::make_shared<RecordedObject>(*this, "window", [](std::string_view member, CallKind kind, auto) {
    if (kind == CallKind::PropertyPut && (SameMember(member, "view") || SameMember(member, "verticalpercentscrolled")))
      return CallResult::Success();
    if (kind == CallKind::Method && SameMember(member, "smallscroll")) return CallResult::Success();
    return Unknown(member);
  });

  // Each document gets its own range, and both capture the name: once the name is in
  // lostDocuments_, both answer Gone::Document even while a caller still holds them.
  auto makeDocument = [this](const std::string& name) -> ObjectRef {
    auto range = std::make_shared<RecordedObject>(
        *this, "range", [this, name](std::string_view member, CallKind kind, std::span<const Variant> args) {
          if (lostDocuments_.count(name)) return CallResult::Lost(Gone::Document, lossReason_);
          // Only exactly one text argument is accepted; any other call falls to Unknown and is
          // journaled as failed.
          if (kind == CallKind::Method && SameMember(member, "InsertAfter") && args.size() == 1 && args[0].AsText()) {
            Append(name, *args[0].AsText());
            return CallResult::Success();
          }
          return Unknown(member);
        });
    return std::make_shared<RecordedObject>(*this, "document",
                                            [this, name, range](std::string_view member, CallKind kind, auto) {
                                              if (lostDocuments_.count(name))
                                                return CallResult::Lost(Gone::Document, lossReason_);
                                              if (kind == CallKind::PropertyGet && SameMember(member, "Name"))
                                                return CallResult::Success(Variant::Text(name));
                                              if (kind == CallKind::PropertyGet && SameMember(member, "Range"))
                                                return CallResult::Success(Variant::Object(range));
                                              return Unknown(member);
                                            });
  };

  // Held by shared_ptr so that the collection, which adds to it, and the application, which looks
  // up in it, share it after the constructor returns.
  auto documentsByName = std::make_shared<std::map<std::string, ObjectRef>>();
  auto collection = std::make_shared<RecordedObject>(
      *this, "documents", [this, makeDocument, documentsByName](std::string_view member, CallKind kind, auto) {
        if (kind == CallKind::Method && SameMember(member, "Add")) {
          // AddDocument also makes the new document the active one.
          const std::string name = AddDocument();
          (*documentsByName)[name] = makeDocument(name);
          return CallResult::Success(Variant::Object((*documentsByName)[name]));
        }
        return Unknown(member);
      });

  application_ = std::make_shared<RecordedObject>(
      *this, "application",
      [this, window, collection, documentsByName](std::string_view member, CallKind kind,
                                                  std::span<const Variant> args) {
        if (kind == CallKind::Method && (SameMember(member, "newwindow") || SameMember(member, "quit")))
          return CallResult::Success();
        if (kind == CallKind::PropertyPut && SameMember(member, "Visible")) return CallResult::Success();
        if (kind == CallKind::PropertyGet && SameMember(member, "documents")) {
          // Without arguments this yields the collection. With an argument it yields the document
          // of that name, and a non-text argument finds none, since added names are all
          // "Document<n>".
          if (args.empty()) return CallResult::Success(Variant::Object(collection));
          const auto found = documentsByName->find(args[0].AsText().value_or(""));
          if (found == documentsByName->end()) return CallResult::Failure("no document of that name");
          return CallResult::Success(Variant::Object(found->second));
        }
        if (kind == CallKind::PropertyGet && SameMember(member, "activeDocument")) {
          // activeDocument is public and empty until the first Add, so tests can point it
          // anywhere, including at no document.
          const auto found = documentsByName->find(activeDocument);
          if (found == documentsByName->end()) return CallResult::Failure("no document");
          return CallResult::Success(Variant::Object(found->second));
        }
        if (kind == CallKind::PropertyGet && SameMember(member, "activewindow"))
          return CallResult::Success(Variant::Object(window));
        return Unknown(member);
      });
}

std::string RecordingHost::AddDocument() {
  // The counter never resets: the first Add gives "Document1", the second "Document2", and so on.
  activeDocument = "Document" + std::to_string(++documentsAdded_);
  // Creates an empty text, so texts() lists the document before anything is inserted and
  // Lose(Gone::Document) covers it.
  texts_[activeDocument];
  return activeDocument;
}

void RecordingHost::Fail(std::string member, int argCount, int nth) {
  rules_.push_back({std::move(member), argCount, nth});
}

// Every matching rule counts the call, even after an earlier rule has decided to fail it, so each
// rule's nth stays accurate. With Fail("Add", -1, 2), only the second Add fails. While
// failEverything_ is on, no counter advances.
bool RecordingHost::ShouldFail(std::string_view member, std::size_t argCount) {
  if (failEverything_) return true;
  bool fail = false;
  for (Rule& rule : rules_) {
    if (!SameMember(rule.member, member)) continue;
    if (rule.argCount >= 0 && static_cast<std::size_t>(rule.argCount) != argCount) continue;
    ++rule.seen;
    if (rule.nth == 0 || rule.nth == rule.seen) fail = true;
  }
  return fail;
}

// The call is journaled before anything else, so failed and lost calls appear too. A scripted
// failure wins over a loss, and neither runs the answer: a failed Add creates no document, and a
// failed InsertAfter appends nothing.
CallResult RecordingHost::Record(const std::string& object, std::string_view member, CallKind kind,
                                 std::span<const Variant> args, const std::function<CallResult()>& answer) {
  RecordedCall call{object, std::string(member), kind, {}, false};
  for (const Variant& arg : args) call.args.push_back(arg.Describe());
  call.failed = ShouldFail(member, args.size());
  calls_.push_back(call);
  if (call.failed) return CallResult::Failure(failureText);
  // Registry calls are exempt, so GetRunningObject still succeeds after the application is lost.
  if (applicationLost_ && object != "registry") {
    calls_.back().failed = true;
    return CallResult::Lost(Gone::Application, lossReason_);
  }
  CallResult result = answer();
  // No answer records a call of its own, so back() is still this call. An Unknown member is thus
  // marked "!" as well.
  calls_.back().failed = !result.ok;
  return result;
}

// A document loss covers only the names in texts_ now, so documents added later work. Each call
// replaces the reason given for every earlier loss.
void RecordingHost::Lose(Gone what, std::string reason) {
  lossReason_ = std::move(reason);
  if (what == Gone::Application) applicationLost_ = true;
  if (what == Gone::Document)
    for (const auto& [name, text] : texts_) lostDocuments_.insert(name);
}

// The flag is cleared before Record, so the create call itself succeeds. The same application
// object is returned, and lost documents stay lost.
CallResult RecordingHost::CreateObject(std::string_view progId) {
  applicationLost_ = false;  // a fresh application
  return Record("registry", "create " + std::string(progId), CallKind::Method, {},
                [this] { return CallResult::Success(Variant::Object(application_)); });
}

CallResult RecordingHost::GetRunningObject(std::string_view progId) {
  return Record("registry", "running " + std::string(progId), CallKind::Method, {},
                [this] { return CallResult::Success(Variant::Object(application_)); });
}

std::vector<std::string> RecordingHost::Journal() const { return JournalSince(0); }

// Passing calls().size() taken earlier gives just the calls made since; a start past the end gives
// nothing.
std::vector<std::string> RecordingHost::JournalSince(std::size_t first) const {
  std::vector<std::string> lines;
  for (std::size_t i = first; i < calls_.size(); ++i) lines.push_back(calls_[i].Describe());
  return lines;
}
