/*
 * Gathers the dispatch rows announced by registrars and turns them into one address-sorted table
 * on first use. A Registrar only records where its rows lie and marks the table unbuilt;
 * dispatch_table() and dispatch_generation() rebuild it when that mark is set. Beside the table
 * stand two override lists, one for calls by guest address and one for direct C++ calls, with
 * their sizes mirrored in public counts. The generation number moves on a rebuild or a call
 * override change, so that answers remembered elsewhere can be dropped.
 */
#include "bridge/dispatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bridge {

namespace detail {
void link_interpreter_stubs();
} // namespace detail

namespace {

struct Registry {
  struct Source {
    const char* subsystem;
    std::span<const DispatchRow> rows;
  };
  std::vector<Source> sources;
  std::vector<DispatchRow> table;
  std::vector<const char*> subsystems; // of each row of the table
  bool built = false;
  uint32_t generation = 0;
};

// Registrars run during static initialisation, in any order across files: the
// registry is a function-local static so that it exists before the first one.
Registry& registry() {
  static Registry r;
  return r;
}

void build(Registry& r) {
  // Comes before the walk over the sources, so that rows registered by the time it returns are in
  // this build.
  detail::link_interpreter_stubs();
  std::vector<std::pair<DispatchRow, const char*>> rows;
  for (const auto& s : r.sources)
    for (const DispatchRow& row : s.rows)
      rows.emplace_back(row, s.subsystem);
  // Stable: of two rows for one address the first registered is the one found;
  // check_dispatch_table reports the pair.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first.address < b.first.address; });
  // Refilling may move the rows, so a DispatchRow pointer from an earlier lookup must not be kept
  // across a rebuild.
  r.table.clear();
  r.subsystems.clear();
  for (const auto& [row, subsystem] : rows) {
    r.table.push_back(row);
    r.subsystems.push_back(subsystem);
  }
  r.built = true;
  ++r.generation;
}

} // namespace

Registrar::Registrar(const char* subsystem, std::span<const DispatchRow> rows) {
  Registry& r = registry();
  // Only the span and the name pointer are kept: the row array and the name must stay alive, as
  // static data does.
  r.sources.push_back({subsystem, rows});
  r.built = false;
}

std::span<const DispatchRow> dispatch_table() {
  Registry& r = registry();
  if (!r.built)
    build(r);
  return r.table;
}

namespace {
using OverrideList = std::vector<std::pair<uint32_t, const CallHandler*>>;
OverrideList& overrides() {
  static OverrideList list;
  return list;
}
OverrideList& direct_overrides() {
  static OverrideList list;
  return list;
}

// Puts the handler in front of the address in the list (none: takes the
// address's out) and returns the one it covered; the count is the list's size.
const CallHandler* replace(OverrideList& list, uint32_t& count, uint32_t normalised, const CallHandler* handler) {
  // An address has at most one entry. From an empty list, setting A and then B returns null and
  // then A, with the count at 1 both times; passing A back returns B, and a final null returns A
  // and brings the count to 0.
  const CallHandler* previous = nullptr;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == normalised; });
  if (it != list.end()) {
    previous = it->second;
    list.erase(it);
  }
  if (handler != nullptr)
    list.emplace_back(normalised, handler);
  count = static_cast<uint32_t>(list.size());
  return previous;
}

const CallHandler* find_in(const OverrideList& list, uint32_t normalised) {
  for (const auto& [address, handler] : list)
    if (address == normalised)
      return handler;
  return nullptr;
}
} // namespace

const CallHandler* set_call_override(uint32_t normalised, const CallHandler* handler) {
  const CallHandler* previous = replace(overrides(), g_call_overrides, normalised, handler);
  // What the interpreter remembers of native targets is stale now.
  ++registry().generation;
  return previous;
}

const CallHandler* find_call_override(uint32_t normalised) { return find_in(overrides(), normalised); }

