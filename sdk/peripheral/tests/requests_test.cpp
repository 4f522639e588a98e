// Maple command requests: what each kind places in the frame being built, in
// both swap modes, and how the three layers treat the lock, a second request
// for one peripheral, callbacks and a deferred receive.
#include <functional>
#include <gtest/gtest.h>

#include "sdk/peripheral/tests/fixture.h"
#include "testkit/carried_test.h"

namespace {

using namespace pdtest;
using namespace game::peripheral;
using game::MapleWord;
using W = std::vector<uint32_t>;

constexpr uint32_t kWords = kData; // the caller's data words
constexpr int kPeripheral = 6;     // port B's own device: address byte 0x60

// One request as two layers offer it, with the frame both should build. The two data blocks are
// kept apart because the swap mode treats them in opposite ways.
struct Kind {
  const char* name;
  std::function<int()> plain;  // the front's plain request
  std::function<int()> locked; // the locked builder
  uint8_t code;
  // Words that the builder makes from its arguments: function codes, block locations and the like.
  W data1; // as the caller means them
  // Words copied from the caller's memory at kWords.
  W data2;
};

gptr<unsigned int> data(uint32_t offset = 0) { return gptr<unsigned int>(kWords + offset); }
const MapleWord z(0);

// The lambdas capture by value because they outlive this function's locals. A location word has
// the partition at bit 24, the phase at bit 16 and the block below: 1, 2, 3 give 0x01020003. The
// block is not cut to 16 bits, so in the block read 0x12345 carries into the phase byte and phase
// 2 gives 0x00032345.
std::vector<Kind> kinds() {
  const int n = kPeripheral;
  const W two = {0xAABBCCDD, 0x11223344};
  return {
      {"device request",
       [=] { return game::kdSetDeviceRequest(n, 0, 0, 0, 0, z, z, z); },
       [=] { return game::mpdrv_set_dreq(n, z, z, z); },
       1,
       {},
       {}},
      {"all status",
       [=] { return game::kdSetAllStatusRequest(n, 0, 0, 0, 0, z, z, z); },
       [=] { return game::mpdrv_set_allstatreq(n, z, z, z); },
       2,
       {},
       {}},
      {"reset",
       [=] { return game::kdSetDeviceReset(n, 0, 0, 0, 0, z, z, z); },
       [=] { return game::mpdrv_set_dreset(n, z, z, z); },
       3,
       {},
       {}},
      {"kill",
       [=] { return game::kdSetDeviceKill(n, 0, 0, 0, 0, z, z, z); },
       [=] { return game::mpdrv_set_dkill(n, z, z, z); },
       4,
       {},
       {}},
      {"get condition",
       [=] { return game::kdSetGetCondition(n, 1, 0, 0, 0, 0, z, z); },
       [=] { return game::mpdrv_set_getcond(n, 1, z, z); },
       9,
       {1},
       {}},
      {"get condition 2",
       [=] { return game::kdSetGetCondition2(n, 1, data(), 2, 0, 0, 0, 0); },
       [=] { return game::mpdrv_set_getcond2(n, 1, data(), 2); },
       9,
       {1},
       two},
      {"media info",
       [=] { return game::kdSetGetMediaInfo(n, 0x100, 1, 0, 0, 0, 0, z); },
       [=] { return game::mpdrv_set_getminfo(n, 0x100, 1, z); },
       10,
       {0x100, 0x01000000},
       {}},
      {"block read",
       [=] { return game::kdSetBlockRead(n, 2, 0, 2, 0x12345, 0, 0, 0, 0); },
       [=] { return game::mpdrv_set_bread(n, 2, 0, 2, 0x12345); },
       11,
       {2, 0x00032345},
       {}},
      {"block write",
       [=] { return game::kdSetBlockWrite(n, 4, 1, 0, 5, data(), 2, 0, 0, 0, 0); },
       [=] { return game::mpdrv_set_bwrite(n, 4, 1, 0, 5, data(), 2); },
       12,
       {4, 0x01000005},
       two},
      {"last error",
       [=] { return game::kdSetGetLastError(n, 2, 1, 2, 3, 0, 0, 0, 0); },
       [=] { return game::mpdrv_set_getlerr(n, 2, 1, 2, 3); },
       13,
       {2, 0x01020003},
       {}},
      {"set condition",
       [=] { return game::kdSetSetCondition(n, 0x100, data(), 1, 0, 0, 0, 0); },
       [=] { return game::mpdrv_set_setcond(n, 0x100, data(), 1); },
       14,
       {0x100},
       {two[0]}},
      {"FT4 control",
       [=] { return game::kdSetFT4Control(n, data(), 0, 0, 0, 0, z, z); },
       [=] { return game::mpdrv_set_ft4ctrl(n, data(), z, z); },
       15,
       {0x10},
       {two[0]}},
      {"AR control",
       [=] { return game::kdSetARControl(n, data(), 0, 0, 0, 0, z, z); },
       [=] { return game::mpdrv_set_arctrl(n, data(), z, z); },
       16,
       {0x20},
       {two[0]}},
      {"camera",
       [=] { return game::kdSetCameraCommand(n, data(), z, z, 0, 0, 0, 0); },
       [=] { return game::mpdrv_set_cameracommand(n, data(), z, z); },
       17,
       {0x800},
       {two[0]}},
      {"transmit again",
       [=] { return game::kdSetTransmitAgain(n, 0, 0, 0, 0, z, z, z); },
       [=] { return game::mpdrv_set_transagain(n, z, z, z); },
       252,
       {},
       {}},
      {"free command",
       [=] { return game::kdSetUniCommand(n, 2, 31, data(), 2, 0, 0, 0, 0); },
       [=] { return game::mpdrv_set_unicommand(n, 2, 31, data(), 2); },
       31,
       {2},
       two},
      {"free command 2",
       [=] { return game::kdSetUniCommand2(n, 31, data(), 1, data(4), 1, 0, 0, 0, 0); },
       [=] { return game::mpdrv_set_unicommand2(n, 31, data(), 1, data(4), 1); },
       31,
       {two[0]},
       {two[1]}},
  };
}

// The frame a request for peripheral 6 places first in an empty list.
W expected_frame(const Kind& k, bool swap) {
  const uint32_t n = static_cast<uint32_t>(k.data1.size() + k.data2.size());
  // For the media info request, with n = 2, the descriptor is 0x00010002. The header is 0x0240600A
  // in swap mode 0 and the same bytes reversed, 0x0A604002, in mode 1.
  W w = {n | 1u << 16, receive_area(6, 0) & 0x0FFFFFFF,
         swap ? (uint32_t{k.code} << 24 | 0x60u << 16 | 0x40u << 8 | n)
              : (k.code | 0x60u << 8 | 0x40u << 16 | n << 24)};
  // The builder's own words are reversed in mode 0, so 0x100 is placed as 0x00010000. In mode 1
  // they go in as they are.
  for (uint32_t v : k.data1)
    w.push_back(swap ? v : __builtin_bswap32(v));
  // The caller's words go the other way: 0xAABBCCDD is placed unchanged in mode 0 and as
  // 0xDDCCBBAA in mode 1.
  for (uint32_t v : k.data2)
    w.push_back(swap ? __builtin_bswap32(v) : v);
  return w;
}

class Requests : public PeripheralTest {
protected:
  void SetUp() override {
    PeripheralTest::SetUp();
    start_driver();
    // The same two words that kinds() expects as the caller's data; if one changes, the other must
    // too.
    put_words(kWords, {0xAABBCCDD, 0x11223344});
  }
};

TEST_F(Requests, EachKindPlacesItsFrameInBothSwapModes) {
  for (bool swap : {false, true}) {
    for (const Kind& k : kinds()) {
      SCOPED_TRACE(std::string(k.name) + (swap ? " swap 1" : " swap 0"));
      // Every kind uses peripheral 6, which would refuse the next one while its last command is
      // still marked as placed. The ids are not reset here, so each round reads the current one
      // first.
      empty_list();
      game::mpdrv_swapmode(swap ? 1 : 0);
      const uint32_t id = work_word(wa::next_id);
      EXPECT_EQ(k.plain(), static_cast<int>(id));
      const W want = expected_frame(k, swap);
      EXPECT_EQ(list(static_cast<uint32_t>(want.size())), want);
      // The length counts all words of the frame: descriptor, receive address, header and data.
      EXPECT_EQ(work_word(wa::last_length), want.size());
      EXPECT_EQ(guest::read8(kLockByte), 0) << "the lock is released";
      // A second request for the peripheral before a send is refused.
      EXPECT_EQ(k.locked(), -1);
      EXPECT_EQ(work_word(wa::last_length), want.size());
      EXPECT_EQ(work_word(wa::next_id), id + 1);
    }
  }
}

TEST_F(Requests, UnderTheLockNothingIsQueuedButTheResetPatternStillIs) {
  // 0x80 is what the SH-4's TAS.B instruction leaves in a byte that was 0, so this looks like a
  // lock that someone else holds.
  guest::write8(kLockByte, 0x80);
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(k.plain(), -2);
    EXPECT_EQ(k.locked(), -2);
    // A refused request must not release a lock it did not take; clearing it here would let two
    // holders in at once.
    EXPECT_EQ(guest::read8(kLockByte), 0x80);
    EXPECT_EQ(work_word(wa::last_length), 0u);
  }
  EXPECT_EQ(game::kdSetGetConditionEx(6, 1, 0x8C0A0000, z, 0, 0, 0, 0), -2);
  // Nothing is registered in the callback entry either, since no command exists that could be
  // answered.
  EXPECT_EQ(guest::read32(kKdCallbacks + 6 * 24 + 12 + 8), 0u);
  EXPECT_EQ(game::mpdrv_set_end(z, z, z, z), -2);
  // The reset pattern takes a port, not a peripheral, and does not depend on the lock. It returns
  // 0 rather than an id because it places a bare port control with no reply to match.
  EXPECT_EQ(game::kdSetResetPattern(2, 0, 0, 0, 0, z, z, z), 0);
  EXPECT_EQ(list(1), W{0x00020300});
  EXPECT_EQ(game::mpdrv_set_hreset(3), 0);
  EXPECT_EQ(list(2), (W{0x00020300, 0x00030300}));
}

