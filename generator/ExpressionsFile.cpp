#include "generator/ExpressionsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>

#include "generator/AtomicFile.h"
#include "generator/Cp1252.h"
#include "generator/LargeBuffer.h"
#include "generator/NumberText.h"
#include "generator/SystemReason.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kNoSection = -1;
constexpr int kMaxSection = 32767;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The digits from the second character to the last, taken in order wherever
// they stand; nothing when there is none or their number passes 32767.
std::optional<int> SectionNumber(std::string_view header) {
  bool anyDigit = false;
  int number = 0;
  for (char c : header.substr(1)) {
    if (c < '0' || c > '9') continue;
    anyDigit = true;
    number = number * 10 + (c - '0');
    if (number > kMaxSection) return std::nullopt;
  }
  if (!anyDigit) return std::nullopt;
  return number;
}

// Classifies the lines of the file one at a time.
class LineReader {
 public:
  explicit LineReader(ExpressionStore& store) : store_(store) {}

  // False, with a reason, when the line makes the read fail.
  bool Take(std::string_view line) {
    ++lineNumber_;
    const std::string_view stripped = cp1252::StripSpaces(line);
    if (!stripped.empty() && stripped.front() == '[') return TakeHeader(stripped);
    if (stripped.empty() || stripped.front() == '#') return true;
    if (section_ < 0 || section_ >= ExpressionStore::kListCount) return true;
    if (store_.Count(section_) >= ExpressionStore::kMaxExpressions)
      return Fail("la liste " + std::to_string(section_) + " dépasserait 32 767 expressions");
    store_.Append(section_, stripped);
    return true;
  }

  const std::string& reason() const { return reason_; }
  // The lines taken so far.
  long lineNumber() const { return lineNumber_; }

 private:
  bool TakeHeader(std::string_view header) {
    const auto number = SectionNumber(header);
    if (!number) return Fail("en-tête de section sans numéro de 0 à 32 767");
    section_ = *number;
    return true;
  }

  bool Fail(std::string why) {
    reason_ = std::move(why);
    return false;
  }

  ExpressionStore& store_;
  int section_ = kNoSection;
  long lineNumber_ = 0;
  std::string reason_;
};

// Cuts a byte stream into lines at CR LF, a lone LF or a lone CR. A line
// longer than kMaxLineLength stops it as soon as it shows, so that no more
// than that is ever held of one line.
class LineSplitter {
 public:
  // False when onLine refused a line or a line is too long (tooLong()).
  template <class OnLine>
  bool Feed(std::string_view chunk, OnLine&& onLine) {
    std::size_t start = 0;
    if (afterCR_ && !chunk.empty() && chunk.front() == '\n') start = 1;  // CR LF split across chunks
    afterCR_ = false;
    for (std::size_t i = start; i < chunk.size(); ++i) {
      const char c = chunk[i];
      if (c != '\r' && c != '\n') continue;
      if (partial_.size() + (i - start) > kMaxLineLength) return TooLong();
      if (!EmitLine(chunk.substr(start, i - start), onLine)) return false;
      if (c == '\r') {
        if (i + 1 < chunk.size()) {
          if (chunk[i + 1] == '\n') ++i;
        } else {
          afterCR_ = true;
        }
      }
      start = i + 1;
    }
    if (partial_.size() + (chunk.size() - start) > kMaxLineLength) return TooLong();
    partial_.append(chunk.substr(start));
    return true;
  }

  bool tooLong() const { return tooLong_; }

  // The last line, when the file does not end with a line end.
  template <class OnLine>
  bool Finish(OnLine&& onLine) {
    if (partial_.empty()) return true;
    const std::string last = std::move(partial_);
    partial_.clear();
    return onLine(std::string_view(last));
  }

 private:
  template <class OnLine>
  bool EmitLine(std::string_view tail, OnLine& onLine) {
    if (partial_.empty()) return onLine(tail);
    partial_.append(tail);
    const bool ok = onLine(std::string_view(partial_));
    partial_.clear();
    return ok;
  }

  bool TooLong() {
    tooLong_ = true;
    return false;
  }

  std::string partial_;
  bool afterCR_ = false;
  bool tooLong_ = false;
};

}  // namespace

