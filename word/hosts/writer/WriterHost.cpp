#include "word/hosts/writer/WriterHost.h"

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>

#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <unistd.h>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <QDir>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/SystemReason.h"
#include "generator/Cp1252QString.h"
#include "prompts/Prompts.h"

#include "word/DispatchObject.h"
#include "word/ObjectRegistry.h"
#include "word/SaveOptions.h"
#include "word/hosts/writer/UnoSession.h"

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using Session = std::shared_ptr<UnoSession>;

const QString kTitle = QStringLiteral("Word Jargonix");

// Why `file` cannot be written, in French, or "" when it seems it can.
std::string WhyNotWritable(const std::string& file) {
  const std::filesystem::path path(file);
  const std::filesystem::path target = std::filesystem::exists(path) ? path : path.parent_path();
  if (access(target.c_str(), W_OK) == 0) return {};
  return SystemReason(errno);
}

CallResult Object(ObjectRef object) { return CallResult::Success(Variant::Object(std::move(object))); }

std::string TitleOf(const Reference<css::frame::XModel>& model) {
  const Reference<css::frame::XTitle> title(model, UNO_QUERY_THROW);
  return UnoSession::FromOffice(title->getTitle());
}

// The window of one document: what the screen shows follows the view cursor,
// so scrolling moves that one to the newest text. The scrolling is queued
// behind the text it follows.
class WriterWindow final : public DispatchObject {
 public:
  WriterWindow(Session session, Reference<css::frame::XModel> model)
      : session_(std::move(session)), view_(std::make_shared<View>(std::move(model))) {
    auto toTheEnd = [this](Args) { return session_->Queue([view = view_] { view->ToTheEnd(); }); };
    Setter("view", [this](Args) { return session_->Run([] { return CallResult::Success(); }); });
    Setter("verticalpercentscrolled", toTheEnd);
    Method("smallscroll", toTheEnd);
  }

 private:
  // Touched only by the queued calls, one at a time.
  struct View {
    explicit View(Reference<css::frame::XModel> m) : model(std::move(m)) {}
    void ToTheEnd() {
      if (!cursor.is()) {
        const Reference<css::text::XTextViewCursorSupplier> supplier(model->getCurrentController(), UNO_QUERY_THROW);
        cursor = supplier->getViewCursor();
      }
      cursor->gotoEnd(false);
    }
    Reference<css::frame::XModel> model;
    Reference<css::text::XTextViewCursor> cursor;
  };

  Session session_;
  std::shared_ptr<View> view_;
};

// Told by the office when a document goes away (the user closed its
// window): its text then takes nothing more, and no call on it says so.
class ClosedWatch final : public cppu::WeakImplHelper1<css::lang::XEventListener> {
 public:
  std::atomic<bool> closed{false};
  void SAL_CALL disposing(const css::lang::EventObject&) override { closed = true; }
};

// The whole text of a document, written to at its end through a cursor kept
// there: one office call per insertion however long the document grows.
// Insertions are queued: the office answers one only once it has shown the
// text before it, which the typing need not wait for.
class WriterRange final : public DispatchObject {
 public:
  // Made within a call into the office: the cursor is placed there.
  WriterRange(Session session, Reference<css::text::XText> text, rtl::Reference<ClosedWatch> closed)
      : session_(std::move(session)), text_(std::move(text)), closed_(std::move(closed)) {
    const auto cursor = text_->createTextCursor();
    cursor->gotoEnd(false);
    end_.set(cursor.get());
    Method("InsertAfter", [this](Args args) {
      auto typed = args.size() == 1 ? args.front().AsText() : std::nullopt;
      if (!typed) return CallResult::Failure("InsertAfter takes one text");
      if (closed_->closed) {
        // What was queued for it comes back first (failing).
        if (CallResult queued = session_->Settle(); queued.gone == Gone::Application) return queued;
        return session_->DocumentGone();
      }
      return session_->Queue([text = text_, end = end_, piece = std::move(*typed)] { Insert(text, end, piece); });
    });
    // For tests and diagnostics: the document's text as it stands.
    Getter("Text", [this](Args) {
      return session_->Run(
          [&] { return CallResult::Success(Variant::Text(UnoSession::FromOffice(text_->getString()))); });
    });
  }

