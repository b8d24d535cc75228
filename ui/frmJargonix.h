#pragma once
// The expressions window: the nine lists, their store and their editor.

#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "generator/JargonixModel.h"
#include "ui/ListWidgetStore.h"

class QListWidget;
class QPushButton;

class frmJargonix final : public QWidget {
  Q_OBJECT
 public:
  frmJargonix(QWidget* owner, std::filesystem::path iniPath);
  ~frmJargonix() override;

  // The load steps: icon, picks forgotten, no list current, the lists from
  // the file (or the defaults, written), no unsaved change, a new seed.
  void Form_Load();

  void Jargonix(std::string& szPipeau, bool bLier, float sProbLiaison);
  // Saves the lists; on failure bModified keeps its value and the reason is
  // returned.
  WriteResult WriteIniFile();

  // Asks "Enregistrer les modifications ?" when there are unsaved changes.
  // False when the window must stay loaded.
  bool Form_QueryUnload(bool forced);

  JargonixModel& model() { return *model_; }
  int iCurList = -1;
  std::array<QListWidget*, ExpressionStore::kListCount> List1{};

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* cmdAdd;
  QPushButton* cmdDelete;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
  std::unique_ptr<ListWidgetStore> store_;
  std::unique_ptr<JargonixModel> model_;
};
