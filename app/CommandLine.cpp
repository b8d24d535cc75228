#include "app/CommandLine.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "base/Utf8.h"

// The options, with the rules the program has always followed: "--name
// value", "--name=value", a single dash as good as two ("-print 5", "-h"),
// "--" ending the options, a lone "-" as an argument. An option that takes a
// value takes the next argument whatever it looks like; given twice, the
// last one counts; a name's unique beginning ("--he") is no name. The C
// library's getopt_long_only was tried: its own ways (a beginning taken for
// the name, and the next argument with it; "-hx" read as letters; its
// messages; its global state) each had to be undone, in more lines than
// this loop. No Qt, so that the print mode starts without loading it.

namespace {

struct Option {
  std::string_view name;
  bool takesValue;
};

// "h" and "help" are one option.
enum OptionId { kPrint, kExpressions, kSeed, kHost, kWindow, kHelp, kVersion, kOptionCount };
constexpr std::array<Option, kOptionCount> kOptions{{
    {"print", true},
    {"expressions", true},
    {"seed", true},
    {"host", true},
    {"window", true},
    {"help", false},
    {"version", false},
}};

constexpr std::string_view kHelpText =
    "Usage: word-jargonix [options]\n"
    "Word Jargonix writes pipeau, grammatical but empty French management-speak,\n"
    "and makes a word processor look as if it were typing it by itself.\n"
    "Without options it opens its window.\n"
    "\n"
    "Options:\n"
    "  --print <N>           Write N sentences, as a Turbo run would type them, to\n"
    "                        standard output.\n"
    "  --expressions <FILE>  Use FILE for the lists instead of pipeau.ini (see\n"
    "                        Files).\n"
    "  --seed <S>            Seed the random numbers with S instead of the clock.\n"
    "  --host <NAME>         The word processor to drive: builtin (default),\n"
    "                        writer (LibreOffice), or keyboard (any X11 window,\n"
    "                        clicked at Play, typed into with the keys of the\n"
    "                        keyboard layout in use).\n"
    "  --window <ID>         With the keyboard host, type into the X11 window ID\n"
    "                        (decimal or 0x...) instead of asking for a click.\n"
    "  -h, --help            Show this help and exit.\n"
    "  --version             Show the version and exit.\n"
    "\n"
    "Files:\n"
    "  pipeau.ini    the nine lists: beside the program when it runs from its build\n"
    "                folder or an unpacked folder; in $XDG_CONFIG_HOME/word-jargonix\n"
    "                (by default ~/.config/word-jargonix) when it is installed.\n"
    "                The first start writes the built-in lists there.\n"
    "  keyclick.wav  the key click, looked for in the same folder (when installed,\n"
    "                then in share/word-jargonix); otherwise the program's own click.\n"
    "\n"
    "Lists used: ";

int FindOption(std::string_view name) {
  if (name == "h") return kHelp;
  for (int id = 0; id < kOptionCount; ++id)
    if (kOptions[id].name == name) return id;
  return -1;
}

// A control character as the C escape of its code: a message must never
// hand the terminal an escape sequence, a carriage return or a bell from an
// argument. C0 and DEL as \x1b, the C1 controls (U+0080 to U+009F, which
// some terminals take as escapes too) as \u009b.
bool IsControl(std::uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }
std::string Escaped(std::uint32_t code) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string escape = code < 0x80 ? "\\x" : "\\u00";
  escape += kHex[code >> 4];
  escape += kHex[code & 0xF];
  return escape;
}

// An argument as text for the messages: valid UTF-8 as it is but control
// characters, escaped; each byte that is not part of a valid character as
// U+FFFD; a byte order mark at the start dropped.
std::string AsText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Character character = DecodeUtf8(bytes, i);
    if (character.length == 0) {
      text += "\xEF\xBF\xBD";
      ++i;
    } else if (IsControl(character.code)) {
      text += Escaped(character.code);
      i += character.length;
    } else {
      text.append(bytes.substr(i, character.length));
      i += character.length;
    }
  }
  return text;
}

