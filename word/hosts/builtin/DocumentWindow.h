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

  // Closes every document, asking first about text that was not saved; the
  // user may keep some. True when all were closed.
  bool CloseAllDocuments();

  // Asks where to save the document and saves it; false when the user gave
  // up or the save failed (which was then reported).
  bool SaveAs(DocumentPage* page);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Asks about unsaved text; false when the user wants to keep the document.
  bool MayClose(DocumentPage* page);
  void CloseDocument(int index);
  void UpdateTitle();
  void CopyAll();

  QTabWidget* tabs_;
  int documentsAdded_ = 0;
};
