// What the render flow's files share: the three lock kinds and their unlock
// rule, the waits that ask for callback 7 on each try, and the bounded walk
// along the queue's links.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/guest.h"
#include "sdk/kamui/globals.h"

namespace game::kamui {

enum class LockKind : uint32_t { Vertex = 0, Native = 1, Frame = 2 };

// Unlocks buffer n of a kind by the deferred rule: an index at or above the
// kind's count (compared unsigned) does nothing; while the kind's hold flag
// is set the bit goes to the pending mask, else it leaves the lock mask.
void unlock(LockKind kind, uint32_t n);
// Unlocks the buffer an entry's field names, unless -1, and sets it to -1.
void release_held(uint32_t entry_field, LockKind kind);

// Waits until done() holds, requesting Kamui callback 7 (the driver's wait
// hook) on each failed try while the clock moves on; says once when the wait
// has lasted 5 s.
void wait_with_callback(const char* what, const std::function<bool()>& done);

// The next entry along the queue's +16 links; a walk that has taken eight
// steps stops (answers 0) and says so once.
uint32_t next_in_queue(uint32_t entry, uint32_t& steps);

// The TMU channel 0 counter, which counts down.
inline uint32_t tcnt0() { return guest::read32(kTmu0Count); }

} // namespace game::kamui
