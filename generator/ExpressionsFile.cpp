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

#include "base/FileDescriptor.h"
#include "base/SystemReason.h"
#include "base/Utf8.h"
#include "generator/AtomicFile.h"
#include "generator/Cp1252.h"
#include "generator/LargeBuffer.h"
#include "generator/NumberText.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kNoSection = -1;
constexpr int kMaxSection = 32767;
// The bytes of the longest line: four for each character in UTF-8.
constexpr std::size_t kMaxLineBytes = 4 * kMaxLineLength;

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

// Which text the file's bytes are.
enum class Encoding {
  Undecided,  // no byte above 0x7F so far: ASCII, the same in both
  Cp1252,     // the program's own
  Utf8,       // every line with bytes above 0x7F so far was valid UTF-8
  Utf8Bom,    // declared by its byte-order mark: an invalid line fails the read
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::size_t CountCharacters(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "U+20AC", as a character is named.
std::string CodePointName(char32_t cp) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  for (; cp != 0 || digits.size() < 4; cp >>= 4) digits.insert(digits.begin(), kHex[cp & 0xF]);
  return "U+" + digits;
}

// The start of a long UTF-8 text, cut at a character, for a message.
std::string Shortened(std::string_view utf8) {
  constexpr std::size_t kShown = 60;
  std::size_t i = 0;
  for (std::size_t shown = 0; i < utf8.size() && shown < kShown; ++shown)
    i += std::max<std::size_t>(1, DecodeUtf8(utf8, i).length);
  if (i == utf8.size()) return std::string(utf8);
  return std::string(utf8.substr(0, i)) + "…";
}

// Classifies the lines of the file one at a time.
class LineReader {
 public:
  LineReader(ExpressionStore& store, Encoding encoding) : store_(store), encoding_(encoding) {}

  // False, with a reason, when the line makes the read fail, or when a file
  // taken for UTF-8 turns out not to be (restart()).
  bool Take(std::string_view line) {
    ++lineNumber_;
    if (deferred_) {
      // Only whether the file is UTF-8 is left to learn.
      if (!IsAscii(line) && !IsValidUtf8(line)) restart_ = true;
      return !restart_;
    }
    if (TakeLine(line)) return true;
    // Taken for UTF-8 without a byte-order mark, the file may still turn out
    // to be Windows-1252, which would read this line otherwise: the failure
    // stands only once the whole file proved UTF-8.
    if (encoding_ == Encoding::Utf8 && !restart_) {
      deferred_ = true;
      return true;
    }
    return false;
  }

  const std::string& reason() const { return reason_; }
  // The lines taken so far.
  long lineNumber() const { return lineNumber_; }
  // The line that failed the read, when one did.
  long failingLine() const { return failingLine_; }
  // A failure that waited for the end of the file.
  bool failedAtTheEnd() const { return deferred_; }
  // The file is not UTF-8 after all: it must be read again as Windows-1252.
  bool restart() const { return restart_; }
  bool readAsUtf8() const { return encoding_ == Encoding::Utf8 || encoding_ == Encoding::Utf8Bom; }
  // The file starts with UTF-8's byte-order mark.
  void DeclareUtf8() { encoding_ = Encoding::Utf8Bom; }

  static constexpr const char* kTooLong = "ligne de plus de 32 767 caractères";

 private:
  bool TakeLine(std::string_view line) {
    if (encoding_ != Encoding::Cp1252 && !IsAscii(line)) {
      if (IsValidUtf8(line)) {
        if (encoding_ == Encoding::Undecided) encoding_ = Encoding::Utf8;
      } else if (encoding_ == Encoding::Utf8Bom) {
        return Fail("le fichier commence par la marque de l'UTF-8, mais cette ligne n'est pas de l'UTF-8 valide");
      } else if (encoding_ == Encoding::Utf8) {
        restart_ = true;
        return false;
      } else {
        encoding_ = Encoding::Cp1252;
      }
    }
    const bool utf8 = readAsUtf8();
    // UTF-8 may take several bytes for a character: the limit is in characters.
    if ((utf8 ? CountCharacters(line) : line.size()) > kMaxLineLength) return Fail(kTooLong);
    const std::string_view stripped = cp1252::StripSpaces(line);
    if (!stripped.empty() && stripped.front() == '[') return TakeHeader(stripped);
    if (stripped.empty() || stripped.front() == '#') return true;
    if (section_ < 0 || section_ >= ExpressionStore::kListCount) return true;
    if (store_.Count(section_) >= ExpressionStore::kMaxExpressions)
      return Fail("la liste " + std::to_string(section_) + " dépasserait 32 767 expressions");
    if (!utf8) {
      store_.Append(section_, stripped);
      return true;
    }
    converted_.clear();
    for (std::size_t i = 0; i < stripped.size();) {
      const Utf8Character character = DecodeUtf8(stripped, i);
      // The line was found valid UTF-8 above.
      const auto byte = character.length ? cp1252::FromUnicode(character.code) : std::nullopt;
      if (!byte) {
        return Fail("l'expression « " + Shortened(stripped) + " » contient « " +
                    std::string(stripped.substr(i, character.length)) + " » (" + CodePointName(character.code) +
                    "), que le format du fichier (Windows-1252) ne peut pas enregistrer");
      }
      converted_.push_back(static_cast<char>(*byte));
      i += character.length;
    }
    store_.Append(section_, converted_);
    return true;
  }