namespace {

// The file's text, in two passes over the lists: its exact size first, so
// that the 10 MB of the largest lists are neither copied nor regrown.
class ListsText {
 public:
  explicit ListsText(const ExpressionStore& store) : store_(store) {
    for (int list = 0; list < ExpressionStore::kListCount; ++list) {
      std::string& header = headers_[static_cast<std::size_t>(list)];
      header = "[Pipo" + SignedDecimal(list) + "]";
      size_ += header.size() + 2 * kLineEnd.size();
      for (int k = 0; k < store.Count(list); ++k) size_ += store.TextView(list, k).size() + kLineEnd.size();
    }
  }

  std::size_t size() const { return size_; }

  // Writes size() bytes at `out`.
  void CopyTo(char* out) const {
    auto put = [&out](std::string_view bytes) { out = std::copy(bytes.begin(), bytes.end(), out); };
    for (int list = 0; list < ExpressionStore::kListCount; ++list) {
      put(headers_[static_cast<std::size_t>(list)]);
      put(kLineEnd);
      for (int k = 0; k < store_.Count(list); ++k) {
        put(store_.TextView(list, k));
        put(kLineEnd);
      }
      put(kLineEnd);
    }
  }

 private:
  const ExpressionStore& store_;
  std::array<std::string, ExpressionStore::kListCount> headers_;
  std::size_t size_ = 0;
};

}  // namespace

std::string SerializeLists(const ExpressionStore& store) {
  const ListsText text(store);
  std::string out(text.size(), '\0');
  text.CopyTo(out.data());
  return out;
}

ReadResult ReadIniFile(const std::filesystem::path& path, ExpressionStore& store) {
  // Without blocking: a pipe would wait for a writer for ever.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    return {error == ENOENT ? ReadOutcome::Missing : ReadOutcome::OpenFailed, SystemReason(error)};
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {ReadOutcome::OpenFailed, SystemReason(errno)};
  if (S_ISDIR(info.st_mode)) return {ReadOutcome::OpenFailed, SystemReason(EISDIR)};
  // A device such as /dev/zero never ends.
  if (!S_ISREG(info.st_mode)) return {ReadOutcome::OpenFailed, NotARegularFileReason()};

  for (int list = 0; list < ExpressionStore::kListCount; ++list) store.Clear(list);
  // The texts are at most the file's bytes: room for them at once, up to
  // a size that no real lists reach (past it, the room is taken as it fills).
  constexpr off_t kLargestReserve = 64 * 1024 * 1024;
  store.Reserve(static_cast<std::size_t>(std::min(info.st_size, kLargestReserve)));

  LineReader reader(store);
  LineSplitter splitter;
  auto take = [&reader](std::string_view line) { return reader.Take(line); };
  auto failed = [&](std::string reason) {
    // The failing line is the one after those taken, unless the reader
    // itself refused the last one it took.
    const long line = reader.reason().empty() ? reader.lineNumber() + 1 : reader.lineNumber();
    return ReadResult{ReadOutcome::ReadFailed, std::move(reason), line};
  };
  auto stopped = [&] {
    if (splitter.tooLong()) return failed("ligne de plus de 32 767 caractères");
    return failed(reader.reason());
  };
  // Not zero-filled first: that would touch (and fault in) all its pages
  // where a small file fills one.
  constexpr std::size_t kChunk = 64 * 1024;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer.get(), kChunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return failed(SystemReason(errno));
    }
    if (got == 0) break;
    if (!splitter.Feed(std::string_view(buffer.get(), static_cast<std::size_t>(got)), take)) return stopped();
  }
  if (!splitter.Finish(take)) return stopped();
  return {};
}

WriteResult WriteIniFile(const std::filesystem::path& path, const ExpressionStore& store) {
  // Not a std::string: a buffer of its own may be taken in huge pages.
  const ListsText text(store);
  const LargeBuffer bytes = AllocateLargeBuffer(text.size());
  text.CopyTo(bytes.get());
  std::string reason = ReplaceFileContents(path, std::string_view(bytes.get(), text.size()));
  if (!reason.empty()) return {false, std::move(reason)};
  return {};
}
