// The program's SORVANE_ variables are all named in runtime/variables.h: a
// reader that names one itself would be missing from the list that the
// options fuzz target sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(Variables, EveryReaderTakesItsNameFromTheList) {
  const fs::path root = SORVANE_SOURCE_DIR;
  const std::regex quoted_name("\"SORVANE_[A-Z0-9_]+\"");
  int files = 0;
  for (const char* area : {"app", "runtime", "bridge", "diagnostics", "services", "render", "frontend", "sdk", "game"})
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / area)) {
      const fs::path& p = e.path();
      if (!e.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h") ||
          p.string().find("/tests/") != std::string::npos || p == root / "runtime" / "variables.h")
        continue;
      ++files;
      std::ifstream in(p);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      for (std::sregex_iterator m(text.begin(), text.end(), quoted_name), end; m != end; ++m)
        ADD_FAILURE() << p.lexically_relative(root).string() << " names " << m->str()
                      << ": declare it in runtime/variables.h and read it through variables::";
    }
  EXPECT_GT(files, 100);
}

} // namespace
