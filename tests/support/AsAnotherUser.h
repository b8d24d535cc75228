#pragma once
// Runs a piece of a test in a child process under another user, for what
// only shows without root's rights: permissions, ownership, the groups one
// belongs to. The tests run as root in CI; the child drops to the user given.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// The exit status of `body` run in a child process, 200 and more when a
// signal ended it. `become` runs first in the child; the child ends with 100
// when it fails.
template <class Become, class Body>
int InChildProcess(Become become, Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!become()) _exit(100);
    _exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

// The exit status of `body` run as `uid`, with `gid` and the supplementary
// `groups`; 100 when the child could not become that user, 200 and more when
// a signal ended it. Only root may run it.
template <class Body>
int AsAnotherUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, Body body) {
  return InChildProcess(
      [&] { return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0; }, body);
}
