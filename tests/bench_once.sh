#!/usr/bin/env bash
# bench_once.sh: runs one benchmark once, in its shortest form, and checks
# that it ends with status 0, prints every figure line it should and
# prints nothing on its standard error.  The figures' values are not
# checked: they belong to the machine.
#
#   tests/bench_once.sh [--x] [-e REGEX]... -- COMMAND [ARGS...]
#
# Each -e is an extended regular expression that some line of the output
# must match.  With --x the command runs on a private Xvfb of its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
. "$root/scripts/lib/x11.sh"

want_x=
patterns=()
while [ $# -gt 0 ]; do
  case $1 in
  --x) want_x=1; shift ;;
  -e) patterns+=("$2"); shift 2 ;;
  --) shift; break ;;
  *) echo "bench_once.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ $# -gt 0 ] || { echo "bench_once.sh: no command given" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/bench-once.XXXXXX")
cleanup() {
  xvfb_stop
  rm -rf "$tmp"
}
trap cleanup EXIT
if [ -n "$want_x" ]; then
  xvfb_start "$tmp" || exit 1
else
  # The benchmark's own server, never the caller's.
  unset DISPLAY
fi

# Standard error through a pipe: its reader ends only when every process
# that holds it has gone, so a message that a left-over child prints after
# the command has ended is caught as well.
set +e
{ "$@" 2>&1 >&3 3>&- </dev/null | cat >"$tmp/err"; status=${PIPESTATUS[0]}; } 3>"$tmp/out"
set -e
cat "$tmp/out"
failed=
if [ "$status" -ne 0 ]; then
  echo "bench_once.sh: $1 ended with status $status" >&2
  failed=1
fi
if [ -s "$tmp/err" ]; then
  echo "bench_once.sh: $1 wrote to its standard error:" >&2
  cat "$tmp/err" >&2
  failed=1
fi
for p in "${patterns[@]}"; do
  if ! grep -Eq -- "$p" "$tmp/out"; then
    echo "bench_once.sh: no line of the output matches: $p" >&2
    failed=1
  fi
done
[ -z "$failed" ]
