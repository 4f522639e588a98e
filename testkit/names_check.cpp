#include "testkit/names_check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <regex>
#include <set>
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

namespace testkit {

namespace {

// The text with comments, string and character literals blanked and its lines
// kept.
std::string code_of(std::string_view t) {
  std::string out(t);
  for (std::size_t i = 0; i < out.size();) {
    auto blank = [&](std::size_t from, std::size_t to) {
      for (std::size_t k = from; k < to && k < out.size(); ++k)
        if (out[k] != '\n')
          out[k] = ' ';
    };
    if (out.compare(i, 2, "//") == 0) {
      const std::size_t e = std::min(out.find('\n', i), out.size());
      blank(i, e);
      i = e;
    } else if (out.compare(i, 2, "/*") == 0) {
      const std::size_t e = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
      blank(i, e);
      i = e;
    } else if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i];
      std::size_t e = i + 1;
      while (e < out.size() && out[e] != quote && out[e] != '\n')
        e += out[e] == '\\' ? 2 : 1;
      blank(i + 1, e);
      i = e + 1;
    } else {
      ++i;
    }
  }
  return out;
}

bool guest(uint64_t a) { return a >= 0x8C000000 && a <= 0x8CFFFFFF; }

unsigned line_at(const std::string& text, std::size_t at) {
  return 1 + static_cast<unsigned>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Each `name = value` of a constexpr declaration (up to its `;` or `{`), with
// its place in the text.
template <class Each> void each_definition(const std::string& code, Each each) {
  static const std::regex constexpr_word(R"(\bconstexpr\b)");
  static const std::regex definition(R"((\b\w+)\s*=\s*([^,;{}=][^,;{}]*))");
  for (std::sregex_iterator c(code.begin(), code.end(), constexpr_word), end; c != end; ++c) {
    const std::size_t from = static_cast<std::size_t>(c->position());
    const std::size_t to = std::min(code.find_first_of(";{", from), code.size());
    const std::string statement = code.substr(from, to - from);
    for (std::sregex_iterator d(statement.begin(), statement.end(), definition); d != end; ++d) {
      std::string value = (*d)[2];
      while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
      each((*d)[1].str(), value, from + static_cast<std::size_t>(d->position()));
    }
  }
}

} // namespace

bool fixture_file(std::string_view file) {
  return file.find("/tests/") != std::string_view::npos || file.starts_with("tests/") || file.starts_with("testkit/") ||
         file.starts_with("bench/") || file.starts_with("fuzz/");
}

void GuestNames::read(const std::string& file, std::string_view text) { texts_[file] = code_of(text); }

std::vector<Declaration> GuestNames::declarations() const {
  static const std::regex literal(R"(^(0x[0-9A-Fa-f]{8})[uU]?$)");
  static const std::regex derived(R"(^(?:\w+::)*(k\w+)\s*(?:([+-])\s*(0x[0-9A-Fa-f]+|[0-9]+)[uU]?)?$)");
  std::vector<Declaration> out;
  // Literals first: the names that others are derived from, by file.
  std::map<std::string, std::map<std::string, uint32_t>> by_name; // name: file: address
  for (const auto& [file, code] : texts_)
    each_definition(code, [&](const std::string& name, const std::string& value, std::size_t at) {
      std::smatch m;
      if (!std::regex_match(value, m, literal))
        return;
      const uint64_t a = std::stoull(m[1], nullptr, 16);
      if (!guest(a))
        return;
      out.push_back({file, line_at(code, at), name, static_cast<uint32_t>(a), true});
      by_name[name][file] = static_cast<uint32_t>(a);
    });
  // A name plus or minus a number: the name's address in the same file, else
  // its one address in the tree.
  for (const auto& [file, code] : texts_)
    each_definition(code, [&](const std::string& name, const std::string& value, std::size_t at) {
      std::smatch m;
      if (!std::regex_match(value, m, derived))
        return;
      const auto named = by_name.find(m[1]);
      if (named == by_name.end())
        return;
      const auto here = named->second.find(file);
      std::set<uint32_t> addresses;
      for (const auto& [f, a] : named->second)
        addresses.insert(a);
      if (here == named->second.end() && addresses.size() != 1)
        return;
      int64_t a = here != named->second.end() ? here->second : *addresses.begin();
      if (m[2].matched) {
        const int64_t n = static_cast<int64_t>(std::stoull(m[3], nullptr, 0));
        a += m[2] == "+" ? n : -n;
      }
      if (guest(static_cast<uint64_t>(a)))
        out.push_back({file, line_at(code, at), name, static_cast<uint32_t>(a), false});
    });
  return out;
}

std::string GuestNames::problems(std::span<const LowerLayer> lower) const {
  auto listed = [&](const std::string& file) {
    return std::any_of(lower.begin(), lower.end(), [&](const LowerLayer& l) { return file == l.file; });
  };
  std::map<uint32_t, std::vector<Declaration>> by_address;
  for (const Declaration& d : declarations())
    by_address[d.address].push_back(d);
  std::set<std::string> lower_used;
  std::string problems;
  char hex[16];
  for (auto& [address, all] : by_address) {
    const bool scratch = address % 0x40 == 0 &&
                         std::all_of(all.begin(), all.end(), [](const Declaration& d) { return fixture_file(d.file); });
    if (all.size() < 2 || scratch)
      continue;
    std::sort(all.begin(), all.end(), [](const Declaration& a, const Declaration& b) {
      return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    std::snprintf(hex, sizeof hex, "0x%08X", address);
    auto place = [](const Declaration& d) { return d.name + " (" + d.file + ":" + std::to_string(d.line) + ")"; };
    std::set<std::string> names;
    for (const Declaration& d : all)
      names.insert(d.name);
    if (names.size() > 1) {
      problems += std::string(hex) + " has " + std::to_string(names.size()) + " names:";
      for (const Declaration& d : all)
        problems += " " + place(d);
      problems += "\n";
    }
    std::vector<const Declaration*> unlisted;
    for (const Declaration& d : all)
      if (listed(d.file))
        lower_used.insert(d.file);
      else if (d.literal)
        unlisted.push_back(&d);
    if (unlisted.size() > 1) {
      problems += std::string(hex) + " is declared again:";
      for (const Declaration* d : unlisted)
        problems += " " + place(*d);
      problems += "; one declares it, the others include it\n";
    }
  }
  for (const LowerLayer& l : lower)
    if (!lower_used.contains(l.file))
      problems += std::string(l.file) + " is listed as a lower layer but declares no word another place declares\n";
  return problems;
}

} // namespace testkit
