#!/usr/bin/env bash
# Installs what is missing, builds the Linux and the Windows program and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh all

# The code as .clang-format lays it out (clang-format 14, Debian 12's).
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

# Tests that keep a core busy for minutes (a day of frames drawn two ways) or mostly wait (the
# ten-minute run) go on in the background beside the others, each with a log of its own. They
# run at the lowest priority, so that the programs of the other tests answer as on a quiet
# machine.
background=()
logs=()
trap 'for group in "${background[@]}"; do kill -- "-$group" 2>/dev/null || true; done' EXIT
beside() {
  local log=$1
  shift
  setsid nice -n 19 ctest "$@" >"$log" 2>&1 &
  background+=("$!")
  logs+=("$log")
}

# Both programs first, so that the days of frames of both start early.
cmake --preset linux -DCHRONAVIA_TESTS=ON
cmake --build --preset linux
cmake --preset windows -DCHRONAVIA_TESTS=ON
cmake --build --preset windows
beside build/linux/day.log --preset linux --label-regex day
# The Windows tests run under Wine with a prefix and an instance lock of their own.
beside build/windows/day.log --preset windows --label-regex day
# Each test's display has a runtime folder, and so an instance lock, of its own.
beside build/linux/long-run.log --preset linux --label-regex long

ctest --preset linux --label-exclude 'long|day'

# The unit and backend tests again, in a Debug build with AddressSanitizer and UBSan.
cmake --preset linux-asan
cmake --build --preset linux-asan
ctest --preset linux-asan

ctest --preset windows --label-exclude day

# The command-line fuzz target: clang's libFuzzer with sanitizers, a million inputs.
cmake -S tests/fuzz -B build/fuzz -G Ninja
cmake --build build/fuzz
ctest --test-dir build/fuzz --output-on-failure

failed=0
for i in "${!background[@]}"; do
  wait "${background[$i]}" || failed=1
  cat "${logs[$i]}"
done
exit "$failed"
