// The renderer's texture cache asks the English text for substitute pages.
// These weak stand-ins let the tests link while that table is absent; the
// real definitions take their place as soon as the library has them.
#include <vector>

namespace render {
__attribute__((weak)) bool has_english(unsigned long long) { return false; }
__attribute__((weak)) void write_english(unsigned long long, unsigned, unsigned, std::vector<unsigned>&) {}
} // namespace render
