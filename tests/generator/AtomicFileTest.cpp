#include "generator/AtomicFile.h"

#include <acl/libacl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/AsAnotherUser.h"
#include "tests/support/TempFolder.h"

namespace {

std::atomic<bool> locksRefused{false};

}  // namespace

// The C library's flock, refused on demand, as on the network and FUSE file
// systems that have no locks.
extern "C" int flock(int fd, int operation) noexcept {
  if (locksRefused) {
    errno = ENOLCK;
    return -1;
  }
  static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
  return real(fd, operation);
}

namespace {

namespace fs = std::filesystem;

constexpr gid_t kSharingGroup = 54321;  // a group that only the test's user belongs to
constexpr uid_t kStranger = 4243;       // a user who is neither us nor root

// The access ACL as getfacl shows it, without the names of users and groups.
std::string AclOf(const fs::path& path) {
  acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
  if (acl == nullptr) return "none";
  char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
  std::string result = text != nullptr ? text : "?";
  ::acl_free(text);
  ::acl_free(acl);
  return result;
}

void SetAcl(const fs::path& path, const char* text) {
  acl_t acl = ::acl_from_text(text);
  ASSERT_NE(acl, nullptr) << text;
  ASSERT_EQ(::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0) << path;
  ::acl_free(acl);
}

// The value of an extended attribute, or nothing when there is none.
std::string AttributeOf(const fs::path& path, const char* name) {
  char value[256];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  return size < 0 ? std::string() : std::string(value, static_cast<std::size_t>(size));
}

struct stat StatOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info;
}

const char* Name(TemporaryFile kind) { return kind == TemporaryFile::Unnamed ? "Unnamed" : "Named"; }

class ReplaceFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  fs::path file = folder / "pipeau.ini";
};

struct SharedFileCase {
  bool memberOfTheGroup;
  TemporaryFile kind;
};

class SharedFile : public ReplaceFileTest, public ::testing::WithParamInterface<SharedFileCase> {};

// A file shared through its group and its ACL, saved by another user than
// its owner: everything but its owner and its bytes stays as it was.
TEST_P(SharedFile, KeepsItsGroupAclAttributesAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to save as another user";
  const SharedFileCase& c = GetParam();
  ASSERT_EQ(::chmod(folder.path().c_str(), 0711), 0);
  const fs::path shared = folder / "partagé";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 0770), 0);
  SetAcl(shared, "user::rwx,user:65534:rwx,group::r-x,mask::rwx,other::---");
  const fs::path ini = shared / "pipeau.ini";
  WriteBytes(ini, "ancien");
  ASSERT_EQ(::chown(ini.c_str(), 0, kSharingGroup), 0);
  SetAcl(ini, "user::rw-,user:65534:rw-,user:4243:r--,group::r--,group:54321:rw-,mask::rw-,other::r--");
  ASSERT_EQ(::chmod(ini.c_str(), 02664), 0);
  const bool attributes = ::setxattr(ini.c_str(), "user.jargonix", "étiquette", 10, 0) == 0;
  const std::string aclBefore = AclOf(ini);

  const std::vector<gid_t> groups = c.memberOfTheGroup ? std::vector<gid_t>{kSharingGroup} : std::vector<gid_t>{};
  const int status = AsAnotherUser(kNobody, kNogroup, groups, [&] {
    const std::string reason = ReplaceFileContents(ini, "nouveau", c.kind);
    if (reason.empty()) return 0;
    std::fprintf(stderr, "reason: %s\n", reason.c_str());
    return 1;
  });
  ASSERT_EQ(status, 0);
  EXPECT_EQ(ReadBytes(ini), "nouveau");
  const struct stat after = StatOf(ini);
  EXPECT_EQ(after.st_uid, kNobody);
  // A member keeps the group; anyone else may not give a file to it.
  EXPECT_EQ(after.st_gid, c.memberOfTheGroup ? kSharingGroup : kNogroup);
  // The set-group-ID bit too: the group it names is then the user's own.
  EXPECT_EQ(after.st_mode & 07777, 02664u);
  EXPECT_EQ(AclOf(ini), aclBefore);
  if (attributes) {
    EXPECT_EQ(AttributeOf(ini, "user.jargonix"), std::string("étiquette", 10));
  }
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(shared)) entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"pipeau.ini"});
}

INSTANTIATE_TEST_SUITE_P(
    AtomicFile, SharedFile,
    ::testing::Values(SharedFileCase{true, TemporaryFile::Unnamed}, SharedFileCase{true, TemporaryFile::Named},
                      SharedFileCase{false, TemporaryFile::Unnamed}, SharedFileCase{false, TemporaryFile::Named}),
    [](const auto& tested) {
      return std::string(tested.param.memberOfTheGroup ? "Member" : "NotMember") + Name(tested.param.kind);
    });

TEST_F(ReplaceFileTest, AFileWithoutAnAclGetsNoneFromItsFolder) {
  WriteBytes(file, "ancien");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // New files in this folder get an ACL of their own, which the old one had not.
  acl_t inherited = ::acl_from_text("user::rwx,user:4243:rwx,group::r-x,mask::rwx,other::r-x");
  ASSERT_EQ(::acl_set_file(folder.path().c_str(), ACL_TYPE_DEFAULT, inherited), 0);
  ::acl_free(inherited);
  const std::string before = AclOf(file);
  for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
    ASSERT_EQ(ReplaceFileContents(file, "nouveau", kind), "") << Name(kind);
    EXPECT_EQ(AclOf(file), before) << Name(kind);
    EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u) << Name(kind);
  }
}

