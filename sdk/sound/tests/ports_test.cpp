// Port references, one-shot limits, status readers, stream ports, sound-memory
// access and the block map.
#include <gtest/gtest.h>

#include "runtime/cpu.h"
#include "runtime/hw.h"
#include "sdk/sound/tests/fixture.h"

namespace soundtest {
namespace {

using namespace game::sound;

// Every test here begins with the driver started. If start() fails, the fatal assertion in SetUp
// keeps the test body from running.
class Ports : public SoundTest {
protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_EQ(start(), 0u);
  }
  // The library hands the port back through an out word, here at the top of a temporary guest
  // stack frame. The word is read while the frame is still live, because the stack space may be
  // reused after that. A failed open is recorded by EXPECT, but the function still returns
  // whatever the word holds.
  static game::SoundPort open_midi() {
    carried::StackFrame frame(8);
    EXPECT_EQ(game::sdMidiOpen(gptr<uint32_t>(guest::sp)), 0u);
    return game::SoundPort(guest::read32(guest::sp));
  }
  static uint32_t record(uint32_t index) { return kPortTable + port::kSize * index; }
};

TEST_F(Ports, MidiRecordsAreTakenLowestFirstAndReused) {
  // MIDI ports use indices 2 to 9 of the port table, so the eighth open yields record(9) and
  // leaves none for the open that follows.
  for (uint32_t i = 0; i < 8; ++i)
    EXPECT_EQ(open_midi().addr, record(2 + i));
  carried::StackFrame frame(8);
  // The marker goes in first, so that the zero read back proves the failed open cleared the word.
  guest::write32(guest::sp, 0x1234);
  EXPECT_EQ(game::sdMidiOpen(gptr<uint32_t>(guest::sp)), err::kNoFree);
  EXPECT_EQ(guest::read32(guest::sp), 0u);
  // The kind word, the number and word 3 of each block survive open and close.
  EXPECT_EQ(game::sdMidiClose(game::SoundPort(record(5))), 0u);
  EXPECT_EQ(guest::read32(record(5) + port::kTarget), 0x100u); // the default block
  EXPECT_EQ(game::sdModuleClose(static_cast<int>(record(5))), err::kBadHandle);
  guest::write32(record(5) + port::kTarget + 12, 0x55);
  EXPECT_EQ(open_midi().addr, record(5));
  EXPECT_EQ(guest::read32(record(5) + port::kTarget + 12), 0x55u);
  // Numbers count from the first MIDI record, so record 5 has number 5 - 2 = 3.
  EXPECT_EQ(guest::read8(record(5) + port::kNumber), 3);
  EXPECT_EQ(guest::read32(record(5) + port::kKind), kTagMidi);
  // A kind that is none of the three leaves the out word alone.
  guest::write32(guest::sp, 0x1234);
  EXPECT_EQ(game::sdModuleOpen(gptr<int>(guest::sp), kTagGlobal), err::kBadKind);
  EXPECT_EQ(guest::read32(guest::sp), 0x1234u);
  EXPECT_EQ(game::sdMidiCloseAll(), 0u);
  EXPECT_EQ(game::sdMidiCloseAll(), 0u);
}

TEST_F(Ports, OneShotOpensAreLimitedByTheSlotCount) {
  carried::StackFrame frame(8);
  const gptr<uint32_t> out(guest::sp);
  for (int i = 0; i < 8; ++i)
    ASSERT_EQ(game::sdShotOpen(out), 0u) << i;
  EXPECT_EQ(game::sdShotOpen(out), err::kNoShotSlot);
  const game::SoundPort last(guest::read32(out.addr));
  EXPECT_EQ(game::sdShotClose(last), 0u);
  EXPECT_EQ(game::sdShotOpen(out), 0u);
  // The limit is a test for equality: a lower count lets opens go on.
  ASSERT_EQ(game::sdSysSetSlotNum(44, 4, 0), 0u);
  // Eight ports are open when the limit drops to 4. As 8 is not equal to 4, this open passes and
  // the count goes to 9.
  EXPECT_EQ(game::sdShotOpen(out), 0u);
  EXPECT_EQ(guest::read8(kWorkArea + wk::kShotsOpen), 9);
  ASSERT_EQ(game::sdSysSetSlotNum(44, 0, 0), 0u);
  EXPECT_EQ(game::sdSysSetSlotNum(44, 20, 1), err::kArgument);
  EXPECT_EQ(game::sdSysSetSlotNum(0, 0, 17), err::kArgument);
}

TEST_F(Ports, StatusReadersAndTheErrorWordsVersionRule) {
  const game::SoundPort p = open_midi();
  // Status entries are 64 bytes each, picked by the port's number byte. The test fills the entry
  // in the driver's place and then reads it back through the library.
  const uint32_t entry = kStatus + 64 * guest::read8(p.addr);
  set_sound_word(entry + 0, 0x00020011);               // flags 0x11, error bits 0x0002
  set_sound_word(entry + 4, 0x00000000 | (0x80 + 10)); // volume 10
  set_sound_word(entry + 16, 0x7FFF);                  // pitch -1
  carried::StackFrame frame(16);
  // The address is kept because a second frame further down moves guest::sp, while this frame
  // stays live to the end of the test.
  const uint32_t out = guest::sp;
  struct Version {
    uint8_t b0, b1, b2;
    uint32_t expected;
  };
  // The stored error bits 0x0002 come back eight bits higher, as 0x200, for version 2/80/1 and as
  // 0 for the other two versions tried.
  for (const Version& v : {Version{2, 80, 1, 0x200}, Version{2, 81, 0, 0}, Version{3, 80, 1, 0}}) {
    guest::write8(kWorkArea + wk::kVersion, v.b0);
    guest::write8(kWorkArea + wk::kVersion + 1, v.b1);
    guest::write8(kWorkArea + wk::kVersion + 2, v.b2);
    ASSERT_EQ(game::sdMidiGetErr(p, gptr<unsigned>(out)), 0u);
    EXPECT_EQ(guest::read32(out), v.expected) << int(v.b1);
  }
  EXPECT_EQ(game::sdMidiGetErr(p, gptr<unsigned>(0xFFFFFFFF)), err::kBadOut);
  EXPECT_EQ(game::sdMidiGetVol(p, gptr<char>(out)), 0u);
  EXPECT_EQ(guest::read8(out), 10);
  EXPECT_EQ(game::sdMidiGetPitch(p, gptr<short>(out)), 0u);
  EXPECT_EQ(guest::read16(out), 0xFFFF);
  EXPECT_EQ(game::sdMidiGetVol(p, gptr<char>(0)), err::kNullOut);
  // The one-shot twin keeps the driver's error bits as they are.
  carried::StackFrame more(8);
  ASSERT_EQ(game::sdShotOpen(gptr<uint32_t>(guest::sp)), 0u);
  const game::SoundPort shot(guest::read32(guest::sp));
  // The one-shot entries follow the eight MIDI entries, 8 * 64 = 512 bytes in.
  set_sound_word(kStatus + 512 + 64 * guest::read8(shot.addr), 0x00020000);
  ASSERT_EQ(game::sdShotGetErr(shot, gptr<unsigned>(out)), 0u);
  EXPECT_EQ(guest::read32(out), 2u);
}

TEST_F(Ports, StreamPortsOfTheSetUpDoNothing) {
  // Later checks are relative to this count, so commands that are already waiting do not disturb
  // them.
  const uint32_t waiting = guest::read32(kWorkArea + wk::kWaiting);
  const game::SoundPort stream(record(port::kStreamFirst + 3));
  EXPECT_EQ(game::sdPstmStop(stream), 0u);
  EXPECT_EQ(game::sdPstmStopWrk(stream), 0u);
  EXPECT_EQ(game::sdSndStopAll(), 0u);
  EXPECT_EQ(guest::read32(kWorkArea + wk::kWaiting), waiting + 1); // the stop-all command only
  EXPECT_EQ(game::sdPstmStop(game::SoundPort(0)), err::kNullHandle);
  // A channel count of 4 is accepted by the start, 5 is not.
  const uint32_t w = kStreamWork + stream::kSize * 3;
  guest::write8(w + stream::kChannels, 5);
  EXPECT_EQ(game::sdPstmPlay(stream, 1, 44100), err::kArgument);
  guest::write8(w + stream::kChannels, 4);
  EXPECT_EQ(game::sdPstmPlay(stream, 1, 44100), 0u);
  // One command from the stop-all and four from the accepted start make 5; the refused start
  // queued none.
  EXPECT_EQ(guest::read32(kWorkArea + wk::kWaiting), waiting + 5);
  EXPECT_EQ(guest::read32(w + stream::kRingEmpty + 12), 0u);
}

TEST_F(Ports, TheBaseNoteOfARate) {
  carried::StackFrame frame(8);
  const gptr<uint8_t> note(guest::sp), fine(guest::sp + 1);
  // R = 44100, S = 1200 (the fixture's constants): g = trunc(log2(R / hz) * 1200).
  struct Case {
    float hz;
    int32_t g;
  };
  // For 22050 Hz g is 1200, which gives note (1200 + 127) / 256 = 5 and fine 5 * 256 - 1200 = 80.
  // For 88200 Hz the division truncates toward zero, -1073 / 256 = -4, stored as 252, and fine is
  // 1200 mod 256 = 176.
  for (const Case& c : {Case{44100.0f, 0}, Case{22050.0f, 1200}, Case{88200.0f, -1200}}) {
    game::sdPstmCalcHzToBaseNote(note, fine, c.hz);
    EXPECT_EQ(guest::read8(note.addr), static_cast<uint8_t>((c.g + 127) / 256)) << c.hz;
    EXPECT_EQ(guest::read8(fine.addr), static_cast<uint8_t>(-c.g)) << c.hz;
  }
}

TEST_F(Ports, SoundMemoryAccess) {
  set_sound_word(4, 0x44332211);
  carried::StackFrame frame(8);
  const uint32_t out = guest::sp;
  // The word lies in memory low byte first, so offset 5 holds 0x22 and the half-word at 6 is
  // 0x4433. Offset 6 is not a multiple of 4, hence the refusal of the 32-bit read.
  EXPECT_EQ(game::sdSndMemReadUint8(5, gptr<uint8_t>(out)), 0u);
  EXPECT_EQ(guest::read8(out), 0x22);
  EXPECT_EQ(game::sdSndMemReadUint16(6, gptr<uint16_t>(out)), 0u);
  EXPECT_EQ(guest::read16(out), 0x4433);
  EXPECT_EQ(game::sdSndMemReadUint32(6, gptr<uint32_t>(out)), err::kMisaligned);
  EXPECT_EQ(game::sdSndMemWriteUint32(0x200000, 7), 0u);
  EXPECT_EQ(game::sdSndMemWriteSint8(7, 0x99), 0u);
  EXPECT_EQ(sound_word(4), 0x99332211u);
  // A clear that would run past the end of sound memory stops there.
  set_sound_word(0x1FFFFC, 5);
  EXPECT_EQ(game::sdSndMemClear(0x1FFFFC, 64), 0u);
  EXPECT_EQ(sound_word(0x1FFFFC), 0u);
}

TEST_F(Ports, TheBlockMap) {
  carried::StackFrame frame(8);
  const gptr<uint32_t> address(guest::sp), size(guest::sp + 4);
  EXPECT_EQ(game::sdSndMemBlockGetMap(0x12345678, 0, address, size), err::kBadTag);
  EXPECT_EQ(guest::read32(address.addr), 0u);
  EXPECT_EQ(guest::read32(size.addr), 0xFFFFFFFFu);
  // The marker 7 shows the difference between the refusals: an unknown tag overwrites both out
  // words, a bad number leaves them alone.
  guest::write32(address.addr, 7);
  EXPECT_EQ(game::sdSndMemBlockGetMap(kTagSfpb, 1, address, size), err::kBadNumber);
  EXPECT_EQ(guest::read32(address.addr), 7u);
  // Allocation refuses number 2 of this kind although the query on the next line accepts it, so
  // the two calls have different limits.
  EXPECT_EQ(game::sdSndMemBlockAllocate(kTagSmdb, 2, 0x1000, 0x100), err::kBadNumber);
  EXPECT_EQ(game::sdSndMemBlockGetMap(kTagSmdb, 2, address, size), 0u);
  EXPECT_EQ(game::sdSndMemBlockGetMap(kTagSmsb, -1, address, size), err::kBadNumber);
  EXPECT_EQ(game::sdSndMemAllocateBank(kTagSosb, 15, 0x5000, 0x600), 0u);
  EXPECT_EQ(game::sdSndMemBlockGetMap(kTagSosb, 15, address, size), 0u);
  EXPECT_EQ(guest::read32(address.addr), 0x5000u);
  // The driver's map in sound memory gets the entry too: this kind starts at 256, entries are 8
  // bytes, and the size is the second word.
  EXPECT_EQ(sound_word(kMap + 256 + 8 * 15 + 4), 0x600u);
}

} // namespace
} // namespace soundtest

