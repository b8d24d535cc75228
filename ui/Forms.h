#pragma once
// The program's secondary windows, loaded when first touched and unloaded
// (destroyed, with their contents) on request: the expressions window is
// the store of the lists, so being loaded or not matters.

#include <filesystem>

class QWidget;
class frmAbout;
class frmEditPipeau;
class frmJargonix;

namespace Forms {

// Who asks the expressions window to go, which decides what its question's
// answers can do.
enum class UnloadReason {
  User,         // Annuler, Esc or the close box: the window may stay
  MainClosing,  // the main window closes: "Annuler" keeps the program open
  Session,      // the desktop session ends: nothing can stop it
};

// The main window owns the others; the lists live in this file.
void SetOwner(QWidget* owner);
void SetExpressionsFile(const std::filesystem::path& path);
const std::filesystem::path& ExpressionsFile();

frmAbout& About();  // loads it, hidden, when it is not loaded
frmAbout* LoadedAbout();
void UnloadAbout();

frmJargonix& Jargonix();
frmJargonix* LoadedJargonix();
// Asks about unsaved changes first. False when the window stays loaded.
bool UnloadJargonix(UnloadReason reason = UnloadReason::User);

frmEditPipeau& EditPipeau();
frmEditPipeau* LoadedEditPipeau();
void UnloadEditPipeau();

}  // namespace Forms
