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
