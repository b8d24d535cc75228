#pragma once
// The built-in word processor's window: one tab per document, the newest in
// front, with saving and copying for the user.

#include <QList>
#include <QMainWindow>
#include <QPointer>

class DocumentPage;
class QTabWidget;

class DocumentWindow final : public QMainWindow {
  Q_OBJECT
 public:
  explicit DocumentWindow(QWidget* parent = nullptr);

  // A new empty document, "Document1", "Document2"..., put in front.
  DocumentPage* AddDocument();
  DocumentPage* FindDocument(const QString& name) const;
  DocumentPage* ActiveDocument() const;
  QList<DocumentPage*> Documents() const;

  // Closes every document, asking first (when `ask`) about text that was not
  // saved; the user may keep some. True when all were closed.
  bool CloseAllDocuments(bool ask = true);
  // Whether no document holds text that was not saved.
  bool AllSaved() const;
  // Asks about each document's unsaved text (and saves it when told to),
  // closing nothing; false when the user cancelled or a save failed.
  bool AskAboutUnsaved();

  // Asks where to save the document and saves it; false when the user gave
  // up or the save failed (which was then reported).
  bool SaveAs(DocumentPage* page);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Asks about unsaved text; false when the user wants to keep the document.
  bool MayClose(DocumentPage* page);
  void CloseDocument(int index, bool ask = true);
  void UpdateTitle();
  void CopyAll();

  QTabWidget* tabs_;
  int documentsAdded_ = 0;
};
