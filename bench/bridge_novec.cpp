// The benchmark's kernels built for the host without the vectoriser, for the
// interpreter's ratio to scalar host code.
namespace novec {
#include "sh4/bridge_kernels.c"
} // namespace novec
