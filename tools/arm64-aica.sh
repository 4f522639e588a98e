#!/usr/bin/env bash
# Builds the sound chip's model and its tests for 64-bit ARM with Debian's cross
# compiler into build-arm64/ (or ARM64_BUILD_DIR) and runs them under
# qemu-user, so that the vector code runs on its NEON, SVE and SVE2 paths.
# Installs what it needs (the arm64 architecture is added to dpkg's list).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ARM64_BUILD_DIR:-$root/build-arm64}
as_root=()
if [[ $(id -u) -ne 0 ]]; then as_root=(sudo); fi
packages=(g++-aarch64-linux-gnu qemu-user libhwy-dev:arm64 libgtest-dev:arm64 gcc-arm-none-eabi
          binutils-arm-none-eabi cmake ninja-build)
missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [[ ${#missing[@]} -ne 0 ]]; then
  dpkg --print-foreign-architectures | grep -qx arm64 || "${as_root[@]}" dpkg --add-architecture arm64
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S "$root/cmake/aica_arm64" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)"
# A death test that must start the program afresh execs it, which needs the
# kernel to hand arm64 programs to qemu (binfmt_misc); without that it is left
# out (it checks the sound CPU's trace, which has no vector code).
skip=()
[[ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ]] || skip=(-E '^Arm7Watch\.')
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "${skip[@]}"
