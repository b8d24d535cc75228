#pragma once
// The expressions window: the nine lists are its list models, the only copy
// of the lists while the program runs, shown in its list views, and it is
// their editor.

#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>

#include "generator/JargonixModel.h"
#include "ui/ExpressionDialog.h"
#include "ui/ExpressionModelStore.h"
#include "ui/UnloadReason.h"

class QListView;
class QPushButton;

class frmJargonix final : public QWidget {
  Q_OBJECT
 public:
  // Expressions are asked for through editDialog (unless a test installs
  // its own in EditDialog).
  frmJargonix(QWidget* owner, ExpressionDialog& editDialog, std::filesystem::path iniPath);

  // The load steps (the icon is the application's): picks forgotten, no list current, the lists from
  // the file (or the defaults, written), no unsaved change, a new seed.
  void Form_Load();

  void List1_Click(int Index);
  // Selects one line of a list and makes it the view's current line, as a
  // click on it would.
  void SelectLine(int list, int position);
  void List1_DblClick(int Index);
  void cmdAdd_Click();
  void cmdDelete_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  // Asks "Enregistrer les modifications ?" when there are unsaved changes.
  // False when the window must stay loaded.
  bool Form_QueryUnload(UnloadReason reason);

  JargonixModel& model() { return *model_; }
  int iCurList = -1;
  // The view of list n. The window's widgets are made when it is first shown
  // or first used: loaded at start for its lists, it costs the start no widget.
  QListView* List(int n);
  void setVisible(bool visible) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // Annuler or the close box: the window asks to be unloaded (its owner asks
  // Form_QueryUnload first).
  void unloadAsked();

 private:
  void Highlight(int list, bool current);
  void MakeWidgets();
  int SelectedPosition(int list);
  // Saves, telling the user why when it fails. A save that `how` found no
  // longer wanted at its last step is told nothing (outcome Refused).
  WriteResult SaveOrSayWhy(const Replacement& how);
  // What a save that the user asked for came to.
  enum class Saving { Saved, Failed, TookTheFile, Cancelled };
  // Saves, unless the file changed since the lists were read or saved: the
  // user then chooses between the file's lists, theirs, and neither.
  Saving SaveAskingAboutChanges();
  // Reads the lists from the file again, telling the user when it fails.
  void Reread();
  // When the file changed since and the window holds no unsaved change, the
  // lists are the file's again.
  void RereadIfChanged();

  ExpressionDialog& editDialog_;
  std::array<QListView*, ExpressionStore::kListCount> List1{};
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  std::unique_ptr<ExpressionModelStore> store_;
  std::unique_ptr<JargonixModel> model_;
};
