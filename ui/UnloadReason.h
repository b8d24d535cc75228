#pragma once

// Who asks the expressions window to go, which decides what its question's
// answers can do.
enum class UnloadReason {
  User,         // Annuler, Esc or the close box: the window may stay
  MainClosing,  // the main window closes: "Annuler" keeps the program open
  Session,      // the desktop session ends: nothing can stop it
};
