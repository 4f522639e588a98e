// The file system's card I/O: presence tests, the media information, one
// 512-byte block read or written in the phases the card announces, the bank
// commands of cards with several banks, the retry wrappers over them, and the
// word routines in either byte order.
#include <cstdio>
#include <functional>

#include "bridge/indirect.h"
#include "runtime/guest.h"
#include "sdk/backup/globals.h"
#include "sdk/backup/library.h"
#include "sdk/backup/vmsfs_internal.h"
#include "sdk/clib/clib.h"
#include "sdk/peripheral/peripheral.h"

namespace game {

namespace {

using namespace backup;

// Talks to a card through the peripheral driver: a request is sent, polled until it completes, and
// answered by a reply code and frame read from the device's memory. The vmsio functions carry out
// one operation on a drive, which the port table turns into a driver port; the vmsfs retry
// wrappers repeat those operations and narrow their error codes. Block reads and writes take their
// phase count and phase size from the drive's media record, so these must be filled in first, as
// vmsio_get_media_info does for the record it is given. The waits of one operation share a single
// Patience, so its limit covers all phases together.
constexpr int32_t kNoCard = -255;
constexpr int32_t kChanged = -208;
constexpr int32_t kWriteFailed = -192;
constexpr int32_t kBankFailed = -222;
constexpr int32_t kFailed = -65536;

// Nothing runs between two passes of a wait here, so a card that never
// answers would hold the game for good: a request gives up after this many.
constexpr uint32_t kPatience = 1000;

uint32_t port_of(uint32_t drive) { return word(kPortTable + 4 * drive); }
uint32_t device(uint32_t port) { return kdGetDevice(static_cast<int>(port)); }
uint32_t device_info(uint32_t port) { return kdGetDeviceInfo(static_cast<int>(port)); }
bool changed(uint32_t port) { return kdIsChanged(static_cast<int>(port)) != 0; }
void recognise_change(uint32_t port) { kdRecognizeChanged(static_cast<int>(port)); }

void sleep_turn() { vmsfb_sleep(0, 0, 0, 0, 0, 0, 0, 0); }

// Counts the passes of one request; past the limit says so once a drive.
class Patience {
public:
  explicit Patience(uint32_t drive) : drive_(drive) {}
  bool spent() {
    // False for the first 1000 calls and true from the 1001st on.
    if (++passes_ <= kPatience)
      return false;
    // Static, so shared by all Patience objects: later requests that give up on the same drive
    // stay quiet. The mask keeps the index within the eight entries.
    static bool told[8];
    bool& once = told[drive_ & 7];
    if (!once) {
      once = true;
      std::fprintf(stderr, "card: drive %d does not answer\n", static_cast<int>(drive_));
    }
    return true;
  }

private:
  uint32_t drive_;
  uint32_t passes_ = 0;
};

// Sends a request (again after a turn while the driver refuses it) and waits
// for it to complete. 0, or -255 when the card does not answer.
int32_t send_and_wait(Patience& patience, uint32_t port, const std::function<int32_t()>& send) {
  // A negative value means the driver refused the request; any other is the number to poll with.
  // The callable may run many times, so it must build the same request each time.
  int32_t request = send();
  while (request < 0) {
    if (patience.spent())
      return kNoCard;
    sleep_turn();
    request = send();
  }
  // A status of 0 means still pending; whether the request went well shows only in the reply code,
  // which the callers read.
  while (kdGetStatus(static_cast<int>(port), static_cast<int>(request)) == 0) {
    if (patience.spent())
      return kNoCard;
    sleep_turn();
  }
  return 0;
}

// One phase of a block request: sent and awaited with the card unchanged
// before and after, and sent again while the card asks for it. The reply
// code, or -208 or -255.
int32_t phase_request(Patience& patience, uint32_t port, const std::function<int32_t()>& send) {
  for (;;) {
    if (changed(port))
      return kChanged;
    if (send_and_wait(patience, port, send) != 0)
      return kNoCard;
    // Tested again before the reply is read, so that an answer is not taken from a card swapped
    // during the wait.
    if (changed(port))
      return kChanged;
    // The code is one unsigned byte, 0 to 255, so it cannot be mistaken for the negative results;
    // callers rely on this when they test for less than zero.
    const uint8_t code = guest::read8(device(port) + kd::kReplyCode);
    if (code != kd::kTransmitAgain)
      return code;
    if (patience.spent())
      return kNoCard;
  }
}

// A device attached and recognised.
bool present(uint32_t port) {
  return guest::read8(device(port) + kd::kAttached) != 0 && (word(device_info(port)) & 2) != 0;
}

// A card with several banks carries the letters BANK at bytes 20 to 23 of its device information.
bool has_banks(uint32_t port) {
  const uint32_t info = device_info(port);
  return guest::read8(info + 20) == 'B' && guest::read8(info + 21) == 'A' && guest::read8(info + 22) == 'N' &&
         guest::read8(info + 23) == 'K';
}

// Sends a bank command until it is answered with something other than
// "transmit again"; the reply code, or a negative result.
int32_t bank_request(uint32_t drive, uint32_t port, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  Patience patience(drive);
  for (;;) {
    if (send_and_wait(patience, port, [&] { return vmsio_kd_bank_command(port, a, b, c, d); }) != 0)
      return kNoCard;
    // Tested only after the reply, unlike in phase_request; the three callers recognise any
    // earlier change just before they come here.
    if (changed(port)) {
      sleep_turn();
      return kChanged;
    }
    const uint8_t code = guest::read8(device(port) + kd::kReplyCode);
    if (code != kd::kTransmitAgain)
      return code;
    if (patience.spent())
      return kNoCard;
  }
}

// Signed, so a byte of 0xFF reads as -1; vmsio_bank_lock compares against that, and
// vmsio_bank_info casts back where it needs a count.
int8_t frame_byte(uint32_t port, uint32_t offset) {
  return static_cast<int8_t>(guest::read8(word(device(port) + kd::kReplyFrame) + offset));
}

} // namespace

void vmsio_init() {
  CARRIED_ENTRY("vmsio_init", 0x8C059678);
  // With no hook set, vmsio_block_write takes its final code from the device reply.
  put(kWriteHook, 0);
}

void vmsio_exit() { CARRIED_ENTRY("vmsio_exit", 0x8C059682); }

int32_t vmsio_isready(uint32_t drive) {
  CARRIED_ENTRY("vmsio_isready", 0x8C059DE8, drive);
  // Ignores the change flag, unlike vmsio_ismount: a card with an unrecognised change can be ready
  // without being mounted.
  return carried::result(testing, present(port_of(drive)) ? 1 : 0);
}

int32_t vmsio_ismount(uint32_t drive) {
  CARRIED_ENTRY("vmsio_ismount", 0x8C059E50, drive);
  const uint32_t port = port_of(drive);
  int32_t result = 0;
  if (guest::read8(device(port) + kd::kAttached) != 0 && !changed(port))
    result = (word(device_info(port)) & 2) != 0 ? 1 : 0;
  return carried::result(testing, result);
}

int32_t vmsio_get_media_info(uint32_t drive, uint32_t record) {
  CARRIED_ENTRY("vmsio_get_media_info", 0x8C05968C, drive, record);
  // Room at the guest stack pointer for the storage information that the driver writes and the
  // code below reads back.
  carried::StackFrame frame(16);
  const uint32_t port = port_of(drive);
  if (!present(port)) {
    sleep_turn();
    return carried::result(testing, kNoCard);
  }
  // Done before the request, so that the change test in the loop speaks of a swap during this
  // request and not of an older one.
  recognise_change(port);
  Patience patience(drive);
  for (;;) {
    if (send_and_wait(patience, port, [&] {
          return static_cast<int32_t>(carried::call(kd::kSetGetMediaInfo, {port, kd::kStorage, 0}));
        }) != 0)
      return carried::result(testing, kNoCard);
    if (changed(port)) {
      sleep_turn();
      return carried::result(testing, kChanged);
    }
    const uint32_t dev = device(port);
    const uint8_t code = guest::read8(dev + kd::kReplyCode);
    if (code == kd::kTransmitAgain) {
      if (patience.spent())
        return carried::result(testing, kNoCard);
      continue;
    }
    if (code != kd::kDataTransfer)
      return carried::result(testing, kNoCard);
    // The media data starts 8 bytes into the reply frame. The table pairs each record field with
    // its byte offset in that data; offsets 14 and 15 are absent because they hold single bytes,
    // copied separately.
    const uint32_t data = word(dev + kd::kReplyFrame) + 8;
    const struct {
      uint32_t field, offset;
    } words[] = {{media::kLastBlock, 0},    {media::kPartition, 2}, {media::kRoot, 4},     {media::kFatStart, 6},
                 {media::kFatSize, 8},      {media::kDirStart, 10}, {media::kDirSize, 12}, {media::kUserBlocks, 16},
                 {media::kSpareBlocks, 18}, {media::kWord20, 20}};
    for (const auto& w : words)
      put(record + w.field, get_word(data, w.offset));
    put(record + media::kIcon, guest::read8(data + 14));
    put(record + media::kReserved, guest::read8(data + 15));
    put(record + media::kWord56, 128);
    put(record + media::kBlockMask, 511);
    const uint32_t storage = guest::sp;
    if (kdDevGetStorageInfo(gptr<short>(storage), gptr<unsigned int>(device_info(port))) < 0) {
      sleep_turn();
      return carried::result(testing, kNoCard);
    }
    // The write count comes first in the storage information, at 4, and the read count follows at
    // 6.
    const uint32_t ra = guest::read16(storage + 6), wa = guest::read16(storage + 4);
    put(record + media::kReadPhases, ra);
    put(record + media::kWritePhases, wa);
    // A block is split evenly over its phases: 4 phases give 512 / 4 = 128 bytes each. A count of
    // 0 is stored with a size of 0, which avoids the division by zero.
    put(record + media::kReadPhaseBytes, ra == 0 ? 0 : 512 / ra);
    put(record + media::kWritePhaseBytes, wa == 0 ? 0 : 512 / wa);
    return carried::result(testing, 0);
  }
}

int32_t vmsio_block_read(uint32_t drive, uint32_t block, uint32_t destination) {
  CARRIED_ENTRY("vmsio_block_read", 0x8C05995A, drive, block, destination);
  // Also refuses a card whose change has not been recognised yet, so after a swap something like
  // vmsio_get_media_info has to run before blocks can be read.
  if (vmsio_ismount(drive) == 0) {
    sleep_turn();
    return carried::result(testing, kNoCard);
  }
  const uint32_t port = port_of(drive), media = media_of(drive);
  const uint32_t phases = word(media + media::kReadPhases), bytes = word(media + media::kReadPhaseBytes);
  Patience patience(drive);
  for (uint32_t phase = 0; phase < phases; ++phase) {
    const int32_t code = phase_request(patience, port, [&] {
      return static_cast<int32_t>(carried::call(kd::kSetBlockRead, {port, kd::kStorage, 0, phase, block}));
    });
    if (code < 0)
      return carried::result(testing, code);
    if (code == kd::kFileError)
      return carried::result(testing, kFailed);
    if (code != kd::kDataTransfer)
      return carried::result(testing, kNoCard);
    const uint32_t dev = device(port);
    // The block data follows 12 bytes of frame. Each phase is copied as soon as it arrives, so a
    // failure in a later phase leaves the destination partly filled.
    vmsfs_memcpyl(destination, word(dev + kd::kReplyFrame) + 12, bytes);
    destination += bytes;
  }
  return carried::result(testing, 0);
}

int32_t vmsio_block_write(uint32_t drive, uint32_t block, uint32_t source) {
  CARRIED_ENTRY("vmsio_block_write", 0x8C059AFC, drive, block, source);
  // Two words of guest stack, one for the reply code and one for the reply word, whose addresses
  // the hook receives.
  carried::StackFrame frame(8);
  if (vmsio_ismount(drive) == 0) {
    sleep_turn();
    return carried::result(testing, kNoCard);
  }
  const uint32_t port = port_of(drive), media = media_of(drive);
  const uint32_t phases = word(media + media::kWritePhases), bytes = word(media + media::kWritePhaseBytes);
  Patience patience(drive);
  for (uint32_t phase = 0; phase < phases; ++phase) {
    // The request captures phase and source by reference and may be sent several times; source
    // moves on only after the phase is acknowledged, so a repeat sends the same bytes. The length
    // goes out in 4-byte words: 128 bytes are 32.
    const int32_t code = phase_request(patience, port, [&] {
      return static_cast<int32_t>(
          carried::call(kd::kSetBlockWrite, {port, kd::kStorage, 0, phase, block, source, bytes / 4}));
    });
    if (code < 0)
      return carried::result(testing, code);
    if (code != kd::kAcknowledge)
      return carried::result(testing, kNoCard);
    source += bytes;
  }
  // The completion request, and its reply code through the hook if one is set.
  const uint32_t code_at = guest::sp, reply_word_at = guest::sp + 4;
  for (;;) {
    if (changed(port))
      return carried::result(testing, kChanged);
    // The phase number sent here is one past the last data phase: with 4 phases, 0 to 3 carried
    // the data and 4 asks for the outcome. The block counts as written only once this is
    // acknowledged.
    if (send_and_wait(patience, port, [&] {
          return static_cast<int32_t>(carried::call(kd::kSetGetLastError, {port, kd::kStorage, 0, phases, block}));
        }) != 0)
      return carried::result(testing, kNoCard);
    if (changed(port))
      return carried::result(testing, kChanged);
    const uint32_t hook = word(kWriteHook);
    uint8_t code;
    // A nonzero result from the hook means that it has put the reply code at code_at itself. With
    // no hook, or a result of 0, the code and reply word come from the device and are stored in
    // the same two places.
    if (hook != 0 && guest::call_words4(hook, drive, block, code_at, reply_word_at).r0() != 0) {
      code = guest::read8(code_at);
    } else {
      const uint32_t dev = device(port);
      code = guest::read8(dev + kd::kReplyCode);
      guest::write8(code_at, code);
      put(reply_word_at, word(dev + kd::kReplyWord));
    }
    if (code == kd::kTransmitAgain) {
      if (patience.spent())
        return carried::result(testing, kNoCard);
      continue;
    }
    if (code == kd::kAcknowledge)
      return carried::result(testing, 0);
    // A file error becomes -192, which vmsfs_write_retry passes on, so a refused write stays
    // distinct from a missing card.
    return carried::result(testing, code == kd::kFileError ? kWriteFailed : kNoCard);
  }
}

int32_t vmsio_kd_bank_command(uint32_t port, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  CARRIED_ENTRY("vmsio_kd_bank_command", 0x8C059ED0, port, a, b, c, d);
  carried::StackFrame frame(4);
  const uint32_t command = guest::sp;
  // The command is four bytes, three flags of 0xFF or 0 and a plain value. Changing to bank 2
  // sends 00 00 FF 02, locking sends FF FF 00 00, unlocking FF 00 00 00, and the information
  // request four zeros.
  guest::write8(command, a != 0 ? 0xFF : 0);
  guest::write8(command + 1, b != 0 ? 0xFF : 0);
  guest::write8(command + 2, c != 0 ? 0xFF : 0);
  guest::write8(command + 3, static_cast<uint8_t>(d));
  return carried::result(testing,
                         static_cast<int32_t>(carried::call(kd::kSetUniCommand, {port, kd::kStorage, 31, command, 1})));
}

int32_t vmsio_bank_change(uint32_t drive, uint32_t bank) {
  CARRIED_ENTRY("vmsio_bank_change", 0x8C059F64, drive, bank);
  const uint32_t port = port_of(drive);
  if (!present(port)) {
    sleep_turn();
    return carried::result(testing, kNoCard);
  }
  recognise_change(port);
  // A card without banks counts as success and is sent nothing, whichever bank was asked for.
  if (!has_banks(port))
    return carried::result(testing, 0);
  const int32_t code = bank_request(drive, port, 0, 0, 1, bank);
  if (code < 0)
    return carried::result(testing, code);
  if (code == kd::kFileError)
    return carried::result(testing, kBankFailed);
  if (code != kd::kDataTransfer)
    return carried::result(testing, kNoCard);
  // The reply code alone does not prove the change: the card must also name the requested bank in
  // byte 11 of the frame.
  return carried::result(testing, frame_byte(port, 11) == static_cast<int32_t>(bank) ? 0 : kFailed);
}

int32_t vmsio_bank_lock(uint32_t drive, uint32_t lock) {
  CARRIED_ENTRY("vmsio_bank_lock", 0x8C05A104, drive, lock);
  const uint32_t port = port_of(drive);
  if (!present(port)) {
    sleep_turn();
    return carried::result(testing, kNoCard);
  }
  recognise_change(port);
  if (!has_banks(port))
    return carried::result(testing, 0);
  const int32_t code = bank_request(drive, port, 1, lock, 0, 0);
  if (code < 0)
    return carried::result(testing, code);
  if (code == kd::kFileError)
    return carried::result(testing, kFailed);
  if (code != kd::kDataTransfer)
    return carried::result(testing, kNoCard);
  // Byte 9 must be exactly 0xFF after locking and 0 after unlocking; another value is a failure
  // here, though vmsio_bank_info reads any nonzero value as locked.
  return carried::result(testing, frame_byte(port, 9) == (lock != 0 ? -1 : 0) ? 0 : kFailed);
}

int32_t vmsio_bank_info(uint32_t drive, uint32_t bank, uint32_t locked, uint32_t banks) {
  CARRIED_ENTRY("vmsio_bank_info", 0x8C05A2C4, drive, bank, locked, banks);
  const uint32_t port = port_of(drive);
  if (!present(port)) {
    sleep_turn();
    return carried::result(testing, kNoCard);
  }
  recognise_change(port);
  // These values stand for a card without banks: bank 0, unlocked, one bank in all.
  int32_t current = 0, lock_state = 0, count = 1;
  if (has_banks(port)) {
    const int32_t code = bank_request(drive, port, 0, 0, 0, 0);
    if (code < 0)
      return carried::result(testing, code);
    if (code == kd::kFileError)
      return carried::result(testing, kFailed);
    if (code != kd::kDataTransfer)
      return carried::result(testing, kNoCard);
    current = frame_byte(port, 11);
    lock_state = frame_byte(port, 9) != 0 ? 1 : 0;
    // Byte 10 holds one less than the number of banks, so 3 gives 4. The cast to unsigned makes
    // 0xFF give 256 and not 0.
    count = static_cast<uint8_t>(frame_byte(port, 10)) + 1;
  }
  // An address of 0 means the caller does not want that value. Nothing is stored unless the whole
  // request went well.
  if (bank != 0)
    put(bank, static_cast<uint32_t>(current));
  if (locked != 0)
    put(locked, static_cast<uint32_t>(lock_state));
  if (banks != 0)
    put(banks, static_cast<uint32_t>(count));
  return carried::result(testing, 0);
}

void vmsfs_setretry(int32_t retries) {
  CARRIED_ENTRY("vmsfs_setretry", 0x8C0572F8, retries);
  // The count is of repeats after the first attempt: 0 tries once, and -1 leaves only the patience
  // limit in with_retries.
  put(kRetryCount, static_cast<uint32_t>(retries));
}

namespace {

// Repeats an operation while it fails and the retry count allows; the block
// and media wrappers count each failure and report progress at the end. An
// error the wrapper does not keep becomes -65536.
int32_t with_retries(uint32_t drive, bool progress, std::initializer_list<int32_t> kept,
                     const std::function<int32_t()>& operation) {
  const auto retries = static_cast<int32_t>(word(kRetryCount));
  int32_t countdown = retries;
  // Separate from the Patience each operation makes for itself: this one counts failed attempts,
  // not waiting passes.
  Patience patience(drive);
  int32_t result;
  for (;;) {
    result = operation();
    if (result == 0)
      break;
    // Leaves at once, turning -208 into -255 and skipping the progress report below.
    if (word(kGiveUpOnChange) != 0 && result == kChanged)
      return kNoCard;
    const uint32_t area = work_area(drive);
    if (progress)
      put(area + work::kProgressTotal, word(area + work::kProgressTotal) + 1);
    // The old value is tested, so a count of 3 runs through 3, 2, 1 and 0 and allows four
    // attempts. With -1 the second half of the test is false and the loop goes on until success or
    // spent patience.
    const int32_t taken = countdown--;
    if (taken == 0 && retries != -1)
      break;
    if (patience.spent()) {
      result = kNoCard;
      break;
    }
  }
  // Runs after success and failure alike: each wrapped operation advances the step by one, and the
  // report carries the step from before the increase. The total grows only with failed attempts.
  if (progress) {
    const uint32_t area = work_area(drive);
    const uint32_t step = word(area + work::kProgressStep);
    put(area + work::kProgressStep, step + 1);
    vmsfs_c_progress(drive, word(kRunningCommands + command::kSize * drive), step, word(area + work::kProgressTotal));
  }
  if (result == 0)
    return 0;
  // No wrapper keeps -208, so a card change that outlasts the retries reaches the caller as
  // -65536.
  for (const int32_t k : kept)
    if (result == k)
      return result;
  return kFailed;
}

} // namespace

int32_t vmsfs_mediainfo_retry(uint32_t drive, uint32_t record) {
  CARRIED_ENTRY("vmsfs_mediainfo_retry", 0x8C057314, drive, record);
  return carried::result(testing,
                         with_retries(drive, true, {kNoCard}, [&] { return vmsio_get_media_info(drive, record); }));
}

int32_t vmsfs_read_retry(uint32_t drive, uint32_t block, uint32_t destination) {
  CARRIED_ENTRY("vmsfs_read_retry", 0x8C057410, drive, block, destination);
  return carried::result(
      testing, with_retries(drive, true, {kNoCard}, [&] { return vmsio_block_read(drive, block, destination); }));
}

int32_t vmsfs_write_retry(uint32_t drive, uint32_t block, uint32_t source) {
  CARRIED_ENTRY("vmsfs_write_retry", 0x8C057510, drive, block, source);
  // Keeps -192 besides -255, so the caller can tell a write the card refused from a card that is
  // gone.
  return carried::result(testing, with_retries(drive, true, {kNoCard, kWriteFailed},
                                               [&] { return vmsio_block_write(drive, block, source); }));
}

int32_t vmsfs_bank_change_retry(uint32_t drive, uint32_t bank) {
  CARRIED_ENTRY("vmsfs_bank_change_retry", 0x8C057620, drive, bank);
  // Bank operations pass false for progress, so they leave the step and total of the running
  // command untouched.
  return carried::result(
      testing, with_retries(drive, false, {kNoCard, kBankFailed}, [&] { return vmsio_bank_change(drive, bank); }));
}

int32_t vmsfs_bank_lock_retry(uint32_t drive, uint32_t lock) {
  CARRIED_ENTRY("vmsfs_bank_lock_retry", 0x8C0576D4, drive, lock);
  return carried::result(testing, with_retries(drive, false, {kNoCard}, [&] { return vmsio_bank_lock(drive, lock); }));
}

int32_t vmsfs_bank_info_retry(uint32_t drive, uint32_t bank, uint32_t locked, uint32_t banks) {
  CARRIED_ENTRY("vmsfs_bank_info_retry", 0x8C05776A, drive, bank, locked, banks);
  return carried::result(
      testing, with_retries(drive, false, {kNoCard}, [&] { return vmsio_bank_info(drive, bank, locked, banks); }));
}

// Reads byte by byte, so the address need not be even: 0x12 followed by 0x34 gives 0x1234 here and
// 0x3412 in the little-endian routine. The offset is in bytes.
uint32_t vmsfs_getword_big(uint32_t base, uint32_t offset) {
  CARRIED_ENTRY("vmsfs_getword_big", kGetWordBig, base, offset);
  const uint32_t at = base + offset;
  return carried::result(testing, static_cast<uint32_t>(guest::read8(at)) << 8 | guest::read8(at + 1));
}

uint32_t vmsfs_getword_little(uint32_t base, uint32_t offset) {
  CARRIED_ENTRY("vmsfs_getword_little", kGetWordLittle, base, offset);
  const uint32_t at = base + offset;
  return carried::result(testing, static_cast<uint32_t>(guest::read8(at + 1)) << 8 | guest::read8(at));
}

// Stores the low 16 bits and drops the rest: 0x12345 is written as 0x23, 0x45.
void vmsfs_setword_big(uint32_t base, uint32_t offset, uint32_t value) {
  CARRIED_ENTRY("vmsfs_setword_big", kSetWordBig, base, offset, value);
  guest::write8(base + offset, static_cast<uint8_t>(value >> 8));
  guest::write8(base + offset + 1, static_cast<uint8_t>(value));
}

void vmsfs_setword_little(uint32_t base, uint32_t offset, uint32_t value) {
  CARRIED_ENTRY("vmsfs_setword_little", kSetWordLittle, base, offset, value);
  guest::write8(base + offset, static_cast<uint8_t>(value));
  guest::write8(base + offset + 1, static_cast<uint8_t>(value >> 8));
}

// The count is in bytes but whole words are copied, so 10 copies 8. Words go from low to high
// addresses, which matters if the two ranges overlap.
void vmsfs_memcpyl(uint32_t destination, uint32_t source, uint32_t count) {
  CARRIED_ENTRY("vmsfs_memcpyl", 0x8C04B120, destination, source, count);
  for (uint32_t i = 0; i < count / 4; ++i)
    put(destination + 4 * i, word(source + 4 * i));
}

int32_t vmsfs_memcmp(uint32_t a, uint32_t b) {
  CARRIED_ENTRY("vmsfs_memcmp", 0x8C059D9C, a, b);
  // Compares one whole block of 512 bytes, without stopping at the first difference; -1 means
  // different and says nothing about order.
  bool same = true;
  for (uint32_t i = 0; i < 512; ++i)
    same &= guest::read8(a + i) == guest::read8(b + i);
  return carried::result(testing, same ? 0 : -1);
}

void vmsfs_dpf(uint32_t format, uint32_t arguments) {
  CARRIED_ENTRY("vmsfs_dpf", 0x8C05A4B8, format, arguments);
  // The text is formatted into the one shared buffer even when no print function is set, and the
  // next call overwrites it, so a hook has to use the text before it returns.
  vsprintf(gptr<char>(kPrintBuffer), gptr<char>(format), gptr<char>(arguments));
  const uint32_t hook = word(kPrintFunction);
  if (hook != 0)
    guest::call_words2(hook, kPrintBuffer, arguments);
}

} // namespace game
