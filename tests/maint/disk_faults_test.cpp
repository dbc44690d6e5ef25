// Maintenance on a failing disk (the file layer's fault injection): a failed
// step is the error box and the end of the program, and the next start finds
// every record stored before it with the tool's check clean.
#include <cerrno>

#include "handbook.h"
#include "platform/faults.h"
#include "platform/halt.h"

namespace {

#ifdef TARVELO_FAULT_INJECTION
class DiskFaults : public Maintenance {
 protected:
  void TearDown() override { faults::Disarm(); }
};

// SIGTERM asks the program to stop; the disk then fails while the tables are
// closed. The stop ends the program as "Stoppen" does: no wait for a key.
TEST_F(DiskFaults, AStopThatMeetsAFailingDiskEndsWithoutWaiting) {
  s_.Key(key::Enter).Check([] {
    faults::Arm(1, EIO);
    Stop_Requested = 1;
  }).Wait(100);
  ASSERT_EQ(s_.Run({"INVOEREN"}), 0);
  EXPECT_TRUE(faults::Fired());
  faults::Disarm();
  WithDatabase([] { EXPECT_TRUE(ReadSpecies(1)); });
  EXPECT_EQ(DatabaseProblems(s_.Dir()), "");
}
#endif

}  // namespace
