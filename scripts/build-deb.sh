#!/usr/bin/env bash
# Builds the Debian package as Debian builds packages (debhelper), from a copy of the tree in
# build/deb, so that the tree itself stays clean; the packages land in build/deb.
#   scripts/build-deb.sh    the build dependencies must be installed (debian/control)
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(dpkg-parsechangelog -S Version)
out=build/deb
rm -rf "$out"
mkdir -p "$out/chronavia-$version"
tar --exclude=./build --exclude=./.git -cf - . | tar -xf - -C "$out/chronavia-$version"
cd "$out/chronavia-$version"
dpkg-buildpackage -b -us -uc -jauto
