#!/usr/bin/env bash
# Installs the Debian packages that Parvela builds, tests and runs with; does nothing when all are present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-charts-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools libqt6opengl6-dev libgl-dev libxkbcommon-dev
  libsqlite3-dev sqlite3
  libcminpack-dev libxlsxwriter-dev libzip-dev
  libeigen3-dev libboost-math-dev nlohmann-json3-dev
  libgtest-dev libbenchmark-dev
  python3 python3-openpyxl
  clang libclang-rt-14-dev
  gnuplot-nox hyperfine
  xvfb xauth
  desktop-file-utils appstream dpkg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
