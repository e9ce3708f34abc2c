#!/usr/bin/env bash
# Brings i18n/mensorix_en.ts up to date with the texts of the sources
# (lupdate), or with --check leaves it alone and fails when any text of the
# sources has no finished translation there.
# Usage: scripts/translations.sh [--check]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate=$(command -v lupdate6 || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
ts="$root/i18n/mensorix_en.ts"
target="$ts"
if [ "${1:-}" = "--check" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$ts" "$work/mensorix_en.ts"
  target="$work/mensorix_en.ts"
fi
cd "$root"
# lupdate's parser warns about definitions it cannot place; they change
# nothing in the .ts file, so its output is shown only when it fails.
if ! output=$("$lupdate" -silent -locations none -no-obsolete -source-language de \
  -target-language en -extensions cpp,h model files recognition tracing analysis session render \
  tools calibration labels output batch usecases app -ts "$target" 2>&1); then
  printf '%s\n' "$output" >&2
  exit 1
fi
if [ "${1:-}" = "--check" ]; then
  # New texts come in unfinished; a translation left open stays so.
  if grep -q 'type="unfinished"' "$target"; then
    echo "Texts without a finished English translation in i18n/mensorix_en.ts:" >&2
    python3 - "$target" >&2 <<'PY'
import sys, xml.etree.ElementTree as ET
for context in ET.parse(sys.argv[1]).getroot().iter('context'):
    for message in context.iter('message'):
        translation = message.find('translation')
        if translation is not None and translation.get('type') == 'unfinished':
            print(f"  {context.findtext('name')}: {message.findtext('source')!r}")
PY
    echo "Run scripts/translations.sh and translate them." >&2
    exit 1
  fi
fi