 private:
  // Carriage return and line feed (or either alone) make one paragraph break.
  static void Insert(const Reference<css::text::XText>& text, const Reference<css::text::XTextRange>& end,
                     const std::string& typed) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= typed.size(); ++i) {
      const bool breakHere = i < typed.size() && (typed[i] == '\r' || typed[i] == '\n');
      if (!breakHere && i < typed.size()) continue;
      if (i > start || (i == typed.size() && start == 0 && typed.empty()))
        text->insertString(end, UnoSession::ToOffice(typed.substr(start, i - start)), false);
      if (breakHere) {
        text->insertControlCharacter(end, css::text::ControlCharacter::PARAGRAPH_BREAK, false);
        if (typed[i] == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
      }
      start = i + 1;
    }
  }

  Session session_;
  Reference<css::text::XText> text_;
  rtl::Reference<ClosedWatch> closed_;
  Reference<css::text::XTextRange> end_;
};

class WriterDocument final : public DispatchObject {
 public:
  WriterDocument(Session session, Reference<css::frame::XModel> model)
      : session_(std::move(session)), model_(std::move(model)), closed_(new ClosedWatch) {
    session_->Run([&] {
      const Reference<css::lang::XComponent> component(model_, UNO_QUERY_THROW);
      component->addEventListener(Reference<css::lang::XEventListener>(closed_.get()));
      return CallResult::Success();
    });
    Getter("Name",
           [this](Args) { return session_->Run([&] { return CallResult::Success(Variant::Text(TitleOf(model_))); }); });
    Getter("Range", [this](Args) {
      return session_->Run([&] {
        const Reference<css::text::XTextDocument> document(model_, UNO_QUERY_THROW);
        return Object(std::make_shared<WriterRange>(session_, document->getText(), closed_));
      });
    });
  }

 private:
  Session session_;
  Reference<css::frame::XModel> model_;
  rtl::Reference<ClosedWatch> closed_;
};

class WriterApplication final : public DispatchObject, public std::enable_shared_from_this<WriterApplication> {
 public:
  explicit WriterApplication(Session session) : session_(std::move(session)) {
    Method("newwindow", [](Args) { return CallResult::Success(); });
    Setter("Visible", [this](Args args) {
      const auto visible = args.back().AsBool();
      if (!visible) return CallResult::Failure("Visible takes a boolean");
      visible_ = *visible;
      return session_->Run([&] {
        for (const auto& model : Documents()) ShowFrame(model);
        return CallResult::Success();
      });
    });
    Getter("Visible", [this](Args) { return CallResult::Success(Variant::Bool(visible_)); });
    Getter("documents", [this](Args args) {
      if (args.empty()) return Object(std::make_shared<DocumentsCollection>(weak_from_this()));
      const auto name = args.front().AsText();
      if (!name) return CallResult::Failure("a document name");
      return session_->Run([&] {
        for (const auto& model : Documents())
          if (TitleOf(model) == *name) return Object(std::make_shared<WriterDocument>(session_, model));
        return CallResult::Failure("no open document of that name");
      });
    });
    Getter("activeDocument", [this](Args) {
      return session_->Run([&] {
        const auto model = ActiveModel();
        if (!model.is()) return CallResult::Failure("no document");
        return Object(std::make_shared<WriterDocument>(session_, model));
      });
    });
    Getter("activewindow", [this](Args) {
      return session_->Run([&] {
        const auto model = ActiveModel();
        if (!model.is()) return CallResult::Failure("no document window");
        return Object(std::make_shared<WriterWindow>(session_, model));
      });
    });
    // quit([SaveChanges]): wdDoNotSaveChanges at the end of a session,
    // whose questions came before.
    Method("quit", [this](Args args) {
      if (session_->lost() != UnoSession::Loss::None) {
        session_->End(std::chrono::milliseconds(0));
        return CallResult::Success();
      }
      // Headless, nobody sees the document: we offer to keep it. With a
      // display, Writer asks the user about unsaved text itself, with no
      // time limit while they answer, once it has shown it still answers.
      const bool asks = session_->visible();
      const bool askToSave =
          args.empty() || args.front().AsInteger().value_or(wdPromptToSaveChanges) != wdDoNotSaveChanges;
      if (!asks && askToSave) OfferToSave();
      const auto deadline = std::chrono::steady_clock::now() + session_->limits().call;
      const CallResult answering = session_->Run([&] {
        session_->desktop()->getComponents();
        return CallResult::Success();
      });
      if (!answering.ok) {
        session_->End(std::chrono::milliseconds(0));
        return CallResult::Success();
      }
      // Told not to save (the session's end, a signal): the questions had
      // their turn before. A visible Writer would otherwise ask about its
      // documents as it ends, with nobody left to answer, and hold up the end.
      const bool userAnswers = asks && askToSave;
      if (asks && !askToSave) ForgetChanges();
      CallResult ended = session_->Run(
          [&] { return CallResult::Success(Variant::Bool(session_->desktop()->terminate())); }, !userAnswers);
      if (ended.ok && !ended.value.AsBool().value_or(false) && userAnswers) {
        // Its files go when it ends, with the program.
        session_->process().WaitForUserAtEnd();
      } else {
        // A frozen office never holds the close longer than the watchdog.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        session_->End(std::max(left, std::chrono::milliseconds(0)));
      }
      return CallResult::Success();
    });
    // For tests and diagnostics: the office's process.
    Getter("ProcessId", [this](Args) { return CallResult::Success(Variant::I4(session_->process().pid())); });
  }

