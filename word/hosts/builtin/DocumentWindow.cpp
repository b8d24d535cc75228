/*
 * A tabbed main window in which each tab is a grey desk widget holding one DocumentPage. Every
 * lookup finds the page again with findChild on a tab's widget, so the tabs are the only record of
 * open documents. A tab's close button, the Close menu entry and closing the window all go through
 * CloseDocument. It asks through MayClose, deletes the desk, hands memory back and hides the
 * window once no tab is left.
 */
#include "word/hosts/builtin/DocumentWindow.h"

#include <malloc.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTabWidget>

#include "prompts/Prompts.h"
#include "word/hosts/builtin/CopiedText.h"
#include "word/hosts/builtin/DocumentPage.h"
#include "word/hosts/builtin/SaveTypes.h"

namespace {
const QString kTitle = QStringLiteral("Document");
// Grey around the white page, as a word processor shows its desk.
const QColor kDesk(0x8a, 0x8f, 0x96);

// The C library keeps freed memory for the next allocations; a document's
// text is many small blocks, which it would keep after the document went.
void GiveMemoryBack() { malloc_trim(0); }

}  // namespace

DocumentWindow::DocumentWindow(QWidget* parent) : QMainWindow(parent), tabs_(new QTabWidget(this)) {
  setObjectName(QStringLiteral("DocumentWindow"));
  tabs_->setDocumentMode(true);
  tabs_->setTabsClosable(true);
  tabs_->setMovable(true);
  setCentralWidget(tabs_);
  // The pane is greyed here and each desk fills with the same grey, so only the page shows white.
  setStyleSheet(QStringLiteral("QTabWidget::pane { background: %1; }").arg(kDesk.name()));
  resize(820, 640);

  QMenu* file = menuBar()->addMenu(tr("&Fichier"));
  QAction* saveAs = file->addAction(tr("Enregistrer &sous…"), this, [this] {
    if (DocumentPage* page = ActiveDocument()) SaveAs(page);
  });
  saveAs->setShortcut(QKeySequence::SaveAs);
  file->addSeparator();
  QAction* close = file->addAction(tr("&Fermer le document"), this, [this] { CloseDocument(tabs_->currentIndex()); });
  close->setShortcut(QKeySequence::Close);
  QMenu* edit = menuBar()->addMenu(tr("&Edition"));
  QAction* copyAll = edit->addAction(tr("&Copier tout le document"), this, &DocumentWindow::CopyAll);
  copyAll->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));

  // A tab's close button asks about unsaved text like the menu entry does, since both call
  // CloseDocument with ask left true.
  connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) { CloseDocument(index); });
  connect(tabs_, &QTabWidget::currentChanged, this, &DocumentWindow::UpdateTitle);
  UpdateTitle();
}

DocumentPage* DocumentWindow::AddDocument() {
  // The counter only grows, so names are never reused: after closing Document2, the next one is
  // Document3.
  auto* page = new DocumentPage(QStringLiteral("Document%1").arg(++documentsAdded_));
  // Only the page is white: a readable column, as on paper.
  page->setMaximumWidth(760);
  auto* desk = new QWidget;
  desk->setObjectName(QStringLiteral("desk"));
  desk->setAutoFillBackground(true);
  QPalette grey = desk->palette();
  grey.setColor(QPalette::Window, kDesk);
  desk->setPalette(grey);
  auto* layout = new QHBoxLayout(desk);
  layout->setContentsMargins(0, 12, 0, 0);
  layout->addWidget(page);
  // The documents before it are typed into no more: the room kept for their
  // growth goes back to the system.
  for (DocumentPage* earlier : Documents()) earlier->Squeeze();
  GiveMemoryBack();
  const int index = tabs_->addTab(desk, page->name());
  tabs_->setCurrentIndex(index);
  return page;
}

QList<DocumentPage*> DocumentWindow::Documents() const {
  QList<DocumentPage*> pages;
  for (int i = 0; i < tabs_->count(); ++i)
    if (auto* page = tabs_->widget(i)->findChild<DocumentPage*>()) pages << page;
  return pages;
}

DocumentPage* DocumentWindow::FindDocument(const QString& name) const {
  for (DocumentPage* page : Documents())
    if (page->name().compare(name, Qt::CaseInsensitive) == 0) return page;
  return nullptr;
}

