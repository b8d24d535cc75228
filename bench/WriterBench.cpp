// One typed character into LibreOffice Writer: through msWord and the
// automation layer, against a bare UNO insertString in the same office run;
// and through msWord again once the document holds 200,000 characters. Given
// back to back, the insertions wait for room in the host's queue: that is
// the office's pace. At 10 ms apart, as the typing gives them, the time is
// the typing tick's own part.

#include <benchmark/benchmark.h>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include <chrono>
#include <thread>

#include "prompts/Prompts.h"
#include "word/MsWord.h"
#include "word/ObjectRegistry.h"
#include "word/hosts/writer/UnoSession.h"
#include "word/hosts/writer/WriterHost.h"

namespace {

using css::uno::Reference;

// A headless office asks at the end whether to keep the text: no.
class KeepNothing final : public Prompts {
 public:
  Answer YesNoCancel(QWidget*, const QString&, const QString&) override { return Answer::No; }
  void Critical(QWidget*, const QString&, const QString&) override {}
  void Warning(QWidget*, const QString&, const QString&) override {}
  QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

// msWord over a new document of a Writer of its own, keeping nothing at the end.
struct WriterThroughMsWord {
  KeepNothing keepNothing;
  Prompt::Override prompts{keepNothing};
  HostRegistry registry;
  MsWord word{ChooseWriter(registry)};

  static HostRegistry& ChooseWriter(HostRegistry& registry) {
    RegisterWriterHost(registry);
    registry.Choose("writer");
    return registry;
  }
  bool Started() { return word.StartWord() && !word.NewDocument().empty(); }
};

void BM_BareInsertString(benchmark::State& state) {
  UnoSession session(UnoSession::Limits{}, nullptr);
  if (!session.connected()) {
    state.SkipWithError(session.error().c_str());
    return;
  }
  css::uno::Sequence<css::beans::PropertyValue> hidden(1);
  hidden.getArray()[0].Name = "Hidden";
  hidden.getArray()[0].Value <<= true;
  const Reference<css::text::XTextDocument> document(
      session.desktop()->loadComponentFromURL("private:factory/swriter", "_blank", 0, hidden),
      css::uno::UNO_QUERY_THROW);
  const auto text = document->getText();
  const auto cursor = text->createTextCursor();
  cursor->gotoEnd(false);
  const Reference<css::text::XTextRange> end(cursor.get());
  const rtl::OUString x = rtl::OUString::createFromAscii("x");
  for (auto _ : state) text->insertString(end, x, false);
  session.desktop()->terminate();
}
BENCHMARK(BM_BareInsertString)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Typing through msWord after `state.range(0)` characters already typed.
void BM_TypeTextThroughMsWord(benchmark::State& state) {
  WriterThroughMsWord writer;
  if (!writer.Started()) {
    state.SkipWithError("LibreOffice did not start");
    return;
  }
  MsWord& word = writer.word;
  // Paragraphs of about 600 characters, as the typing loop makes them.
  const std::string paragraph(598, 'a');
  for (long typed = 0; typed < state.range(0); typed += 600) {
    word.InsertSentence(paragraph);
    word.InsertParagraph();
  }
  word.SetCountForTesting(0);  // no scrolling: one character, one call
  const std::string x = "x";
  for (auto _ : state) word.TypeText(x);
  word.QuitWord();
}
BENCHMARK(BM_TypeTextThroughMsWord)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Arg(1000)->Arg(200000);

// One character every 10 ms, the typing's fastest pace: what the tick waits.
void BM_TypeTextEvery10ms(benchmark::State& state) {
  WriterThroughMsWord writer;
  if (!writer.Started()) {
    state.SkipWithError("LibreOffice did not start");
    return;
  }
  MsWord& word = writer.word;
  const std::string x = "x";
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state.ResumeTiming();
    word.TypeText(x);
  }
  word.QuitWord();
}
BENCHMARK(BM_TypeTextEvery10ms)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
