#!/usr/bin/env bash
# startup.sh: time from exec to the window being mapped, build/korvalene
# against the same window built by hand in plain Motif (bench/plain_labels.cc),
# run alternately on one private Xvfb (1280x1024, 96 dpi, no window manager).
#
#   bench/startup.sh [RUNS]     (default 30; BUILD=dir for another build tree)
#
# Both programs run inside one private mount namespace whose /dev/isdninfo
# is an empty file (scripts/with-isdninfo), so neither pays for the
# namespace set-up per run.  Prints the medians and their ratio, then the
# same against the plain program with the C++ runtime loaded (the floor).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${BUILD:-$root/build}
runs=${1:-30}
for f in "$build/korvalene" "$build/bench/plain-labels" "$build/bench/plain-labels-cxx-runtime" \
  "$build/bench/startup-timer"; do
  [ -x "$f" ] || { echo "startup.sh: $f not built (cmake --build $build)" >&2; exit 2; }
done
# shellcheck source=../scripts/lib/x11.sh
. "$root/scripts/lib/x11.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/startup.XXXXXX")
cleanup() {
  xvfb_stop
  rm -rf "$tmp"
}
trap cleanup EXIT

xvfb_start "$tmp" || exit 1
: >"$tmp/isdninfo"

"$root/scripts/with-isdninfo" "$tmp/isdninfo" \
  "$build/bench/startup-timer" -n "$runs" "$build/korvalene" -- "$build/bench/plain-labels"
echo "goal: ratio <= 1.05, or the floor below"
# The floor: the same plain Motif program with the C++ runtime loaded as
# the tool loads it, which no change to the tool's own code can go below.
"$root/scripts/with-isdninfo" "$tmp/isdninfo" \
  "$build/bench/startup-timer" -n "$runs" "$build/korvalene" -- "$build/bench/plain-labels-cxx-runtime"
