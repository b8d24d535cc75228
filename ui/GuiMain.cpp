#include "base/GuiModule.h"

#include <QApplication>
#include <optional>

#include "generator/RandomSource.h"
#include "res/Artwork.h"
#include "sound/ModuleSoundPlayer.h"
#include "ui/ExpressionsWindowSentences.h"
#include "ui/Forms.h"
#include "ui/KeyboardHostLoader.h"
#include "ui/OfficeStartWindow.h"
#include "ui/ProgramWindowIcon.h"
#include "ui/QtFrenchTexts.h"
#include "ui/QuitOnSignals.h"
#include "ui/QuitWithTheLastWindow.h"
#include "ui/WriterHostLoader.h"
#include "ui/frmMain.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"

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

  HostRegistry& registry = Registry::Real();
  RegisterBuiltinHost(registry);
  // The office's libraries only at Writer's first start, chosen with --host
  // or from the menu.
  std::optional<OfficeStartWindow> officeStart;  // seen only while an office starts
  // Kept on screen from the office's start until the main window shows,
  // when that start comes first.
  bool mainShown = false;
  RegisterWriterHostOnDemand(registry, request->moduleFolder, [&officeStart, &mainShown] {
    if (!officeStart) officeStart.emplace().KeepShownAfterStart(!mainShown);
    return &*officeStart;
  });
#ifdef JARGONIX_WITH_KEYBOARD
  // Its module is loaded only at its first start: registering costs nothing.
  frmMain* shownIn = nullptr;
  KeyboardNoticeWatch keyboardNotice(
      [&shownIn](const std::string& notice) {
        if (shownIn) shownIn->ShowNotice(QString::fromStdString(notice));
      },
      [&shownIn] { return !shownIn || shownIn->KeepsWaiting(); });
  RegisterKeyboardHostFromModule(registry, request->moduleFolder, &keyboardNotice, request->window,
                                 std::filesystem::path(request->expressionsFile).parent_path());
#endif
  if (!registry.Choose(request->host)) return 2;
  Forms forms(request->expressionsFile);
  ExpressionsWindowSentences sentences(forms);
  MsWord word(Registry::Get());
  frmMain main(word, forms, sentences, request->keyClickFile);
  forms.SetOwner(&main);
  main.SetHostChoices(registry);
#ifdef JARGONIX_WITH_KEYBOARD
  shownIn = &main;
#endif
  // A start the user gave up (Annuler while the office started) ends
  // quietly, as they asked.
  if (!main.Form_Load()) return word.startCancelled() ? 0 : 1;
  // A signal during the start: the same end as later, before any window shows.
  if (quitOnSignals.Received()) {
    main.SessionEnded();
    return 0;
  }
  quitOnSignals.MainLoopStarts();
  WearProgramIconOncePainted(main);
  main.show();
  mainShown = true;
  if (officeStart) officeStart->KeepShownAfterStart(false);
  const QuitWithTheLastWindow lastWindow;
  return QApplication::exec();
}
