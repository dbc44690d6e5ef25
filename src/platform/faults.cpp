/*
 * Counts I/O steps and makes one chosen step report an errno; without the build option both
 * functions are constant stubs.
 */
#include "platform/faults.h"

#ifdef TARVELO_FAULT_INJECTION
namespace {
long counted = 0;
long fail_at = 0;
int fail_with = 0;
bool fired = false;
bool skip_syncs = false;
}  // namespace

namespace faults {
void Arm(long n, int err) {
  counted = 0;
  fail_at = n;
  fail_with = err;
  fired = false;
}
void Disarm() {
  counted = 0;
  fail_at = 0;
  fired = false;
}
long Steps() { return counted; }
bool Fired() { return fired; }
void Skip_Syncs(bool skip) { skip_syncs = skip; }
}  // namespace faults

bool Syncs_Skipped() { return skip_syncs; }

int Injected_Fault(IoStep) {
  ++counted;
  // Equality makes the fault strike once: after Arm(3, err), steps 1 and 2 return 0, step 3 err,
  // step 4 0.
  if (fail_at == 0 || counted != fail_at) return 0;
  fired = true;
  return fail_with;
}
#else
int Injected_Fault(IoStep) { return 0; }
bool Syncs_Skipped() { return false; }
#endif
