#include "generator/FileAttributes.h"

#include <acl/libacl.h>
#include <attr/error_context.h>
#include <attr/libattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/SystemReason.h"

// The copies are libattr's and libacl's (attr_copy_fd, perm_copy_fd), those
// of cp --preserve and of the editors that save by replacing: which
// attributes are permissions and which must never be copied is the system's
// list (/etc/xattr.conf), not ours.

namespace {

// The first failure that the libraries report, as its errno: their own
// messages are English and name the file, ours are French.
struct FirstError {
  error_context context{&FirstError::Note, nullptr, nullptr};
  int error = 0;

  static void Note(error_context* context, const char* /*format*/, ...) {
    auto* self = reinterpret_cast<FirstError*>(context);
    if (self->error == 0) self->error = errno != 0 ? errno : EIO;
  }
};

bool IsUsers(const char* name) { return std::strncmp(name, "user.", 5) == 0; }

// What the system says to copy (not the ACLs: perm_copy_fd does them), in
// two parts: the user's own attributes, which must follow the file, and the
// others, which only root or a security module may set.
int UsersAttribute(const char* name, error_context* context) {
  return IsUsers(name) && attr_copy_check_permissions(name, context);
}
int SystemsAttribute(const char* name, error_context* context) {
  return !IsUsers(name) && attr_copy_check_permissions(name, context);
}

}  // namespace

std::string CopyFileAttributes(const std::filesystem::path& old, int oldFd, const struct stat& oldInfo, int newFd) {
  const std::string name = old.string();
  // First the owner: as anyone but root, a change of owner or group clears
  // the set-user-ID and set-group-ID bits, which the mode then puts back.
  if (::fchown(newFd, oldInfo.st_uid, oldInfo.st_gid) != 0) {
    if (::geteuid() == 0) return SystemReason(errno);
    // The owner cannot be given away, but the group can be kept by one of
    // its members: those who shared the file through it keep their access.
    (void)::fchown(newFd, static_cast<uid_t>(-1), oldInfo.st_gid);
  }
  // Before the mode: writing a user attribute needs write permission on the
  // file, which its mode may not give its owner.
  FirstError users;
  if (attr_copy_fd(name.c_str(), oldFd, name.c_str(), newFd, UsersAttribute, &users.context) != 0)
    return "Attributs étendus du fichier non repris : " + SystemReason(users.error != 0 ? users.error : EIO);
  FirstError systems;
  (void)attr_copy_fd(name.c_str(), oldFd, name.c_str(), newFd, SystemsAttribute, &systems.context);
  FirstError acl;
  if (perm_copy_fd(name.c_str(), oldFd, name.c_str(), newFd, &acl.context) != 0)
    return "Droits d'accès (ACL) du fichier non repris : " + SystemReason(acl.error != 0 ? acl.error : EIO);
  // The ACL gives the permission bits; the mode adds the set-ID and sticky
  // bits, and leaves the ACL as it is (its mask is the old mode's group bits).
  if (::fchmod(newFd, oldInfo.st_mode & 07777) != 0) return SystemReason(errno);
  return {};
}
