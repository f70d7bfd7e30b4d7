#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets: valid desktop and
# AppStream files, and an installed parvela-fit that copies the example database into a new home
# on first use, then fits a stored profile from it.
set -euo pipefail
# parvela-fit's messages are checked in Portuguese.
unset LC_ALL LC_MESSAGES
export LANG=pt_BR.UTF-8
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" > /dev/null
desktop-file-validate "$prefix/share/applications/io.github.parvela.Parvela.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/io.github.parvela.Parvela.metainfo.xml" > /dev/null
for f in bin/parvela bin/parvela-fit share/parvela/parvela.s3db \
         share/icons/hicolor/scalable/apps/io.github.parvela.Parvela.svg \
         share/icons/hicolor/48x48/apps/io.github.parvela.Parvela.png; do
  [ -f "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done

export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
copy=$HOME/.local/share/parvela/parvela.s3db
"$prefix/bin/parvela-fit" --profile 1 --equation "y = a + b*x" > "$work/first.txt" 2> "$work/first.err"
grep -q "copiado para $copy" "$work/first.err" || { cat "$work/first.err"; exit 1; }
cmp "$copy" "$prefix/share/parvela/parvela.s3db"
grep -q "^y = a + b\*x" "$work/first.txt" || { cat "$work/first.txt"; exit 1; }

# The copy is the user's now: a second run uses it and copies nothing.
sqlite3 "$copy" "UPDATE perfis SET name = 'renamed by the user' WHERE pid = 1"
"$prefix/bin/parvela-fit" --profile "renamed by the user" --equation "y = a + b*x" > "$work/second.txt" 2> "$work/second.err"
if grep -q "copiado" "$work/second.err"; then cat "$work/second.err"; exit 1; fi
cmp "$work/first.txt" "$work/second.txt"
echo "install test passed"
