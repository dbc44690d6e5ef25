// The figures measured on this machine are plausible ones.
#include "platform/system_figures.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cctype>
#include <string>

TEST(SystemFigures, MeasuresTheDiskKernelAndMemoryOfThisMachine) {
  const SystemFigures f = Measure_System();
  EXPECT_GT(f.DiskTotal, 0u);
  EXPECT_LE(f.DiskFree, f.DiskTotal);
  struct utsname u;
  ASSERT_EQ(uname(&u), 0);
  const std::string release = u.release;
  const std::string version = std::to_string(f.KernelMajor) + "." + std::to_string(f.KernelMinor);
  EXPECT_EQ(release.rfind(version, 0), 0u) << release;
  // The prefix test alone would accept 5.1 for a release 5.15.0, so the character behind the
  // version must not be a digit. The cast keeps a negative char away from isdigit, where it would
  // be undefined behaviour.
  EXPECT_FALSE(release.size() > version.size() && std::isdigit(static_cast<unsigned char>(release[version.size()])))
      << release;
  EXPECT_GE(f.KernelMajor, 2);
  EXPECT_GT(f.MemoryFree, 1000000u) << "a running program has more than a megabyte left";
}
