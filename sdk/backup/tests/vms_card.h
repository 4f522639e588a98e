// A memory card on the Maple bus for the file system's tests: doubles at the
// peripheral driver's addresses that answer its requests from a 256-block
// image, with chosen blocks answering as file errors.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "testkit/carried_test.h"
#include "testkit/guest_fixture.h"

namespace backuptest {

namespace kd = game::backup::kd;

inline constexpr uint32_t kDevice = 0x8C2F0000;     // the device record
inline constexpr uint32_t kDeviceInfo = 0x8C2F0040; // its information record
inline constexpr uint32_t kFrame = 0x8C2F0100;      // the reply frame
inline constexpr uint32_t kPort = 1;

class VmsCard {
public:
  // A card of 256 blocks: root 255, FAT 254, directory 253 down to 241, a
  // user area of 200 blocks; read in `ra` phases, written in `wa`.
  explicit VmsCard(uint16_t ra = 1, uint16_t wa = 4) : image(256 * 512, 0), ra_(ra), wa_(wa) {
    guest::write8(kDevice + kd::kAttached, 1);
    guest::write32(kDeviceInfo, 0x0E);
    answer(kd::kGetDevice, [](const CallArgs&) { return kDevice; });
    answer(kd::kGetDeviceInfo, [](const CallArgs&) { return kDeviceInfo; });
    answer(kd::kIsChanged, [this](const CallArgs&) { return changed ? 1u : 0u; });
    answer(kd::kRecognizeChanged, [](const CallArgs&) { return 0u; });
    answer(kd::kGetStatus, [this](const CallArgs&) { return answering ? 1u : 0u; });
    answer(kd::kDevGetStorageInfo, [this](const CallArgs& a) {
      const uint16_t out[5] = {1, 512, wa_, ra_, 0};
      for (uint32_t i = 0; i < 5; ++i)
        guest::write16(a.int_words[0] + 2 * i, out[i]);
      return 0u;
    });
    answer(kd::kSetGetMediaInfo, [this](const CallArgs&) {
      const uint16_t words[11] = {255, 0, 255, 254, 1, 253, 13, 0, 200, 31, 0};
      for (uint32_t i = 0; i < 11; ++i)
        guest::write16(kFrame + 8 + 2 * i, words[i]);
      guest::write8(kFrame + 8 + 14, 7); // icon
      guest::write8(kFrame + 8 + 15, 0);
      reply(kd::kDataTransfer);
      return 1u;
    });
    answer(kd::kSetBlockRead, [this](const CallArgs& a) {
      const uint32_t phase = a.int_words[3], block = a.stack_words[0];
      read_requests.push_back({phase, block});
      if (bad.count(block)) {
        reply(kd::kFileError);
        return 1u;
      }
      const uint32_t bytes = 512 / ra_;
      guest::write_bytes(kFrame + 12, &image[512 * block + bytes * phase], bytes);
      if (garbled.count(block) && phase == 0)
        guest::write8(kFrame + 12, static_cast<uint8_t>(~image[512 * block]));
      reply(kd::kDataTransfer);
      return 1u;
    });
    answer(kd::kSetBlockWrite, [this](const CallArgs& a) {
      const uint32_t phase = a.int_words[3], block = a.stack_words[0], data = a.stack_words[1],
                     words = a.stack_words[2];
      write_requests.push_back({phase, block, words});
      if (block < 256)
        guest::read_bytes(data, &image[512 * block + 4 * words * phase], 4 * words);
      reply(kd::kAcknowledge);
      return 1u;
    });
    answer(kd::kSetGetLastError, [this](const CallArgs& a) {
      completions.push_back({a.int_words[3], a.stack_words[0]});
      reply(bad.count(a.stack_words[0]) ? kd::kFileError : kd::kAcknowledge);
      return 1u;
    });
    guest::write32(game::backup::kPortTable + 4 * 0, kPort);
    guest::write32(game::backup::kDeviceTypeAddress, game::backup::kDeviceType);
    guest::write32(game::backup::kDeviceType + game::backup::devtype::kGetWord, game::backup::kGetWordLittle);
    guest::write32(game::backup::kDeviceType + game::backup::devtype::kSetWord, game::backup::kSetWordLittle);
  }

  struct Request {
    uint32_t phase, block, words = 0;
  };
  std::vector<uint8_t> image;
  std::set<uint32_t> bad;     // blocks that answer 0xFB
  std::set<uint32_t> garbled; // blocks read back with their first byte changed
  bool changed = false;
  bool answering = true;
  std::vector<Request> read_requests, write_requests, completions;

private:
  template <class F> void answer(uint32_t address, F f) {
    doubles_.push_back(std::make_unique<testkit::DispatchDouble>(address));
    // The carried device calls are direct ones.
    doubles_.back()->direct().answers([f](const CallArgs& a) { return CallResult{f(a), 0}; });
  }
  static void reply(uint8_t code) {
    guest::write8(kDevice + kd::kReplyCode, code);
    guest::write32(kDevice + kd::kReplyFrame, kFrame);
  }
  uint16_t ra_, wa_;
  std::vector<std::unique_ptr<testkit::DispatchDouble>> doubles_;
};

// A command server whose first fiber is the current one, so that waits on
// the card can sleep.
class VmsTest : public testkit::GuestTest {
protected:
  void SetUp() override {
    GuestTest::SetUp();
    guest::sp = 0x8C00F000;
    game::vmsfs_c_init(0x01, 0, 0, 0, 0, 0, 0, 0);
    const uint32_t server = guest::read32(game::backup::kCommandServer);
    guest::write32(game::backup::kCurrentServer, server);
    guest::write32(server + game::backup::server::kCurrentFiber, server + game::backup::server::kFibers);
  }
};

} // namespace backuptest