  bool TakeHeader(std::string_view header) {
    const auto number = SectionNumber(header);
    if (!number) return Fail("en-tête de section sans numéro de 0 à 32 767");
    section_ = *number;
    return true;
  }

  bool Fail(std::string why) {
    reason_ = std::move(why);
    failingLine_ = lineNumber_;
    return false;
  }

  ExpressionStore& store_;
  Encoding encoding_;
  long failingLine_ = 0;
  bool deferred_ = false;
  int section_ = kNoSection;
  long lineNumber_ = 0;
  std::string reason_;
  std::string converted_;
  bool restart_ = false;
};

// Cuts a byte stream into lines at CR LF, a lone LF or a lone CR. A line
// longer than kMaxLineBytes stops it as soon as it shows, so that no more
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
      if (partial_.size() + (i - start) > kMaxLineBytes) return TooLong();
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
    if (partial_.size() + (chunk.size() - start) > kMaxLineBytes) return TooLong();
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

// The file's text, in two passes over the lists: its exact size first, so
// that the 10 MB of the largest lists are neither copied nor regrown.
class ListsText {
 public:
  explicit ListsText(const ExpressionStore& store) : store_(store) {
    bool accented = false;
    bool allValidUtf8 = true;
    for (int list = 0; list < ExpressionStore::kListCount; ++list) {
      std::string& header = headers_[static_cast<std::size_t>(list)];
      header = "[Pipo" + SignedDecimal(list) + "]";
      size_ += header.size() + 2 * kLineEnd.size();
      for (int k = 0; k < store.Count(list); ++k) {
        const std::string_view text = store.TextView(list, k);
        size_ += text.size() + kLineEnd.size();
        if (!IsAscii(text)) {
          accented = true;
          allValidUtf8 = allValidUtf8 && IsValidUtf8(text);
        }
      }
    }
    // Lists whose accented letters all happen to form UTF-8 (only text such
    // as "Ã©" does) would be read back as UTF-8, changed: a last comment line
    // that is no UTF-8 keeps them Windows-1252.
    marked_ = accented && allValidUtf8;
    if (marked_) size_ += kWindows1252Mark.size();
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
    if (marked_) put(kWindows1252Mark);
  }

 private:
  static constexpr std::string_view kWindows1252Mark = "# Windows-1252 : \xE9\r\n";

  const ExpressionStore& store_;
  std::array<std::string, ExpressionStore::kListCount> headers_;
  std::size_t size_ = 0;
  bool marked_ = false;
};

constexpr std::size_t kChunk = 64 * 1024;

// Reads up to kChunk bytes; 0 at the end of the file, -1 on an error (errno).
ssize_t ReadChunk(int fd, char* buffer) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, kChunk);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// One pass over the file from its start, in the encoding given or, for
// Encoding::Undecided, the one its bytes show.
class FilePass {
 public:
  FilePass(int fd, char* buffer, bool hashed, ExpressionStore& store, Encoding encoding)
      : fd_(fd), buffer_(buffer), hashed_(hashed), reader_(store, encoding) {}

  // The result, unless the file turned out not to be UTF-8 (restart()).
  ReadResult Run() {
    bool first = true;
    auto take = [this](std::string_view line) { return reader_.Take(line); };
    for (;;) {
      const ssize_t got = ReadChunk(fd_, buffer_);
      if (got < 0) return Failed(SystemReason(errno));
      if (got == 0) break;
      std::string_view chunk(buffer_, static_cast<std::size_t>(got));
      if (hashed_) hash_.Add(chunk);
      if (first) {
        first = false;
        if (chunk.starts_with("\xFF\xFE") || chunk.starts_with("\xFE\xFF"))
          return Failed(
              "le fichier est en UTF-16 ; enregistrez-le en Windows-1252 (ou en UTF-8) pour que ses expressions "
              "soient lues");
        if (chunk.starts_with(kUtf8Bom)) {
          reader_.DeclareUtf8();
          chunk.remove_prefix(kUtf8Bom.size());
        }
      }
      if (!splitter_.Feed(chunk, take)) return Stopped();
    }
    if (!splitter_.Finish(take)) return Stopped();
    if (reader_.failedAtTheEnd()) return Failed(reader_.reason());
    ReadResult result;
    result.readAsUtf8 = reader_.readAsUtf8();
    result.file = hash_.Fingerprint();
    return result;
  }

