#pragma once
// What the edit dialog says about a text while it is typed: why it cannot be
// taken (the file would not keep it as one expression, or cannot store its
// characters), or how the file will change it. No widgets: plain text in,
// the sentence to show out.

#include <QString>

// Why OK cannot take the text, or empty: a line break, a control character,
// a "[" first (read back as a section header), characters Windows-1252
// cannot store (named).
QString ExpressionRefusal(const QString& text);

// Why the text will not come back from the file as it is (outer spaces,
// spaces only, a "#" first), or empty. Such texts are taken all the same.
QString SurvivalWarning(const QString& text);
