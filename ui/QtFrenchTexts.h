#pragma once
// Qt's own texts (the context menus of text boxes and sliders, the file
// dialogs, the standard buttons) in French, like the rest of the program,
// whatever the desktop's language: the program speaks French only.

class QCoreApplication;

// Loads Qt's French translations (Debian's qt6-translations-l10n) into the
// application. False when they are not installed: Qt's texts stay English.
bool InstallQtFrenchTexts(QCoreApplication& app);
