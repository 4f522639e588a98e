// The English page lookup seen by the texture cache: a fake that answers for
// the content hashes a test registers.
#include <cstddef>
#include <set>
#include <vector>

#include "render/tests/gpu_english_fake.h"

namespace gputest {
std::set<unsigned long long> english_pages;
unsigned english_writes = 0;
} // namespace gputest

namespace render {

bool has_english(unsigned long long key) { return gputest::english_pages.count(key) != 0; }

void write_english(unsigned long long key, unsigned width, unsigned height, std::vector<unsigned>& pixels) {
  if (!has_english(key) || pixels.size() < std::size_t{width} * height)
    return;
  gputest::english_writes += 1;
  for (unsigned& p : pixels)
    p = 0xFFFFFFFF;
}

} // namespace render
