#include "ui/frmJargonix.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>

#include "generator/RandomSource.h"
#include "prompts/Prompts.h"
#include "ui/ExpressionDialog.h"
#include "ui/LoadProblemMessage.h"
#include "ui/LongestLineDelegate.h"
#include "ui/ReadableColour.h"
#include "ui/Twips.h"
#include "ui/WindowLook.h"

namespace {
const QString kCaption = QStringLiteral("Expressions pipeau");
// How far the current list's background stands from the others' (contrast
// ratio): about what the classic scheme's white and grey give.
constexpr double kListsApart = 1.4;
}  // namespace

frmJargonix::frmJargonix(QWidget* owner, ExpressionDialog& editDialog, std::filesystem::path iniPath)
    : QWidget(owner), editDialog_(editDialog) {
  setObjectName(QStringLiteral("frmJargonix"));
  setWindowTitle(kCaption);
  // A dialog in the window manager's eyes: owned by the main window, it
  // stays above it (X11 says whose a window is only for dialogs).
  UseFixedFrame(this, Qt::Dialog);
  setFixedSize(TwipsSize(6585, 7425));
  UseClassicFont(this);

  // The lists are the built-in defaults where the file cannot be opened; the
  // load puts them in then (the window is always loaded right after it is made).
  store_ = std::make_unique<ExpressionModelStore>();
  model_ = std::make_unique<JargonixModel>(*store_, std::move(iniPath), Random::Get(),
                                           JargonixModel::Start::WithTheDefaults);
}

