#!/usr/bin/env bash
# Builds the Linux program and runs the saver: on your display, or, where there is none,
# on a virtual X server for a few seconds, saving a screenshot.
#   ./run.sh [arguments]    the arguments go to the program; the default is /s
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh run
# A first configure leaves out the tests, which need libraries that running does not; a build
# folder that the test command made keeps them.
tests=()
[ -f build/linux/CMakeCache.txt ] || tests=(-DCHRONAVIA_TESTS=OFF)
cmake --preset linux "${tests[@]}" >/dev/null
cmake --build --preset linux --target chronavia

args=("$@")
[ ${#args[@]} -gt 0 ] || args=(/s)

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec build/linux/chronavia "${args[@]}"
fi

# No display: a virtual one of our own, for a few seconds.
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$numberfile" 2>/dev/null &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -f "$numberfile"; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$numberfile" ] && break; sleep 0.1; done
[ -s "$numberfile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$numberfile")"

build/linux/chronavia "${args[@]}" &
saver=$!
sleep 4
shot="$PWD/build/screenshot.png"
xwd -root -silent | convert xwd:- "$shot"
kill "$saver" 2>/dev/null || true
wait "$saver" 2>/dev/null || true
echo "Screenshot: $shot"
