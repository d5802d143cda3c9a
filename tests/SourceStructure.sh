#!/usr/bin/env bash
# Checks the structure of src/: no include cycle between units (a unit is a
# header and its source, named after its class), no friend between production
# classes, no connection by slot name, no tool window that knows the main
# window, and no file far beyond 400 lines.
set -uo pipefail
src="$1/src"
failed=0
fail() { echo "$*"; failed=1; }

units=$(find "$src" -name '*.h' -printf '%f\n' | sed 's/\.h$//' | sort -u)
edges=$(find "$src" \( -name '*.h' -o -name '*.cpp' \) | while read -r file; do
  unit=$(basename "$file" | sed 's/\.[^.]*$//')
  grep -oE '^#include "[^"]+\.h"' "$file" | sed -E 's/^#include "(.*\/)?([^/]+)\.h"$/\2/' |
    while read -r used; do
      [ "$used" != "$unit" ] && grep -qx "$used" <<< "$units" && echo "$unit $used"
    done
done | sort -u)
if ! loops=$(tsort <<< "$edges" 2>&1 > /dev/null) || [ -n "$loops" ]; then
  fail "include cycle between units:"$'\n'"$loops"
fi

hits=$(grep -rnE '^\s*friend\s' "$src" | grep -v 'friend class tst_')
[ -z "$hits" ] || fail "friend between production classes:"$'\n'"$hits"
hits=$(grep -rnE '\b(SIGNAL|SLOT)\(' "$src")
[ -z "$hits" ] || fail "connection by slot name:"$'\n'"$hits"
hits=$(grep -lE '#include "MainWindow\.h"' "$src"/*ToolWindow.* 2>/dev/null)
[ -z "$hits" ] || fail "tool windows that include MainWindow.h:"$'\n'"$hits"
hits=$(find "$src" \( -name '*.h' -o -name '*.cpp' \) -exec wc -l {} + | grep -v ' total$' |
  awk '$1 > 430')
[ -z "$hits" ] || fail "files over about 400 lines:"$'\n'"$hits"
exit $failed
