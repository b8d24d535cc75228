#pragma once
// The warning the window shows at start when the lists are not those of the
// expressions file: which file, why, and that it was left as it was.

#include <QString>
#include <filesystem>

#include "generator/JargonixModel.h"

// Empty when the load went well. A file read as UTF-8 is told too: its next
// save writes it in the program's format.
QString LoadProblemMessage(const LoadReport& report, const std::filesystem::path& file);
