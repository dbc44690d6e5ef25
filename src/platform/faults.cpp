/*
 * Numbers the I/O steps from 1 and fails the single one whose number equals failAt.
 */
#include "platform/faults.h"

#ifdef TARVELO_FAULT_INJECTION
namespace {
long counted = 0;
long failAt = 0;
int failWith = 0;
bool fired = false;
bool skipSyncs = false;
}  // namespace

namespace faults {
void Arm(long n, int err) {
  counted = 0;
  failAt = n;
  failWith = err;
  fired = false;
}
void Disarm() {
  counted = 0;
  failAt = 0;
  fired = false;
}
long Steps() { return counted; }
bool Fired() { return fired; }
void Skip_Syncs(bool skip) { skipSyncs = skip; }
}  // namespace faults

bool Syncs_Skipped() { return skipSyncs; }

int Injected_Fault(IoStep) {
  ++counted;
  // After Arm(3, err), two steps run, the third returns err and the fourth runs again; failAt 0
  // matches no step.
  if (failAt == 0 || counted != failAt) return 0;
  fired = true;
  return failWith;
}
#else
int Injected_Fault(IoStep) { return 0; }
bool Syncs_Skipped() { return false; }
#endif
