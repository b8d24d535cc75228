#include "word/hosts/writer/OfficePipe.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <cppuhelper/implbase1.hxx>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

rtl::OUString Ascii(const std::string& text) { return rtl::OUString::createFromAscii(text.c_str()); }

// The parent of a process, or 0 when it cannot be read.
pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 2));
  char state = 0;
  pid_t parent = 0;
  fields >> state >> parent;
  return fields ? parent : 0;
}

// The bytes of a connected Unix socket, as the office's bridge reads and
// writes them.
class SocketConnection final : public cppu::WeakImplHelper1<css::connection::XConnection> {
 public:
  SocketConnection(int socket, std::string description) : socket_(socket), description_(std::move(description)) {}
  ~SocketConnection() override { ::close(socket_); }

  sal_Int32 SAL_CALL read(css::uno::Sequence<sal_Int8>& bytes, sal_Int32 count) override {
    bytes.realloc(count);
    sal_Int32 got = 0;
    while (got < count) {
      const ssize_t n = recv(socket_, bytes.getArray() + got, static_cast<std::size_t>(count - got), 0);
      if (n > 0) {
        got += static_cast<sal_Int32>(n);
      } else if (n == 0) {
        break;  // the office closed its end
      } else if (errno != EINTR) {
        if (closed_) break;
        throw css::io::IOException(Ascii(std::string("read: ") + std::strerror(errno)));
      }
    }
    bytes.realloc(got);
    return got;
  }

  void SAL_CALL write(const css::uno::Sequence<sal_Int8>& bytes) override {
    std::lock_guard lock(writing_);
    sal_Int32 sent = 0;
    while (sent < bytes.getLength()) {
      const ssize_t n =
          send(socket_, bytes.getConstArray() + sent, static_cast<std::size_t>(bytes.getLength() - sent), MSG_NOSIGNAL);
      if (n >= 0)
        sent += static_cast<sal_Int32>(n);
      else if (errno != EINTR)
        throw css::io::IOException(Ascii(std::string("write: ") + std::strerror(errno)));
    }
  }

  void SAL_CALL flush() override {}

  // Wakes a read in progress; the socket itself is closed with this object,
  // so that its number is not reused under a reader.
  void SAL_CALL close() override {
    closed_ = true;
    shutdown(socket_, SHUT_RDWR);
  }

  rtl::OUString SAL_CALL getDescription() override { return Ascii(description_); }

 private:
  const int socket_;
  const std::string description_;
  std::mutex writing_;
  std::atomic<bool> closed_{false};
};

std::string Refusal(const std::filesystem::path& file, const std::string& holder) {
  return "La connexion à LibreOffice a été refusée : son canal " + file.string() + " est tenu par " + holder +
         ", pas par le LibreOffice que Word Jargonix a lancé. Rien n'y a été écrit.";
}

}  // namespace

std::filesystem::path OfficePipeFile(const std::string& pipeName) {
  const char* folder = access("/tmp", W_OK) == 0 ? "/tmp" : "/var/tmp";
  return std::filesystem::path(folder) / ("OSL_PIPE_" + std::to_string(geteuid()) + "_" + pipeName);
}

bool DescendsFrom(pid_t pid, pid_t ancestor) {
  if (ancestor <= 0) return false;
  for (int depth = 0; pid > 1 && depth < 64; ++depth, pid = ParentOf(pid))
    if (pid == ancestor) return true;
  return false;
}

css::uno::Reference<css::connection::XConnection> ConnectToOffice(const std::string& pipeName, pid_t office) {
  const std::filesystem::path file = OfficePipeFile(pipeName);
  const rtl::OUString description = Ascii("pipe,name=" + pipeName);
  struct stat status {};
  if (lstat(file.c_str(), &status) != 0) throw css::connection::NoConnectException(description);
  if (!S_ISSOCK(status.st_mode) || status.st_uid != geteuid())
    throw PipeNotOurs(Refusal(file, S_ISSOCK(status.st_mode) ? "l'utilisateur " + std::to_string(status.st_uid)
                                                             : "un fichier qui n'est pas un canal"));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (file.native().size() >= sizeof address.sun_path) throw PipeNotOurs(Refusal(file, "un nom trop long"));
  std::memcpy(address.sun_path, file.c_str(), file.native().size() + 1);
  const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (connection < 0) throw css::connection::NoConnectException(description);
  if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(connection);
    throw css::connection::NoConnectException(description);  // nobody listens yet
  }
  // Who listens, as the system says: what the pipe file says may be old.
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) peer.uid = static_cast<uid_t>(-1);
  if (peer.uid != geteuid() || !DescendsFrom(peer.pid, office)) {
    ::close(connection);
    throw PipeNotOurs(Refusal(file, "le processus " + std::to_string(peer.pid) + " de l'utilisateur " +
                                        std::to_string(static_cast<long>(peer.uid))));
  }
  return new SocketConnection(connection, "pipe,name=" + pipeName);
}