const CallHandler* set_direct_override(uint32_t normalised, const CallHandler* handler) {
  // No generation change here: guest::native asks only the call overrides, so its answers do not
  // depend on this list.
  return replace(direct_overrides(), g_direct_overrides, normalised, handler);
}

const CallHandler* find_direct_override(uint32_t normalised) { return find_in(direct_overrides(), normalised); }

uint32_t dispatch_generation() {
  Registry& r = registry();
  // A registration only clears the flag, so a pending build must run first or the caller would get
  // the old number.
  if (!r.built)
    build(r);
  return r.generation;
}

const DispatchRow* find_dispatch(uint32_t normalised) {
  const std::span<const DispatchRow> t = dispatch_table();
  const DispatchRow* row = lower_bound(t.data(), t.size(), normalised, [](const DispatchRow& d) { return d.address; });
  return row != t.data() + t.size() && row->address == normalised ? row : nullptr;
}

const char* subsystem_of(const DispatchRow* row) {
  const std::span<const DispatchRow> t = dispatch_table();
  // The name is found by position, so a copy of a row held outside the table gives null.
  if (row < t.data() || row >= t.data() + t.size())
    return nullptr;
  return registry().subsystems[static_cast<std::size_t>(row - t.data())];
}

const DispatchRow* find_dispatch_by_name(const char* name) {
  for (const DispatchRow& row : dispatch_table())
    if (row.name != nullptr && std::strcmp(row.name, name) == 0)
      return &row;
  return nullptr;
}

std::string check_dispatch_table() {
  const std::span<const DispatchRow> t = dispatch_table();
  return check_dispatch_rows(std::vector<DispatchRow>(t.begin(), t.end()));
}

std::string check_dispatch_rows(std::vector<DispatchRow> t) {
  std::stable_sort(t.begin(), t.end(),
                   [](const DispatchRow& a, const DispatchRow& b) { return a.address < b.address; });
  std::string problems;
  char line[200];
  for (std::size_t i = 0; i < t.size(); ++i) {
    const DispatchRow& row = t[i];
    const char* name = row.name != nullptr ? row.name : "(unnamed)";
    // Equal addresses are neighbours after the sort; three rows for one address give two lines.
    if (i > 0 && t[i - 1].address == row.address) {
      std::snprintf(line, sizeof line, "0x%08x registered twice: %s and %s\n", row.address,
                    t[i - 1].name != nullptr ? t[i - 1].name : "(unnamed)", name);
      problems += line;
    }
    if (row.wrapper == nullptr) {
      std::snprintf(line, sizeof line, "0x%08x %s has no wrapper\n", row.address, name);
      problems += line;
    }
    // 0x0C010000 normalises to 0x8C010000 and is reported, since a lookup by normalised address
    // would miss such a row.
    if (guest::normalise(row.address) != row.address) {
      std::snprintf(line, sizeof line, "0x%08x %s is not a cached (P1) address\n", row.address, name);
      problems += line;
    }
  }
  return problems;
}

const InterpretedArgs* interpreted_args() {
  static const std::vector<InterpretedArgs> rows = [] {
    // Entry i belongs to kInterpreted[i]. The default stands unless a stub row replaces it, and a
    // carried count, applied last, wins over both. Rows registered after the first call are not
    // seen.
    std::vector<InterpretedArgs> out(kInterpretedCount, InterpretedArgs{4, 8, 0});
    for (std::size_t i = 0; i < kInterpretedCount; ++i) {
      if (const DispatchRow* row = find_dispatch(kInterpreted[i]); row != nullptr && row->is_stub != 0)
        out[i] = row->stub_counts;
      for (std::size_t k = 0; k < kCarriedInterpretedArgsCount; ++k)
        if (kCarriedInterpretedArgs[k].address == kInterpreted[i])
          out[i] = kCarriedInterpretedArgs[k].counts;
    }
    return out;
  }();
  return rows.data();
}

} // namespace bridge
