#include "word/hosts/keyboard/RestoreToken.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "base/FileDescriptor.h"
#include "generator/AtomicFile.h"

namespace {

// The desktops give a UUID (36 characters); anything much longer is not
// theirs, and is not read whole.
constexpr std::size_t kLongest = 512;

bool IsTokenCharacter(char c) { return c > ' ' && c < 0x7F; }

}  // namespace

std::string ReadRestoreToken(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text(kLongest + 2, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // One line, as we write it.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty() || text.size() > kLongest) return {};
  if (!std::all_of(text.begin(), text.end(), IsTokenCharacter)) return {};
  return text;
}

bool KeepRestoreToken(const std::filesystem::path& file, const std::string& token) {
  if (token.empty() || token.size() > kLongest || !std::all_of(token.begin(), token.end(), IsTokenCharacter))
    return false;
  // The replacement keeps the mode of the file it replaces: a file of the
  // owner's alone is there first (the token lets a program type for the
  // user without asking).
  const FileDescriptor ours(::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (ours.get() >= 0 && ::fchmod(ours.get(), 0600) != 0) return false;
  return ReplaceFile(file, token + "\n").outcome == ReplaceResult::Outcome::Replaced;
}

void ForgetRestoreToken(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}
