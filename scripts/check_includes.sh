#!/usr/bin/env bash
# Every source of the tree, the tests' among them, compiles on its own. The
# build trees compile most sources in unity batches, where a source can lean on
# an include of the neighbour before it; here each of those is parsed alone
# (clang, syntax only: no code is made, so it costs a fraction of a compile,
# and with no batch it holds every source's own lines). Prints each source that fails with clang's errors and exits
# non-zero if any does. $DRELK_BUILD_JOBS sources at once (default: one per
# core); the configured tree is build-includes/ (or $DRELK_INCLUDES_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DRELK_INCLUDES_BUILD_DIR:-$root/build-includes}"
jobs="${DRELK_BUILD_JOBS:-$(nproc)}"

"$root/scripts/install-deps.sh" --fuzz
# Configuring writes the compile commands of every source, one by one; nothing
# is built. The build's own precompiled header is left out: the tests take the
# one made here.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DDRELK_UNITY=OFF -DDRELK_TESTS=ON \
  -DDRELK_FUZZ=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null

commands="$build/syntax_only_commands"
# The tests' unoptimised sources parse with GoogleTest precompiled, as they
# compile in the build trees: what it brings in is there in any build of them.
test_headers="$build/test_headers.h"
test_pch="$build/test_headers.pch"
printf '#include <gtest/gtest.h>\n' >"$test_headers"
python3 - "$build/compile_commands.json" "$root" "$build" "$commands" "$test_headers" "$test_pch" <<'PY'
import json, os, shlex, sys
database, out, test_headers, test_pch = sys.argv[1], sys.argv[4], sys.argv[5], sys.argv[6]
root, build = (os.path.realpath(p) for p in sys.argv[2:4])
with open(database, encoding="utf-8") as f:
    entries = json.load(f)
with open(os.path.join(root, "cmake", "unity_separate.txt"), encoding="utf-8") as f:
    separate = {line.strip() for line in f if line.strip() and not line.startswith("#")}
lines = []
pch_commands = {}
for entry in entries:
    source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    # Sources the build generates (the stroke fonts, Qt's meta-object code)
    # are not ours to check.
    if not source.startswith(root + os.sep) or source.startswith(build + os.sep):
        continue
    # Sources the build trees never batch (the fuzz targets, those listed to
    # compile on their own) already compile alone there.
    relative = os.path.relpath(source, root)
    if relative.startswith("fuzz/") or relative in separate:
        continue
    words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
            continue
        if word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if word in ("-c", "-MD", "-MMD"):
            continue
        kept.append(word)
    # The compiler takes the header only under the optimisation it was made
    # with: one is made for each (the walk's tests are optimised).
    optimisation = ([w for w in kept if w.startswith("-O")][-1:] or ["-O0"])[0]
    if relative.startswith("tests/"):
        pch = test_pch + optimisation
        if optimisation not in pch_commands:
            # Made with the flags of the first such test, the source left out.
            pch_commands[optimisation] = shlex.join(["cd", entry["directory"]]) + " && " + shlex.join(
                [w for w in kept if w != entry["file"] and w != source] + ["-x", "c++-header", test_headers,
                                                                          "-o", pch])
        kept[1:1] = ["-include-pch", pch]
    kept.insert(1, "-fsyntax-only")
    lines.append(shlex.join(["cd", entry["directory"]]) + " && " + shlex.join(kept))
with open(out, "w", encoding="utf-8") as f:
    f.write("\n".join(sorted(set(lines))) + "\n")
with open(out + "_pch", "w", encoding="utf-8") as f:
    f.write("\n".join(["set -e", *pch_commands.values()]) + "\n")
PY
bash "$commands"_pch

count="$(wc -l <"$commands")"
failures="$build/syntax_only_failures"
: >"$failures"
# Each command runs in its own shell; a failing one appends its errors.
tr '\n' '\0' <"$commands" |
  xargs -0 -P "$jobs" -I{} bash -c '{ out="$(eval "$1" 2>&1)" || printf "%s\n%s\n\n" "$1" "$out" >>"$2"; }' _ {} "$failures"
if [ -s "$failures" ]; then
  cat "$failures"
  echo "check_includes: a source does not compile on its own (above)" >&2
  exit 1
fi
echo "check_includes: $count sources each compile on their own"
