#include "app/PrintMode.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "generator/JargonixModel.h"
#include "generator/ParagraphSchedule.h"
#include "generator/PipeauGenerator.h"
#include "generator/RandomSource.h"
#include "generator/VectorStore.h"

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

bool WriteAll(std::FILE* out, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

}  // namespace

int RunPrintMode(const PrintRequest& request, RandomSource& random, std::FILE* out) {
  VectorStore store(DefaultLists());
  JargonixModel model(store, request.expressionsFile, random);
  model.Load();

  // A new document, typed in Turbo mode: each sentence goes in whole and
  // counts one, and a paragraph break follows the sentence that reaches the
  // threshold.
  ParagraphSchedule schedule;
  schedule.Restart(random);
  std::int32_t nPhrases = 0;
  bool endsWithBreak = false;
  std::string buffer;
  buffer.reserve(kFlushAt + 4096);
  std::string sentence;
  for (long i = 0; i < request.sentences; ++i) {
    NextSentence(model.generator(), nPhrases, sentence);
    cp1252::AppendUtf8(buffer, sentence);
    if (nPhrases < std::numeric_limits<std::int32_t>::max()) ++nPhrases;
    endsWithBreak = schedule.IsDue(nPhrases);
    if (endsWithBreak) {
      buffer += '\n';
      schedule.ScheduleParagraph(random);
    }
    if (buffer.size() >= kFlushAt) {
      if (!WriteAll(out, buffer)) break;
      buffer.clear();
    }
  }
  if (!endsWithBreak) buffer += '\n';
  if (!WriteAll(out, buffer) || std::fflush(out) != 0) {
    std::fprintf(stderr, "word-jargonix: cannot write the text: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}
