#pragma once
// What the user asked for on the command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  enum class Action { Gui, Print, Help, Version, Error };
  Action action = Action::Gui;

  long printCount = 0;                     // --print N
  std::optional<std::string> expressions;  // --expressions FILE, as given
  std::optional<std::uint64_t> seed;       // --seed S replaces the clock
  std::string host = "builtin";            // --host NAME
  std::uint64_t window = 0;                // --window ID: the keyboard host's window, 0 to pick it

  std::string error;  // one line, for Action::Error
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// The options, and where the lists are read from: expressionsFile.
std::string HelpText(const std::string& expressionsFile);

constexpr long kMaxPrintCount = 10'000'000;
