#!/usr/bin/env bash
# Installs what is missing, builds the Linux and the Windows program and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh all

for preset in linux windows; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

# The command-line fuzz target: clang's libFuzzer with sanitizers, a million inputs.
cmake -S tests/fuzz -B build/fuzz -G Ninja
cmake --build build/fuzz
ctest --test-dir build/fuzz --output-on-failure
