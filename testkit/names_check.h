// The check behind the game's one-name-per-address rule (game/README.md).
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/names.h"

namespace testkit {

// Problems, one line each: an address or a name declared twice, two
// declarations that overlap other than a field inside its own record, two
// fields of one record kind that overlap or share a name. Empty when sound.
std::string check_names(std::span<const game::names::Global> globals, std::span<const game::names::Field> fields);

// A guest address 0x8C000000-0x8CFFFFFF that a constexpr declaration of a
// source file names: a literal, or another such name plus or minus a number
// (which takes its value from that name's declaration).
struct Declaration {
  std::string file; // from the tree's root
  unsigned line;
  std::string name;
  uint32_t address;
  bool literal;
};

// A file of a lower layer that may not include the owner's header and so
// declares the owner's word again, under the owner's name.
struct LowerLayer {
  const char* file;
  const char* why;
};

// The guest addresses that the sources of a tree declare, read one file at a
// time. Tests, benchmarks, fuzz targets and the test kit count as fixtures: an
// address only fixtures declare that lies on a 64-byte boundary is a fixture's
// own scratch place (a heap, a table, a stand-in function) and none of this
// applies to it.
class GuestNames {
public:
  void read(const std::string& file, std::string_view text);
  std::vector<Declaration> declarations() const;
  // Problems, one line each: an address that two names name (a name taken
  // from another declaration counts too); an address that two places declare
  // by its value, where one could include the other's header (only the listed
  // lower layers may, under the same name); a listed lower layer that declares
  // nothing another place does.
  std::string problems(std::span<const LowerLayer> lower) const;

private:
  std::map<std::string, std::string> texts_; // file: its text without comments and strings
};

// Whether a file of the tree is a fixture's (a test, a benchmark, a fuzz target
// or the test kit).
bool fixture_file(std::string_view file);

} // namespace testkit
