#pragma once
// Gives a file that replaces another what the old one had besides its bytes,
// so that a save changes only the contents: its owner and group as far as the
// user may set them, its extended attributes, its access control list and its
// exact mode.

#include <sys/stat.h>

#include <filesystem>
#include <string>

// `oldFd` is an open descriptor of the old file, `old` its path (for the
// messages of the libraries only). Empty on success, or why it could not be
// done, in French (UTF-8). As root the owner is given back; anyone else keeps
// the group when they belong to it, and may not keep it otherwise (the
// folder's rule for new files then gives it), which is no failure. An
// extended attribute of the user's own namespace that cannot be copied fails;
// the system's and security modules' ones are kept where the system lets us.
std::string CopyFileAttributes(const std::filesystem::path& old, int oldFd, const struct stat& oldInfo, int newFd);
