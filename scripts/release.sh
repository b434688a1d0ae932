#!/usr/bin/env bash
# Builds a release of the last commit into build/release: the Debian package and its debug
# symbols, the Windows installer and zip, and SHA256SUMS over them. The same commit gives the
# same bytes, whoever builds it, wherever and whenever. A tree with uncommitted changes is
# refused: what is released is a commit, exported from Git into a folder of its own.
#   scripts/release.sh
#
# Signing the Windows files (Authenticode, SHA-256, with osslsigncode), where these are set:
#   CHRONAVIA_SIGN_CERT       the code-signing certificate, PEM, with its chain after it
#   CHRONAVIA_SIGN_KEY        its private key, PEM
#   CHRONAVIA_SIGN_PASS_FILE  a file that holds the key's passphrase, where the key is encrypted
#   CHRONAVIA_SIGN_TIMESTAMP  an RFC 3161 time-stamp server's URL; without one, no time stamp
set -euo pipefail
cd "$(dirname "$0")/.."

refuse() {
  echo "release.sh: $*" >&2
  exit 1
}

command -v git >/dev/null || refuse "git is not installed: a release is built from a commit"
git rev-parse --verify -q HEAD >/dev/null ||
  refuse "$PWD is no Git checkout with a commit: a release is built from one"
changes=$(git status --porcelain --untracked-files=all)
if [ -n "$changes" ]; then
  refuse "the tree has uncommitted changes; commit them (or stash them) first:
$changes"
fi

sign=()
if [ -n "${CHRONAVIA_SIGN_CERT:-}${CHRONAVIA_SIGN_KEY:-}${CHRONAVIA_SIGN_PASS_FILE:-}${CHRONAVIA_SIGN_TIMESTAMP:-}" ]; then
  [ -n "${CHRONAVIA_SIGN_CERT:-}" ] && [ -n "${CHRONAVIA_SIGN_KEY:-}" ] ||
    refuse "signing needs both CHRONAVIA_SIGN_CERT and CHRONAVIA_SIGN_KEY"
  for variable in CHRONAVIA_SIGN_CERT CHRONAVIA_SIGN_KEY CHRONAVIA_SIGN_PASS_FILE; do
    file=${!variable:-}
    [ -z "$file" ] && continue
    [ -f "$file" ] && [ -r "$file" ] || refuse "$variable: cannot read $file"
    sign+=("-D$variable=$(realpath "$file")")
  done
  sign+=("-DCHRONAVIA_SIGN_TIMESTAMP=${CHRONAVIA_SIGN_TIMESTAMP:-}")
fi

scripts/install-deps.sh release

# Every time stamp of every artifact is the commit's.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
commit=$(git rev-parse --short HEAD)
architecture=$(dpkg --print-architecture)
out=build/release
work=build/release-work
rm -rf "$out" "$work"
mkdir -p "$out" "$work/source"
git archive HEAD | tar -x -C "$work/source"

(cd "$work/source" && scripts/build-deb.sh)
(cd "$work/source" && cmake --preset windows -DCHRONAVIA_TESTS=OFF "${sign[@]}" &&
  cmake --build --preset windows --target msi zip)

# The package's version is the changelog's, the Windows files' CMake's (the tests keep them
# the same).
version=$(cd "$work/source" && dpkg-parsechangelog -S Version)
windows_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' \
  "$work/source/build/windows/CMakeCache.txt")
debs=("chronavia_${version}_$architecture.deb" "chronavia-dbgsym_${version}_$architecture.deb")
windows=("Chronavia-$windows_version.msi" "Chronavia-$windows_version-windows.zip")
for name in "${debs[@]}"; do cp "$work/source/build/deb/$name" "$out/"; done
for name in "${windows[@]}"; do cp "$work/source/build/windows/$name" "$out/"; done
# Named in a fixed order: a glob's order follows the locale.
(cd "$out" && sha256sum -- "${debs[@]}" "${windows[@]}" >SHA256SUMS)
rm -rf "$work"

echo
echo "Release $version of commit $commit, in $out:"
sed 's/^/  /' "$out/SHA256SUMS"
if [ ${#sign[@]} -gt 0 ]; then
  echo "Chronavia.scr and the installer are signed with $CHRONAVIA_SIGN_CERT."
else
  echo "Chronavia.scr and the installer are unsigned (CHRONAVIA_SIGN_CERT and" \
    "CHRONAVIA_SIGN_KEY are not set)."
fi
