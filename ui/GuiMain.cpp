#include "ui/GuiMain.h"

#include <QApplication>

#include "generator/RandomSource.h"
#include "res/Artwork.h"
#include "sound/ModuleSoundPlayer.h"
#include "ui/ExpressionsWindowSentences.h"
#include "ui/Forms.h"
#include "ui/QtFrenchTexts.h"
#include "ui/frmMain.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"
#ifdef JARGONIX_WITH_WRITER
#include "ui/OfficeStartWindow.h"
#include "word/hosts/writer/WriterHost.h"
#endif

extern "C" __attribute__((visibility("default"))) int RunJargonixGui(int argc, char** argv,
                                                                     const JargonixGuiRequest* request) {
  QApplication app(argc, argv);
  InstallQtFrenchTexts(app);
  QApplication::setApplicationName(QStringLiteral("Word Jargonix"));
  QApplication::setApplicationVersion(QStringLiteral(JARGONIX_VERSION));
  // The desktop entry's name: lets the desktop match the window to the
  // entry, and so to its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("word-jargonix"));
  QApplication::setWindowIcon(artwork::ProgramIcon());
  if (request->hasSeed) Random::Real().FixSeed(request->seed);
  ModuleSoundPlayer::SetModuleFolder(request->moduleFolder);

  HostRegistry& registry = Registry::Real();
  RegisterBuiltinHost(registry);
#ifdef JARGONIX_WITH_WRITER
  OfficeStartWindow officeStart;  // seen only while an office starts
  RegisterWriterHost(registry, &officeStart);
#endif
  if (!registry.Choose(request->host)) return 2;
  Forms forms(request->expressionsFile);
  ExpressionsWindowSentences sentences(forms);
  MsWord word(Registry::Get());
  frmMain main(word, forms, sentences, request->keyClickFile);
  forms.SetOwner(&main);
  if (!main.Form_Load()) return 1;
  main.show();
  return QApplication::exec();
}
