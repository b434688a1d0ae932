#!/usr/bin/env bash
# Installs what is missing, builds the Linux and the Windows program and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh all

# The code as .clang-format lays it out (clang-format 14, Debian 12's).
find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

cmake --preset linux -DCHRONAVIA_TESTS=ON
cmake --build --preset linux
ctest --preset linux --label-exclude long

# The unit and backend tests again, in a Debug build with AddressSanitizer and UBSan.
cmake --preset linux-asan
cmake --build --preset linux-asan
ctest --preset linux-asan

# The ten-minute run of the Linux program goes on beside the Windows build and tests (they
# share nothing: the Windows program runs under Wine with a lock of its own).
setsid ctest --preset linux --label-regex long > build/linux/long-run.log 2>&1 &
long_run=$!
trap 'kill -- "-$long_run" 2>/dev/null || true' EXIT  # its whole group, on an early end

cmake --preset windows -DCHRONAVIA_TESTS=ON
cmake --build --preset windows
ctest --preset windows

# The command-line fuzz target: clang's libFuzzer with sanitizers, a million inputs.
cmake -S tests/fuzz -B build/fuzz -G Ninja
cmake --build build/fuzz
ctest --test-dir build/fuzz --output-on-failure

if ! wait "$long_run"; then
  cat build/linux/long-run.log
  exit 1
fi
cat build/linux/long-run.log