template <class Number>
std::optional<Number> WholeNumber(const std::string& digits) {
  Number value{};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

CommandLine Error(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(message);
  return result;
}

// What the arguments hold before their values are judged.
struct Parsed {
  std::array<bool, kOptionCount> set{};
  std::array<std::string, kOptionCount> value;  // as text, the last one given
  std::string expressionsBytes;                 // the file name, byte for byte
  std::vector<std::string> positional;
  std::vector<std::string> unknown;
  std::string error;  // the last wrong use of a known option

  // One line for the first thing wrong.
  std::string Problem() const {
    if (!error.empty()) return error;
    if (unknown.size() == 1) return "option inconnue « " + unknown.front() + " »";
    std::string names;
    for (const std::string& name : unknown) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "" : "options inconnues : " + names;
  }
};

Parsed Parse(const std::vector<std::string>& arguments) {
  Parsed parsed;
  // The arguments as text (the messages show them so); the file name is
  // taken from the bytes.
  std::vector<std::string> text;
  for (const std::string& argument : arguments) text.push_back(AsText(argument));
  bool onlyArguments = false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const std::string& argument = text[i];
    const std::size_t dashes = argument.rfind("--", 0) == 0 ? 2 : argument.rfind('-', 0) == 0 ? 1 : 0;
    if (onlyArguments || dashes == 0 || argument == "-") {
      parsed.positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      onlyArguments = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(dashes, equals == std::string::npos ? equals : equals - dashes);
    const int id = FindOption(name);
    if (id < 0) {
      parsed.unknown.push_back(name);
      continue;
    }
    parsed.set[id] = true;
    if (!kOptions[id].takesValue) {
      if (equals != std::string::npos) parsed.error = "« " + argument.substr(0, equals) + " » ne prend pas de valeur";
    } else if (equals != std::string::npos) {
      parsed.value[id] = argument.substr(equals + 1);
      // The name is ASCII, so the first '=' is the same in the bytes.
      if (id == kExpressions) parsed.expressionsBytes = arguments[i].substr(arguments[i].find('=') + 1);
    } else if (i + 1 < text.size()) {
      parsed.value[id] = text[++i];
      if (id == kExpressions) parsed.expressionsBytes = arguments[i];
    } else {
      parsed.error = "il manque une valeur après « " + argument + " »";
    }
  }
  return parsed;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  const Parsed parsed = Parse(arguments);
  if (const std::string problem = parsed.Problem(); !problem.empty()) return Error(problem);
  if (!parsed.positional.empty()) return Error("argument inattendu « " + parsed.positional.front() + " »");

  CommandLine result;
  if (parsed.set[kHelp]) {
    result.action = CommandLine::Action::Help;
    return result;
  }
  if (parsed.set[kVersion]) {
    result.action = CommandLine::Action::Version;
    return result;
  }
  if (parsed.set[kExpressions]) {
    result.expressions = parsed.expressionsBytes;
    if (result.expressions->empty()) return Error("--expressions attend un nom de fichier");
  }
  if (parsed.set[kSeed]) {
    const auto seed = WholeNumber<long long>(parsed.value[kSeed]);
    if (!seed) return Error("--seed attend un nombre entier, pas « " + parsed.value[kSeed] + " »");
    result.seed = static_cast<std::uint64_t>(*seed);
  }
  if (parsed.set[kHost]) {
    result.host = parsed.value[kHost];
    if (result.host == "writer") {
#ifndef JARGONIX_WITH_WRITER
      return Error("cette copie de Word Jargonix est construite sans LibreOffice Writer (--host writer)");
#endif
    } else if (result.host == "keyboard") {
#ifndef JARGONIX_WITH_KEYBOARD
      return Error("cette copie de Word Jargonix est construite sans la frappe au clavier (--host keyboard)");
#endif
    } else if (result.host != "builtin") {
      return Error("traitement de texte inconnu « " + result.host + " » (connus : builtin, writer, keyboard)");
    }
  }
  if (parsed.set[kWindow]) {
    // An X window id, as xwininfo and xdotool write it.
    const std::string& text = parsed.value[kWindow];
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    std::uint64_t id = 0;
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, id, hex ? 16 : 10);
    if (first == last || error != std::errc() || end != last || id == 0 || id > 0xFFFFFFFFu)
      return Error("--window attend le numéro d'une fenêtre X (décimal ou 0x...), pas « " + text + " »");
    if (parsed.set[kHost] && result.host != "keyboard") return Error("--window ne va qu'avec --host keyboard");
#ifndef JARGONIX_WITH_KEYBOARD
    return Error("cette copie de Word Jargonix est construite sans la frappe au clavier (--window)");
#endif
    result.host = "keyboard";
    result.window = id;
  }
  if (parsed.set[kPrint]) {
    const auto count = WholeNumber<long>(parsed.value[kPrint]);
    if (!count || *count < 1 || *count > kMaxPrintCount)
      return Error("--print attend un nombre entier de 1 à 10000000, pas « " + parsed.value[kPrint] + " »");
    result.action = CommandLine::Action::Print;
    result.printCount = *count;
  }
  return result;
}

std::string HelpText(const std::string& expressionsFile) {
  return std::string(kHelpText) + AsText(expressionsFile) + "\n";
}
