#include "ui/frmJargonix.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

#include "generator/DefaultLists.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"
#include "gui/Prompts.h"
#include "ui/Forms.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"
#include "ui/frmAbout.h"

namespace {
const QString kCaption = QStringLiteral("Expressions pipeau");
}

frmJargonix::frmJargonix(QWidget* owner, std::filesystem::path iniPath) : QWidget(owner) {
  setObjectName(QStringLiteral("frmJargonix"));
  setWindowTitle(kCaption);
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsSize(6585, 7425));
  UseClassicFont(this);

  for (int n = 0; n < ExpressionStore::kListCount; ++n) {
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("List1_%1").arg(n));
    list->setGeometry(TwipsRect(120 + 2160 * (n % 3), 120 + 2280 * (n / 3), 2055, 2205));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    List1[static_cast<std::size_t>(n)] = list;
  }
  auto button = [this](const char* name, const char* caption, int x) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(TwipsRect(x, 6960, 975, 375));
    b->setAutoDefault(false);
    return b;
  };
  cmdAdd = button("cmdAdd", "Ajouter", 120);
  cmdDelete = button("cmdDelete", "Supprimer", 1200);
  cmdOK = button("cmdOK", "OK", 4440);
  cmdCancel = button("cmdCancel", "Annuler", 5520);

  // The lists are created with the built-in defaults, which stand when the
  // file cannot be opened.
  store_ = std::make_unique<ListWidgetStore>(List1);
  CopyLists(VectorStore(DefaultLists()), *store_);
  model_ = std::make_unique<JargonixModel>(*store_, std::move(iniPath), Random::Get());
}

frmJargonix::~frmJargonix() = default;

void frmJargonix::Form_Load() {
  setWindowIcon(Forms::About().windowIcon());
  iCurList = -1;
  model_->Load();
}

void frmJargonix::Jargonix(std::string& szPipeau, bool bLier, float sProbLiaison) {
  model_->Jargonix(szPipeau, bLier, sProbLiaison);
}

WriteResult frmJargonix::WriteIniFile() { return model_->WriteIniFile(); }

bool frmJargonix::Form_QueryUnload(bool forced) {
  if (!model_->bModified()) return true;
  switch (Prompt::Get().YesNoCancel(this, kCaption, QStringLiteral("Enregistrer les modifications ?"))) {
    case Prompts::Answer::Yes: WriteIniFile(); return true;
    case Prompts::Answer::No: return true;
    case Prompts::Answer::Cancel: return forced;
  }
  return true;
}

void frmJargonix::closeEvent(QCloseEvent* event) {
  // The close box unloads the window; Forms does the asking and the delete.
  event->ignore();
  Forms::UnloadJargonix();
}