  bool restart() const { return reader_.restart(); }

  // What the file holds, read to its end after a failure.
  FileFingerprint HashTheRest() {
    for (;;) {
      const ssize_t got = ReadChunk(fd_, buffer_);
      if (got < 0) return {};
      if (got == 0) return hash_.Fingerprint();
      hash_.Add(std::string_view(buffer_, static_cast<std::size_t>(got)));
    }
  }

  // The line at which a read stopped.
  long FailingLine() const {
    // The failing line is the one after those taken, unless the reader
    // itself refused the last one it took.
    return reader_.reason().empty() ? reader_.lineNumber() + 1 : reader_.failingLine();
  }

 private:
  ReadResult Failed(std::string reason) {
    return ReadResult{ReadOutcome::ReadFailed, std::move(reason), FailingLine()};
  }
  ReadResult Stopped() {
    if (reader_.restart()) return {};
    if (splitter_.tooLong()) return {ReadOutcome::ReadFailed, LineReader::kTooLong, reader_.lineNumber() + 1};
    return Failed(reader_.reason());
  }

  int fd_;
  char* buffer_;
  bool hashed_;
  LineReader reader_;
  LineSplitter splitter_;
  ContentHash hash_;
};

}  // namespace

ReadResult ReadIniFile(const std::filesystem::path& path, ExpressionStore& store) {
  // Without blocking: a pipe would wait for a writer for ever.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0 && errno == ENOENT)
    return {ReadOutcome::Missing, SystemReason(ENOENT), 0, false, {FileFingerprint::State::Missing}};
  if (file.get() < 0) return {ReadOutcome::OpenFailed, SystemReason(errno)};
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return {ReadOutcome::OpenFailed, SystemReason(errno)};
  if (S_ISDIR(info.st_mode)) return {ReadOutcome::OpenFailed, SystemReason(EISDIR)};
  // A device such as /dev/zero never ends.
  if (!S_ISREG(info.st_mode)) return {ReadOutcome::OpenFailed, NotARegularFileReason()};
  const bool hashed = HashedBySize(static_cast<std::uint64_t>(info.st_size));

  auto emptyLists = [&store] {
    for (int list = 0; list < ExpressionStore::kListCount; ++list) store.Clear(list);
  };
  // Not zero-filled first: that would touch (and fault in) all its pages
  // where a small file fills one.
  const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
  std::optional<FilePass> pass;
  ReadResult result;
  try {
    emptyLists();
    // The texts are at most the file's bytes: room for them at once, up to
    // a size that no real lists reach (past it, the room is taken as it fills).
    constexpr off_t kLargestReserve = 64 * 1024 * 1024;
    store.Reserve(static_cast<std::size_t>(std::min(info.st_size, kLargestReserve)));
    pass.emplace(file.get(), buffer.get(), hashed, store, Encoding::Undecided);
    result = pass->Run();
    if (pass->restart()) {
      // Valid UTF-8 up to a line that is not: the file is Windows-1252 whose
      // first accented letters happened to look like UTF-8.
      if (::lseek(file.get(), 0, SEEK_SET) != 0) return {ReadOutcome::ReadFailed, SystemReason(errno), 1};
      emptyLists();
      pass.emplace(file.get(), buffer.get(), hashed, store, Encoding::Cp1252);
      result = pass->Run();
    }
  } catch (const std::bad_alloc&) {
    // The lists give their memory back before anything else is tried.
    emptyLists();
    result = {ReadOutcome::NoMemory, "le fichier est trop volumineux pour la mémoire disponible",
              pass ? pass->FailingLine() : 1};
  }
  if (!hashed)
    result.file = FingerprintOfIdentity(info);
  else if (result.outcome != ReadOutcome::Read && pass)
    result.file = pass->HashTheRest();
  return result;
}

std::string SerializeLists(const ExpressionStore& store) {
  const ListsText text(store);
  std::string out(text.size(), '\0');
  text.CopyTo(out.data());
  return out;
}

WriteResult WriteIniFile(const std::filesystem::path& path, const ExpressionStore& store, const Replacement& how) {
  try {
    // Not a std::string: a buffer of its own may be taken in huge pages.
    const ListsText text(store);
    const LargeBuffer bytes = AllocateLargeBuffer(text.size());
    text.CopyTo(bytes.get());
    const std::string_view written(bytes.get(), text.size());
    ReplaceResult replaced = ReplaceFile(path, written, how);
    if (replaced.outcome == ReplaceResult::Outcome::FileAppeared) replaced.reason = SystemReason(EEXIST);
    if (replaced.outcome != ReplaceResult::Outcome::Replaced)
      return {false, std::move(replaced.reason), {}, replaced.outcome};
    return {true, {}, FingerprintOfBytes(written)};
  } catch (const std::bad_alloc&) {
    return {false, SystemReason(ENOMEM)};
  }
}
