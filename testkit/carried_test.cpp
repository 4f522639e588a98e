/*
 * Puts recording doubles into the dispatch table and measures what a guest call wrote. A
 * DispatchDouble keeps the handler it covered and puts it back when destroyed, so nested doubles
 * on one address must end in reverse order. WriteSet compares RAM with an earlier copy;
 * StackCanary uses the shared carried::stack_low_water to tell a call's own frames from stray
 * writes. Both must be made before the call they observe.
 */
#include "testkit/carried_test.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>

#include "diagnostics/diff.h"

#include <cstdio>
#include <cstring>

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "hardware/memory.h"
#include "runtime/guest.h"
#include "runtime/variables.h"
#include "sdk/kit/carried.h"

namespace testkit {

std::string rows_entered_elsewhere(const char* subsystem) {
  std::string out;
  for (const bridge::DispatchRow& row : bridge::dispatch_table()) {
    if (std::strcmp(bridge::subsystem_of(&row), subsystem) != 0 || row.is_stub != 0 || row.wrapper == nullptr)
      continue;
    // In a child process: a row filed elsewhere runs its body on arguments of 0, which may
    // never return. The limit is of processor time, which a busy host does not
    // use up as it does the wall clock's.
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGPROF, SIG_DFL);
      const itimerval limit{{0, 0}, {2, 0}};
      setitimer(ITIMER_PROF, &limit, nullptr);
      DispatchDouble entry(row.address);
      entry.direct();
      row.wrapper(CallArgs{});
      // _exit skips the destructors and exit handlers that the child inherited from the test
      // process, so output buffered before the fork is not written twice.
      _exit(entry.calls().size() == 1 ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      out += std::string(row.name != nullptr ? row.name : "(unnamed)") + "\n";
  }
  return out;
}

DispatchDouble::DispatchDouble(uint32_t address) : address_(guest::normalise(address)) {
  // The table is given the address of handler_, and the lambda holds this, so the object must stay
  // where it was built; the deleted copy operations keep it there.
  handler_ = [this](const CallArgs& args) { return answer(args); };
  covered_ = bridge::set_call_override(address_, &handler_);
}

DispatchDouble::~DispatchDouble() {
  bridge::set_call_override(address_, covered_);
  if (direct_)
    bridge::set_direct_override(address_, covered_direct_);
}

DispatchDouble& DispatchDouble::direct() {
  // A second direct() would otherwise get this double's own handler back as the covered one, and
  // the destructor would restore a pointer into a dead object.
  if (!direct_) {
    covered_direct_ = bridge::set_direct_override(address_, &handler_);
    direct_ = true;
  }
  return *this;
}

DispatchDouble& DispatchDouble::returns(std::initializer_list<uint32_t> r0s) {
  results_.assign(r0s.begin(), r0s.end());
  return *this;
}

DispatchDouble& DispatchDouble::answers(bridge::CallHandler behaviour) {
  behaviour_ = std::move(behaviour);
  return *this;
}

CallResult DispatchDouble::answer(const CallArgs& args) {
  Call c{};
  std::memcpy(c.words, args.int_words, sizeof c.words);
  c.args = args;
  // Recorded before the behaviour runs, so a call is kept even if the behaviour throws, and size()
  // - 1 below is this call's index. With returns({3, 7}) set before the first call, the answers
  // are 3, 7, 7.
  calls_.push_back(c);
  if (behaviour_)
    return behaviour_(args);
  if (results_.empty())
    return {0, 0};
  const std::size_t i = std::min(calls_.size() - 1, results_.size() - 1);
  return {results_[i], 0};
}

std::string to_string(const std::vector<ByteRange>& ranges) {
  std::string out;
  char line[48];
  for (const ByteRange& r : ranges) {
    std::snprintf(line, sizeof line, "%s0x%08x+%u", out.empty() ? "" : ", ", r.address, r.length);
    out += line;
  }
  return out.empty() ? "(none)" : out;
}

WriteSet::WriteSet() : before_(guest::ram, guest::ram + orvel::mem::kRamSize) {}

std::vector<ByteRange> WriteSet::changes() const {
  std::vector<ByteRange> out;
  for (uint32_t i = 0; i < orvel::mem::kRamSize;) {
    if (guest::ram[i] == before_[i]) {
      ++i;
      continue;
    }
    const uint32_t start = i;
    // Bytes that differ in a row form one range: changes at offsets 0x10, 0x11 and 0x13 give
    // 0x8C000010 with length 2 and 0x8C000013 with length 1.
    while (i < orvel::mem::kRamSize && guest::ram[i] != before_[i])
      ++i;
    out.push_back({0x8C000000u + start, i - start});
  }
  return out;
}

namespace {
constexpr uint8_t kCanary = 0xA5;
}

StackCanary::StackCanary(uint32_t depth) : top_(guest::sp), depth_(depth) {
  for (uint32_t a = top_ - depth_; a < top_; ++a)
    guest::write8(a, kCanary);
  carried::stack_low_water = top_;
}

uint32_t StackCanary::lowest_stray() const {
  // The frames the call lowered span [low water, top): those bytes are its own.
  const uint32_t own = carried::stack_low_water < top_ ? carried::stack_low_water : top_;
  // With the top at T, the default depth and a low water of T - 0x40, the scan runs from T -
  // 0x4000 to T - 0x41; the 0x40 bytes above are the call's frames. A result of 0 means no stray
  // write.
  for (uint32_t a = top_ - depth_; a < own; ++a)
    if (guest::read8(a) != kCanary)
      return a;
  return 0;
}

bool StackCanary::intact() const { return lowest_stray() == 0; }

void expect_in_frames(const std::string& what, const std::function<void()>& call) {
  const StackCanary canary;
  call();
  if (const uint32_t stray = canary.lowest_stray(); stray != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", stray);
    ADD_FAILURE() << what << ": a write below the guest stack outside its frames, the lowest at " << text;
  }
}

void StackWatch::check(const std::string& where) {
  if (const uint32_t stray = canary_->lowest_stray(); stray != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", stray);
    ADD_FAILURE() << where << ": a write below the guest stack outside the frames lowered, the lowest at " << text;
  }
  // A fresh canary reads guest::sp again and resets the low-water mark, so one stray write is not
  // reported again by the next check.
  canary_ = std::make_unique<StackCanary>();
}

} // namespace testkit

namespace testkit {

void compare_every_call() {
  setenv(variables::kDiff, std::to_string(INT32_MAX).c_str(), 1);
  diff::init();
}

void stop_comparing() {
  unsetenv(variables::kDiff);
  diff::init();
}

} // namespace testkit
