#pragma once
// The program's secondary windows, loaded when first touched and unloaded
// (destroyed, with their contents) on request: the expressions window is
// the store of the lists, so being loaded or not matters.

#include <filesystem>

class QWidget;
class frmAbout;
class frmJargonix;

namespace Forms {

// The main window owns the others; the lists live in this file.
void SetOwner(QWidget* owner);
void SetExpressionsFile(const std::filesystem::path& path);
const std::filesystem::path& ExpressionsFile();

frmAbout& About();  // loads it, hidden, when it is not loaded
frmAbout* LoadedAbout();
void UnloadAbout();

frmJargonix& Jargonix();
frmJargonix* LoadedJargonix();
// Asks about unsaved changes first. False when the user chose to keep the
// window (never when `forced`, as when the desktop session ends).
bool UnloadJargonix(bool forced = false);

}  // namespace Forms
