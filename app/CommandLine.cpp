#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <charconv>

namespace {

struct Options {
  QCommandLineOption print{QStringLiteral("print"),
                           QStringLiteral("Write N sentences, as a Turbo run would type them, to standard output."),
                           QStringLiteral("N")};
  QCommandLineOption expressions{QStringLiteral("expressions"),
                                 QStringLiteral("Use FILE for the lists instead of pipeau.ini (see Files)."),
                                 QStringLiteral("FILE")};
  QCommandLineOption seed{QStringLiteral("seed"),
                          QStringLiteral("Seed the random numbers with S instead of the clock."), QStringLiteral("S")};
  QCommandLineOption host{QStringLiteral("host"),
                          QStringLiteral("The word processor to drive: builtin (default) or writer (LibreOffice)."),
                          QStringLiteral("NAME")};
  QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Show this help and exit.")};
  QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the version and exit.")};

  void AddTo(QCommandLineParser& parser) const { parser.addOptions({print, expressions, seed, host, help, version}); }
};

template <class Number>
std::optional<Number> WholeNumber(const QString& text) {
  const std::string digits = text.toStdString();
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

// The arguments as QStrings: decoded for the messages, or one character per
// byte, which gives the bytes back exactly (a file name need not be valid
// text in any encoding).
QStringList Decoded(const std::vector<std::string>& arguments, bool byteForByte) {
  QStringList args;
  for (const auto& argument : arguments)
    args << (byteForByte ? QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size()))
                         : QString::fromLocal8Bit(argument));
  if (args.isEmpty()) args << QStringLiteral("word-jargonix");
  return args;
}

// The file name given to --expressions, byte for byte. The options are
// plain ASCII, so both decodings split the arguments the same way.
std::string ExpressionsFileBytes(const std::vector<std::string>& arguments) {
  Options options;
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  options.AddTo(parser);
  parser.parse(Decoded(arguments, true));
  return parser.value(options.expressions).toLatin1().toStdString();
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  const QStringList args = Decoded(arguments, false);

  Options options;
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  options.AddTo(parser);
  if (!parser.parse(args)) return Error(parser.errorText().toStdString());
  if (!parser.positionalArguments().isEmpty())
    return Error("unexpected argument '" + parser.positionalArguments().first().toStdString() + "'");

  CommandLine result;
  if (parser.isSet(options.help)) {
    result.action = CommandLine::Action::Help;
    return result;
  }
  if (parser.isSet(options.version)) {
    result.action = CommandLine::Action::Version;
    return result;
  }
  if (parser.isSet(options.expressions)) {
    result.expressions = ExpressionsFileBytes(arguments);
    if (result.expressions->empty()) return Error("--expressions needs a file name");
  }
  if (parser.isSet(options.seed)) {
    const auto seed = WholeNumber<long long>(parser.value(options.seed));
    if (!seed) return Error("--seed needs a whole number, not '" + parser.value(options.seed).toStdString() + "'");
    result.seed = static_cast<std::uint64_t>(*seed);
  }
  if (parser.isSet(options.host)) {
    result.host = parser.value(options.host).toStdString();
    if (result.host == "writer") {
#ifndef JARGONIX_WITH_WRITER
      return Error("this copy of Word Jargonix was built without LibreOffice Writer support (--host writer)");
#endif
    } else if (result.host != "builtin") {
      return Error("unknown host '" + result.host + "' (known: builtin, writer)");
    }
  }
  if (parser.isSet(options.print)) {
    const auto count = WholeNumber<long>(parser.value(options.print));
    if (!count || *count < 1 || *count > kMaxPrintCount)
      return Error("--print needs a whole number from 1 to 10000000, not '" +
                   parser.value(options.print).toStdString() + "'");
    result.action = CommandLine::Action::Print;
    result.printCount = *count;
  }
  return result;
}

std::string HelpText(const std::string& expressionsFile) {
  Options options;
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Word Jargonix writes pipeau, grammatical but empty French management-speak,\n"
                     "and makes a word processor look as if it were typing it by itself.\n"
                     "Without options it opens its window."));
  options.AddTo(parser);
  QString text = parser.helpText();
  // helpText() names the program after the running application, if any.
  text.replace(QRegularExpression(QStringLiteral("^Usage: \\S*")), QStringLiteral("Usage: word-jargonix"));
  text += QStringLiteral(
              "\nFiles:\n"
              "  pipeau.ini    the nine lists: beside the program when it runs from its build\n"
              "                folder or an unpacked folder; in $XDG_CONFIG_HOME/word-jargonix\n"
              "                (by default ~/.config/word-jargonix) when it is installed.\n"
              "                The first start writes the built-in lists there.\n"
              "  keyclick.wav  the key click, looked for in the same folder (when installed,\n"
              "                then in share/word-jargonix); otherwise the program's own click.\n"
              "\nLists used: %1\n")
              .arg(QString::fromLocal8Bit(expressionsFile));
  return text.toStdString();
}
