// The database lock: one holder at a time, gone with its process, and the
// commands run under it refused while another has it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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
    EXPECT_TRUE(fs::exists(dir.Path() / Lock_File_Name));
    DatabaseLock second(d);  // another open of the file counts as another program
    EXPECT_EQ(second.Status(), DatabaseLock::InUse);
  }
  DatabaseLock again(d);
  EXPECT_EQ(again.Status(), DatabaseLock::Held) << "the lock outlived its holder";
  EXPECT_EQ(DatabaseLock(d + "/none").Status(), DatabaseLock::Unavailable);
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
