#!/usr/bin/env bash
# Refreshes the translation catalogues from the texts marked for translation
# in src/. Run on request only (also as `ninja update-translations`); a normal
# build never rewrites the sources. Given catalogue files, it updates (or
# creates) those instead of the ones in resources/translations.
#
# Entries whose text has left the code are kept and marked vanished, so that
# nothing translated is lost; the catalogue test reports them until they are
# removed by hand or the text comes back. The English catalogue stays empty:
# English is the language of the source texts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lupdate="${LUPDATE:-lupdate}"

catalogues=("$@")
if [ $# -eq 0 ]; then
  for ts in "$root"/resources/translations/VELTA_*.ts; do
    [ "$(basename "$ts")" = VELTA_en.ts ] || catalogues+=("$ts")
  done
fi

# No line numbers in the catalogues: they would change with every edit of the code.
"$lupdate" -silent -locations none -extensions cpp,h "$root/src" -ts "${catalogues[@]}"
