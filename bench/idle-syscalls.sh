#!/usr/bin/env bash
# idle-syscalls.sh: the system calls build/korvalene makes while the status
# device is quiet.  The tool gets one snapshot, then the device stays open
# and silent; strace counts the tool's system calls over SECONDS (default 5).
#
#   bench/idle-syscalls.sh [SECONDS]        (BUILD=dir for another build tree)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${BUILD:-$root/build}
seconds=${1:-5}
command -v strace >/dev/null || { echo "idle-syscalls.sh: strace is not installed" >&2; exit 2; }
[ -x "$build/korvalene" ] || { echo "idle-syscalls.sh: $build/korvalene not built (cmake --build $build)" >&2; exit 2; }
# shellcheck source=../scripts/lib/x11.sh
. "$root/scripts/lib/x11.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/idle-syscalls.XXXXXX")
runner=
# The tool before its server: a client whose server goes first says so on
# its standard error.  with-isdninfo waits for the tool it stops.
cleanup() {
  if [ -n "$runner" ]; then
    kill "$runner" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
  fi
  xvfb_stop
  rm -rf "$tmp"
}
trap cleanup EXIT

xvfb_start "$tmp" || exit 1

printf '%s\n' 'id0=HiSax ch0=0 dr0=0 id1=HiSax ch1=1 dr1=0 flags0=1 usage0=4 phone0=0301234567' hold \
  >"$tmp/scenario"
# The writer of the same build tree as the tool.
ISDNINFO_WRITER=${ISDNINFO_WRITER:-$build/tools/isdninfo-writer} \
  "$root/scripts/with-isdninfo" --scenario "$tmp/scenario" "$build/korvalene" &
runner=$!

# The tool is the korvalene process below the runner.
tool=
for _ in $(seq 100); do
  for p in $(pgrep -x korvalene || true); do
    q=$p
    while [ "$q" -gt 1 ]; do
      [ "$q" = "$runner" ] && tool=$p && break 2
      q=$(awk '{print $4}' "/proc/$q/stat" 2>/dev/null || echo 1)
    done
  done
  [ -n "$tool" ] && break
  sleep 0.05
done
[ -n "$tool" ] || { echo "idle-syscalls.sh: the tool did not start" >&2; exit 1; }
sleep 2   # the window is up and the snapshot shown

# Every system call that completes while traced is one line with its result;
# the poll that the tool waits in when strace attaches and detaches is not.
timeout -s INT "$seconds" strace -p "$tool" -o "$tmp/strace" 2>/dev/null || true
calls=$(grep -c ' = ' "$tmp/strace" || true)
echo "system calls of the idle tool over $seconds s: $calls"
[ "$calls" -eq 0 ] || head -20 "$tmp/strace"