TEST_F(Requests, CallbackEntriesFollowTheReadyWordAndOnlyPlacedCommandsRegister) {
  // Peripheral 6 has two entries 12 bytes apart, and the ready word picks one: 1 the second, 0 the
  // first. An entry holds the peripheral, the command's id and the function.
  const struct { uint32_t ready, entry; } cases[] = {{1, 0x8C110CA0}, {0, 0x8C110C94}};
  for (const auto& c : cases) {
    empty_list();
    set_work_word(wa::ready, c.ready);
    const int r = game::kdSetGetConditionEx(6, 1, 0x8C0A0000, z, 0, 0, 0, 0);
    ASSERT_GE(r, 1);
    EXPECT_EQ(words(c.entry, 3), (W{6, static_cast<uint32_t>(r), 0x8C0A0000}));
    EXPECT_EQ(guest::read8(kLockByte), 0);
  }
  // The builder's -1 registers nothing and still releases the lock.
  guest::write32(0x8C110CA0 + 8, 0);
  set_work_word(wa::ready, 1);
  // The loop's last command for peripheral 6 is still in the list, so this one is refused. The
  // function word was cleared just before and a different address is passed, so a wrong
  // registration would show.
  EXPECT_EQ(game::kdSetGetConditionEx(6, 1, 0x8C0B0000, z, 0, 0, 0, 0), -1);
  EXPECT_EQ(guest::read32(0x8C110CA0 + 8), 0u);
  EXPECT_EQ(guest::read8(kLockByte), 0);
}

