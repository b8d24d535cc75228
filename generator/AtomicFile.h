#pragma once
// Replaces a file's contents so that a crash or a failure at any point leaves
// either the old file or the new one, never a mix, and no stray files.

#include <filesystem>
#include <string>
#include <string_view>

// How the new contents are written before they replace the old ones.
enum class TemporaryFile {
  Unnamed,  // invisible until complete (O_TMPFILE); a named one where the file system has none
  Named,    // a hidden file beside the target from the start
};

// Empty on success, or why the file could not be replaced, in French
// (UTF-8). A symbolic link is written through: its target gets the contents,
// or is created when missing. A file or folder the user may not write is a
// failure, found before anything is created. The old file's permissions are
// kept, and its owner and group when the program may set them (as root).
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                                TemporaryFile temporary = TemporaryFile::Unnamed);

// Removes what saves of `path` that were killed half way left behind: only
// temporaries that no running save holds.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);
