#!/usr/bin/env bash
# Builds the Debian package from a build folder (default build/) and lists what it installs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
(cd "$build" && cpack -G DEB > /dev/null)
deb=$(ls -t "$build"/parvela_*.deb | head -n 1)
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"
echo "$deb"
