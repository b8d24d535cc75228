#include "ui/Forms.h"

#include <QPointer>

#include "ui/frmAbout.h"
#include "ui/frmEditPipeau.h"
#include "ui/frmJargonix.h"

namespace Forms {
namespace {

QPointer<QWidget> owner;
std::filesystem::path expressionsFile;
QPointer<frmAbout> about;
QPointer<frmJargonix> jargonix;
QPointer<frmEditPipeau> editPipeau;

}  // namespace

void SetOwner(QWidget* window) { owner = window; }
void SetExpressionsFile(const std::filesystem::path& path) { expressionsFile = path; }
const std::filesystem::path& ExpressionsFile() { return expressionsFile; }

frmAbout& About() {
  if (!about) about = new frmAbout(owner);
  return *about;
}

frmAbout* LoadedAbout() { return about; }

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

void UnloadAbout() { Unload(about); }

frmJargonix& Jargonix() {
  if (!jargonix) {
    jargonix = new frmJargonix(owner, expressionsFile);
    jargonix->Form_Load();
  }
  return *jargonix;
}

frmJargonix* LoadedJargonix() { return jargonix; }

bool UnloadJargonix(UnloadReason reason) {
  if (!jargonix) return true;
  if (!jargonix->Form_QueryUnload(reason)) return false;
  Unload(jargonix);
  return true;
}

frmEditPipeau& EditPipeau() {
  if (!editPipeau) editPipeau = new frmEditPipeau(owner);
  return *editPipeau;
}

frmEditPipeau* LoadedEditPipeau() { return editPipeau; }

void UnloadEditPipeau() { Unload(editPipeau); }

}  // namespace Forms
