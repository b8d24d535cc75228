// Renders every window of the program to PNG, typing a little first, for
// the README and for looking at the windows without a desktop:
//   jargonix-screenshots OUTPUT_FOLDER
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//   jargonix-screenshots --writer OUTPUT_FOLDER
// types into LibreOffice Writer for a few seconds and grabs the whole screen:
// run it on an X server (Xvfb) with an office that can show its windows.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "generator/RandomSource.h"
#include "sound/Sound.h"
#include "ui/ProgramWindows.h"
#include "ui/WriterHostLoader.h"
#include "ui/frmAbout.h"
#include "ui/frmEditPipeau.h"
#include "ui/frmJargonix.h"
#include "word/ObjectRegistry.h"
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

// The program's windows over the program's hosts, `host` chosen, the lists
// and the key click in a folder of their own.
struct Program {
  QTemporaryDir files;
  ProgramWindows windows{Registry::Get(), files.filePath(QStringLiteral("pipeau.ini")).toStdString(),
                         files.filePath(QStringLiteral("keyclick.wav")).toStdString()};
  explicit Program(const std::string& host) { windows.OfferHosts(Registry::Real(), JARGONIX_MODULE_FOLDER, 0, host); }
};

int WriterScreenshot(const QDir& folder) {
  if (const std::string why = WhyWriterUnavailable(JARGONIX_MODULE_FOLDER); !why.empty()) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 2;
  }
  Program program("writer");
  frmMain& main = program.windows.main();
  if (!main.Form_Load()) return 1;
  program.windows.Show();
  // 40 ms a character: near the right end (1010 - 40).
  main.findChild<QScrollBar*>(QStringLiteral("HScroll1"))->setValue(970);
  main.cmdGo_Click();
  QEventLoop typing;
  QTimer::singleShot(12000, &typing, &QEventLoop::quit);
  typing.exec();
  main.Timer1.stop();
  // Our window over Writer's, at the bottom right of the screen.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  main.move(screen.right() - main.frameGeometry().width() - 20, screen.bottom() - main.frameGeometry().height() - 20);
  main.raise();
  QEventLoop settle;
  QTimer::singleShot(800, &settle, &QEventLoop::quit);
  settle.exec();
  const bool saved =
      QGuiApplication::primaryScreen()->grabWindow(0).save(folder.filePath(QStringLiteral("writer.png")));
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(folder.filePath(QStringLiteral("writer.png"))));
  program.windows.forms().UnloadJargonix(Forms::UnloadReason::Session);
  // No QuitWord: a visible Writer would ask whether to save the document.
  // The office goes with this program.
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bool writer = argc == 3 && std::string(argv[1]) == "--writer";
  if (argc != 2 && !writer) {
    std::fputs("usage: jargonix-screenshots [--writer] OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
  folder.mkpath(QStringLiteral("."));
  if (writer) return WriterScreenshot(folder);
  Random::Real().FixSeed(2026);
  Silence silence;
  Sound::Override quiet(silence);
  Program program("builtin");
  frmMain& main = program.windows.main();
  Forms& forms = program.windows.forms();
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
  ok &= Save(&forms.About(), folder, QStringLiteral("about.png"));
  frmJargonix& expressions = forms.Jargonix();
  expressions.show();
  expressions.List1_Click(4);
  expressions.SelectLine(4, 2);
  ok &= Save(&expressions, folder, QStringLiteral("expressions.png"));

  // The edit dialog is modal: grab it while it waits for the user.
  frmEditPipeau& dialog = forms.EditPipeau();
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
