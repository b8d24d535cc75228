// One typed character into the built-in document window, with its scroll and
// repaint, in a short document and in a long one: the cost must not grow.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "word/hosts/builtin/DocumentPage.h"
#include "word/hosts/builtin/DocumentWindow.h"

namespace {

const QString kParagraph = QString::fromUtf8(
    "Considérant la conjoncture actuelle, il convient d'étudier toutes les solutions envisageables. "
    "Or, eu égard à la crise qui nous occupe, on se doit de se préoccuper d'une minorité d'issues possibles. ");

void BM_TypeOneCharacter(benchmark::State& state) {
  DocumentWindow window;
  window.resize(820, 640);
  window.show();
  DocumentPage* page = window.AddDocument();
  // Fill to the size wanted, in paragraphs of about 1,000 characters.
  const qsizetype wanted = state.range(0);
  QString block;
  while (block.size() < 1000) block += kParagraph;
  block += "\n";
  for (qsizetype size = 0; size < wanted; size += block.size()) page->Append(block);
  QApplication::processEvents();

  // Typing as the program does in character mode: a sentence of about 120
  // characters, a paragraph break every 4 to 6 sentences (about 600).
  int typed = 0;
  for (auto _ : state) {
    page->Append(QStringLiteral("x"));
    if (++typed % 120 == 0) page->Append(QStringLiteral(". "));
    if (typed % 600 == 0) page->Append(QStringLiteral("\r\n"));
    page->ScrollToPercent(100);
    QApplication::processEvents();  // layout and repaint
  }
  state.counters["document_chars"] = static_cast<double>(page->document()->characterCount());
}
BENCHMARK(BM_TypeOneCharacter)
    ->Arg(1000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
