#include "word/hosts/builtin/BuiltinHost.h"

#include <QPointer>
#include <memory>

#include "generator/Cp1252QString.h"
#include "word/DispatchObject.h"
#include "word/ObjectRegistry.h"
#include "word/SaveOptions.h"
#include "word/hosts/builtin/DocumentPage.h"
#include "word/hosts/builtin/DocumentWindow.h"

namespace {

// The user closed the document (its tab, or the whole window).
CallResult Closed() { return CallResult::Lost(Gone::Document, "sa fenêtre a été fermée"); }
// Only a quit takes the window away for good.
CallResult Ended() { return CallResult::Lost(Gone::Application, "la fenêtre des documents a été détruite"); }

// The handles below hold guarded pointers: a window or document that the
// user closed makes their calls fail instead of reaching freed memory.

class PageWindow final : public DispatchObject {
 public:
  explicit PageWindow(DocumentPage* page) : page_(page) {
    Setter("view", [this](Args) { return page_ ? CallResult::Success() : Closed(); });
    Setter("verticalpercentscrolled", [this](Args args) {
      if (!page_) return Closed();
      const auto percent = args.back().AsInteger();
      if (!percent || *percent < 0 || *percent > 100) return CallResult::Failure("a percentage from 0 to 100");
      page_->ScrollToPercent(*percent);
      return CallResult::Success();
    });
    Method("smallscroll", [this](Args args) {
      if (!page_) return Closed();
      const auto lines = args.empty() ? std::optional<std::int32_t>(1) : args.front().AsInteger();
      if (!lines) return CallResult::Failure("a number of lines");
      page_->ScrollLines(*lines);
      return CallResult::Success();
    });
  }

 private:
  QPointer<DocumentPage> page_;
};

class PageRange final : public DispatchObject {
 public:
  explicit PageRange(DocumentPage* page) : page_(page) {
    Method("InsertAfter", [this](Args args) {
      if (!page_) return Closed();
      const auto text = args.size() == 1 ? args.front().AsText() : std::nullopt;
      if (!text) return CallResult::Failure("InsertAfter takes one text");
      page_->Append(cp1252::ToQString(*text));
      return CallResult::Success();
    });
  }

 private:
  QPointer<DocumentPage> page_;
};

class PageDocument final : public DispatchObject {
 public:
  explicit PageDocument(DocumentPage* page) : page_(page) {
    Getter("Name", [this](Args) {
      if (!page_) return Closed();
      return CallResult::Success(Variant::Text(cp1252::FromQString(page_->name()).value_or("Document")));
    });
    Getter("Range", [this](Args) {
      if (!page_) return Closed();
      return CallResult::Success(Variant::Object(std::make_shared<PageRange>(page_)));
    });
  }

 private:
  QPointer<DocumentPage> page_;
};

CallResult DocumentHandle(DocumentPage* page) {
  if (!page) return CallResult::Failure("no such document");
  return CallResult::Success(Variant::Object(std::make_shared<PageDocument>(page)));
}

class Documents final : public DispatchObject {
 public:
  explicit Documents(DocumentWindow* window) : window_(window) {
    Method("Add", [this](Args) {
      if (!window_) return Ended();
      return DocumentHandle(window_->AddDocument());
    });
    // Whether every document is saved (no text typed since its last save).
    Getter("Saved", [this](Args) {
      if (!window_) return Ended();
      return CallResult::Success(Variant::Bool(window_->AllSaved()));
    });
    // Save(False): asks about each document's unsaved text, closing none;
    // answers False when the user cancelled.
    Method("Save", [this](Args) {
      if (!window_) return Ended();
      return CallResult::Success(Variant::Bool(window_->AskAboutUnsaved()));
    });
  }

 private:
  QPointer<DocumentWindow> window_;
};

class Application final : public DispatchObject {
 public:
  Application() {
    Method("newwindow", [](Args) { return CallResult::Success(); });
    Setter("Visible", [this](Args args) {
      DocumentWindow* window = Window();
      if (!window) return Ended();
      const auto visible = args.back().AsBool();
      if (!visible) return CallResult::Failure("Visible takes a boolean");
      window->setVisible(*visible);
      if (*visible) window->raise();
      return CallResult::Success();
    });
    Getter("Visible", [this](Args) {
      DocumentWindow* window = Window();
      if (!window) return Ended();
      return CallResult::Success(Variant::Bool(window->isVisible()));
    });
    Getter("documents", [this](Args args) {
      DocumentWindow* window = Window();
      if (!window) return Ended();
      if (args.empty()) return CallResult::Success(Variant::Object(std::make_shared<Documents>(window)));
      const auto name = args.front().AsText();
      if (!name) return CallResult::Failure("a document name");
      return DocumentHandle(window->FindDocument(cp1252::ToQString(*name)));
    });
    Getter("activeDocument", [this](Args) {
      DocumentWindow* window = Window();
      if (!window) return Ended();
      return DocumentHandle(window->ActiveDocument());
    });
    Getter("activewindow", [this](Args) {
      DocumentWindow* window = Window();
      if (!window) return Ended();
      DocumentPage* page = window->ActiveDocument();
      if (!page) return CallResult::Failure("no document window");
      return CallResult::Success(Variant::Object(std::make_shared<PageWindow>(page)));
    });
    // quit([SaveChanges]): 0 closes the documents without asking (the end
    // of a session, whose questions came before); asking otherwise.
    Method("quit", [this](Args args) {
      if (!window_) return CallResult::Success();
      const bool ask = args.empty() || args.front().AsInteger().value_or(wdPromptToSaveChanges) != wdDoNotSaveChanges;
      // Documents the user chose to keep stay open with their window.
      if (window_->CloseAllDocuments(ask)) {
        window_->hide();
        window_->deleteLater();
      }
      return CallResult::Success();
    });
  }

  ~Application() override {
    if (window_ && window_->Documents().isEmpty()) window_->deleteLater();
  }

 private:
  // The window is made by the first call that needs it rather than with the
  // application: the program's start, which creates the application to know
  // that it answers, then costs no document window before the typing begins.
  // Null afterwards once the user destroyed it.
  DocumentWindow* Window() {
    if (!made_) {
      window_ = new DocumentWindow;
      made_ = true;
    }
    return window_;
  }

  QPointer<DocumentWindow> window_;
  bool made_ = false;
};

}  // namespace

void RegisterBuiltinHost(HostRegistry& registry) {
  registry.Register("builtin", [] { return CallResult::Success(Variant::Object(std::make_shared<Application>())); });
}
