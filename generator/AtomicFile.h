#pragma once
// Replaces a file's contents so that a crash or a failure at any point leaves
// either the old file or the new one, never a mix, and no stray files. The
// new file keeps what the old one had besides its bytes: its group, its mode,
// its access control list and its extended attributes.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// How the new contents are written before they replace the old ones.
enum class TemporaryFile {
  Unnamed,  // invisible until complete (O_TMPFILE); a named one where the file system has none
  Named,    // a hidden file beside the target from the start
};

struct Replacement {
  TemporaryFile temporary = TemporaryFile::Unnamed;
  // Create the file only while there is none: one that appears meanwhile is
  // kept as it is (ReplaceResult::Outcome::FileAppeared).
  bool onlyIfMissing = false;
  // Asked once the new contents are on the disk, right before they take the
  // old file's place: false keeps the old file (Outcome::Refused).
  std::function<bool()> stillWanted;
};

struct ReplaceResult {
  enum class Outcome { Replaced, Failed, FileAppeared, Refused };
  Outcome outcome = Outcome::Replaced;
  std::string reason;  // for Failed: why, in French (UTF-8)
};

// A symbolic link is written through: its target gets the contents, or is
// created when missing; in a sticky folder that anyone may write (/tmp), a
// link is followed only when it is ours or the folder owner's, as the kernel
// does with protected_symlinks. A file or folder the user may not write is a
// failure, found before anything is created. The old file's owner is kept
// when the program may set it (as root); its group when the user belongs to
// it; its mode, ACL and extended attributes always.
ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes, const Replacement& how = {});

// ReplaceFile, always replacing: empty on success, or why it failed.
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                                TemporaryFile temporary = TemporaryFile::Unnamed);

// Removes what saves of `path` that were killed half way left behind: only
// temporaries that no running save holds.
void RemoveAbandonedTemporaries(const std::filesystem::path& path);