DocumentPage* DocumentWindow::ActiveDocument() const {
  QWidget* desk = tabs_->currentWidget();
  return desk ? desk->findChild<DocumentPage*>() : nullptr;
}

bool DocumentWindow::SaveAs(DocumentPage* page) {
  const Prompts::SaveChoice choice = Prompt::Get().SaveFile(
      this, tr("Enregistrer sous"), QDir::home().filePath(page->name() + QStringLiteral(".odt")), SaveFilters());
  if (choice.fileName.isEmpty()) return false;
  const SaveTarget target = SaveTargetFor(choice.fileName, choice.filter);
  // The dialog asked about replacing the name it gave, not the one completed
  // here (a dialog that adds the extension itself gives the whole name).
  if (target.fileName != choice.fileName && QFileInfo::exists(target.fileName) &&
      Prompt::Get().YesNoCancel(this, kTitle,
                                tr("Le fichier %1 existe déjà.\nVoulez-vous le remplacer ?")
                                    .arg(QDir::toNativeSeparators(target.fileName))) != Prompts::Answer::Yes)
    return false;
  const QString reason = page->SaveTo(target.fileName, target.format);
  // A failed write is reported below with its reason. SaveTo left the page marked unsaved.
  if (reason.isEmpty()) return true;
  Prompt::Get().Critical(this, kTitle,
                         tr("Le document « %1 » n'a pas pu être enregistré dans %2 :\n%3")
                             .arg(page->name(), QDir::toNativeSeparators(target.fileName), reason));
  return false;
}

bool DocumentWindow::MayClose(DocumentPage* page) {
  if (!page->HasUnsavedText()) return true;
  // The page's tab comes to the front first, so the user sees which document the question is
  // about. The tab holds the desk, which is the page's parent.
  tabs_->setCurrentWidget(page->parentWidget());
  switch (Prompt::Get().YesNoCancel(this, kTitle,
                                    tr("Enregistrer les modifications du document « %1 » ?").arg(page->name()))) {
    case Prompts::Answer::Yes:
      // The document closes only when the save went through. A cancelled dialog or a failed write
      // keeps it.
      return SaveAs(page);
    case Prompts::Answer::No:
      return true;
    case Prompts::Answer::Cancel:
      return false;
  }
  // This is reached only by an answer outside the three cases, and that answer keeps the document.
  return false;
}

bool DocumentWindow::AllSaved() const {
  const QList<DocumentPage*> pages = Documents();
  // The result is true when there are no documents.
  return std::none_of(pages.begin(), pages.end(), [](const DocumentPage* page) { return page->HasUnsavedText(); });
}

bool DocumentWindow::AskAboutUnsaved() {
  const QList<DocumentPage*> pages = Documents();
  // all_of stops at the first false, so after one cancel the later documents are not asked about.
  return std::all_of(pages.begin(), pages.end(), [this](DocumentPage* page) { return MayClose(page); });
}

void DocumentWindow::CloseDocument(int index, bool ask) {
  QWidget* desk = tabs_->widget(index);
  if (!desk) return;
  if (auto* page = desk->findChild<DocumentPage*>(); ask && page && !MayClose(page)) return;
  tabs_->removeTab(index);
  delete desk;  // at once: the program's handles to it fail from now on
  GiveMemoryBack();
  // With the last tab gone, the window hides rather than staying empty.
  if (tabs_->count() == 0) hide();
}

bool DocumentWindow::CloseAllDocuments(bool ask) {
  // Tabs are closed from the last index down, because removing a tab shifts the ones after it and
  // counting up would skip tabs.
  for (int i = tabs_->count() - 1; i >= 0; --i) CloseDocument(i, ask);
  return tabs_->count() == 0;
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  // The window closes only when every document was closed. If the user keeps one, the window stays
  // open, though others may already be gone.
  if (CloseAllDocuments())
    event->accept();
  else
    event->ignore();
}

void DocumentWindow::UpdateTitle() {
  const DocumentPage* page = ActiveDocument();
  setWindowTitle(page ? page->name() + QStringLiteral(" - ") + kTitle : kTitle);
}

void DocumentWindow::CopyAll() {
  const DocumentPage* page = ActiveDocument();
  if (!page) return;
  // The clipboard owns the CopiedText, which turns the paragraphs into text or HTML only at a
  // paste, in the page's font family.
  QApplication::clipboard()->setMimeData(new CopiedText(page->text().Paragraphs(), page->font().family()));
}
