// The database lock: one holder at a time, gone with its process, and the
// commands run under it refused while another has it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dblock.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(DatabaseLock, OneHolderAtATime) {
  TempDir dir("dblock");
  const std::string d = dir.Path().string();
  {
    DatabaseLock first(d);
    ASSERT_EQ(first.Status(), DatabaseLock::Held);
    DatabaseLock second(d);  // another open of the directory counts as another program
    EXPECT_EQ(second.Status(), DatabaseLock::InUse);
  }
  DatabaseLock again(d);
  EXPECT_EQ(again.Status(), DatabaseLock::Held) << "the lock outlived its holder";
  EXPECT_EQ(DatabaseLock(d + "/none").Status(), DatabaseLock::Unavailable);
}

// Nothing in the directory can be deleted or replaced to let a second writer in.
TEST(DatabaseLock, HoldsWhateverHappensToTheFilesInTheDirectory) {
  TempDir dir("dblock");
  const std::string d = dir.Path().string();
  const DatabaseLock first(d);
  ASSERT_EQ(first.Status(), DatabaseLock::Held);
  EXPECT_FALSE(fs::exists(dir.Path() / Lock_File_Name)) << "a lock file is made again";
  for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
  { std::ofstream(dir.Path() / Lock_File_Name) << "replaced"; }
  EXPECT_EQ(DatabaseLock(d).Status(), DatabaseLock::InUse);
  EXPECT_EQ(DatabaseLock(d + "/.").Status(), DatabaseLock::InUse) << "another spelling of the directory";
  fs::remove(dir.Path() / Lock_File_Name);
  EXPECT_EQ(DatabaseLock(d).Status(), DatabaseLock::InUse);
}

// The probe sees a writer of another process, takes nothing itself, and says
// no for a directory that is not there.
TEST(DatabaseLock, HeldByOtherAsksWithoutTaking) {
  TempDir dir("dblock");
  const std::string d = dir.Path().string();
  EXPECT_FALSE(Database_Held_By_Other(d));
  EXPECT_EQ(DatabaseLock(d).Status(), DatabaseLock::Held) << "the probe left a lock behind";
  EXPECT_FALSE(Database_Held_By_Other(d + "/none"));
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(done[1]);  // so that the parent's close ends the read below
    DatabaseLock held(d);
    char c = held.Status() == DatabaseLock::Held ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    if (read(done[0], &c, 1) < 0) _exit(2);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  EXPECT_TRUE(Database_Held_By_Other(d));
  EXPECT_TRUE(Database_Held_By_Other(d)) << "the first probe changed the answer";
  close(done[1]);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  close(done[0]);
  EXPECT_FALSE(Database_Held_By_Other(d));
}

// A reader who may not write the directory takes no lock (it would keep the
// owner out of a handbook shared read-only), yet sees a writer that holds it.
TEST(DatabaseLock, AReaderWhoCannotWriteTakesNoLockButSeesTheWriter) {
  TempDir dir("dblock");
  const std::string d = dir.Path().string();
  fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  auto as_reader = [&d] {
    int answer[2];
    if (pipe(answer) != 0) return std::string("pipe");
    const pid_t child = fork();
    if (child == 0) {
      // Root passes every permission check: the reader gives root up.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
      const DatabaseLock mine(d);
      const char got[2] = {mine.Status() == DatabaseLock::Unavailable ? 'u' : 'x',
                           Database_Held_By_Other(d) ? 'h' : 'f'};
      if (write(answer[1], got, 2) != 2) _exit(2);
      _exit(0);
    }
    close(answer[1]);
    char got[2] = {0, 0};
    const bool read_all = read(answer[0], got, 2) == 2;
    close(answer[0]);
    waitpid(child, nullptr, 0);
    if (!read_all) return std::string("no answer");
    return std::string(got, 2);
  };
  EXPECT_EQ(as_reader(), "uf");
  {
    const DatabaseLock owner(d);
    ASSERT_EQ(owner.Status(), DatabaseLock::Held);
    EXPECT_EQ(as_reader(), "uh");
  }
  EXPECT_EQ(DatabaseLock(d).Status(), DatabaseLock::Held);
}

TEST(DatabaseLock, GoesWithAProcessThatDies) {
  TempDir dir("dblock");
  const std::string d = dir.Path().string();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DatabaseLock held(d);
    char c = held.Status() == DatabaseLock::Held ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    pause();  // killed below, without any clean-up of its own
    _exit(0);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  EXPECT_EQ(c, 'y');
  EXPECT_EQ(DatabaseLock(d).Status(), DatabaseLock::InUse);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(DatabaseLock(d).Status(), DatabaseLock::Held);
}

TEST(DatabaseLock, WorkIsRefusedWhileAnotherHoldsIt) {
  TempDir dir("dblock");
  const std::string d = dir.Path().string();
  int runs = 0;
  auto work = [&] {
    ++runs;
    EXPECT_EQ(DatabaseLock(d).Status(), DatabaseLock::InUse) << "the work runs without the lock";
    return 7;
  };
  std::ostringstream err;
  EXPECT_EQ(With_Database_Lock(d, err, work), 7);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(err.str(), "");
  {
    DatabaseLock other(d);
    EXPECT_EQ(With_Database_Lock(d, err, work), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(err.str().find(d + ": de database is in gebruik"), std::string::npos) << err.str();
  }
  // Nothing to lock in a missing directory: the command itself says what is wrong.
  EXPECT_EQ(With_Database_Lock(d + "/none", err, [] { return 7; }), 7);
}

}  // namespace
