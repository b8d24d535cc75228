/*
 * Tests ParseCommandLine and HelpText directly through tables of argument lists, then runs the
 * built program through a shell to check its exit status, its standard output and the one line it
 * writes on standard error. Each table row is appended after a program name, because the parser
 * takes the whole argument vector. RunProgram removes the display variables from the environment,
 * so the window path fails the same way on every machine. The test under JARGONIX_WITH_KEYBOARD is
 * built only when that macro is defined.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include "tests/support/TempFolder.h"

namespace {

using Action = CommandLine::Action;

// One row: the arguments that follow the program name, and the action the parser must choose for
// them.
struct ArgsCase {
  std::vector<std::string> args;
  Action action;
};

TEST(CommandLine, ParsesWhatTheUserTyped) {
  // These rows set the edges of --print: 1 to 10000000 inclusive, decimal digits only. A lone
  // --print with no value is an error, while --seed takes a negative number.
  const ArgsCase cases[] = {
      {{}, Action::Gui},
      {{"--print", "5"}, Action::Print},
      {{"--print=10000000"}, Action::Print},
      {{"--print", "3", "--seed", "-7", "--expressions", "x.ini"}, Action::Print},
      {{"--help"}, Action::Help},
      {{"-h"}, Action::Help},
      {{"--version"}, Action::Version},
      {{"--host", "builtin"}, Action::Gui},
      {{"--print", "0"}, Action::Error},
      {{"--print", "10000001"}, Action::Error},
      {{"--print", "-1"}, Action::Error},
      {{"--print", "2.5"}, Action::Error},
      {{"--print", "12abc"}, Action::Error},
      {{"--print", ""}, Action::Error},
      {{"--print"}, Action::Error},
      {{"--seed", "x", "--print", "1"}, Action::Error},
      {{"--frobnicate"}, Action::Error},
      {{"surplus"}, Action::Error},
      {{"--expressions", ""}, Action::Error},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"word-jargonix"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.action, c.action) << testing::PrintToString(c.args) << ": " << parsed.error;
    // The error must be empty exactly when the action is not Error, so every refusal says why and
    // no success carries a message.
    EXPECT_EQ(parsed.error.empty(), c.action != Action::Error) << testing::PrintToString(c.args);
  }
}

// The forms the program has always accepted, and its words for each
// mistake, in French as its windows say theirs.
TEST(CommandLine, SaysWhatIsWrongInFrench) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Options take one or two dashes, and names are shown without them. An option's value is taken
  // even when it looks like an option, as --print taking --seed shows. After -- every word is a
  // plain argument. Where a row holds two faults, it fixes which one is reported.
  const Case cases[] = {
      {{"--bogus"}, "option inconnue « bogus »"},
      {{"-x", "--print", "1"}, "option inconnue « x »"},
      {{"-hx"}, "option inconnue « hx »"},
      {{"--he"}, "option inconnue « he »"},
      // A name's beginning is no name, and takes no value away.
      {{"--pr", "5"}, "option inconnue « pr »"},
      {{"-expr", "--help=1"}, "« --help » ne prend pas de valeur"},
      {{"--pr"}, "option inconnue « pr »"},
      {{"--Print", "5"}, "option inconnue « Print »"},
      {{"---print", "5"}, "option inconnue « -print »"},
      {{"--=5"}, "option inconnue «  »"},
      {{"--a", "--b=1", "-c"}, "options inconnues : a, b, c"},
      {{"--print"}, "il manque une valeur après « --print »"},
      {{"--print", "5", "-seed"}, "il manque une valeur après « -seed »"},
      {{"--help=x=y"}, "« --help » ne prend pas de valeur"},
      {{"-h=1"}, "« -h » ne prend pas de valeur"},
      {{"--help=1", "--version=2"}, "« --version » ne prend pas de valeur"},
      {{"--bogus", "--help=1"}, "« --help » ne prend pas de valeur"},
      {{"--help", "--bogus"}, "option inconnue « bogus »"},
      {{"-"}, "argument inattendu « - »"},
      {{""}, "argument inattendu «  »"},
      {{"--", "--print", "5"}, "argument inattendu « --print »"},
      {{"surplus", "--print", "5"}, "argument inattendu « surplus »"},
      {{"--print", "--seed", "4"}, "argument inattendu « 4 »"},
      {{"--print", "--seed"}, "--print attend un nombre entier de 1 à 10000000, pas « --seed »"},
      {{"--print=+5"}, "--print attend un nombre entier de 1 à 10000000, pas « +5 »"},
      {{"--print", "99999999999999999999"},
       "--print attend un nombre entier de 1 à 10000000, pas « 99999999999999999999 »"},
      {{"--seed", "9223372036854775808"}, "--seed attend un nombre entier, pas « 9223372036854775808 »"},
      {{"--seed", ""}, "--seed attend un nombre entier, pas «  »"},
      {{"--expressions="}, "--expressions attend un nom de fichier"},
      {{"--expressions", "", "--seed", "x"}, "--expressions attend un nom de fichier"},
      {{"--seed", "x", "--host", "bogus"}, "--seed attend un nombre entier, pas « x »"},
      {{"--host", "bogus", "--print", "0"},
       "traitement de texte inconnu « bogus » (connus : builtin, writer, keyboard)"},
      {{"--host="}, "traitement de texte inconnu «  » (connus : builtin, writer, keyboard)"},
      // Bytes that are not UTF-8 are shown as U+FFFD, one for each byte.
      {{"--print", "\xff"}, "--print attend un nombre entier de 1 à 10000000, pas « \xEF\xBF\xBD »"},
      {{"--seed", "\xe2\x82x"}, "--seed attend un nombre entier, pas « \xEF\xBF\xBD\xEF\xBF\xBDx »"},
      {{"--seed", "\xe2\x82\xac\xed\xa0\x80"},
       "--seed attend un nombre entier, pas « \xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD »"},
      {{"--\xf0\x9f\x98"}, "option inconnue « \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD »"},
      // An overlong "/" and a code point past U+10FFFF.
      {{"--seed", "\xc0\xaf\xf4\x90\x80\x80"},
       "--seed attend un nombre entier, pas "
       "« \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD »"},
      // Control characters never reach the terminal: an escape sequence, a
      // carriage return, a tab, DEL and a C1 control (U+009B, a terminal's
      // CSI) come escaped; printable UTF-8 and a backslash as they are.
      {{"--host", "\x1b[2J\x1b]0;pwned\x07"},
       "traitement de texte inconnu « \\x1b[2J\\x1b]0;pwned\\x07 » (connus : builtin, writer, keyboard)"},
      {{"--seed", "1\r2\t3\x7f"}, "--seed attend un nombre entier, pas « 1\\x0d2\\x093\\x7f »"},
      {{"--print",
        "\xc2\x9b"
        "31m"},
       "--print attend un nombre entier de 1 à 10000000, pas « \\u009b31m »"},
      {{"caf\xc3\xa9\\\xc2\xa0\xe2\x82\xac"}, "argument inattendu « caf\xc3\xa9\\\xc2\xa0\xe2\x82\xac »"},
      {{"--\x1b"}, "option inconnue « \\x1b »"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"word-jargonix"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(ParseCommandLine(args).error, c.error) << testing::PrintToString(c.args);
  }
}

// A later occurrence replaces an earlier one in every form: one or two dashes, and the value given
// apart or after =.
TEST(CommandLine, TakesTheLastOfRepeatedOptionsInEveryForm) {
  for (const auto& args : {
           std::vector<std::string>{"word-jargonix", "--print", "1", "--print", "2", "--seed", "3", "-seed=4",
                                    "--expressions", "a.ini", "-expressions=b.ini"},
           std::vector<std::string>{"word-jargonix", "-print=7", "--print=2", "-seed", "4", "--expressions=a.ini",
                                    "-expressions", "b.ini"},
       }) {
    const CommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.action, Action::Print) << parsed.error;
    EXPECT_EQ(parsed.printCount, 2);
    EXPECT_EQ(parsed.seed, 4u);
    EXPECT_EQ(parsed.expressions, "b.ini");
  }
  // Help and version come before the values are judged; help before version.
  EXPECT_EQ(ParseCommandLine({"word-jargonix", "--version", "--print", "0", "-h"}).action, Action::Help);
  // The single-dash -version is recognised, and the bad --seed before it goes unreported.
  EXPECT_EQ(ParseCommandLine({"word-jargonix", "--seed", "x", "-version"}).action, Action::Version);
}

TEST(CommandLine, HelpNamesTheListsFileAsText) {
  // The lone 0xE9 byte must come out as one replacement character, and %1 must be printed as it
  // stands.
  const std::string help = HelpText("/tmp/caf\xe9 %1.ini");
  // 31 is the length of the usage line, its newline included.
  EXPECT_EQ(help.substr(0, 31), "Usage: word-jargonix [options]\n");
  EXPECT_NE(help.find("\n  -h, --help            Show this help and exit.\n"), std::string::npos);
  // rfind makes this check the last "Lists used" line, which must end the text.
  EXPECT_EQ(help.substr(help.rfind("Lists used")), "Lists used: /tmp/caf\xEF\xBF\xBD %1.ini\n");
}

TEST(CommandLine, KeepsTheValues) {
  const CommandLine parsed =
      ParseCommandLine({"word-jargonix", "--print", "42", "--seed", "-7", "--expressions", "/tmp/x.ini"});
  EXPECT_EQ(parsed.printCount, 42);
  // -7 is kept as its two's-complement value, wrapped modulo 2^64.
  EXPECT_EQ(parsed.seed, static_cast<std::uint64_t>(-7));
  EXPECT_EQ(parsed.expressions, "/tmp/x.ini");
}

TEST(CommandLine, TakesTheFileNameByteForByte) {
  // Not valid UTF-8, nor text in any encoding the locale may have.
  const std::string names[] = {"/tmp/\xff\xfe.ini", "caf\xe9.ini", "\xc3\xa9t\xc3\xa9.ini",
                               "a\x80\x80"
                               "b"};
  // Each name is checked in the three ways of giving it: a separate value, after =, and with a
  // single dash followed by another option.
  for (const std::string& name : names) {
    for (const auto& args : {std::vector<std::string>{"word-jargonix", "--print", "1", "--expressions", name},
                             std::vector<std::string>{"word-jargonix", "--expressions=" + name},
                             std::vector<std::string>{"word-jargonix", "-expressions", name, "--seed", "1"}}) {
      const CommandLine parsed = ParseCommandLine(args);
      EXPECT_EQ(parsed.error, "");
      EXPECT_EQ(parsed.expressions, name) << testing::PrintToString(args);
    }
  }
}

// The program itself: bad arguments give one line on standard error, status
// 2 and nothing on standard output.
struct ProgramRun {
  // -1 when the shell could not be started or did not exit normally.
  int status;
  std::string out;
  std::string err;
};

// args go to the shell unquoted, so callers quote names and add redirections inside them, as with
// >/dev/full. Standard error is sent to a file in a temporary folder.
ProgramRun RunProgram(const std::string& args) {
  const TempFolder folder;
  const std::string errFile = (folder / "stderr.txt").string();
  // No display for the program, whatever the test runs under.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(JARGONIX_BINARY) +
                              " " + args + " 2>" + errFile;
  ProgramRun run{-1, "", ""};
  // A machine short of processes may refuse the shell: a failure, not a crash.
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << command;
    return run;
  }
  std::array<char, 4096> chunk{};
  while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe)) run.out.append(chunk.data(), got);
  const int status = pclose(pipe);
  // pclose returns a wait status; a program killed by a signal counts as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read after pclose, once the shell and the program have finished writing the file.
  run.err = ReadBytes(errFile);
  return run;
}

TEST(Program, RejectsBadArgumentsWithStatusTwo) {
  // Each of these is a different fault: a bad value, a missing value, an unknown option, a value
  // out of range, and a trailing option with no value.
  for (const char* args : {"--print abc", "--print", "--print 1 --bogus", "--print 0", "--print 1 --seed"}) {
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
  }
}

TEST(Program, WithoutADisplaySaysSoInOneLine) {
  const ProgramRun run = RunProgram("");
  // Status 1, unlike the 2 for bad arguments, since the arguments here are fine and only the
  // display is missing.
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

TEST(Program, AFullOutputIsAnErrorNotASuccess) {
  const TempFolder folder;
  const std::string ini = (folder / "pipeau.ini").string();
  // Every write to /dev/full fails for lack of space, and the program must report this and exit 1.
  const ProgramRun run = RunProgram("--print 1000 --expressions " + ini + " >/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("impossible d'écrire le texte : Plus de place sur le disque"), std::string::npos) << run.err;
}

TEST(Program, AnswersHelpAndVersion) {
  EXPECT_EQ(RunProgram("--version").out, "word-jargonix 1.0.0\n");
  const ProgramRun help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--print <N>"), std::string::npos);
}

TEST(Program, PrintsWithASeedAndAnExpressionsFile) {
  const TempFolder folder;
  const std::string ini = (folder / "pipeau.ini").string();
  const ProgramRun first = RunProgram("--print 30 --seed 5 --expressions " + ini);
  // The same seed and file, with the options in another order and form, must print the same text.
  const ProgramRun second = RunProgram("--seed 5 --expressions=" + ini + " --print=30");
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_EQ(first.out.back(), '\n');
}

TEST(Program, UsesTheFileNameItWasGiven) {
  const TempFolder folder;
  const std::string name = "caf\xe9-\xff.ini";  // Latin-1 bytes: not UTF-8
  // The path is quoted for the shell so that its bytes reach the program unchanged. Afterwards the
  // folder must hold one entry with exactly that name.
  const ProgramRun run = RunProgram("--print 1 --expressions '" + (folder / name).string() + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
}

// What cannot be read is said on one line; the sentences come all the same.
TEST(Program, SaysWhyTheFileCouldNotBeRead) {
  const TempFolder folder;
  const auto ini = folder / "pipeau.ini";
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string said;
  };
  // Pipe puts a FIFO at the path. BrokenHeader's fourth line is a section header with no number.
  // FolderMissing creates nothing and points into a folder that does not exist.
  const Case cases[] = {
      {"Pipe", [&] { ::mkfifo(ini.c_str(), 0600); },
       "word-jargonix: impossible d'ouvrir " + ini.string() +
           " : Ce n'est pas un fichier ordinaire (tube, périphérique ou socket) ; les listes par défaut sont "
           "utilisées, le fichier n'est pas modifié\n"},
      {"BrokenHeader", [&] { WriteBytes(ini, "[Pipo 1]\r\nvu\r\n\r\n[Pipo]\r\n"); },
       "word-jargonix: " + ini.string() +
           ", ligne 4 : en-tête de section sans numéro de 0 à 32 767 ; seules les expressions qui précèdent sont "
           "utilisées, le fichier n'est pas modifié\n"},
      {"FolderMissing", [&] {},
       "word-jargonix: impossible de créer " + (folder / "absent" / "pipeau.ini").string() +
           " : Fichier ou dossier introuvable ; les listes par défaut sont utilisées\n"},
  };
  for (const Case& c : cases) {
    // Removes what the previous case left, so each case starts with no file at the path.
    std::filesystem::remove(ini);
    c.prepare();
    const std::string file =
        std::string(c.name) == "FolderMissing" ? (folder / "absent" / "pipeau.ini").string() : ini.string();
    const ProgramRun run = RunProgram("--print 2 --expressions " + file);
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.err, c.said) << c.name;
    // Whatever went wrong, --print 2 must still give two sentences, counted here by their periods.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '.'), 2) << c.name << ": " << run.out;
  }
}

}  // namespace

#ifdef JARGONIX_WITH_KEYBOARD
TEST(CommandLine, WindowChoosesTheKeyboardHostsWindowInDecimalOrHex) {
  // --window alone selects the keyboard host. 0x2a00007 and 44040199 are the same window written
  // in hex and in decimal.
  const CommandLine hex = ParseCommandLine({"word-jargonix", "--window", "0x2a00007"});
  EXPECT_EQ(hex.host, "keyboard");
  EXPECT_EQ(hex.window, 0x2a00007u);
  const CommandLine decimal = ParseCommandLine({"word-jargonix", "--host", "keyboard", "--window=44040199"});
  EXPECT_EQ(decimal.window, 44040199u);
  // Empty text, a bare 0x, trailing junk, zero, a negative number and a value above 32 bits are
  // all refused.
  for (const char* wrong : {"", "0x", "12ab", "0", "-5", "0x100000000"})
    EXPECT_EQ(ParseCommandLine({"word-jargonix", "--window", wrong}).action, CommandLine::Action::Error) << wrong;
  // --window with any other host is an error of its own.
  EXPECT_EQ(ParseCommandLine({"word-jargonix", "--host", "writer", "--window", "5"}).error,
            "--window ne va qu'avec --host keyboard");
}
#endif