  CallResult AddDocument() {
    return session_->Run([&] {
      css::uno::Sequence<css::beans::PropertyValue> arguments(1);
      arguments.getArray()[0].Name = "Hidden";
      arguments.getArray()[0].Value <<= !visible_;
      const Reference<css::frame::XModel> model(
          session_->desktop()->loadComponentFromURL("private:factory/swriter", "_blank", 0, arguments),
          UNO_QUERY_THROW);
      newest_ = model;
      return Object(std::make_shared<WriterDocument>(session_, model));
    });
  }

 private:
  class DocumentsCollection final : public DispatchObject {
   public:
    explicit DocumentsCollection(std::weak_ptr<WriterApplication> application) {
      Method("Add", [application](Args) {
        const auto alive = application.lock();
        return alive ? alive->AddDocument() : CallResult::Failure("the application was released");
      });
      // The questions about unsaved text are ours only when the office is
      // headless: a visible Writer asks its user itself when it ends.
      Getter("Saved", [application](Args) {
        const auto alive = application.lock();
        if (!alive) return CallResult::Failure("the application was released");
        return CallResult::Success(Variant::Bool(alive->session_->visible() || alive->UnsavedModels().empty()));
      });
      Method("Save", [application](Args) {
        const auto alive = application.lock();
        if (!alive) return CallResult::Failure("the application was released");
        if (!alive->session_->visible()) alive->OfferToSave();
        return CallResult::Success(Variant::Bool(true));
      });
    }
  };

  void ForgetChanges() {
    session_->Run([&] {
      for (const auto& model : Documents()) {
        const Reference<css::util::XModifiable> modifiable(model, UNO_QUERY);
        if (modifiable.is()) modifiable->setModified(false);
      }
      return CallResult::Success();
    });
  }

  std::vector<Reference<css::frame::XModel>> UnsavedModels() {
    std::vector<Reference<css::frame::XModel>> unsaved;
    session_->Run([&] {
      for (const auto& model : Documents()) {
        const Reference<css::util::XModifiable> modifiable(model, UNO_QUERY);
        if (modifiable.is() && modifiable->isModified()) unsaved.push_back(model);
      }
      return CallResult::Success();
    });
    return unsaved;
  }

