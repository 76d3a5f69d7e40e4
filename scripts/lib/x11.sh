# shellcheck shell=bash
# x11.sh: the private X server of the scripts and benchmarks.  Source it,
# then:
#
#   xvfb_start DIR [XVFB-OPTIONS...]
#       starts Xvfb on a display that no other server uses (Xvfb picks it
#       and names it through -displayfd once it accepts clients), exports
#       DISPLAY and sets xvfb_pid.  DIR is a scratch directory of the
#       caller's; the server's output goes to DIR/xvfb.log.  Without
#       options the screen is 1280x1024x24 at 96 dpi.  When no display
#       comes up within 10 s it prints the server's log, stops the server
#       and returns 1.
#   xvfb_stop
#       ends that server and waits for it.  End the server's clients first:
#       a client that outlives its server prints "X connection to ... broken".

xvfb_pid=

xvfb_start() {
  local dir=$1
  shift
  [ $# -gt 0 ] || set -- -screen 0 1280x1024x24 -dpi 96
  if ! command -v Xvfb >/dev/null; then
    echo "Xvfb is not installed (scripts/install-deps installs it)" >&2
    return 1
  fi
  : >"$dir/display"
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # The number is written in one line once the server accepts clients.
  local n=
  for _ in $(seq 200); do
    if [ -s "$dir/display" ] && [ -z "$(tail -c 1 "$dir/display")" ]; then
      n=$(tr -d ' \n' <"$dir/display")
      break
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$n" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    xvfb_stop
    return 1
  fi
  export DISPLAY=":$n"
}

xvfb_stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}
