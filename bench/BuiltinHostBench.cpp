// The built-in document window at work, beside an editable Qt text window
// (QPlainTextEdit) and the page's former widget (a read-only QTextEdit)
// holding the same text where it applies:
// - one typed character with its scroll and repaint, in a short document and
//   in a long one: the cost must not grow;
// - characters a second at 10 ms a character, with the typing rule's timer
//   (stopped, one character, started again) and with the program's own window
//   and tick; Turbo sentences a second;
// - the memory a megabyte of text costs, and what a new document gives back;
// - "Copier tout le document" at 20 MB.
// For the rates, run on a real display (Xvfb with a window manager).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "sound/Sound.h"
#include "tests/support/TempFolder.h"
#include "ui/ProgramWindows.h"
#include "ui/WriterHostLoader.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/builtin/BuiltinHost.h"
#include "word/hosts/builtin/DocumentPage.h"
#include "word/hosts/builtin/DocumentWindow.h"

namespace {

const QString kSentence = QString::fromUtf8(
    "Considérant la conjoncture actuelle, il convient d'étudier toutes les solutions envisageables. ");

double ResidentMegabytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096 / 1e6;
}

// The windows compared, each holding text appended as the program appends it.
// Nothing: the timer alone, the most the machine gives at 10 ms.
enum class Kind { Page, PlainTextEdit, FormerTextEdit, Nothing };

class TextWindow {
 public:
  explicit TextWindow(Kind kind) : kind_(kind) {
    if (kind == Kind::Nothing) return;
    if (kind == Kind::Page) {
      page_ = window_.AddDocument();
      window_.show();
      return;
    }
    if (kind == Kind::PlainTextEdit) {
      edit_ = std::make_unique<QPlainTextEdit>();
    } else {
      auto* former = new QTextEdit;
      former->setReadOnly(true);
      former->setUndoRedoEnabled(false);
      edit_.reset(former);
    }
    QFont paper(QStringLiteral("DejaVu Serif"), 12);
    paper.setStyleStrategy(QFont::PreferNoShaping);
    edit_->setFont(paper);
    edit_->resize(820, 640);
    edit_->show();
  }

  void Append(const QString& text) {
    if (kind_ == Kind::Nothing) return;
    if (page_) return page_->Append(text);
    QTextCursor end(Document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* bar = static_cast<QAbstractScrollArea*>(edit_.get())->verticalScrollBar();
    bar->setValue(bar->maximum());
  }

  // Selects everything and copies it, as the user would.
  void CopyAll() {
    if (page_) {
      for (QAction* action : window_.findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)) action->trigger();
      return;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit_.get())) {
      plain->selectAll();
      plain->copy();
    } else {
      auto* rich = static_cast<QTextEdit*>(edit_.get());
      rich->selectAll();
      rich->copy();
    }
  }

  // The document closed and a new one started: the others are emptied.
  void NewDocument() {
    if (page_) {
      window_.CloseAllDocuments(false);
      page_ = window_.AddDocument();
    } else {
      Document()->clear();
    }
  }

 private:
  QTextDocument* Document() {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit_.get())) return plain->document();
    return static_cast<QTextEdit*>(edit_.get())->document();
  }

  Kind kind_;
  DocumentWindow window_;
  DocumentPage* page_ = nullptr;
  std::unique_ptr<QWidget> edit_;
};

// Text in the program's rhythm: sentences, a paragraph break every five.
void Fill(TextWindow& window, qsizetype characters) {
  for (qsizetype typed = 0, sentences = 0; typed < characters; typed += kSentence.size()) {
    window.Append(kSentence);
    if (++sentences % 5 == 0) window.Append(QStringLiteral("\r\n"));
    if (sentences % 200 == 0) QApplication::processEvents();
  }
  QApplication::processEvents();
}