void frmJargonix::MakeWidgets() {
  if (List1[0]) return;
  for (int n = 0; n < ExpressionStore::kListCount; ++n) {
    auto* list = PlaceControl<QListView>(this, QStringLiteral("List1_%1").arg(n),
                                         TwipsRect(120 + 2160 * (n % 3), 120 + 2280 * (n / 3), 2055, 2205));
    list->setAccessibleName(QStringLiteral("Liste %1 sur 9").arg(n + 1));
    list->setModel(&store_->Model(n));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line is one line of text: the view lays out 32,767 of them
    // without asking each one its size.
    list->setUniformItemSizes(true);
    list->setItemDelegate(new LongestLineDelegate(list));
    list->viewport()->installEventFilter(this);
    list->installEventFilter(this);  // Enter edits the line, Delete removes it
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, n] { List1_Click(n); });
    connect(list, &QListView::doubleClicked, this, [this, n] { List1_DblClick(n); });
    List1[static_cast<std::size_t>(n)] = list;
    Highlight(n, false);
  }
  auto button = [this](const char* name, const char* caption, int x) {
    auto* b = PlaceControl<QPushButton>(this, name, TwipsRect(x, 6960, 975, 375), QString::fromUtf8(caption));
    b->setAutoDefault(false);  // no default button: Enter presses none
    return b;
  };
  cmdAdd = button("cmdAdd", "Ajouter", 120);
  cmdDelete = button("cmdDelete", "Supprimer", 1200);
  cmdOK = button("cmdOK", "OK", 4440);
  cmdCancel = button("cmdCancel", "Annuler", 5520);
  connect(cmdAdd, &QPushButton::clicked, this, &frmJargonix::cmdAdd_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &frmJargonix::cmdDelete_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmJargonix::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmJargonix::cmdCancel_Click);

  // Focus: list 0, then 8 down to 1, then the buttons left to right.
  const int order[] = {0, 8, 7, 6, 5, 4, 3, 2, 1};
  QWidget* previous = List1[0];
  for (int n : order) {
    if (n == 0) continue;
    setTabOrder(previous, List1[static_cast<std::size_t>(n)]);
    previous = List1[static_cast<std::size_t>(n)];
  }
  for (QWidget* next : {cmdAdd, cmdDelete, cmdOK, cmdCancel}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

void frmJargonix::setVisible(bool visible) {
  if (visible) MakeWidgets();
  // Shown again after OK hid it: the file may have changed meanwhile.
  if (visible && !isVisible()) RereadIfChanged();
  QWidget::setVisible(visible);
}

QListView* frmJargonix::List(int n) {
  MakeWidgets();
  return List1[static_cast<std::size_t>(n)];
}

void frmJargonix::Form_Load() {
  iCurList = -1;
  // The views look at the lists once, when they are read, not at each line.
  store_->Refill([this] { model_->Load(); });
}

void frmJargonix::Highlight(int list, bool current) {
  // The current list in the window background, the others in the colour of
  // an inactive frame, both from the user's colour scheme; in a scheme where
  // the two would hardly differ (dark ones), the others' shade is moved
  // until the current list stands out as it does in the classic scheme.
  QListView* widget = List(list);
  QPalette colours = widget->palette();
  const QColor windowBackground = palette().color(QPalette::Base);
  const QColor inactiveFrame = ApartFrom(palette().color(QPalette::Window).darker(112), windowBackground, kListsApart,
                                         palette().color(QPalette::Text));
  colours.setColor(QPalette::Base, current ? windowBackground : inactiveFrame);
  widget->setPalette(colours);
}

void frmJargonix::List1_Click(int Index) {
  if (iCurList >= 0) Highlight(iCurList, false);
  iCurList = Index;
  Highlight(Index, true);
}

int frmJargonix::SelectedPosition(int list) {
  const QModelIndexList selected = List(list)->selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void frmJargonix::SelectLine(int list, int position) {
  QListView* view = List(list);
  view->setCurrentIndex(view->model()->index(position, 0));
}

void frmJargonix::List1_DblClick(int Index) {
  List1_Click(Index);
  const int k = SelectedPosition(iCurList);
  if (k < 0) return;  // no line to edit, none to write outside the list
  std::string text = store_->TextAt(iCurList, k);
  if (EditDialog::GetOr(editDialog_).ShowWindow(this, text) != 1) return;
  store_->Replace(iCurList, k, text);
  model_->MarkModified();
}

void frmJargonix::cmdAdd_Click() {
  if (iCurList < 0 || iCurList >= ExpressionStore::kListCount) return;
  if (store_->Count(iCurList) >= ExpressionStore::kMaxExpressions) {
    Prompt::Get().Warning(this, kCaption,
                          QStringLiteral("Cette liste contient déjà 32 767 expressions : elle ne peut en recevoir "
                                         "davantage."));
    return;
  }
  std::string text;
  if (EditDialog::GetOr(editDialog_).ShowWindow(this, text) != 1) return;
  store_->Append(iCurList, text);
  SelectLine(iCurList, store_->Count(iCurList) - 1);
  model_->MarkModified();
}

void frmJargonix::cmdDelete_Click() {
  if (iCurList < 0) return;
  const int k = SelectedPosition(iCurList);
  if (k < 0) return;
  store_->Remove(iCurList, k);
  if (k < store_->Count(iCurList))
    SelectLine(iCurList, k);
  else
    List(iCurList)->clearSelection();
  model_->MarkModified();
}

WriteResult frmJargonix::SaveOrSayWhy(const Replacement& how) {
  const WriteResult result = model_->WriteIniFile(how);
  if (result.ok || result.outcome == ReplaceResult::Outcome::Refused) return result;
  QString text = QStringLiteral("Les expressions n'ont pas pu être enregistrées dans %1 :\n%2")
                     .arg(QDir::toNativeSeparators(QString::fromStdString(model_->iniPath().string())),
                          QString::fromUtf8(result.reason));
  // Only changes can still be there: OK on lists left as they were read
  // saves them too, and has none to keep.
  if (model_->bModified()) text += QStringLiteral("\n\nVos modifications sont toujours là.");
  Prompt::Get().Critical(this, kCaption, text);
  return result;
}

frmJargonix::Saving frmJargonix::SaveAskingAboutChanges() {
  for (;;) {
    // Another copy of the program or a text editor may have saved the file
    // since: writing over it unasked would lose their changes without a word.
    const FileFingerprint seen = model_->FileNow();
    const bool overwrite = model_->IsAChange(seen);
    if (overwrite) {
      enum { kTakeTheFile, kKeepMine, kCancel };
      const int choice = Prompt::Get().Choose(
          this, kCaption,
          QStringLiteral("Le fichier des expressions a été modifié depuis que ses listes ont été lues, par une autre "
                         "copie de Word Jargonix ou par un autre programme :\n%1\n\n"
                         "Reprendre celles du fichier : vos modifications sont abandonnées.\n"
                         "Enregistrer les miennes : les modifications du fichier sont remplacées.")
              .arg(QDir::toNativeSeparators(QFile::decodeName(model_->iniPath().c_str()))),
          {QStringLiteral("Reprendre celles du fichier"), QStringLiteral("Enregistrer les miennes"),
           QStringLiteral("Annuler")},
          kCancel);
      if (choice == kTakeTheFile) {
        Reread();
        return Saving::TookTheFile;
      }
      if (choice != kKeepMine) return Saving::Cancelled;
    }
    // Looked at again once the lists are on the disk, right before they take
    // the file's place: a change saved meanwhile is asked about as well.
    // Only the version the user chose to replace, or none, may be replaced.
    Replacement how;
    how.stillWanted = [this, seen, overwrite] {
      const FileFingerprint now = model_->FileNow();
      return overwrite ? now == seen || now.state != FileFingerprint::State::Content : !model_->IsAChange(now);
    };
    const WriteResult result = SaveOrSayWhy(how);
    if (result.outcome != ReplaceResult::Outcome::Refused) return result.ok ? Saving::Saved : Saving::Failed;
  }
}

void frmJargonix::Reread() {
  ReadResult read;
  store_->Refill([&] { read = model_->ReadIniFile(); });
  // Gone meanwhile: the lists stay as they were, and a save makes it again.
  if (read.outcome == ReadOutcome::Missing) return;
  LoadReport report;
  report.read = read;
  const QString problem = LoadProblemMessage(report, model_->iniPath());
  if (!problem.isEmpty()) Prompt::Get().Warning(this, kCaption, problem);
}

void frmJargonix::RereadIfChanged() {
  if (!model_->bModified() && model_->FileChangedSince()) Reread();
}

void frmJargonix::cmdOK_Click() {
  // A save that fails is never passed off as a success: the window stays.
  // So it does when the user took the file's lists instead: they see them.
  if (SaveAskingAboutChanges() == Saving::Saved) hide();
}

void frmJargonix::cmdCancel_Click() { emit unloadAsked(); }

bool frmJargonix::Form_QueryUnload(UnloadReason reason) {
  if (!model_->bModified()) return true;
  switch (Prompt::Get().YesNoCancel(this, kCaption, QStringLiteral("Enregistrer les modifications ?"))) {
    case Prompts::Answer::Yes:
      // A failed save keeps the window, and with it the program, as
      // "Annuler" does: the message says the changes are still there. Only
      // the end of the desktop session goes on regardless.
      switch (SaveAskingAboutChanges()) {
        case Saving::Saved:
        case Saving::TookTheFile:  // the changes were given up for the file's
          return true;
        case Saving::Failed:
        case Saving::Cancelled:
          return reason == UnloadReason::Session;
      }
      return true;
    case Prompts::Answer::No:
      return true;
    case Prompts::Answer::Cancel:
      return reason == UnloadReason::Session;
  }
  return true;
}

void frmJargonix::closeEvent(QCloseEvent* event) {
  // The close box unloads the window; its owner does the asking and the delete.
  event->ignore();
  emit unloadAsked();
}

void frmJargonix::keyPressEvent(QKeyEvent* event) {
  // Esc presses "Annuler", from wherever the focus is in the window.
  if (event->key() == Qt::Key_Escape) {
    cmdCancel_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool frmJargonix::eventFilter(QObject* watched, QEvent* event) {
  // A click anywhere in a list makes it current, also in an empty list, so
  // that "Ajouter" can fill it.
  if (event->type() == QEvent::MouseButtonPress)
    for (int n = 0; n < ExpressionStore::kListCount; ++n)
      if (List1[static_cast<std::size_t>(n)] && watched == List1[static_cast<std::size_t>(n)]->viewport())
        List1_Click(n);
  // The keyboard's click: a key used in a list (an arrow, Space) makes it
  // current, as Tab passing through does not. Enter on a line edits it as a
  // double-click does; Delete removes it as "Supprimer" does.
  if (event->type() == QEvent::KeyPress)
    for (int n = 0; n < ExpressionStore::kListCount; ++n) {
      if (watched != List1[static_cast<std::size_t>(n)]) continue;
      const auto* press = static_cast<QKeyEvent*>(event);
      const int key = press->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
          (press->modifiers() & (Qt::AltModifier | Qt::ControlModifier)))
        break;
      List1_Click(n);
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        List1_DblClick(n);
        return true;
      }
      if (key == Qt::Key_Delete) {
        cmdDelete_Click();
        return true;
      }
      break;
    }
  return QWidget::eventFilter(watched, event);
}
