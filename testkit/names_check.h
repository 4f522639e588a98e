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

// A guest address 0x8C000000-0x8CFFFFFF that a declaration of a source file
// names: a constexpr or const declaration, an enumerator or a #define whose
// value is a constant expression of numbers and other such names (an alias, an
// address plus an offset, an element of a constant array).
struct Declaration {
  std::string file; // from the tree's root
  unsigned line;
  std::string name;
  uint32_t address;
  bool literal; // set by value, not from one other name
};

// A file of a lower layer that may not include the owner's header and so
// declares the owner's word again, under the owner's name.
struct LowerLayer {
  const char* file;
  const char* why;
};

// Guest memory that the fixtures use as their own (a heap, a table, a stand-in
// function) under names of their own: the program names nothing inside it.
struct ScratchBlock {
  uint32_t first;
  uint32_t size;
  const char* why;
};

// The guest addresses that the sources of a tree declare. A name is looked up
// in its own file, then in the files it includes, then as the one value the
// tree gives it. Tests, benchmarks, fuzz targets and the test kit count as
// fixtures.
class GuestNames {
public:
  void read(const std::string& file, std::string_view text);
  std::vector<Declaration> declarations() const;
  // Problems, one line each: an address that two names name (a name taken
  // from another declaration counts too); an address that two places declare
  // by its value, where one could include the other's header (only the listed
  // lower layers may, under the same name); a listed lower layer that declares
  // nothing another place does. An address that only fixtures declare is
  // exempt inside a scratch block; the program naming an address inside a
  // block, or a block that no fixture uses, is a problem too.
  std::string problems(std::span<const LowerLayer> lower, std::span<const ScratchBlock> scratch = {}) const;

private:
  std::map<std::string, std::string> texts_;                 // file: its text without comments and strings
  std::map<std::string, std::vector<std::string>> includes_; // file: the tree's files it includes
};

// Whether a file of the tree is a fixture's (a test, a benchmark, a fuzz target
// or the test kit).
bool fixture_file(std::string_view file);

} // namespace testkit
