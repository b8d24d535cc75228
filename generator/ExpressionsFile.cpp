#include "generator/ExpressionsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "generator/AtomicFile.h"
#include "generator/Cp1252.h"
#include "generator/NumberText.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kNoSection = -1;
constexpr int kMaxSection = 32767;
constexpr std::size_t kMaxHeaderLength = 32767;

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

std::string SystemReason(int error) { return std::strerror(error); }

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
      return Fail("list " + std::to_string(section_) + " would pass 32767 expressions");
    store_.Append(section_, std::string(stripped));
    return true;
  }

  const std::string& reason() const { return reason_; }

 private:
  bool TakeHeader(std::string_view header) {
    if (header.size() > kMaxHeaderLength) return Fail("header line longer than 32767 characters");
    const auto number = SectionNumber(header);
    if (!number) return Fail("header without a section number from 0 to 32767");
    section_ = *number;
    return true;
  }

  bool Fail(const std::string& why) {
    reason_ = "line " + std::to_string(lineNumber_) + ": " + why;
    return false;
  }

  ExpressionStore& store_;
  int section_ = kNoSection;
  long lineNumber_ = 0;
  std::string reason_;
};

// Cuts a byte stream into lines at CR LF, a lone LF or a lone CR.
class LineSplitter {
 public:
  template <class OnLine>
  bool Feed(std::string_view chunk, OnLine&& onLine) {
    std::size_t start = 0;
    if (afterCR_ && !chunk.empty() && chunk.front() == '\n') start = 1;  // CR LF split across chunks
    afterCR_ = false;
    for (std::size_t i = start; i < chunk.size(); ++i) {
      const char c = chunk[i];
      if (c != '\r' && c != '\n') continue;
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
    partial_.append(chunk.substr(start));
    return true;
  }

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

  std::string partial_;
  bool afterCR_ = false;
};

}  // namespace

std::string SerializeLists(const ExpressionStore& store) {
  std::array<std::string, ExpressionStore::kListCount> headers;
  // Sized exactly first: the largest file is 10 MB, and growing one string
  // to that size costs twenty times the writing of it.
  std::size_t size = 0;
  for (int list = 0; list < ExpressionStore::kListCount; ++list) {
    std::string& header = headers[static_cast<std::size_t>(list)];
    header = "[Pipo" + SignedDecimal(list) + "]";
    size += header.size() + 2 * kLineEnd.size();
    for (int k = 0; k < store.Count(list); ++k) size += store.TextView(list, k).size() + kLineEnd.size();
  }
  std::string out;
  out.reserve(size);
  for (int list = 0; list < ExpressionStore::kListCount; ++list) {
    out += headers[static_cast<std::size_t>(list)];
    out += kLineEnd;
    for (int k = 0; k < store.Count(list); ++k) {
      out += store.TextView(list, k);
      out += kLineEnd;
    }
    out += kLineEnd;
  }
  return out;
}

ReadResult ReadIniFile(const std::filesystem::path& path, ExpressionStore& store) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return {ReadOutcome::OpenFailed, SystemReason(errno)};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {ReadOutcome::OpenFailed, SystemReason(errno)};
  if (S_ISDIR(info.st_mode)) return {ReadOutcome::OpenFailed, SystemReason(EISDIR)};

  for (int list = 0; list < ExpressionStore::kListCount; ++list) store.Clear(list);

  LineReader reader(store);
  LineSplitter splitter;
  auto take = [&reader](std::string_view line) { return reader.Take(line); };
  std::string buffer(64 * 1024, '\0');
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return {ReadOutcome::ReadFailed, SystemReason(errno)};
    }
    if (got == 0) break;
    if (!splitter.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)), take))
      return {ReadOutcome::ReadFailed, reader.reason()};
  }
  if (!splitter.Finish(take)) return {ReadOutcome::ReadFailed, reader.reason()};
  return {};
}

WriteResult WriteIniFile(const std::filesystem::path& path, const ExpressionStore& store) {
  std::string reason = ReplaceFileContents(path, SerializeLists(store));
  if (!reason.empty()) return {false, std::move(reason)};
  return {};
}
