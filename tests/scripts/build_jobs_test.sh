#!/usr/bin/env bash
# The build scripts compile with $DRELK_BUILD_JOBS jobs, one per core without
# it. A cmake of our own on PATH records the build command and ends the script
# there; a dpkg-query of our own says every package is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
fake="$(mktemp -d)"
trap 'rm -rf "$fake"' EXIT
cat >"$fake/cmake" <<'FAKE'
#!/usr/bin/env bash
if [ "${1:-}" = --build ]; then
  echo "$*" >"$FAKE_CMAKE_LOG"
  exit 3
fi
FAKE
cat >"$fake/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
echo "install ok installed"
FAKE
chmod +x "$fake/cmake" "$fake/dpkg-query"

cores="$(nproc)"
asked=$((cores + 1))
failed=0
for script in build.sh sanitize.sh fuzz.sh; do
  for jobs in "" "$asked"; do
    expected="${jobs:-$cores}"
    rm -f "$fake/log"
    FAKE_CMAKE_LOG="$fake/log" PATH="$fake:$PATH" DRELK_BUILD_JOBS="$jobs" DRELK_BUILD_DIR="$fake/build" \
      DRELK_FUZZ_BUILD_DIR="$fake/build" bash "$root/scripts/$script" >/dev/null 2>&1 || true
    built="$(cat "$fake/log" 2>/dev/null || echo "no build")"
    if ! [[ " $built " == *" --parallel $expected "* ]]; then
      echo "FAIL: $script with DRELK_BUILD_JOBS='$jobs' ran 'cmake $built', expected --parallel $expected"
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] && echo "build job counts: ok"
exit "$failed"
