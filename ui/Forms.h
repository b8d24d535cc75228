#pragma once
// The program's secondary windows, loaded when first touched and unloaded
// (destroyed, with their contents) on request: the expressions window is
// the store of the lists, so being loaded or not matters. One object, owned
// by the program's wiring (ProgramWindows), or by a test of these windows.
// The windows do not know it, nor each other: each says what happened
// through its signals, which this connects (the main window's, ProgramWindows).

#include <QPointer>
#include <filesystem>

#include "ui/ExpressionDialog.h"
#include "ui/UnloadReason.h"

class QWidget;
class frmAbout;
class frmEditPipeau;
class frmJargonix;

class Forms {
 public:
  using UnloadReason = ::UnloadReason;

  // The lists live in this file.
  explicit Forms(std::filesystem::path expressionsFile);
  // Destroys the windows still loaded, asking nothing.
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

  // The main window owns the others.
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void SetExpressionsFile(const std::filesystem::path& path) { expressionsFile_ = path; }
  const std::filesystem::path& ExpressionsFile() const { return expressionsFile_; }

  frmAbout& About();  // loads it, hidden, when it is not loaded
  frmAbout* LoadedAbout() const;
  void UnloadAbout();

  frmJargonix& Jargonix();
  frmJargonix* LoadedJargonix() const;
  // Asks about unsaved changes first. False when the window stays loaded.
  bool UnloadJargonix(UnloadReason reason = UnloadReason::User);
  // Unloads it asking nothing, unsaved changes and all.
  void DropJargonix();

  frmEditPipeau& EditPipeau();
  frmEditPipeau* LoadedEditPipeau() const;
  void UnloadEditPipeau();

 private:
  QPointer<QWidget> owner_;
  std::filesystem::path expressionsFile_;
  QPointer<frmAbout> about_;
  QPointer<frmJargonix> jargonix_;
  QPointer<frmEditPipeau> editPipeau_;
  EditPipeauDialog editDialog_{*this};  // the expressions window's way to the edit dialog
};
