// The sanitizer build must fail a test at the first report of undefined
// behaviour: a build that prints the report and carries on lets a misaligned
// reference to a packed record member pass unnoticed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

TEST(SanitizerDeathTest, MisalignedReadEndsTheProgram) {
#ifndef TARVELO_SANITIZED
  GTEST_SKIP() << "only the sanitizer build checks undefined behaviour";
#else
  alignas(8) unsigned char bytes[16];
  std::memset(bytes, 1, sizeof bytes);
  volatile int offset = 1;  // kept from the optimiser, which would fold the read away
  EXPECT_DEATH(
      {
        volatile int32_t v = *reinterpret_cast<const int32_t*>(bytes + offset);
        (void)v;
        std::exit(0);
      },
      "runtime error: .*misaligned");
#endif
}

}  // namespace
