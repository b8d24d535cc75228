#pragma once
// A document host for tests: it answers every member the program calls, as a
// word processor would, records every call with its argument kinds and
// values, and fails whichever member a test asks it to.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "word/AutomationObject.h"
#include "word/ObjectRegistry.h"

struct RecordedCall {
  std::string object;  // "registry", "application", "documents", "document", "range", "window"
  std::string member;
  CallKind kind;
  std::vector<std::string> args;  // Variant::Describe() of each argument
  bool failed = false;

  std::string Describe() const;
};

class RecordingHost final : public ObjectRegistry {
 public:
  RecordingHost();

  // Fails calls of a member (any case), optionally only those with this many
  // arguments, and only the nth such call (1-based) when nth > 0.
  void Fail(std::string member, int argCount = -1, int nth = 0);
  void FailEverything(bool fail) { failEverything_ = fail; }
  void ClearFailures() { rules_.clear(); }
  // From now on the documents added so far are gone (Gone::Document), or the
  // whole application is (Gone::Application: every call fails so until the
  // next CreateObject, which starts a fresh one), with this reason.
  void Lose(Gone what, std::string reason);

  CallResult CreateObject(std::string_view progId) override;
  CallResult GetRunningObject(std::string_view progId) override;

  std::vector<RecordedCall>& calls() { return calls_; }
  // The calls as "object.member(args)" lines, failures marked with "!".
  std::vector<std::string> Journal() const;
  std::vector<std::string> JournalSince(std::size_t first) const;
  // The text each document received, by name.
  const std::map<std::string, std::string>& texts() const { return texts_; }

  // Used by the host's objects.
  CallResult Record(const std::string& object, std::string_view member, CallKind kind, std::span<const Variant> args,
                    const std::function<CallResult()>& answer);
  std::string AddDocument();
  void Append(const std::string& document, const std::string& text) { texts_[document] += text; }
  std::string activeDocument;
  // What a failed call says.
  std::string failureText = "failed on purpose";

 private:
  struct Rule {
    std::string member;
    int argCount;
    int nth;
    int seen = 0;
  };
  bool ShouldFail(std::string_view member, std::size_t argCount);

  std::vector<RecordedCall> calls_;
  std::vector<Rule> rules_;
  bool failEverything_ = false;
  std::map<std::string, std::string> texts_;
  int documentsAdded_ = 0;
  std::set<std::string> lostDocuments_;
  bool applicationLost_ = false;
  std::string lossReason_;
  ObjectRef application_;
};
