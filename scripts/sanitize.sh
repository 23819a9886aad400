#!/usr/bin/env bash
# Builds the whole test suite with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer into the fuzz tree (build-fuzz/, or
# $DRELK_FUZZ_BUILD_DIR), so one sanitizer build serves the tests and the fuzz
# targets, and runs it. Any memory or undefined-behaviour fault fails a test.
# $DRELK_BUILD_JOBS compile jobs build it (default: one per core). It
# compiles in unity batches, as build/ does; scripts/check_includes.sh parses
# every source on its own, so that a missing include a batch hides fails there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DRELK_FUZZ_BUILD_DIR:-$root/build-fuzz}"

"$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DDRELK_FUZZ=ON -DDRELK_UNITY=ON -DDRELK_TESTS=ON >/dev/null
cmake --build "$build" --parallel "${DRELK_BUILD_JOBS:-$(nproc)}"
# A fault ends the test program with a report; libraries' process-lifetime
# caches are not leaks of ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
# Each test program runs its tests in a shuffled order other than the plain
# run's, so that a test leaning on what another left behind fails; the seed is
# fixed, so that a run never fails by chance.
export GTEST_SHUFFLE=1
export GTEST_RANDOM_SEED=4
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 3000
