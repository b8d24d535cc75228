#include "base/GuiModule.h"

#include <QApplication>
#include <QtPlugin>

#include "generator/RandomSource.h"
#include "res/Artwork.h"
#include "sound/ModuleSoundPlayer.h"
#include "ui/ProgramWindows.h"
#include "ui/QtFrenchTexts.h"
#include "ui/QuitOnSignals.h"
#include "ui/QuitWithTheLastWindow.h"
#include "word/ObjectRegistry.h"

// Qt's own PNG reader for the style's pictures, without a search through
// every image plugin first (ui/PngByName.cpp).
Q_IMPORT_PLUGIN(PngByName)

extern "C" __attribute__((visibility("default"))) int RunJargonixGui(int argc, char** argv,
                                                                     const JargonixGuiRequest* request) {
  QApplication app(argc, argv);
  QuitOnSignals quitOnSignals;
  InstallQtFrenchTexts(app);
  QApplication::setApplicationName(QStringLiteral("Word Jargonix"));
  QApplication::setApplicationVersion(QStringLiteral(JARGONIX_VERSION));
  // The desktop entry's name: lets the desktop match the window to the
  // entry, and so to its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("word-jargonix"));
  // Every size once the main window is painted (WearProgramIconOncePainted).
  QApplication::setWindowIcon(artwork::StartIcon());
  if (request->hasSeed) Random::Real().FixSeed(request->seed);
  ModuleSoundPlayer::SetModuleFolder(request->moduleFolder);

  ProgramWindows windows(Registry::Get(), request->expressionsFile, request->keyClickFile);
  if (!windows.OfferHosts(Registry::Real(), request->moduleFolder, request->window, request->host)) return 2;
  frmMain& main = windows.main();
  // A start the user gave up (Annuler while the office started) ends
  // quietly, as they asked.
  if (!main.Form_Load()) return windows.word().startCancelled() ? 0 : 1;
  // A signal during the start: the same end as later, before any window shows.
  if (quitOnSignals.Received()) {
    main.SessionEnded();
    return 0;
  }
  quitOnSignals.MainLoopStarts();
  windows.Show();
  const QuitWithTheLastWindow lastWindow;
  return QApplication::exec();
}