struct LinkCase {
  const char* name;
  mode_t folderMode;
  uid_t linkOwner;
  bool followed;
};

class LinksInSharedFolders : public ReplaceFileTest, public ::testing::WithParamInterface<LinkCase> {};

// In a sticky folder that anyone may write, such as /tmp, a link planted by
// another user would make us write wherever they chose.
TEST_P(LinksInSharedFolders, AreFollowedAsTheKernelWouldFollowThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to plant links of other users";
  const LinkCase& c = GetParam();
  ASSERT_EQ(::chmod(folder.path().c_str(), 0711), 0);
  const fs::path open = folder / "tmp";
  const fs::path targets = folder / "cible";
  fs::create_directory(open);
  fs::create_directory(targets);
  ASSERT_EQ(::chmod(open.c_str(), c.folderMode), 0);
  ASSERT_EQ(::chmod(targets.c_str(), 0777), 0);
  const fs::path target = targets / "vrai.ini";
  WriteBytes(target, "ancien");
  ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
  const fs::path link = open / "pipeau.ini";
  fs::create_symlink(target, link);
  ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

  const int status = AsAnotherUser(kNobody, kNogroup, {}, [&] {
    const std::string reason = ReplaceFileContents(link, "nouveau");
    if (reason.empty()) return 0;
    if (reason.rfind("Lien symbolique non suivi : " + link.string(), 0) == 0) return 1;
    std::fprintf(stderr, "reason: %s\n", reason.c_str());
    return 2;
  });
  EXPECT_EQ(status, c.followed ? 0 : 1) << "0: followed, 1: refused, 2: another failure";
  EXPECT_EQ(ReadBytes(target), c.followed ? "nouveau" : "ancien");
  EXPECT_TRUE(fs::is_symlink(link));
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(open)) entries.push_back(entry.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"pipeau.ini"});
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, LinksInSharedFolders,
                         ::testing::Values(LinkCase{"AnotherUsersInAStickyFolder", 01777, kStranger, false},
                                           LinkCase{"OursInAStickyFolder", 01777, kNobody, true},
                                           LinkCase{"TheFolderOwnersInAStickyFolder", 01777, 0, true},
                                           LinkCase{"AnotherUsersInAFolderWithoutTheStickyBit", 0777, kStranger, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ReplaceFileTest, TheFirstWriteNeverReplacesAFileThatAppearedMeanwhile) {
  for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
    fs::remove(file);
    Replacement how;
    how.temporary = kind;
    how.onlyIfMissing = true;
    // Another copy of the program creates the file while ours is written.
    how.stillWanted = [&] {
      WriteBytes(file, "de l'autre copie");
      return true;
    };
    EXPECT_EQ(ReplaceFile(file, "défauts", how).outcome, ReplaceResult::Outcome::FileAppeared) << Name(kind);
    EXPECT_EQ(ReadBytes(file), "de l'autre copie") << Name(kind);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"}) << Name(kind);
    // Already there when the write begins.
    how.stillWanted = nullptr;
    EXPECT_EQ(ReplaceFile(file, "défauts", how).outcome, ReplaceResult::Outcome::FileAppeared) << Name(kind);
    EXPECT_EQ(ReadBytes(file), "de l'autre copie") << Name(kind);
    // Still missing: created.
    fs::remove(file);
    EXPECT_EQ(ReplaceFile(file, "défauts", how).outcome, ReplaceResult::Outcome::Replaced) << Name(kind);
    EXPECT_EQ(ReadBytes(file), "défauts") << Name(kind);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"}) << Name(kind);
  }
}

TEST_F(ReplaceFileTest, ASaveNoLongerWantedLeavesTheFileAsItIs) {
  for (const TemporaryFile kind : {TemporaryFile::Unnamed, TemporaryFile::Named}) {
    WriteBytes(file, "ancien");
    Replacement how;
    how.temporary = kind;
    how.stillWanted = [] { return false; };
    EXPECT_EQ(ReplaceFile(file, "nouveau", how).outcome, ReplaceResult::Outcome::Refused) << Name(kind);
    EXPECT_EQ(ReadBytes(file), "ancien") << Name(kind);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"}) << Name(kind);
  }
}

// Without O_TMPFILE the temporary has a name from the start, and is locked so
// that a cleaner spares it; where locks are refused it must still go.
TEST_F(ReplaceFileTest, WithoutLocksSavesLeaveNoTemporaryBehind) {
  WriteBytes(file, "ancien");
  locksRefused = true;
  EXPECT_EQ(ReplaceFileContents(file, "nouveau", TemporaryFile::Named), "");
  EXPECT_EQ(ReadBytes(file), "nouveau");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"});

  // A failed write (a full disk) too.
  const std::string large(4096, 'x');
  const int status = AsAnotherUser(::geteuid(), ::getegid(), {}, [&] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    return ReplaceFileContents(file, large, TemporaryFile::Named).empty() ? 1 : 0;
  });
  locksRefused = false;
  EXPECT_EQ(status, 0) << "1: saved past the limit";
  EXPECT_EQ(ReadBytes(file), "nouveau");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"pipeau.ini"});
}

}  // namespace
