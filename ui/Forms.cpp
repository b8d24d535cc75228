#include "ui/Forms.h"

#include "generator/PipeauGenerator.h"
#include "ui/frmAbout.h"
#include "ui/frmEditPipeau.h"
#include "ui/frmJargonix.h"

namespace {

// Destroyed once control returns to the event loop (the request may come
// from one of the window's own handlers), but unloaded at once: the next
// touch loads a new one.
template <class Window>
void Unload(QPointer<Window>& window) {
  if (!window) return;
  window->hide();
  window->deleteLater();
  window = nullptr;
}

}  // namespace

Forms::Forms(std::filesystem::path expressionsFile) : expressionsFile_(std::move(expressionsFile)) {}

Forms::~Forms() {
  // Windows owned by the main window have gone with it already.
  delete editPipeau_.data();
  delete jargonix_.data();
  delete about_.data();
}

frmAbout& Forms::About() {
  if (!about_) {
    about_ = new frmAbout(owner_);
    QObject::connect(about_, &frmAbout::closedByBox, about_, [this] { UnloadAbout(); });
  }
  return *about_;
}

frmAbout* Forms::LoadedAbout() const { return about_; }
void Forms::UnloadAbout() { Unload(about_); }

frmJargonix& Forms::Jargonix() {
  if (!jargonix_) {
    jargonix_ = new frmJargonix(owner_, *this, expressionsFile_);
    QObject::connect(jargonix_, &frmJargonix::unloadAsked, jargonix_, [this] { UnloadJargonix(UnloadReason::User); });
    jargonix_->Form_Load();
  }
  return *jargonix_;
}

frmJargonix* Forms::LoadedJargonix() const { return jargonix_; }

bool Forms::UnloadJargonix(UnloadReason reason) {
  if (!jargonix_) return true;
  if (!jargonix_->Form_QueryUnload(reason)) return false;
  Unload(jargonix_);
  return true;
}

void Forms::DropJargonix() { Unload(jargonix_); }

frmEditPipeau& Forms::EditPipeau() {
  if (!editPipeau_) {
    editPipeau_ = new frmEditPipeau(owner_);
    QObject::connect(editPipeau_, &frmEditPipeau::closedByBox, editPipeau_, [this] { UnloadEditPipeau(); });
  }
  return *editPipeau_;
}

frmEditPipeau* Forms::LoadedEditPipeau() const { return editPipeau_; }
void Forms::UnloadEditPipeau() { Unload(editPipeau_); }

void Forms::NextSentence(std::int32_t nPhrases, std::string& sentence) {
  ::NextSentence(Jargonix().model().generator(), nPhrases, sentence);
}

int Forms::ShowWindow(QWidget* parent, std::string& szText) { return EditPipeau().ShowWindow(parent, szText); }
