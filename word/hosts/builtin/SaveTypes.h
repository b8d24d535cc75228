#pragma once
// The file types the document window saves in, and which one a name typed in
// the "Enregistrer sous" dialog gets. No widgets.

#include <QByteArray>
#include <QString>

// The dialog's filters, the first one chosen at first: "Texte OpenDocument
// (*.odt);;Page HTML (*.html *.htm);;Texte brut (*.txt)".
QString SaveFilters();

struct SaveTarget {
  QString fileName;   // the name to write
  QByteArray format;  // QTextDocumentWriter's: "odf", "html" or "plaintext"
};

// A name with one of the types' extensions is written in that type, whatever
// the filter; a name without an extension gets the chosen type's, and is
// written in it; any other extension is kept and the chosen type written. A
// filter that is none of ours (a dialog that did not say) counts as the first.
SaveTarget SaveTargetFor(const QString& typedName, const QString& chosenFilter);
