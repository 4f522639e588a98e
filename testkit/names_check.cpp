#include "testkit/names_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace testkit {

namespace {

bool same(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

// One lies inside the other, as a field inside its own record.
bool field_of(const game::names::Global& field, const game::names::Global& record) {
  return same(field.within, record.name) && field.address >= record.address &&
         uint64_t{field.address} + field.width <= uint64_t{record.address} + record.width;
}

} // namespace

std::string check_names(std::span<const game::names::Global> globals, std::span<const game::names::Field> fields) {
  std::string problems;
  char line[256];
  std::vector<game::names::Global> g(globals.begin(), globals.end());
  std::sort(g.begin(), g.end(), [](const auto& a, const auto& b) { return a.address < b.address; });
  for (std::size_t i = 0; i < g.size(); ++i) {
    for (std::size_t k = i + 1; k < g.size() && g[k].address < uint64_t{g[i].address} + g[i].width; ++k) {
      if (field_of(g[k], g[i]) || field_of(g[i], g[k]))
        continue;
      std::snprintf(line, sizeof line, "%s at 0x%08x (%u bytes) %s %s at 0x%08x\n", g[i].name, g[i].address, g[i].width,
                    g[i].address == g[k].address ? "is declared again as" : "overlaps", g[k].name, g[k].address);
      problems += line;
    }
    for (std::size_t k = i + 1; k < g.size(); ++k)
      if (same(g[i].name, g[k].name) && g[i].within == nullptr && g[k].within == nullptr) {
        std::snprintf(line, sizeof line, "%s names both 0x%08x and 0x%08x\n", g[i].name, g[i].address, g[k].address);
        problems += line;
      }
  }
  std::vector<game::names::Field> f(fields.begin(), fields.end());
  std::sort(f.begin(), f.end(), [](const auto& a, const auto& b) {
    const int c = std::strcmp(a.record, b.record);
    return c != 0 ? c < 0 : a.offset < b.offset;
  });
  for (std::size_t i = 0; i < f.size(); ++i)
    for (std::size_t k = i + 1; k < f.size() && same(f[i].record, f[k].record); ++k) {
      if (f[k].offset < f[i].offset + f[i].width) {
        std::snprintf(line, sizeof line, "%s +%u %s overlaps +%u %s\n", f[i].record, f[i].offset, f[i].name,
                      f[k].offset, f[k].name);
        problems += line;
      }
      if (same(f[i].name, f[k].name)) {
        std::snprintf(line, sizeof line, "%s names +%u and +%u %s\n", f[i].record, f[i].offset, f[k].offset, f[i].name);
        problems += line;
      }
    }
  return problems;
}

} // namespace testkit
