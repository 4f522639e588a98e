/*
 * Follows display list parameters from capture to hash. Flushes of 32-byte blocks go to one of
 * five lists, chosen by the address window; take hands the lists over and empties the capture, and
 * stream joins them into one sequence of words. The capture is global state, so the tests that
 * flush start and end with an empty one. The hash tests work on display lists built by hand and
 * need no capture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/display_list.h"
#include "runtime/frame.h"

namespace {

// Makes one 32-byte parameter: the first word is the control word, and the fill only has to be
// recognisable.
std::vector<uint32_t> block(uint32_t first, uint32_t fill = 0x11111111) {
  std::vector<uint32_t> b(8, fill);
  b[0] = first;
  return b;
}

class Capture : public ::testing::Test {
protected:
  void SetUp() override { frame::take(); }
  void TearDown() override { frame::take(); }
};

TEST(FrameWindows, StartAndBoundsOfTheCaptureWindows) {
  EXPECT_EQ(frame::start(0), 0xE2000000u);
  // Windows are 0x400000 bytes apart, so the fifth starts at 0xE3000000 and the range ends just
  // before 0xE3400000.
  EXPECT_EQ(frame::start(1), 0xE2400000u);
  EXPECT_EQ(frame::start(4), 0xE3000000u);
  EXPECT_FALSE(frame::in_lists(0xE1FFFFFF));
  EXPECT_TRUE(frame::in_lists(0xE2000000));
  EXPECT_TRUE(frame::in_lists(0xE33FFFFF));
  EXPECT_FALSE(frame::in_lists(0xE3400000));
}

TEST_F(Capture, FlushesAppendToTheirWindowsList) {
  const auto a = block(0x80000000), b = block(0xE0000000), c = block(0x82000000);
  frame::flush(0xE2000000, a.data());
  // Offset 0x20 matches the 32 bytes list 0 already holds; a block has to continue exactly where
  // its list ends.
  frame::flush(0xE2000020, b.data());
  frame::flush(0xE2400010, c.data()); // the low five bits are ignored
  frame::Lists lists = frame::take();
  std::vector<uint32_t> want = a;
  want.insert(want.end(), b.begin(), b.end());
  EXPECT_EQ(lists.lists[0], want);
  EXPECT_EQ(lists.lists[1], c);
  for (int n = 2; n < 5; ++n)
    EXPECT_TRUE(lists.lists[n].empty());
  // take leaves the capture empty.
  EXPECT_TRUE(frame::take().lists[0].empty());
}

TEST_F(Capture, BeginEmptiesTheLists) {
  const auto a = block(0x80000000);
  frame::flush(0xE3000000, a.data());
  frame::begin();
  frame::flush(0xE3000000, a.data()); // offset 0 again: accepted
  EXPECT_EQ(frame::take().lists[4], a);
}

TEST_F(Capture, FlushWithAHoleAborts) {
  const auto a = block(0x80000000);
  // List 0 is empty, so a block at offset 32 would leave the first 32 bytes unfilled.
  EXPECT_DEATH(frame::flush(0xE2000020, a.data()), "frame: list 0's parameter at e2000020 after 0 bytes");
}

TEST_F(Capture, ListLargerThanItsWindowIsRefusedNotSpilled) {
  const auto a = block(0xE0000000);
  // Fills the window to its last byte: 4 MB in blocks of 32 bytes is 131072 flushes.
  for (uint32_t offset = 0; offset < frame::kWindowSize; offset += 32)
    frame::flush(frame::start(0) + offset, a.data());
  testing::internal::CaptureStderr();
  // The next blocks land in window 1, which has received nothing of its own.
  frame::flush(frame::start(1), a.data());
  // Offset 32 would be a hole in the empty list 1, yet it is accepted as more of list 0's
  // overflow, and the message is not repeated.
  frame::flush(frame::start(1) + 32, a.data());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "frame: list 0 is larger than its 4 MB capture window; the rest is dropped\n");
  frame::Lists lists = frame::take();
  EXPECT_EQ(lists.lists[0].size(), frame::kWindowSize / 4);
  EXPECT_TRUE(lists.lists[1].empty());
}

TEST(FrameStream, JoinsNonEmptyListsInTypeOrderClosingEachOnce) {
  frame::Lists lists;
  const auto vertex_end = block(0xF0000000); // a vertex closing its strip (bits 29-31 = 7)
  const auto end_of_list = block(0x00000000);
  lists.lists[2] = vertex_end;
  lists.lists[4] = vertex_end;
  lists.lists[4].insert(lists.lists[4].end(), end_of_list.begin(), end_of_list.end());
  lists.lists[0] = block(0x20000000); // a user tile clip: not an end of list

  std::vector<uint32_t> want = lists.lists[0];
  // Eight zero words are the end-of-list block. Lists 0 and 2 lack one and get it added; list 4
  // already ends with one and is copied unchanged, and the empty lists 1 and 3 add nothing.
  want.insert(want.end(), 8, 0u);
  want.insert(want.end(), vertex_end.begin(), vertex_end.end());
  want.insert(want.end(), 8, 0u);
  want.insert(want.end(), lists.lists[4].begin(), lists.lists[4].end());
  EXPECT_EQ(frame::stream(lists), want);
  EXPECT_TRUE(frame::stream(frame::Lists{}).empty());
}

TEST(FrameHash, FnvOverStripsVerticesAndModifiers) {
  render::DisplayList empty;
  // FNV-1a of the five list-type words 0-4 alone.
  EXPECT_EQ(frame::hash(empty), 0xEB29754B740C25F1ull);

  render::DisplayList list;
  // Five filler vertices put the strip's only vertex at index 5, so that first is not 0 and the
  // check below can shift it.
  list.vertices.resize(5);
  list.vertices.push_back({1.0f, 2.0f, 0.5f, 0.0f, 0.0f, 0xFF00FF00, 0});
  render::Strip s;
  s.first = 5;
  s.count = 1;
  s.control = 0x80000000;
  s.isp_tsp = 1;
  s.tsp = 2;
  s.tcw = 3;
  s.clip = {1, 2, 3, 4};
  s.sprite = 1;
  list.strips[2].push_back(s);
  list.modifiers.push_back({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 0x20000000});
  // Worked out byte by byte from the record layout.
  EXPECT_EQ(frame::hash(list), 0x1BBBDD8739120CD8ull);

  // The first-vertex index is not hashed, the vertices it points at are.
  render::DisplayList moved = list;
  // Removing one filler moves the strip's vertex from index 5 to 4, and first follows it. The
  // strip still means the same vertex, so the hash must stay equal until that vertex itself
  // changes.
  moved.vertices.erase(moved.vertices.begin());
  moved.strips[2][0].first = 4;
  EXPECT_EQ(frame::hash(moved), frame::hash(list));
  moved.vertices[4].u = 0.25f;
  EXPECT_NE(frame::hash(moved), frame::hash(list));
}

} // namespace
