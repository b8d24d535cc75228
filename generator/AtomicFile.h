#pragma once
// Replaces a file's contents so that a crash or a failure at any point leaves
// either the old file or the new one, never a mix, and no stray files.

#include <filesystem>
#include <string>
#include <string_view>

// Empty on success, or the system's reason.
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);
