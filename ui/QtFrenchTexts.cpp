/*
 * Loads Qt's own qtbase French catalogue for France from Qt's translations folder and installs it
 * in the application.
 */
#include "ui/QtFrenchTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtFrenchTexts(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);  // lives as long as the application
  if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Not loaded: freed here, not left to the application.
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}
