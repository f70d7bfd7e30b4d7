#!/usr/bin/env bash
# Builds the Debian package and checks its contents and declared dependencies.
set -euo pipefail
listing=$("$(dirname "$0")/../../scripts/build-deb.sh" "$1")
for path in ./usr/bin/parvela ./usr/bin/parvela-fit ./usr/share/parvela/parvela.s3db \
            ./usr/share/applications/io.github.parvela.Parvela.desktop \
            ./usr/share/metainfo/io.github.parvela.Parvela.metainfo.xml; do
  grep -q " $path\$" <<< "$listing" || { echo "the package lacks $path"; exit 1; }
done
for dependency in libqt6widgets6 libqt6charts6 libsqlite3-0 libcminpack1; do
  grep -q "Depends:.*$dependency" <<< "$listing" || { echo "the package does not declare $dependency"; exit 1; }
done
echo "package test passed"