void RunFor(std::chrono::milliseconds time) {
  QEventLoop loop;
  QTimer::singleShot(time, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_TypeOneCharacter(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  TextWindow window(kind);
  Fill(window, state.range(1));
  // Typing as the program does in character mode: a sentence of about 120
  // characters, a paragraph break every 4 to 6 sentences (about 600).
  int typed = 0;
  for (auto _ : state) {
    window.Append(QStringLiteral("x"));
    if (++typed % 120 == 0) window.Append(QStringLiteral(". "));
    if (typed % 600 == 0) window.Append(QStringLiteral("\r\n"));
    QApplication::processEvents();  // layout and repaint
  }
}
BENCHMARK(BM_TypeOneCharacter)
    ->ArgNames({"kind", "chars"})
    ->Args({0, 1000})
    ->Args({0, 2'000'000})
    ->Args({0, 20'000'000})
    ->Args({1, 1000})
    ->Args({1, 200'000})
    ->Args({2, 1000})
    ->Args({2, 200'000})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// The typing rule's timer (stopped, one character, started again at 10 ms)
// appending to each window, for five seconds.
void BM_TimerRuleAt10ms(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  for (auto _ : state) {
    TextWindow window(kind);
    QApplication::processEvents();
    QTimer timer;
    long ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      timer.stop();
      window.Append(QString(kSentence[ticks % kSentence.size()]));
      if (++ticks % 500 == 0) window.Append(QStringLiteral("\r\n"));
      timer.start(10);
    });
    timer.start(10);
    RunFor(std::chrono::seconds(1));
    const long before = ticks;
    QElapsedTimer clock;
    clock.start();
    RunFor(std::chrono::seconds(5));
    state.counters["chars_per_s"] = static_cast<double>(ticks - before) * 1000 / static_cast<double>(clock.elapsed());
  }
}
BENCHMARK(BM_TimerRuleAt10ms)
    ->ArgName("kind")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

class Silence final : public SoundPlayer {
 public:
  int PlayWave(const std::string&) override { return 0; }
};

DocumentPage* FrontPage() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<DocumentWindow*>(widget)) return window->ActiveDocument();
  return nullptr;
}

// The program's own window and tick at 10 ms a character (the slider at its
// left end), typing for ten seconds into the built-in window (host 0) or a
// LibreOffice Writer of its own (host 1, from the Writer module beside the
// benchmark's build); with Turbo, sentences a second. The key click plays
// into silence. A tick types one character, or a paragraph break: ticks a
// second are characters a second.
void BM_ProgramAt10ms(benchmark::State& state) {
  const bool turbo = state.range(0) != 0;
  const bool writer = state.range(1) != 0;
  static const bool registered = [] {
    RegisterBuiltinHost(Registry::Real());
    RegisterWriterHostOnDemand(Registry::Real(), JARGONIX_MODULE_FOLDER, [] { return nullptr; });
    return true;
  }();
  benchmark::DoNotOptimize(registered);
  if (!Registry::Real().Choose(writer ? "writer" : "builtin")) return state.SkipWithError("no such host");
  if (writer && !WhyWriterUnavailable(JARGONIX_MODULE_FOLDER).empty())
    return state.SkipWithError(WhyWriterUnavailable(JARGONIX_MODULE_FOLDER).c_str());
  Silence silence;
  Sound::Override quiet(silence);
  for (auto _ : state) {
    const TempFolder folder;
    ProgramWindows program(Registry::Real(), folder / "pipeau.ini", (folder / "keyclick.wav").string());
    frmMain& main = program.main();
    main.Form_Load();
    main.show();
    auto* speed = main.findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    speed->setValue(speed->maximum());  // 10 ms
    main.findChild<QCheckBox*>(QStringLiteral("chkVariation"))->setChecked(false);
    main.findChild<QPushButton*>(QStringLiteral("chkTurbo"))->setChecked(turbo);
    long ticks = 0;
    QObject::connect(&main.Timer1, &ExactTimer::timeout, [&ticks] { ++ticks; });
    main.cmdGo_Click();
    RunFor(std::chrono::seconds(writer ? 5 : 1));  // the office's start
    const long ticksBefore = ticks;
    const std::int32_t phrases = main.phrases();
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpu = std::clock();
    RunFor(std::chrono::seconds(10));
    state.counters["cpu_ms_per_s"] = static_cast<double>(std::clock() - cpu) * 1000 / CLOCKS_PER_SEC / 10;
    const double seconds = static_cast<double>(clock.elapsed()) / 1000;
    state.counters[turbo ? "sentences_per_s" : "chars_per_s"] =
        static_cast<double>(turbo ? main.phrases() - phrases : ticks - ticksBefore) / seconds;
    if (!writer) {
      const DocumentPage* page = FrontPage();
      state.counters["document_MB"] =
          static_cast<double>(page->text().CharacterCount() + page->text().ParagraphCount()) / 1e6;
    }
    main.cmdStop_Click();
    main.SessionEnded();
    program.forms().UnloadJargonix(Forms::UnloadReason::Session);
  }
}
BENCHMARK(BM_ProgramAt10ms)
    ->ArgNames({"turbo", "host"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 20 MB of text into each window: the memory a megabyte costs, the time
// "Copier tout le document" takes (and until its text is read back), and what
// closing the document for a new one gives back.
void BM_TwentyMegabytes(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  constexpr qsizetype kCharacters = 20'000'000;
  for (auto _ : state) {
    auto window = std::make_unique<TextWindow>(kind);
    QApplication::processEvents();
    const double empty = ResidentMegabytes();
    Fill(*window, kCharacters);
    const double full = ResidentMegabytes();
    state.counters["MB_per_MB"] = (full - empty) / (static_cast<double>(kCharacters) / 1e6);

    QElapsedTimer clock;
    clock.start();
    window->CopyAll();
    state.counters["copy_all_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // And until the plain text is made, as a paste in this program would.
    benchmark::DoNotOptimize(QApplication::clipboard()->text().size());
    state.counters["copy_and_paste_ms"] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QApplication::clipboard()->clear();
    QApplication::processEvents();

    window->NewDocument();
    QApplication::processEvents();
    state.counters["close_and_new_gives_back_MB"] = full - ResidentMegabytes();
  }
}
BENCHMARK(BM_TwentyMegabytes)->ArgName("kind")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
