// Renders every window of the program to PNG, typing a little first, for
// the README and for looking at the windows without a desktop:
//   jargonix-screenshots OUTPUT_FOLDER
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include "generator/RandomSource.h"
#include "gui/Prompts.h"
#include "ui/Forms.h"
#include "ui/Sound.h"
#include "ui/frmAbout.h"
#include "ui/frmEditPipeau.h"
#include "ui/frmJargonix.h"
#include "ui/frmMain.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"
#include "word/hosts/builtin/DocumentWindow.h"

namespace {

class Silence final : public SoundPlayer {
 public:
  int PlayWave(const std::string&) override { return 0; }
};

bool Save(QWidget* window, const QDir& folder, const QString& name) {
  window->show();
  QApplication::processEvents();
  const bool saved = window->grab().save(folder.filePath(name));
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(folder.filePath(name)));
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("usage: jargonix-screenshots OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  folder.mkpath(QStringLiteral("."));
  QTemporaryDir lists;
  Random::Real().FixSeed(2026);
  Silence silence;
  Sound::Override quiet(silence);

  HostRegistry& registry = Registry::Real();
  RegisterBuiltinHost(registry);
  registry.Choose("builtin");
  Forms::SetExpressionsFile(lists.filePath(QStringLiteral("pipeau.ini")).toStdString());
  MsWord word(registry);
  frmMain main(word);
  Forms::SetOwner(&main);
  if (!main.Form_Load()) return 1;
  bool ok = Save(&main, folder, QStringLiteral("main-start.png"));

  main.cmdGo_Click();
  for (int tick = 0; tick < 1400; ++tick) main.Timer1_Timer();
  main.Timer1.stop();
  ok &= Save(&main, folder, QStringLiteral("main-typing.png"));
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* document = qobject_cast<DocumentWindow*>(widget)) {
      document->resize(760, 520);
      ok &= Save(document, folder, QStringLiteral("document.png"));
    }
  ok &= Save(&Forms::About(), folder, QStringLiteral("about.png"));
  frmJargonix& expressions = Forms::Jargonix();
  expressions.show();
  expressions.List1_Click(4);
  expressions.List1[4]->setCurrentRow(2);
  ok &= Save(&expressions, folder, QStringLiteral("expressions.png"));

  // The edit dialog is modal: grab it while it waits for the user.
  frmEditPipeau& dialog = Forms::EditPipeau();
  QTimer::singleShot(0, [&] {
    ok &= Save(&dialog, folder, QStringLiteral("edit.png"));
    dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral(" il convient d#"));
    ok &= Save(&dialog, folder, QStringLiteral("edit-warning.png"));
    dialog.cmdCancel_Click();
  });
  std::string text = "on se doit d#";
  dialog.ShowWindow(&expressions, text);
  return ok ? 0 : 1;
}
