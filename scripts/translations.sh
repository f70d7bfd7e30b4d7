#!/usr/bin/env bash
# The program's English texts.
#   scripts/translations.sh update [LUPDATE]   gathers the texts of the sources into ui/i18n/parvela_en.ts
#                                              (texts no longer used are dropped; new ones wait for a translation)
#   scripts/translations.sh check [LUPDATE]    fails when a text of the sources has no English translation, or
#                                              the file holds a text the sources no longer use; changes nothing
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-check}
lupdate=${2:-}
if [ -z "$lupdate" ]; then
  for candidate in /usr/lib/qt6/bin/lupdate "$(command -v lupdate6 || true)" "$(command -v lupdate || true)"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then lupdate=$candidate; break; fi
  done
fi
[ -n "$lupdate" ] || { echo "lupdate not found (Debian package qt6-l10n-tools)" >&2; exit 2; }

ts=ui/i18n/parvela_en.ts
sources=(interpreter fitting store data ui cli)
# Texts are marked with TranslateText(context, text) in the engine and Tr(context, text) in the
# desktop program, which lupdate reads as translate().
options=(-locations none -no-ui-lines -source-language pt_BR -target-language en
         -tr-function-alias translate+=TranslateText,translate+=TranslatedText,translate+=Tr -extensions cpp,h)

gather() {  # gather INTO-FILE [more lupdate options]
  local into=$1
  shift
  local files
  files=$(find "${sources[@]}" -name '*.cpp' -o -name '*.h' | grep -v '/tests/' | sort)
  # shellcheck disable=SC2086
  "$lupdate" -silent "${options[@]}" "$@" $files -ts "$into"
}

case $mode in
  update)
    gather "$ts" -no-obsolete
    ;;
  check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp "$ts" "$work/check_en.ts"
    gather "$work/check_en.ts"
    status=0
    # Each message of the updated copy: its source and its translation's state.
    python3 - "$work/check_en.ts" <<'PY' || status=1
import sys, xml.etree.ElementTree as ET
problems = []
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    name = context.findtext('name')
    for message in context.iter('message'):
        source = message.findtext('source') or ''
        translation = message.find('translation')
        kind = translation.get('type') if translation is not None else 'missing'
        text = (translation.text or '') if translation is not None else ''
        if kind in ('unfinished', 'missing'):
            problems.append(f'no English text for [{name}] {source!r}')
        elif kind in ('vanished', 'obsolete'):
            problems.append(f'no longer used by the sources: [{name}] {source!r}')
        elif not text.strip():
            problems.append(f'empty English text for [{name}] {source!r}')
for p in problems:
    print(p)
if problems:
    print(f'{len(problems)} problem(s) in ui/i18n/parvela_en.ts; run scripts/translations.sh update and translate')
    sys.exit(1)
PY
    exit $status
    ;;
  *)
    echo "usage: $0 update|check [LUPDATE]" >&2
    exit 2
    ;;
esac
