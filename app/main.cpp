// sorvane: runs the game of a GDI disc image natively.
#include <cstdio>
#include <cstring>

namespace {

void usage(std::FILE* out) {
  std::fputs("usage: sorvane [--disc FILE.gdi] [options]\n"
             "  --help      show this text\n",
             out);
}

} // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      usage(stdout);
      return 0;
    }
    std::fprintf(stderr, "unknown option %s\n", argv[i]);
    usage(stderr);
    return 2;
  }
  usage(stdout);
  return 0;
}
