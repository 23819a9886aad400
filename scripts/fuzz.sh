#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ (or
# $DRELK_FUZZ_BUILD_DIR) and runs each for SECONDS (default 30), printing per
# target the runs, the coverage and any finding. Exits non-zero on a finding.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]      e.g. scripts/fuzz.sh 600 board_file
#
# $DRELK_BUILD_JOBS compile jobs build the targets (default: one per core);
# $DRELK_FUZZ_JOBS targets run at once (default 1). DRELK_FUZZ_TESTS=ON keeps
# the sanitized test suite (scripts/sanitize.sh) configured in the same tree. Each target's corpus grows
# in build-fuzz/corpus/<target>; findings go to build-fuzz/findings/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DRELK_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-30}"
shift || true
jobs="${DRELK_FUZZ_JOBS:-1}"
build_jobs="${DRELK_BUILD_JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DDRELK_FUZZ=ON -DDRELK_UNITY=ON -DDRELK_TESTS="${DRELK_FUZZ_TESTS:-OFF}" >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(sed -n 's/^drelk_fuzz_target(\(.*\))$/\1/p' "$root/fuzz/CMakeLists.txt")
fi
cmake --build "$build" --parallel "$build_jobs" --target "${targets[@]/#/fuzz_}"

rm -rf "$build/seeds"
python3 "$root/fuzz/make_seeds.py" "$root/tests/fixtures" "$build/seeds"

# One target: its corpus, its seeds, its dictionary; at most 64 KiB is fed.
# A single input may take 3 GiB (the BRD reader peaks near 1.5 GiB) and 10 s.
# On a loaded machine a quick input can overrun that, so a timeout is not yet a
# finding: its input is kept as a candidate, the target fuzzes on for the rest
# of its time, and once every target has ended each candidate is replayed alone
# with 30 s; only one that overruns that too is a finding.
fuzz_timeout=10
replay_timeout=30
rss_limit_mb=3072
timeout_exitcode=70
max_restarts=5
run_target() {
  local target="$1"
  local corpus="$build/corpus/$target" findings="$build/findings/$target"
  local log="$build/fuzz_$target.log" candidates="$build/fuzz_$target.slow"
  mkdir -p "$corpus" "$findings" "$build/seeds/$target"
  : >"$log"
  : >"$candidates"
  local options=(-timeout="$fuzz_timeout" -timeout_exitcode="$timeout_exitcode" -error_exitcode=77
                 -rss_limit_mb="$rss_limit_mb" -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "$root/fuzz/dictionaries/$target.dict" ] && options+=(-dict="$root/fuzz/dictionaries/$target.dict")
  local code=0 restarts=0 deadline=$((SECONDS + seconds)) left marker
  while left=$((deadline - SECONDS)); [ "$left" -gt 0 ]; do
    marker="$build/fuzz_$target.start"
    touch "$marker"
    code=0
    (cd "$build" && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" \
       "./fuzz/fuzz_$target" "${options[@]}" -max_total_time="$left" "$corpus" "$build/seeds/$target") \
      >>"$log" 2>&1 || code=$?
    [ "$code" -eq "$timeout_exitcode" ] || break
    # The input that ran out of time, written by this run.
    find "$findings" -maxdepth 1 -name 'timeout-*' -newer "$marker" >>"$candidates"
    restarts=$((restarts + 1))
    if [ "$restarts" -ge "$max_restarts" ]; then
      echo "fuzz.sh: $restarts timeouts, fuzzing of $target ends early" >>"$log"
      code=0
      break
    fi
    echo "fuzz.sh: timeout kept for a quiet replay" >>"$log"
    code=0
  done
  rm -f "$build/fuzz_$target.start"
  echo "$code" >"$build/fuzz_$target.code"
}

# Replays each timeout candidate of a target alone; a candidate that overruns
# the replay limit (or fails otherwise) makes the target's exit code non-zero.
# Those that run in time are renamed slow-under-load-* beside the findings.
replay_candidates() {
  local target="$1" candidates="$build/fuzz_$target.slow" log="$build/fuzz_$target.log"
  local input code confirmed=0
  [ -s "$candidates" ] || return 0
  while read -r input; do
    [ -f "$input" ] || continue
    code=0
    (cd "$build" && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" \
       "./fuzz/fuzz_$target" -timeout="$replay_timeout" -rss_limit_mb="$rss_limit_mb" "$input") >>"$log" 2>&1 || code=$?
    if [ "$code" -eq 0 ]; then
      echo "fuzz.sh: $(basename "$input") ran within ${replay_timeout}s alone: the machine was busy" >>"$log"
      mv "$input" "$(dirname "$input")/slow-under-load-$(basename "$input" | sed 's/^timeout-//')"
    else
      echo "fuzz.sh: $(basename "$input") overran ${replay_timeout}s alone too: a slow input" >>"$log"
      confirmed=1
    fi
  done < <(sort -u "$candidates")
  if [ "$confirmed" -ne 0 ]; then echo 1 >"$build/fuzz_$target.code"; fi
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
for target in "${targets[@]}"; do replay_candidates "$target"; done

failed=0
findings=0
for target in "${targets[@]}"; do
  code=$(cat "$build/fuzz_$target.code" 2>/dev/null || echo 1)
  log="$build/fuzz_$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{ total += $1 } END { print total + 0 }')
  coverage=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)
  if [ "$code" -eq 0 ]; then
    slow=$(grep -c 'ran within .* alone: the machine was busy' "$log" || true)
    note=""
    [ "${slow:-0}" -gt 0 ] && note=" ($slow timeouts under load, none slow alone)"
    grep -q 'fuzzing of .* ends early' "$log" && note="$note, ended early"
    printf '%-18s runs %-10s %s  no finding%s\n' "$target" "${runs:-0}" "$coverage" "$note"
  else
    failed=1
    findings=$((findings + 1))
    printf '%-18s runs %-10s %s  FINDING (exit %s), log %s\n' "$target" "${runs:-0}" "$coverage" "$code" "$log"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|ALARM|overran' "$log" | head -8 | sed 's/^/    /'
  fi
done
echo "fuzz: $((${#targets[@]} - findings)) passed, $findings failed"
exit "$failed"
