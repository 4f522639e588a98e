// What a function prints to a stdio stream, as a string.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testkit {

template <class Write> std::string printed(Write&& write) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&text, &size);
  write(f);
  std::fclose(f);
  std::string s(text, size);
  std::free(text);
  return s;
}

} // namespace testkit
