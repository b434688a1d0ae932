#!/usr/bin/env bash
# Installs what is missing, builds the Linux and the Windows program and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh all

# The code as .clang-format lays it out (clang-format 14 or 19, Debian 12 or 13).
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

# Everything but the Linux tests goes on beside them, each with a log of its own that the
# command prints at the end. What keeps cores busy for minutes (twelve hours of frames drawn
# two ways, the package and the sanitizer builds) or mostly waits (the ten-minute run) runs
# at the lowest priority, so that the programs of the end-to-end tests answer as on a quiet
# machine.
background=()
logs=()
trap 'for group in "${background[@]}"; do kill -- "-$group" 2>/dev/null || true; done' EXIT
beside() {
  local log=$1 niceness=$2
  shift 2
  # A session of its own, to be ended whole. The kernel may weigh each session as one group
  # (autogroup), where only the group's niceness makes it yield to the others.
  setsid sh -c 'echo "$0" >/proc/self/autogroup 2>/dev/null || true; exec nice -n "$0" "$@"' \
    "$niceness" "$@" >"$log" 2>&1 &
  background+=("$!")
  logs+=("$log")
}

# Both programs first, so that the frames of both start early.
cmake --preset linux -DCHRONAVIA_TESTS=ON
cmake --build --preset linux
cmake --preset windows -DCHRONAVIA_TESTS=ON
cmake --build --preset windows
beside build/linux/day.log 19 ctest --preset linux --label-regex day
# The Windows tests run under Wine with prefixes and instance locks of their own.
beside build/windows/day.log 19 ctest --preset windows --label-regex day
# Each test's display has a runtime folder, and so an instance lock, of its own.
beside build/linux/long-run.log 19 ctest --preset linux --label-regex long
# The Debian package; the unit and backend tests again, in a Debug build with AddressSanitizer
# and UBSan; the command-line fuzz target (clang's libFuzzer with sanitizers, a million
# inputs). One after the other, and each runs whatever the one before gave.
beside build/checks.log 19 bash -c '
  failed=0
  ctest --preset linux --label-regex package || failed=1
  { cmake --preset linux-asan && cmake --build --preset linux-asan &&
    ctest --preset linux-asan; } || failed=1
  { cmake -S tests/fuzz -B build/fuzz -G Ninja && cmake --build build/fuzz &&
    ctest --test-dir build/fuzz --output-on-failure; } || failed=1
  exit "$failed"'
# The release command, built three times (its builds at the lowest priority).
beside build/release.log 0 ctest --preset linux --label-regex release
# The Windows end-to-end tests mostly wait for Wine, as the Linux ones for their programs.
beside build/windows/tests.log 0 ctest --preset windows --label-exclude day

failed=0
ctest --preset linux --label-exclude 'long|day|package|release' || failed=1
for i in "${!background[@]}"; do
  wait "${background[$i]}" || failed=1
  cat "${logs[$i]}"
done
exit "$failed"
