#pragma once
// The connection to the pipe our office listens on, made by hand rather than
// by the office's own connector, so that who is at the other end is known
// before a byte is written: the pipe file lives in the shared temporary
// folder, where another user may have taken its name first. Only the office
// we started, or a process it started, of our own user, is spoken to.

#include <sys/types.h>

#include <com/sun/star/connection/XConnection.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace css = com::sun::star;

// Someone other than our office holds the pipe. what() says it in French.
class PipeNotOurs : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file of the office's pipe `pipeName`, where the office makes it: in
// /tmp when it may write there, else in /var/tmp.
std::filesystem::path OfficePipeFile(const std::string& pipeName);

// Whether `pid` is `ancestor` or one of the processes it started, and
// theirs (read from /proc).
bool DescendsFrom(pid_t pid, pid_t ancestor);

// Connects to the office's pipe `pipeName`. Throws NoConnectException while
// nobody listens there yet, PipeNotOurs when the pipe file or the process
// listening is not ours: another user's, or not `office` nor its child.
css::uno::Reference<css::connection::XConnection> ConnectToOffice(const std::string& pipeName, pid_t office);