TEST_F(Requests, APlainRequestCompletesADeferredReceiveWhateverItsResult) {
  // A receive that found the lock held left the deferred word; the frame is
  // in flight (ready 0) and its transfer has ended.
  game::FUN_8c0465c4();
  set_work_word(wa::ready, 0);
  set_work_word(wa::deferred_receive, 1);
  guest::write32(kMapleStart, 0);
  // The lock is held for the first two requests and then freed, which separates the request's own
  // result from whether the deferred receive gets done.
  guest::write8(kLockByte, 0x80);
  EXPECT_EQ(game::kdSetGetConditionEx(0, 1, 0x8C0A0000, z, 0, 0, 0, 0), -2);
  EXPECT_EQ(work_word(wa::deferred_receive), 1u) << "a request with callback under the lock does not receive";
  // A plain request tries the deferred receive even when it is itself refused, but that receive
  // needs the same lock, so the word stays set.
  EXPECT_EQ(game::kdSetDeviceRequest(0, 0, 0, 0, 0, z, z, z), -2);
  EXPECT_EQ(work_word(wa::deferred_receive), 1u) << "the receive finds the lock still held";
  guest::write8(kLockByte, 0);
  // With the lock free, one call does both: it completes the receive, which clears the deferred
  // word and makes the driver ready, and it places its own command.
  EXPECT_GE(game::kdSetDeviceRequest(0, 0, 0, 0, 0, z, z, z), 1);
  EXPECT_EQ(work_word(wa::deferred_receive), 0u);
  EXPECT_EQ(work_word(wa::ready), 1u);
  // Exactly one receive is counted, so the attempts under the lock did not count.
  EXPECT_EQ(guest::read32(kKdSystemInfo + sys::receives), 1u);
}

