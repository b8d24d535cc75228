#include "app/PrintMode.h"

#include <cerrno>
#include <limits>
#include <string>

#include "generator/Cp1252.h"
#include "generator/DefaultLists.h"
#include "generator/JargonixModel.h"
#include "generator/ParagraphSchedule.h"
#include "generator/PipeauGenerator.h"
#include "generator/RandomSource.h"
#include "generator/SystemReason.h"
#include "generator/VectorStore.h"

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

// One line on the error output when the lists are not those of the file;
// the sentences come all the same. The path is written as its bytes.
void TellLoadProblem(const LoadReport& report, const std::filesystem::path& file, std::FILE* err) {
  if (report.WentWell()) return;
  const char* name = file.c_str();
  const char* reason = report.read.reason.c_str();
  switch (report.read.outcome) {
    case ReadOutcome::Read:
      break;
    case ReadOutcome::Missing:
      std::fprintf(err, "word-jargonix: impossible de créer %s : %s ; les listes par défaut sont utilisées\n", name,
                   report.defaultsWritten->reason.c_str());
      break;
    case ReadOutcome::OpenFailed:
      std::fprintf(err,
                   "word-jargonix: impossible d'ouvrir %s : %s ; les listes par défaut sont utilisées, le fichier "
                   "n'est pas modifié\n",
                   name, reason);
      break;
    case ReadOutcome::ReadFailed:
      std::fprintf(err,
                   "word-jargonix: %s, ligne %ld : %s ; seules les expressions qui précèdent sont utilisées, le "
                   "fichier n'est pas modifié\n",
                   name, report.read.line, reason);
      break;
  }
}

bool WriteAll(std::FILE* out, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

}  // namespace

int RunPrintMode(const PrintRequest& request, RandomSource& random, std::FILE* out, std::FILE* err) {
  VectorStore store(DefaultLists());
  JargonixModel model(store, request.expressionsFile, random);
  TellLoadProblem(model.Load(), request.expressionsFile, err);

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
    std::fprintf(err, "word-jargonix: cannot write the text: %s\n", SystemReason(errno).c_str());
    return 1;
  }
  return 0;
}
