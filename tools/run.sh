#!/usr/bin/env bash
# Installs what is missing, builds, and runs sorvane with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
exec "${BUILD_DIR:-$root/build}/app/sorvane" "$@"
