#!/bin/sh
# Runs every benchmark on a Release build and writes the figures of this run
# into bench/README.md:
#   bench/run_all.sh [BUILD_DIR]        (default build/rel; JOBS=N for the build)
# The stores are made fresh for the run with pimtool add --file: 20,000
# appointments with 200 series and 100,000 with 1,000 (bench/store_lines.awk),
# and an empty one, each with busy bars, month icons and Year colouring on.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build/rel}
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "${JOBS:-6}" >/dev/null
WORK=$(mktemp -d /tmp/tbx-bench-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
trap 'exit 1' INT TERM
KEY='HKCR\Mistraven\Tamberlinovex'

# make_device NAME PLAIN SERIES
make_device() {
  dir="$WORK/$1"
  mkdir -p "$dir"
  if [ "$2" -gt 0 ]; then
    awk -v plain="$2" -v series="$3" -f "$ROOT/bench/store_lines.awk" > "$WORK/$1.txt"
    "$BUILD/tools/pimtool/pimtool" --device "$dir" add --file "$WORK/$1.txt" > /dev/null
  fi
  # The first start's note, closed once so that every later start is plain.
  printf 'idle\nkey enter\nidle\nquit\n' |
    "$BUILD/tamberlinovex" --headless --device "$dir" --clock 2025-05-15T09:00 --script - > /dev/null
  for setting in showindicator showholiday coloryearview wrapsubject showlocation; do
    "$BUILD/regtool" --device "$dir" set "$KEY" $setting --dword 1
  done
  n=0
  for label in Work Home Sport; do
    "$BUILD/regtool" --device "$dir" set "$KEY" displayiconstring$n --sz $label
    n=$((n + 1))
  done
}

make_device empty 0 0
make_device 20k 20000 200
make_device 100k 100000 1000

TABLE="$WORK/table.md"
{
  echo "| What | Store | Figure | Beside it | Ratio | Goal | Met |"
  echo "|---|---|---|---|---|---|---|"
  "$BUILD/bench/views_pass_bench" --device "$WORK/20k" --store "20k, 200 series"
  "$BUILD/bench/views_pass_bench" --device "$WORK/100k" --store "100k, 1,000 series"
  "$BUILD/bench/app_bench" --device "$WORK/100k" --empty "$WORK/empty" --store "100k, 1,000 series" \
    --build "$BUILD"
  "$BUILD/bench/caldav_bench"
} > "$TABLE"

MICRO="$WORK/micro.md"
{
  echo "| Benchmark | Time | CPU |"
  echo "|---|---|---|"
  for program in $(find "$BUILD/bench" -type f -perm -u+x \( -name '*_bench' -o -name 'gdi_*' \) | sort); do
    case "$program" in *views_pass_bench|*app_bench|*caldav_bench) continue ;; esac
    "$program" --benchmark_format=csv 2>/dev/null |
      awk -F, 'NR > 1 && $1 != "" { gsub(/"/, "", $1); printf "| %s | %.3g %s | %.3g %s |\n", $1, $3, $5, $4, $5 }'
  done
} > "$MICRO"

{
  echo "# Benchmarks"
  echo
  echo "Written by \`bench/run_all.sh\` (Release build, $(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)"
  echo "at the end, $(date -u +%Y-%m-%d)). Every ratio compares two figures timed in the same run, round by"
  echo "round in turn; the floors are bare SQLite programs reading the same rows of the same file through an"
  echo "index on the start day, with the columns the view shows."
  echo
  cat "$TABLE"
  echo
  echo "## Device-layer benchmarks"
  echo
  cat "$MICRO"
} > "$ROOT/bench/README.md"
cat "$TABLE"
