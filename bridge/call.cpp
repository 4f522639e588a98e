#include "bridge/call.h"

#include <map>

#include "bridge/dispatch.h"
#include "bridge/interpreter.h"
#include "bridge/tables.h"
#include "diagnostics/trace.h"
#include "runtime/guest.h"
#include "runtime/hw.h"
#include "services/bios.h"

namespace guest {

namespace {

using guest::kImageStart;

// Calls that no host function answered, keyed by the address as the caller
// passed it; kept for the end-of-run list.
std::map<uint32_t, uint64_t>& missing() {
  static std::map<uint32_t, uint64_t> calls;
  return calls;
}

// Counts the call; true when the address went missing for the first time.
bool count_missing(uint32_t address) { return missing()[address]++ == 0; }

} // namespace

const std::map<uint32_t, uint64_t>& missing_calls() { return missing(); }

CallResult call(uint32_t address, const CallArgs& args) {
  hw::tick(50);
  if (bridge::g_call_overrides != 0) [[unlikely]]
    if (const bridge::CallHandler* h = bridge::find_call_override(normalise(address)))
      return (*h)(args);
  CallResult result{0, 0};
  if (bios::call(address, args, result))
    return result;
  if (sh4::interpreted(address))
    return sh4::run(address, args);
  const uint32_t normal = normalise(address);
  // A wrapper takes register-coded arguments from the register file as the
  // caller left it; the explicit registers of the record are for the
  // interpreter alone.
  if (const bridge::DispatchRow* row = bridge::find_dispatch(normal); row != nullptr && row->wrapper != nullptr)
    return row->wrapper(args);
  if (normal >= kImageStart && normal < image_end) {
    if (count_missing(address))
      std::fprintf(stderr, "call to 0x%08x: no C++ function, its machine code runs on the interpreter\n", address);
    return sh4::run(address, args);
  }
  if (count_missing(address)) {
    std::fprintf(stderr, "call to 0x%08x: no function there (args %08x %08x %08x %08x)\n", address, args.int_words[0],
                 args.int_words[1], args.int_words[2], args.int_words[3]);
    trace::print_stack(stderr);
  }
  return {0, 0};
}

bool native(uint32_t address) {
  if ((address >> 5) == 0x05000058u)
    return true;
  if (bridge::g_call_overrides != 0 && bridge::find_call_override(normalise(address)) != nullptr)
    return true;
  if (sh4::interpreted(address))
    return false;
  const bridge::DispatchRow* row = bridge::find_dispatch(normalise(address));
  return row != nullptr && row->wrapper != nullptr;
}

void place(uint32_t address, const ArgWord* words, int count, CallArgs& args) {
  const bridge::ArgLayout* layout = bridge::find_layout(normalise(address));
  if (layout == nullptr) {
    for (int i = 0; i < count; ++i) {
      const uint32_t v = words[i].value;
      if (words[i].is_float != 0 && args.float_count < 8) {
        args.float_words[args.float_count++] = v;
      } else if (words[i].is_float == 0 && args.int_count < 4) {
        args.int_words[args.int_count++] = v;
      } else if (args.stack_count < 16) {
        // Integer words past r7 and float words past fr11 share the stack
        // words in parameter order, as the dispatch wrappers read them.
        args.stack_words[args.stack_count++] = v;
      }
    }
    return;
  }
  int highest_stack = -1;
  auto put = [&](uint8_t code, uint32_t v) {
    if (code < 0x04) {
      args.int_words[code] = v;
    } else if (code < 0x0C) {
      args.float_words[code - 0x04] = v;
    } else if (code < 0x10) {
      // no slot
    } else if (code < 0x20) {
      args.stack_words[code - 0x10] = v;
      highest_stack = std::max(highest_stack, code - 0x10);
    } else if (code < 0x30) {
      args.explicit_regs[code - 0x20] = v;
      args.explicit_mask = static_cast<uint16_t>(args.explicit_mask | 1u << (code - 0x20));
    }
  };
  for (int c = 0, w = 0; c < static_cast<int>(layout->code_count) && w < count; ++c, ++w) {
    const uint8_t code = layout->codes[c];
    put(code, words[w].value);
    if (words[w].wide != 0 && w + 1 < count) {
      put(bridge::detail::next_code(code), words[w + 1].value);
      ++w;
    }
  }
  args.int_count = 4;
  args.float_count = 8;
  args.stack_count = highest_stack + 1;
}

void report_missing_calls(std::FILE* out) {
  for (const auto& [address, calls] : missing())
    std::fprintf(out, "  missing function 0x%08x called %llu times\n", address, static_cast<unsigned long long>(calls));
}

} // namespace guest
