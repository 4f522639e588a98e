// Test support for carried functions: recording doubles in the dispatch table,
// the set of guest bytes a call wrote, and a canary-filled guest stack.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "bridge/dispatch.h"
#include "runtime/types.h"

namespace testkit {

// For the life of the object, every call by guest address to the address (and,
// with direct(), every direct call of the carried function there) is
// answered by the double: it records the call and gives a scripted result
// (the next of returns(), the last one repeating, else 0).
class DispatchDouble {
public:
  struct Call {
    uint32_t words[4]; // r4-r7
    CallArgs args;
  };

  explicit DispatchDouble(uint32_t address);
  ~DispatchDouble();
  DispatchDouble(const DispatchDouble&) = delete;
  DispatchDouble& operator=(const DispatchDouble&) = delete;

  // r0 of the following calls, in turn.
  DispatchDouble& returns(std::initializer_list<uint32_t> r0s);
  DispatchDouble& returns(uint32_t r0) { return returns({r0}); }
  // A whole result, or any behaviour, for each call.
  DispatchDouble& answers(bridge::CallHandler behaviour);
  // Also answers the direct C++ calls of the carried function at the address:
  // its entry line hands them over with their arguments placed as a call by
  // guest address would place them, and returns the result as its type.
  DispatchDouble& direct();

  const std::vector<Call>& calls() const { return calls_; }
  uint32_t address() const { return address_; }

private:
  CallResult answer(const CallArgs& args);

  uint32_t address_;
  std::vector<Call> calls_;
  std::vector<uint32_t> results_;
  bridge::CallHandler behaviour_;
  bridge::CallHandler handler_;
  const bridge::CallHandler* covered_ = nullptr;
  bool direct_ = false;
  const bridge::CallHandler* covered_direct_ = nullptr;
};

// The rows of a subsystem whose function does not open its entry at the row's
// address, one name a line: each row's wrapper is called with a direct double
// at the row's address, which must take the call before the body runs. Empty
// when every row enters where it is filed.
std::string rows_entered_elsewhere(const char* subsystem);

// One changed run of guest bytes.
struct ByteRange {
  uint32_t address;
  uint32_t length;
  bool operator==(const ByteRange&) const = default;
};
std::string to_string(const std::vector<ByteRange>& ranges);

// A snapshot of main RAM; changes() lists the runs of bytes that differ from
// it now, at their P1 addresses, in address order.
class WriteSet {
public:
  WriteSet();
  std::vector<ByteRange> changes() const;

private:
  std::vector<uint8_t> before_;
};

// Fills the guest stack below the stack pointer with a canary pattern; after a
// carried call, intact() says whether nothing below the stack pointer it was
// given was written outside the frames the call lowered.
class StackCanary {
public:
  explicit StackCanary(uint32_t depth = 0x4000);
  bool intact() const;
  // The lowest byte written outside the lowered frames, for a failure message.
  uint32_t lowest_stray() const;

private:
  uint32_t top_, depth_;
};

// A canary stack kept over a whole test: laid when made; check() fails the
// test if anything since it was laid wrote below the guest stack outside the
// frames lowered, naming where, and lays it again, so that a fixture can check
// after each frame it runs as well as at its end.
// Runs the call over a fresh canary stack; fails the test, naming what, if
// it wrote below the guest stack outside the frames it lowered. Callees that
// lower frames of their own after the write cover it: double them.
void expect_in_frames(const std::string& what, const std::function<void()>& call);

class StackWatch {
public:
  StackWatch() : canary_(std::make_unique<StackCanary>()) {}
  void check(const std::string& where);

private:
  std::unique_ptr<StackCanary> canary_;
};

} // namespace testkit

namespace testkit {

// A fixture of comparison pairs: every call of every function is run on the
// interpreter too and compared, not only the first, for as long as it is on.
void compare_every_call();
// The tester off again.
void stop_comparing();

} // namespace testkit
