#include "app/PrintMode.h"

#include <cerrno>

#include "app/PrintTarget.h"
#include "app/Utf8Sentences.h"
#include "base/SystemReason.h"
#include "generator/ArenaStore.h"
#include "generator/JargonixModel.h"
#include "generator/RandomSource.h"
#include "typing/KeyClick.h"
#include "typing/TypingRule.h"

namespace {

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
    case ReadOutcome::NoMemory:
      std::fprintf(err, "word-jargonix: %s : %s ; les listes par défaut sont utilisées, le fichier n'est pas modifié\n",
                   name, reason);
      break;
  }
}

class Silence final : public KeyClick {
 public:
  void Play() override {}
};

}  // namespace

int RunPrintMode(const PrintRequest& request, RandomSource& random, std::FILE* out, std::FILE* err) {
  ArenaStore store;
  JargonixModel model(store, request.expressionsFile, random, JargonixModel::Start::WithTheDefaults);
  TellLoadProblem(model.Load(), request.expressionsFile, err);

  // A new document, typed in Turbo mode: one whole sentence a tick.
  // The sentences come in UTF-8, each expression converted once.
  Utf8Sentences sentences(model.generator(), store, request.sentences);
  PrintTarget target(out);
  Silence silence;
  TypingRule typing(sentences, target, silence, random);
  typing.Start();
  for (long i = 0; i < request.sentences && !target.Failed(); ++i) typing.Tick({.turbo = true});
  if (!target.Finish()) {
    std::fprintf(err, "word-jargonix: impossible d'écrire le texte : %s\n", SystemReason(errno).c_str());
    return 1;
  }
  return 0;
}
