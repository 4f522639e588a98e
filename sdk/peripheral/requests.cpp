// Maple command requests in three layers per kind: the unlocked builder
// places the command through the queue, the locked builder holds the request
// lock around it, and the driver front's requests (plain, or with a completion
// callback) complete a frame receive that an interrupt had to defer.
#include "sdk/peripheral/requests.h"
#include "sdk/peripheral/common.h"

namespace game {

using namespace peripheral;

namespace {

// Data 1 built on the guest stack, data 2 the caller's words.
int build(int n, uint8_t command, std::initializer_list<uint32_t> data1, uint32_t data2, int count2) {
  // An empty list still reserves one word, so the frame is never of size zero. Two words take 8
  // bytes, none takes 4.
  carried::StackFrame frame(4 * static_cast<uint32_t>(data1.size() == 0 ? 1 : data1.size()));
  // Read after the frame is made, so the words go into the new space and not over the caller's
  // stack.
  uint32_t at = guest::sp;
  for (uint32_t w : data1) {
    guest::write32(at, w);
    at += 4;
  }
  // Both counts are in words, not bytes. With an empty list the address of the spare word is still
  // passed, but the count of 0 says there is nothing to take from it. Data 2 is handed on as the
  // caller's guest address without a copy here. The result goes back unchanged, and with_callback
  // depends on it: a value of 1 or more becomes the number stored with the callback.
  return mpdrv_setcmd(n, command, guest::sp, static_cast<int>(data1.size()), data2, count2);
}

uint32_t location(int partition, int phase, unsigned int block) {
  // Packs the three values into one word: partition 1, phase 2, block 0x34 give 0x01020034.
  // Nothing is masked, so the caller must keep block below 0x10000 and phase below 0x100, or their
  // upper bits mix into the field above.
  return static_cast<uint32_t>(partition) << 24 | static_cast<uint32_t>(phase) << 16 | block;
}

// Runs twin under the request lock and returns its result as it stands. twin has to be the
// unlocked builder, because the lock is already held when it runs. The words serve the debug text
// and have no part in the request.
template <class Twin> int locked(const RequestKind& kind, std::initializer_list<uint32_t> words, Twin twin) {
  // The lock is tried once. When it is taken, the request is given up with -2 and twin does not
  // run, so the caller has to ask again.
  if (!take_lock()) {
    debug_print(kind.locked_text, words);
    return -2;
  }
  // The result is kept in r so that the lock can be released before returning.
  const int r = twin();
  release_lock();
  return r;
}

void deferred_receive(float f4, float f5, float f6, float f7, MW w4 = MW(0), MW w5 = MW(0), MW w6 = MW(0),
                      MW w7 = MW(0)) {
  // Does nothing while the word is zero. The callers come here after the lock has been given up,
  // so the receive does not run inside their hold. What kdRecvFrame returns is dropped, and the
  // flag is not cleared here.
  if (work32(wa::deferred_receive) != 0)
    kdRecvFrame(f4, f5, f6, f7, w4, w5, w6, w7);
}

// A plain request: the locked builder, then a deferred receive whatever it gave.
template <class Locked>
int plain(Locked builder, float f4, float f5, float f6, float f7, MW w4 = MW(0), MW w5 = MW(0), MW w6 = MW(0)) {
  // The result is saved before the receive, so the caller learns how its own request went. A -2
  // from a busy lock is returned in the same way, after the receive has had its turn.
  const int r = builder();
  deferred_receive(f4, f5, f6, f7, w4, w5, w6);
  return r;
}

// A request with callback: the command and its callback entry under one hold
// of the lock.
template <class Unlocked>
int with_callback(const RequestKind& kind, int n, uint32_t callback, float f4, float f5, float f6, float f7,
                  Unlocked builder) {
  // A busy lock ends the request here with -2: no command, no callback entry, and also no deferred
  // receive, unlike plain, which goes on to it after a failed builder.
  if (!take_lock()) {
    debug_print(kind.callback_text, {static_cast<uint32_t>(n), callback});
    return -2;
  }
  // The builder must be the unlocked one, since the lock is already held at this point.
  const int r = builder();
  // A result of 1 or more is stored as the number beside the callback; with 0 or a negative result
  // the callback table stays as it was. The entry is written before the lock is released, so no
  // other holder of the lock can come between the command and its callback.
  if (r >= 1)
    kdSetCallback(n, MW(callback), MW(static_cast<uint32_t>(r)));
  release_lock();
  // The four words are left at their default of zero here; just the float values are passed on.
  deferred_receive(f4, f5, f6, f7);
  return r;
}

// Reinterprets the bits, so -1 becomes 0xFFFFFFFF. The cast is needed inside the braced word
// lists, where C++ rejects an implicit int to uint32_t conversion of a variable as narrowing. An
// unsigned char widens without loss and goes in bare.
uint32_t u(int v) { return static_cast<uint32_t>(v); }

} // namespace

// Takes name and address from one layer of a kind, so a function body cannot disagree with its row
// in the dispatch table. It expects at least one argument after the layer; mpdrv_set_end_ns has
// none and therefore uses CARRIED_ENTRY itself.
#define ENTRY(layer, ...) CARRIED_ENTRY(layer.name, layer.address, __VA_ARGS__)
// Expands to a complete return statement, so code placed after it would not run. Commas in expr
// must sit inside parentheses, as in build(n, code, {a, b}, 0, 0), because braces alone do not
// keep the preprocessor from splitting the argument.
#define RESULT(expr) return carried::result(testing, static_cast<int>(expr))

// --- the kinds without parameters: device request, all-status, reset, kill ---
#define NO_PARAMETER_KIND(kind, plain_fn, ex_fn, locked_fn, ns_fn)                                                     \
  int ns_fn(int n) {                                                                                                   \
    ENTRY(kind.unlocked, n);                                                                                           \
    RESULT(build(n, kind.code, {}, 0, 0));                                                                             \
  }                                                                                                                    \
  int locked_fn(int n, MW w5, MW w6, MW w7) {                                                                          \
    ENTRY(kind.locked, n, w5, w6, w7);                                                                                 \
    RESULT(locked(kind, {w5.bits, w6.bits, w7.bits}, [&] { return ns_fn(n); }));                                       \
  }                                                                                                                    \
  int plain_fn(int n, float f4, float f5, float f6, float f7, MW w5, MW w6, MW w7) {                                   \
    ENTRY(kind.plain, n, f4, f5, f6, f7, w5, w6, w7);                                                                  \
    RESULT(plain([&] { return locked_fn(n, w5, w6, w7); }, f4, f5, f6, f7, w5, w6, w7));                               \
  }                                                                                                                    \
  int ex_fn(int n, MW callback, int w6, MW w7, float f4, float f5, float f6, float f7) {                               \
    ENTRY(kind.with_callback, n, callback, w6, w7, f4, f5, f6, f7);                                                    \
    RESULT(with_callback(kind, n, callback.bits, f4, f5, f6, f7, [&] { return ns_fn(n); }));                           \
  }
// These kinds send the command with no words at all, both counts being 0. The plain form goes
// through the locked builder, while the callback form calls the unlocked one under its own hold of
// the lock. The extra words w5 to w7 do not reach the command: they fill the debug text when the
// lock is busy and are passed to the deferred receive.
NO_PARAMETER_KIND(kDeviceRequest, kdSetDeviceRequest, kdSetDeviceRequestEx, mpdrv_set_dreq, mpdrv_set_dreq_ns)
NO_PARAMETER_KIND(kAllStatus, kdSetAllStatusRequest, kdSetAllStatusRequestEx, mpdrv_set_allstatreq,
                  mpdrv_set_allstatreq_ns)
NO_PARAMETER_KIND(kDeviceReset, kdSetDeviceReset, kdSetDeviceResetEx, mpdrv_set_dreset, mpdrv_set_dreset_ns)
NO_PARAMETER_KIND(kDeviceKill, kdSetDeviceKill, kdSetDeviceKillEx, mpdrv_set_dkill, mpdrv_set_dkill_ns)
#undef NO_PARAMETER_KIND

// --- get condition ---
int mpdrv_set_getcond_ns(int n, unsigned int function) {
  ENTRY(kGetCondition.unlocked, n, function);
  // The function word is the whole of data 1, so the counts are 1 and 0.
  RESULT(build(n, kGetCondition.code, {function}, 0, 0));
}
int mpdrv_set_getcond(int n, unsigned int function, MW w6, MW w7) {
  ENTRY(kGetCondition.locked, n, function, w6, w7);
  // w6 and w7 are there for the debug text; the command is built from n and function alone.
  RESULT(locked(kGetCondition, {function, w6.bits, w7.bits}, [&] { return mpdrv_set_getcond_ns(n, function); }));
}
int kdSetGetCondition(int n, unsigned int function, float f4, float f5, float f6, float f7, MW w6, MW w7) {
  ENTRY(kGetCondition.plain, n, function, f4, f5, f6, f7, w6, w7);
  // The words after n move along into the receive: function takes its w4, then w6 and w7 take its
  // w5 and w6, and its last word stays zero.
  RESULT(plain([&] { return mpdrv_set_getcond(n, function, w6, w7); }, f4, f5, f6, f7, MW(function), w6, w7));
}
int kdSetGetConditionEx(int n, unsigned int function, unsigned int callback, MW w7, float f4, float f5, float f6,
                        float f7) {
  ENTRY(kGetCondition.with_callback, n, function, callback, w7, f4, f5, f6, f7);
  // Calls the unlocked builder directly; going through mpdrv_set_getcond would try the lock a
  // second time while it is held.
  RESULT(with_callback(kGetCondition, n, callback, f4, f5, f6, f7, [&] { return mpdrv_set_getcond_ns(n, function); }));
}

// --- the kinds of a function word and the caller's words: second get condition, set condition ---
#define FUNCTION_AND_DATA_KIND(kind, plain_fn, ex_fn, locked_fn, ns_fn)                                                \
  int ns_fn(int n, unsigned int function, gptr<unsigned int> data, int count) {                                        \
    ENTRY(kind.unlocked, n, function, data, count);                                                                    \
    RESULT(build(n, kind.code, {function}, data.addr, count));                                                         \
  }                                                                                                                    \
  int locked_fn(int n, unsigned int function, gptr<unsigned int> data, int count) {                                    \
    ENTRY(kind.locked, n, function, data, count);                                                                      \
    RESULT(locked(kind, {function, data.addr, u(count)}, [&] { return ns_fn(n, function, data, count); }));            \
  }                                                                                                                    \
  int plain_fn(int n, unsigned int function, gptr<unsigned int> data, int count, float f4, float f5, float f6,         \
               float f7) {                                                                                             \
    ENTRY(kind.plain, n, function, data, count, f4, f5, f6, f7);                                                       \
    RESULT(plain([&] { return locked_fn(n, function, data, count); }, f4, f5, f6, f7, MW(function), MW(data.addr),     \
                 MW(u(count))));                                                                                       \
  }                                                                                                                    \
  int ex_fn(int n, unsigned int function, gptr<unsigned int> data, int count, unsigned int callback, float f4,         \
            float f5, float f6, float f7) {                                                                            \
    ENTRY(kind.with_callback, n, function, data, count, callback, f4, f5, f6, f7);                                     \
    RESULT(with_callback(kind, n, callback, f4, f5, f6, f7, [&] { return ns_fn(n, function, data, count); }));         \
  }
// Data 1 is the function word and data 2 is count words at the caller's guest address, so a count
// given in bytes would be four times too large. When the lock is busy the debug text gets the
// address and the count, not the data itself. The plain form hands function, address and count on
// to the deferred receive.
FUNCTION_AND_DATA_KIND(kGetCondition2, kdSetGetCondition2, kdSetGetCondition2Ex, mpdrv_set_getcond2,
                       mpdrv_set_getcond2_ns)
FUNCTION_AND_DATA_KIND(kSetCondition, kdSetSetCondition, kdSetSetConditionEx, mpdrv_set_setcond, mpdrv_set_setcond_ns)
#undef FUNCTION_AND_DATA_KIND

// --- get media information ---
int mpdrv_set_getminfo_ns(int n, unsigned int function, int partition) {
  ENTRY(kGetMediaInfo.unlocked, n, function, partition);
  // The partition goes into the top byte, as in location() with phase and block zero: partition 1
  // gives 0x01000000. Bits of partition above the lowest eight are shifted out.
  RESULT(build(n, kGetMediaInfo.code, {function, u(partition) << 24}, 0, 0));
}
int mpdrv_set_getminfo(int n, unsigned int function, int partition, MW w7) {
  ENTRY(kGetMediaInfo.locked, n, function, partition, w7);
  // The debug text gets the partition as the caller gave it, before the shift into the top byte.
  RESULT(locked(kGetMediaInfo, {function, u(partition), w7.bits},
                [&] { return mpdrv_set_getminfo_ns(n, function, partition); }));
}
int kdSetGetMediaInfo(int n, unsigned int function, int partition, float f4, float f5, float f6, float f7, MW w7) {
  ENTRY(kGetMediaInfo.plain, n, function, partition, f4, f5, f6, f7, w7);
  RESULT(plain([&] { return mpdrv_set_getminfo(n, function, partition, w7); }, f4, f5, f6, f7, MW(function),
               MW(u(partition)), w7));
}
int kdSetGetMediaInfoEx(int n, unsigned int function, int partition, unsigned int callback, float f4, float f5,
                        float f6, float f7) {
  ENTRY(kGetMediaInfo.with_callback, n, function, partition, callback, f4, f5, f6, f7);
  // The callback form has no spare words to pass along, so function and partition go to the
  // builder and nowhere else.
  RESULT(with_callback(kGetMediaInfo, n, callback, f4, f5, f6, f7,
                       [&] { return mpdrv_set_getminfo_ns(n, function, partition); }));
}

// --- the block kinds without data: block read, get last error ---
#define BLOCK_KIND(kind, plain_fn, ex_fn, locked_fn, ns_fn)                                                            \
  int ns_fn(int n, unsigned int function, int partition, int phase, unsigned int block) {                              \
    ENTRY(kind.unlocked, n, function, partition, phase, block);                                                        \
    RESULT(build(n, kind.code, {function, location(partition, phase, block)}, 0, 0));                                  \
  }                                                                                                                    \
  int locked_fn(int n, unsigned int function, int partition, int phase, unsigned int block) {                          \
    ENTRY(kind.locked, n, function, partition, phase, block);                                                          \
    RESULT(locked(kind, {function, u(partition), u(phase), block},                                                     \
                  [&] { return ns_fn(n, function, partition, phase, block); }));                                       \
  }                                                                                                                    \
  int plain_fn(int n, unsigned int function, int partition, int phase, unsigned int block, float f4, float f5,         \
               float f6, float f7) {                                                                                   \
    ENTRY(kind.plain, n, function, partition, phase, block, f4, f5, f6, f7);                                           \
    RESULT(plain([&] { return locked_fn(n, function, partition, phase, block); }, f4, f5, f6, f7, MW(function),        \
                 MW(u(partition)), MW(u(phase))));                                                                     \
  }                                                                                                                    \
  int ex_fn(int n, unsigned int function, int partition, int phase, unsigned int block, unsigned int callback,         \
            float f4, float f5, float f6, float f7) {                                                                  \
    ENTRY(kind.with_callback, n, function, partition, phase, block, callback, f4, f5, f6, f7);                         \
    RESULT(with_callback(kind, n, callback, f4, f5, f6, f7,                                                            \
                         [&] { return ns_fn(n, function, partition, phase, block); }));                                \
  }
// Both kinds send two words, the function and the packed location, and no data 2; they differ in
// the command code and the entries. The debug text shows partition, phase and block separately,
// before packing. plain has room for three words, so the deferred receive gets function, partition
// and phase, and block is left out.
BLOCK_KIND(kBlockRead, kdSetBlockRead, kdSetBlockReadEx, mpdrv_set_bread, mpdrv_set_bread_ns)
BLOCK_KIND(kGetLastError, kdSetGetLastError, kdSetGetLastErrorEx, mpdrv_set_getlerr, mpdrv_set_getlerr_ns)
#undef BLOCK_KIND

// --- block write ---
int mpdrv_set_bwrite_ns(int n, unsigned int function, int partition, int phase, unsigned int block,
                        gptr<unsigned int> data, int count) {
  ENTRY(kBlockWrite.unlocked, n, function, partition, phase, block, data, count);
  // Data 1 is the same pair as for a block read, function and packed location. The words to be
  // written follow as data 2, so a count of 128 means 128 words, or 512 bytes.
  RESULT(build(n, kBlockWrite.code, {function, location(partition, phase, block)}, data.addr, count));
}
int mpdrv_set_bwrite(int n, unsigned int function, int partition, int phase, unsigned int block,
                     gptr<unsigned int> data, int count) {
  ENTRY(kBlockWrite.locked, n, function, partition, phase, block, data, count);
  // The debug text describes the place of the write; the data address and the count are not part
  // of it.
  RESULT(locked(kBlockWrite, {function, u(partition), u(phase), block},
                [&] { return mpdrv_set_bwrite_ns(n, function, partition, phase, block, data, count); }));
}
int kdSetBlockWrite(int n, unsigned int function, int partition, int phase, unsigned int block, gptr<unsigned int> data,
                    int count, float f4, float f5, float f6, float f7) {
  ENTRY(kBlockWrite.plain, n, function, partition, phase, block, data, count, f4, f5, f6, f7);
  // As with the block kinds above, the receive gets the first three words after n, so block, data
  // and count stay out of it.
  RESULT(plain([&] { return mpdrv_set_bwrite(n, function, partition, phase, block, data, count); }, f4, f5, f6, f7,
               MW(function), MW(u(partition)), MW(u(phase))));
}
int kdSetBlockWriteEx(int n, unsigned int function, int partition, int phase, unsigned int block,
                      gptr<unsigned int> data, int count, unsigned int callback, float f4, float f5, float f6,
                      float f7) {
  ENTRY(kBlockWrite.with_callback, n, function, partition, phase, block, data, count, callback, f4, f5, f6, f7);
  // The lambda captures by reference, which holds because with_callback runs it before returning.
  RESULT(with_callback(kBlockWrite, n, callback, f4, f5, f6, f7,
                       [&] { return mpdrv_set_bwrite_ns(n, function, partition, phase, block, data, count); }));
}

// --- the controls of one word with a fixed function: FT4, AR, camera ---
#define CONTROL_KIND(kind, function, plain_fn, ex_fn, locked_fn, ns_fn, plain_params)                                  \
  int ns_fn(int n, gptr<unsigned int> data) {                                                                          \
    ENTRY(kind.unlocked, n, data);                                                                                     \
    RESULT(build(n, kind.code, {function}, data.addr, 1));                                                             \
  }                                                                                                                    \
  int locked_fn(int n, gptr<unsigned int> data, MW w6, MW w7) {                                                        \
    ENTRY(kind.locked, n, data, w6, w7);                                                                               \
    RESULT(locked(kind, {data.addr, w6.bits, w7.bits}, [&] { return ns_fn(n, data); }));                               \
  }                                                                                                                    \
  int plain_fn plain_params {                                                                                          \
    ENTRY(kind.plain, n, data, f4, f5, f6, f7, w6, w7);                                                                \
    RESULT(plain([&] { return locked_fn(n, data, w6, w7); }, f4, f5, f6, f7, MW(data.addr), w6, w7));                  \
  }                                                                                                                    \
  int ex_fn(int n, gptr<unsigned int> data, gptr<unsigned int> callback, MW w7, float f4, float f5, float f6,          \
            float f7) {                                                                                                \
    ENTRY(kind.with_callback, n, data, callback, w7, f4, f5, f6, f7);                                                  \
    RESULT(with_callback(kind, n, callback.addr, f4, f5, f6, f7, [&] { return ns_fn(n, data); }));                     \
  }
// The function word is a constant of the kind, and data 2 is exactly one word read from the
// caller's address, so data has to point at a valid guest word. The plain form's parameter list is
// itself a macro argument, in parentheses so that its commas survive: kdSetCameraCommand takes w6
// and w7 before the floats, the other two take them after. In the callback form the callback
// arrives as a guest pointer, and its address is what gets stored.
CONTROL_KIND(kFt4Control, 0x00000010u, kdSetFT4Control, kdSetFT4ControlEx, mpdrv_set_ft4ctrl, mpdrv_set_ft4ctrl_ns,
             (int n, gptr<unsigned int> data, float f4, float f5, float f6, float f7, MW w6, MW w7))
CONTROL_KIND(kArControl, 0x00000020u, kdSetARControl, kdSetARControlEx, mpdrv_set_arctrl, mpdrv_set_arctrl_ns,
             (int n, gptr<unsigned int> data, float f4, float f5, float f6, float f7, MW w6, MW w7))
CONTROL_KIND(kCameraCommand, 0x00000800u, kdSetCameraCommand, kdSetCameraCommandEx, mpdrv_set_cameracommand,
             mpdrv_set_cameracommand_ns,
             (int n, gptr<unsigned int> data, MW w6, MW w7, float f4, float f5, float f6, float f7))
#undef CONTROL_KIND

// --- transmit again ---
int mpdrv_set_transagain_ns(int n) {
  ENTRY(kTransmitAgain.unlocked, n);
  // The command carries no words: both counts are 0.
  RESULT(build(n, kTransmitAgain.code, {}, 0, 0));
}
int mpdrv_set_transagain(int n, MW w5, MW w6, MW w7) {
  ENTRY(kTransmitAgain.locked, n, w5, w6, w7);
  // w5 to w7 serve the debug text alone; the builder needs just n.
  RESULT(locked(kTransmitAgain, {w5.bits, w6.bits, w7.bits}, [&] { return mpdrv_set_transagain_ns(n); }));
}
int kdSetTransmitAgain(int n, float f4, float f5, float f6, float f7, MW w5, MW w6, MW w7) {
  ENTRY(kTransmitAgain.plain, n, f4, f5, f6, f7, w5, w6, w7);
  // There is no callback form of this kind, so this is the one front request for it, and a caller
  // learns the outcome from the result.
  RESULT(plain([&] { return mpdrv_set_transagain(n, w5, w6, w7); }, f4, f5, f6, f7, w5, w6, w7));
}

// --- free command ---
int mpdrv_set_unicommand_ns(int n, unsigned int function, unsigned char command, gptr<unsigned int> data, int count) {
  ENTRY(kUniCommand.unlocked, n, function, command, data, count);
  // The command byte comes from the caller and not from the kind, whose entries are used just for
  // names and addresses. function still leads as the single word of data 1, so a command that
  // needs another layout of data 1 has to use the second form below.
  RESULT(build(n, command, {function}, data.addr, count));
}
int mpdrv_set_unicommand(int n, unsigned int function, unsigned char command, gptr<unsigned int> data, int count) {
  ENTRY(kUniCommand.locked, n, function, command, data, count);
  // command widens from unsigned char to a full word in the list without a cast; count is an int
  // and needs u().
  RESULT(locked(kUniCommand, {function, command, data.addr, u(count)},
                [&] { return mpdrv_set_unicommand_ns(n, function, command, data, count); }));
}
int kdSetUniCommand(int n, unsigned int function, unsigned char command, gptr<unsigned int> data, int count, float f4,
                    float f5, float f6, float f7) {
  ENTRY(kUniCommand.plain, n, function, command, data, count, f4, f5, f6, f7);
  // The receive gets function, command and the data address; count has no slot left.
  RESULT(plain([&] { return mpdrv_set_unicommand(n, function, command, data, count); }, f4, f5, f6, f7, MW(function),
               MW(command), MW(data.addr)));
}
int kdSetUniCommandEx(int n, unsigned int function, unsigned char command, gptr<unsigned int> data, int count,
                      unsigned int callback, float f4, float f5, float f6, float f7) {
  ENTRY(kUniCommand.with_callback, n, function, command, data, count, callback, f4, f5, f6, f7);
  RESULT(with_callback(kUniCommand, n, callback, f4, f5, f6, f7,
                       [&] { return mpdrv_set_unicommand_ns(n, function, command, data, count); }));
}

// --- free command, second form: both sources are the caller's words ---
int mpdrv_set_unicommand2_ns(int n, unsigned char command, gptr<unsigned int> data1, int count1,
                             gptr<unsigned int> data2, int count2) {
  ENTRY(kUniCommand2.unlocked, n, command, data1, count1, data2, count2);
  // Goes to mpdrv_setcmd without build(), because data 1 already lies in guest memory and needs no
  // copy on the stack. Both counts are in words and come from the caller unchecked. No function
  // word is added, so one that the command needs must be part of data 1.
  RESULT(mpdrv_setcmd(n, command, data1.addr, count1, data2.addr, count2));
}
int mpdrv_set_unicommand2(int n, unsigned char command, gptr<unsigned int> data1, int count1, gptr<unsigned int> data2,
                          int count2) {
  ENTRY(kUniCommand2.locked, n, command, data1, count1, data2, count2);
  // The debug text gets four words, so count2 is the one left out.
  RESULT(locked(kUniCommand2, {command, data1.addr, u(count1), data2.addr},
                [&] { return mpdrv_set_unicommand2_ns(n, command, data1, count1, data2, count2); }));
}
int kdSetUniCommand2(int n, unsigned char command, gptr<unsigned int> data1, int count1, gptr<unsigned int> data2,
                     int count2, float f4, float f5, float f6, float f7) {
  ENTRY(kUniCommand2.plain, n, command, data1, count1, data2, count2, f4, f5, f6, f7);
  RESULT(plain([&] { return mpdrv_set_unicommand2(n, command, data1, count1, data2, count2); }, f4, f5, f6, f7,
               MW(command), MW(data1.addr), MW(u(count1))));
}
int kdSetUniCommand2Ex(int n, unsigned char command, gptr<unsigned int> data1, int count1, gptr<unsigned int> data2,
                       int count2, int callback, float f4, float f5, float f6, float f7) {
  ENTRY(kUniCommand2.with_callback, n, command, data1, count1, data2, count2, callback, f4, f5, f6, f7);
  // callback is an int in this form, so u() turns it back into the plain 32-bit word that is
  // stored.
  RESULT(with_callback(kUniCommand2, n, u(callback), f4, f5, f6, f7,
                       [&] { return mpdrv_set_unicommand2_ns(n, command, data1, count1, data2, count2); }));
}

// --- port reset pattern: no lock ---
int mpdrv_set_hreset_ns(int port) {
  ENTRY(kResetPattern.unlocked, port);
  // Calls the bus driver directly, without mpdrv_setcmd, so no command is placed in the queue.
  RESULT(mpdrv_hreset(port));
}
int mpdrv_set_hreset(int port) {
  ENTRY(kResetPattern.locked, port);
  // Fills the place of the locked layer without calling take_lock, so a busy lock does not give -2
  // here as it does for the other kinds.
  RESULT(mpdrv_set_hreset_ns(port));
}
int kdSetResetPattern(int port, float f4, float f5, float f6, float f7, MW w5, MW w6, MW w7) {
  ENTRY(kResetPattern.plain, port, f4, f5, f6, f7, w5, w6, w7);
  // The reset itself bypasses the lock, but a deferred receive is still completed afterwards, as
  // for the other plain requests.
  RESULT(plain([&] { return mpdrv_set_hreset(port); }, f4, f5, f6, f7, w5, w6, w7));
}

// --- end of frame: bit 31 of the last descriptor written ---
int mpdrv_set_end_ns() {
  CARRIED_ENTRY(kEndOfFrame.unlocked.name, kEndOfFrame.unlocked.address);
  // The word holds the guest address of a descriptor, not the descriptor itself. It must have been
  // set by an earlier command, since it is followed here without a check.
  const uint32_t last = work32(wa::last_descriptor);
  // The OR keeps the other 31 bits, so 0x00000123 becomes 0x80000123. Setting the bit again
  // changes nothing, so a repeated call on the same descriptor has no further effect.
  guest::write32(last, guest::read32(last) | 0x80000000u);
  RESULT(0);
}
int mpdrv_set_end(MW w4, MW w5, MW w6, MW w7) {
  ENTRY(kEndOfFrame.locked, w4, w5, w6, w7);
  // The text gets w5 to w7, the same slots as for the other kinds; w4 appears just in the entry
  // line. With a busy lock the result is -2 and the descriptor stays unmarked.
  RESULT(locked(kEndOfFrame, {w5.bits, w6.bits, w7.bits}, [] { return mpdrv_set_end_ns(); }));
}

// Takes no lock itself. with_callback calls it inside its own hold, and a direct caller has to see
// to that on its own. A callback of zero is stored like any other value.
int kdSetCallback(int n, MW callback, MW number) {
  ENTRY(kSetCallback, n, callback, number);
  // Each n has 24 bytes, two entries of 12, and wa::ready picks one of them: n = 3 with ready 1
  // gives kKdCallbacks + 72 + 12 = + 84. ready has to be 0 or 1, since 2 would already land in the
  // first entry of n + 1. n is not checked here either.
  const uint32_t entry = kKdCallbacks + 24 * u(n) + 12 * work32(wa::ready);
  // The entry's order is n, number, callback, which is not the order of the parameters. The
  // earlier content of the entry is overwritten, so a second request for the same n and the same
  // ready value replaces the first callback.
  guest::write32(entry, u(n));
  guest::write32(entry + 4, number.bits);
  guest::write32(entry + 8, callback.bits);
  RESULT(0);
}

} // namespace game