  // Asks, for each document with unsaved text, whether to keep it as
  // OpenDocument, as the built-in window does when it closes.
  void OfferToSave() {
    for (const auto& model : UnsavedModels()) {
      std::string title = "Document";
      session_->Run([&] {
        title = TitleOf(model);
        return CallResult::Success();
      });
      const QString name = cp1252::ToQString(title);
      while (session_->lost() == UnoSession::Loss::None) {
        if (Prompt::Get().YesNoCancel(
                nullptr, kTitle, QStringLiteral("Enregistrer le document « %1 » écrit par LibreOffice ?").arg(name)) !=
            Prompts::Answer::Yes)
          break;
        QString file = Prompt::Get().SaveFileName(nullptr, QStringLiteral("Enregistrer sous"),
                                                  QDir::home().filePath(name + QStringLiteral(".odt")),
                                                  QStringLiteral("Texte OpenDocument (*.odt)"));
        if (file.isEmpty()) continue;
        if (!file.endsWith(QStringLiteral(".odt"), Qt::CaseInsensitive)) file += QStringLiteral(".odt");
        // The office's own reasons are for its developers: the usual one,
        // a folder or file we may not write, is said first in words.
        const std::string reason = WhyNotWritable(file.toStdString());
        if (!reason.empty()) {
          Prompt::Get().Critical(nullptr, kTitle,
                                 QStringLiteral("Le document « %1 » n'a pas pu être enregistré dans %2 :\n%3")
                                     .arg(name, QDir::toNativeSeparators(file), QString::fromStdString(reason)));
          continue;
        }
        const CallResult saved = session_->Run([&] {
          css::uno::Sequence<css::beans::PropertyValue> arguments(2);
          arguments.getArray()[0].Name = "FilterName";
          arguments.getArray()[0].Value <<= rtl::OUString("writer8");
          arguments.getArray()[1].Name = "Overwrite";
          arguments.getArray()[1].Value <<= true;
          const QByteArray url = QUrl::fromLocalFile(file).toEncoded();
          const Reference<css::frame::XStorable> storable(model, UNO_QUERY_THROW);
          storable->storeToURL(rtl::OUString(url.constData(), url.size(), RTL_TEXTENCODING_UTF8), arguments);
          return CallResult::Success();
        });
        if (saved.ok) break;
        Prompt::Get().Critical(nullptr, kTitle,
                               QStringLiteral("Le document « %1 » n'a pas pu être enregistré dans %2 :\n%3")
                                   .arg(name, QDir::toNativeSeparators(file),
                                        QStringLiteral("LibreOffice n'a pas pu écrire ce fichier.")));
      }
    }
  }

  Reference<css::frame::XModel> ActiveModel() {
    // The document just added is the active one, as in Word. The office's
    // own current component follows it only later (its frames activate in
    // their own time, and a headless office may still name an older one).
    if (newest_.is()) return newest_;
    return Reference<css::frame::XModel>(session_->desktop()->getCurrentComponent(), UNO_QUERY);
  }

  std::vector<Reference<css::frame::XModel>> Documents() {
    std::vector<Reference<css::frame::XModel>> models;
    const auto components = session_->desktop()->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
      Reference<css::frame::XModel> model(components->nextElement(), UNO_QUERY);
      if (model.is()) models.push_back(model);
    }
    return models;
  }

  void ShowFrame(const Reference<css::frame::XModel>& model) {
    const auto controller = model->getCurrentController();
    if (!controller.is()) return;
    const auto window = controller->getFrame()->getContainerWindow();
    if (window.is()) window->setVisible(visible_);
  }

  Session session_;
  Reference<css::frame::XModel> newest_;
  bool visible_ = false;
};

}  // namespace

void RegisterWriterHost(HostRegistry& registry, OfficeStartWatch* watch) {
  registry.Register("writer", [watch] {
    auto session = std::make_shared<UnoSession>(UnoSession::Limits{}, watch);
    if (!session->connected())
      return session->cancelled() ? CallResult::Cancelled(session->error()) : CallResult::Failure(session->error());
    return Object(std::make_shared<WriterApplication>(session));
  });
}
