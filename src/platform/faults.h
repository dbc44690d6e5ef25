#pragma once
// Fault injection for tests (the TARVELO_FAULT_INJECTION build option): the
// file layer counts its I/O steps (record reads and writes, syncs, closes,
// renames) and lets the Nth one fail with a chosen errno, as a full disk or
// a failing drive would. Without the option every step goes to the system.
#include <cstdint>

enum class IoStep { Read, Write, Sync, Close, Rename };

// The errno the step is to fail with, or 0 to let it run; counts the step.
int Injected_Fault(IoStep step);
// Whether syncs are counted but not made (walks over thousands of runs test
// what a failure does, not the disk's speed).
bool Syncs_Skipped();

#ifdef TARVELO_FAULT_INJECTION
namespace faults {
// From now on, step number n (1 = the next) fails with err; counting restarts.
void Arm(long n, int err);
// No step fails any more; counting goes on.
void Disarm();
// Steps counted since the last Arm or Disarm.
long Steps();
// Whether the armed step has been reached (and failed).
bool Fired();
void Skip_Syncs(bool skip);
}  // namespace faults
#endif
