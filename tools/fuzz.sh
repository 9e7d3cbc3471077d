#!/usr/bin/env bash
# Fuzzing: installs what the fuzz preset needs, builds it and runs every harness under fuzz/.
#   tools/fuzz.sh smoke            each harness over its seed corpus, then 20 s of new inputs (CI)
#   tools/fuzz.sh long [seconds]   each harness in turn for that long (default 3600), 4 jobs at once;
#                                  the inputs found are kept in build/fuzz/long/<harness>/corpus
#   tools/fuzz.sh build            only builds
# A crash, leak or sanitizer report fails the run; the input that caused it is left in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

mode="${1:-smoke}"
seconds="${2:-3600}"

PACKAGES=(clang-14 libclang-rt-14-dev)
tools/install-deps.sh
missing=()
for pkg in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "fuzz: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
[ "$mode" = build ] && exit 0

# The harnesses save into temporary folders on every input: in memory the store's fsyncs cost nothing.
# One folder for the whole run, removed at the end with what a crashed or stopped input left in it.
base="/tmp"
[ -d /dev/shm ] && [ -w /dev/shm ] && base="/dev/shm"
TMPDIR="$(mktemp -d "$base/ds-fuzz-run.XXXXXX")"
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
crashes="build/fuzz/crashes"
mkdir -p "$crashes"

failed=()
for src in fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  binary="build/fuzz/fuzz/fuzz_$name"
  seeds="fuzz/corpus/$name"
  log="build/fuzz/$name.log"
  case "$mode" in
    smoke)
      # The seeds once each (regressions), then a short run from them; new inputs go to a scratch folder.
      work="build/fuzz/smoke/$name"
      mkdir -p "$work/corpus"
      args=(-max_total_time=20 -timeout=25 -rss_limit_mb=4096 -print_final_stats=1 "$root/$work/corpus" "$root/$seeds")
      ;;
    long)
      # Four continuous jobs share one corpus (a fork run re-reads its corpus every few seconds, which
      # costs the slow harnesses most of their time); their logs go beside the corpus, fuzz-<job>.log.
      work="build/fuzz/long/$name"
      mkdir -p "$work/corpus"
      args=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 -print_final_stats=1
            -jobs=4 -workers=4 "$root/$work/corpus" "$root/$seeds")
      ;;
    *) echo "usage: tools/fuzz.sh [smoke|long [seconds]|build]" >&2; exit 2 ;;
  esac
  echo "fuzz: $name ($mode)"
  if (cd "$work" && "$root/$binary" -artifact_prefix="$root/$crashes/$name-" "${args[@]}" \
        >"$root/$log" 2>&1); then
    # A long run's log holds each job's log too.
    awk -v name="$name" '/^stat::number_of_executed_units/ { n += $2 }
                         END { printf "fuzz: %s ran %d inputs, no fault\n", name, n }' "$log"
  else
    echo "fuzz: $name FAILED, see $log"
    grep -m1 -B2 -A40 -E "ERROR:|runtime error|differs|check failed" "$log" || tail -40 "$log"
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} harness(es) failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: every harness ran clean"
