#pragma once
// The program's secondary windows, loaded when first touched and unloaded
// (destroyed, with their contents) on request: the expressions window is
// the store of the lists, so being loaded or not matters. One object, owned
// by the program's wiring (ProgramWindows), or by a test of these windows.
// The windows do not know it, nor each other: each says what happened
// through its signals, which this connects (the main window's, ProgramWindows).
// What the main window and the expressions window need of the others comes
// through it: the sentences, from the expressions window's lists, and the
// edit dialog.

#include <QPointer>
#include <filesystem>

#include "typing/SentenceSource.h"
#include "ui/ExpressionDialog.h"
#include "ui/UnloadReason.h"

class QWidget;
class frmAbout;
class frmEditPipeau;
class frmJargonix;

class Forms final : public SentenceSource, public ExpressionDialog {
 public:
  using UnloadReason = ::UnloadReason;

  // The lists live in this file.
  explicit Forms(std::filesystem::path expressionsFile);
  // Destroys the windows still loaded, asking nothing.
  ~Forms() override;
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

  // The window program's sentences: from the expressions window's lists,
  // loaded again from the file when the window was unloaded, so that an edit
  // reaches the next sentence.
  void NextSentence(std::int32_t nPhrases, std::string& sentence) override;
  // The expressions window asks for an expression in the edit dialog.
  int ShowWindow(QWidget* parent, std::string& szText) override;

 private:
  QPointer<QWidget> owner_;
  std::filesystem::path expressionsFile_;
  QPointer<frmAbout> about_;
  QPointer<frmJargonix> jargonix_;
  QPointer<frmEditPipeau> editPipeau_;
};
