// Text in any script under Wine: the process's code page, and names outside ASCII
// through the real system calls.
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// The test program carries the product's manifest, so every ...A call here speaks UTF-8
// as zarvo.exe's do.
TEST(CodePage, TheProcessRunsInUtf8) {
  EXPECT_EQ(GetACP(), 65001u);
  EXPECT_EQ(GetOEMCP(), 65001u);
}

}  // namespace
