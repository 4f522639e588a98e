#include <gtest/gtest.h>

#include "runtime/register_file.h"

namespace {

TEST(RegisterFile, NarrowAccessesKeepWholeWords) {
  orvel::mem::RegisterFile f(0x005F7400, 16);
  f.write(0x005F7404, 0xAABBCCDD, 4);
  EXPECT_EQ(f.read(0x005F7405, 1), 0xAABBCCDDu); // whole word, unshifted
  f.write(0x005F7405, 0x1234, 1);                // byte 1 only
  EXPECT_EQ(f.read(0x005F7404, 4), 0xAABB34DDu);
  f.write(0x005F7406, 0x5678, 2); // the 16 bits from byte 2
  EXPECT_EQ(f.read(0x005F7404, 4), 0x567834DDu);
}

TEST(RegisterFile, OutsideTheStoreReadsZeroAndDropsWrites) {
  orvel::mem::RegisterFile f(0x005F7400, 16);
  f.write(0x005F7410, 1, 4);
  f.write(0x005F73FC, 1, 4); // below the base: the index wraps far past the end
  EXPECT_EQ(f.read(0x005F7410, 4), 0u);
  EXPECT_EQ(f.read(0x005F73FC, 4), 0u);
  for (uint32_t w : f.words())
    EXPECT_EQ(w, 0u);
}

} // namespace
