#!/usr/bin/env bash
# Installs the Debian 12 or 13 packages that are missing, with apt-get.
#   install-deps.sh run       what building and running the Linux saver needs
#   install-deps.sh release   also what scripts/release.sh needs: the package build, the
#                             Windows cross build, the installer and signing
#   install-deps.sh all       also Wine and the test tools
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-private-dev qt6-wayland libgl-dev
  libxcb1-dev libxcb-shm0-dev libxcb-sync-dev
  libwayland-dev wayland-protocols plasma-wayland-protocols
  fonts-liberation
  xvfb xauth x11-utils x11-apps imagemagick
)
release_packages=(
  git build-essential debhelper po4a googletest python3
  g++-mingw-w64-x86-64-posix wixl msitools faketime osslsigncode
)
test_packages=(
  libbenchmark-dev locales
  wine wine64
  xdotool openbox xscreensaver
  clang clang-format libclang-rt-dev strace
  sway swaybg xwayland grim wtype weston gnome-shell
  kwin-wayland cage
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  lintian openssl diffoscope-minimal
  xsecurelock mate-screensaver dconf-gsettings-backend dbus-daemon libglib2.0-bin
  desktop-file-utils python3-gi
  gnome-session-bin  # GNOME's session manager and its inhibitor, for chronavia-idle's test
  systemd  # systemd-analyze checks chronavia-idle's user unit; not in a minimal root
)
# Xfce's screen saver came with Debian 13.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ "$release" = bookworm ] || test_packages+=(xfce4-screensaver xfconf)

case "${1:-all}" in
  run) wanted=("${run_packages[@]}") ;;
  release) wanted=("${run_packages[@]}" "${release_packages[@]}") ;;
  all) wanted=("${run_packages[@]}" "${release_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|release|all]" >&2; exit 2 ;;
esac

# Locales the tests read weekday names and time separators from: name, character set.
test_locales=(de_DE:UTF-8 fi_FI:UTF-8 es_ES:ISO-8859-1)

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
fi

if [ "${1:-all}" = all ]; then
  installed=$(locale -a)
  for entry in "${test_locales[@]}"; do
    name=${entry%%:*} charset=${entry#*:}
    alias="$name.$(echo "$charset" | tr -d - | tr '[:upper:]' '[:lower:]')"
    grep -qx "$alias" <<<"$installed" || "${sudo[@]}" localedef -i "$name" -f "$charset" "$name.$charset"
  done
fi
