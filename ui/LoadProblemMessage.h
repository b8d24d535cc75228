#pragma once
// The warning the window shows at start when the lists are not those of the
// expressions file: which file, why, and that it was left as it was.

#include <QString>
#include <filesystem>

#include "generator/JargonixModel.h"

// Empty when the load went well.
QString LoadProblemMessage(const LoadReport& report, const std::filesystem::path& file);
