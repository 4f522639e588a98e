// A fake of the English page lookup for the texture cache's tests.
#pragma once

#include <set>

namespace gputest {
extern std::set<unsigned long long> english_pages;
extern unsigned english_writes;
} // namespace gputest
