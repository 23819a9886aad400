#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ (or
# $DRELK_FUZZ_BUILD_DIR) and runs each for SECONDS (default 30), printing per
# target the runs, the coverage and any finding. Exits non-zero on a finding.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600 board_file
#
# $DRELK_FUZZ_JOBS targets run at once (default 1). DRELK_FUZZ_TESTS=ON keeps
# the sanitized test suite (scripts/sanitize.sh) configured in the same tree. Each target's corpus grows
# in build-fuzz/corpus/<target>; findings go to build-fuzz/findings/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DRELK_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-30}"
shift || true
jobs="${DRELK_FUZZ_JOBS:-1}"

"$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DDRELK_FUZZ=ON -DDRELK_TESTS="${DRELK_FUZZ_TESTS:-OFF}" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^drelk_fuzz_target(\(.*\))$/\1/p' "$root/fuzz/CMakeLists.txt")
fi
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

rm -rf "$build/seeds"
python3 "$root/fuzz/make_seeds.py" "$root/tests/fixtures" "$build/seeds"

# One target: its corpus, its seeds, its dictionary; a single input may take
# at most 2 s and 2 GiB, and at most 64 KiB is fed.
run_target() {
  local target="$1"
  local corpus="$build/corpus/$target" findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings" "$build/seeds/$target"
  local options=(-max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 -max_len=65536
                 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "$root/fuzz/dictionaries/$target.dict" ] && options+=(-dict="$root/fuzz/dictionaries/$target.dict")
  local code=0
  (cd "$build" && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" "./fuzz/fuzz_$target" "${options[@]}" "$corpus" "$build/seeds/$target") \
    >"$build/fuzz_$target.log" 2>&1 || code=$?
  echo "$code" >"$build/fuzz_$target.code"
}

running=0
for target in "${targets[@]}"; do
  rm -f "$build/fuzz_$target.code"
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
findings=0
for target in "${targets[@]}"; do
  code=$(cat "$build/fuzz_$target.code" 2>/dev/null || echo 1)
  log="$build/fuzz_$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)
  if [ "$code" -eq 0 ]; then
    printf '%-18s runs %-10s %s  no finding\n' "$target" "${runs:-0}" "$coverage"
  else
    failed=1
    findings=$((findings + 1))
    printf '%-18s runs %-10s %s  FINDING (exit %s), log %s\n' "$target" "${runs:-0}" "$coverage" "$code" "$log"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|ALARM|timeout' "$log" | head -8 | sed 's/^/    /'
  fi
done
echo "fuzz: $((${#targets[@]} - findings)) passed, $findings failed"
exit "$failed"
