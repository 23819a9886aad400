#!/usr/bin/env bash
# Configures and builds into build/ (or $DRELK_BUILD_DIR) with $DRELK_BUILD_JOBS
# compile jobs (default: one per core). Extra arguments go to cmake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DRELK_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" --parallel "${DRELK_BUILD_JOBS:-$(nproc)}"