namespace soundtest {
namespace {

class OnMemory : public Ports {};

TEST_F(OnMemory, PiecesFillTheRingAndTheWordPastItsEnd) {
  // The ring holds 0x1000 / 0x400 = 4 pieces, so the fourth piece brings the write position back
  // to the start.
  constexpr uint32_t kRing = 0x100000, kRingSize = 0x1000, kPiece = 0x400;
  ASSERT_EQ(game::sdSndMemBlockAllocate(kTagSpsr, 0, kRing, kRingSize), 0u);
  const game::SoundPort p(record(port::kStreamFirst));
  const uint32_t w = kStreamWork;
  // The port is put into its playing state by hand, without an open or start call. These fields
  // must agree with each other: one channel, one held slot, ring 0, and both positions at the
  // beginning.
  guest::write32(p.addr + port::kInUse, 1);
  guest::write8(w + stream::kChannels, 1);
  guest::write8(w + stream::kSlotsHeld, 1);
  guest::write8(w + stream::kSlot, 0);
  guest::write8(w + stream::kRing, 0);
  guest::write32(w + stream::kFormat, 1);
  guest::write32(w + stream::kRingEmpty, 1);
  guest::write32(w + stream::kWritePos, 0);
  guest::write32(w + stream::kWraps, 0);
  guest::write32(w + stream::kOnMemory, 1);
  guest::write32(w + stream::kPieceSize, kPiece);
  guest::write32(w + stream::kReadPos, 0);
  // Each source word carries its own offset, so a word found in the ring tells which part of the
  // source it came from.
  for (uint32_t i = 0; i < 0x2000; i += 4)
    guest::write32(kData + i, 0xC0000000 | i);
  const uint32_t block = block_of(kData, 0x2000, 0);
  guest::write32(w + stream::kBlock, block);

  // Interrupts masked: only these calls serve the port.
  cpu::sr = 0x400000F0;
  // The order matters: the server starts a piece, the clock runs until its transfer is over, and
  // only then can sdSysServer finish it, since no interrupt will.
  auto serve = [&] {
    EXPECT_EQ(game::sdPstmOnMemServer(p), 0u);
    hw::tick(20000); // the piece's transfer ends
    game::sdSysServer();
  };
  serve();
  EXPECT_EQ(guest::read32(w + stream::kWritePos), kPiece);
  EXPECT_EQ(sound_word(kRing), 0xC0000000u);
  serve();
  // The piece after the one at the ring's start copies its first word past the end.
  EXPECT_EQ(sound_word(kRing + kRingSize), 0xC0000000u);
  serve();
  serve();
  EXPECT_EQ(guest::read32(w + stream::kWritePos), 0u);
  EXPECT_EQ(guest::read32(w + stream::kWraps), 1u);
  EXPECT_EQ(sound_word(kRing + 0xC00), 0xC0000C00u);
  // A piece that would run past the ring's end is refused.
  guest::write32(w + stream::kWritePos, 0xC00);
  const uint32_t large = block_of(kData, 0x600, 0);
  // 0xC00 + 0x600 = 0x1200 exceeds the ring's 0x1000. The refusal must leave the write position
  // where it was.
  EXPECT_EQ(game::sdPstmTransferWaveData(p, 0, large), err::kArgument);
  EXPECT_EQ(guest::read32(w + stream::kWritePos), 0xC00u);
}

} // namespace
} // namespace soundtest