TEST_F(Requests, TheEndMarkSetsBit31OfTheLastDescriptorOnce) {
  game::mpdrv_set_dreq_ns(0);
  game::mpdrv_set_dreq_ns(6);
  // A device request has no data, so each frame is 3 words. The two units are on different ports
  // and get no NOPs between them, which puts the second descriptor at index 3.
  const W before = list(6);
  game::mpdrv_set_end_ns();
  game::mpdrv_set_end_ns();
  W after = before;
  // The mark is set, not toggled or added, so the second call changes nothing. The first frame's
  // descriptor must stay unmarked, or the bus would stop before the second frame.
  after[3] |= 0x80000000u;
  EXPECT_EQ(list(6), after);
}

TEST_F(Requests, TheDebugPrintFormatsABusyMessageForTheHookOnlyInDebugMode) {
  constexpr uint32_t kHook = 0x8C0A0000;
  const char text[] = "maple: busy %x";
  guest::write_bytes(kDebugMessage, text, sizeof text);
  guest::write32(kDebugHook, kHook);
  testkit::DispatchDouble hook(kHook);
  // With the lock held the send returns -2 in both runs, so the debug mode is the only thing that
  // decides whether the hook is called.
  guest::write8(kLockByte, 0x80);
  const MapleWord busy(0x1234);
  EXPECT_EQ(game::mpdrv_frame_send(z, busy, z, z), -2);
  EXPECT_TRUE(hook.calls().empty()) << "silent while the debug mode is 0";
  game::mpdrv_debugmode(1);
  EXPECT_EQ(game::mpdrv_frame_send(z, busy, z, z), -2);
  ASSERT_EQ(hook.calls().size(), 1u);
  // The hook gets the address of the finished text, not the format and its words, so the text must
  // be read from the buffer.
  EXPECT_EQ(hook.calls()[0].words[0], kTextBuffer);
  std::string said;
  for (uint32_t a = kTextBuffer; guest::read8(a) != 0; ++a)
    said.push_back(static_cast<char>(guest::read8(a)));
  EXPECT_EQ(said, "maple: busy 1234");
  // Guest code reaches it with the format and the words on the stack.
  CallArgs args{};
  args.stack_words[0] = kDebugMessage;
  args.stack_words[1] = 0xBEEF;
  args.stack_count = 2;
  guest::call(0x8C048A08, args);
  ASSERT_EQ(hook.calls().size(), 2u);
  // "maple: busy " is 12 characters long, so the formatted number starts at offset 12. Read as a
  // little-endian word, its four letters 62 65 65 66 are 0x66656562.
  EXPECT_EQ(guest::read8(kTextBuffer + 12), 'b');
  EXPECT_EQ(guest::read32(kTextBuffer + 12), 0x66656562u); // "beef"
}

} // namespace
