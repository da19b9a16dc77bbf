#!/usr/bin/env bash
# Every entry of docs/decisions.md (both halves: the game's departures and the layout's) has a
# place in the code, and every place names an entry. A place is a comment
#   // Departure: <the entry's bold title, word for word>
# in src/ or tools/, where the departure is decided. The title is compared as text, after trimming
# blanks at both ends. A behaviour kept as designed that reads like a fault carries a line
#   // As designed: <why it is so>
# instead; it names no entry and is not checked here.
set -euo pipefail
cd "$(dirname "$0")/.."
doc=docs/decisions.md
folders=(src tools)

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  s=${s%"${s##*[![:space:]]}"}
  printf '%s' "$s"
}

# The titles: the bold text that opens each list item, an item's wrapped lines joined.
titles=$(awk '
  function flush() { if (item != "") print item; item = "" }
  /^- \*\*/ { flush(); item = $0; next }
  /^[ \t]+[^ \t]/ { if (item != "") { sub(/^[ \t]+/, ""); item = item " " $0 } next }
  { flush() }
  END { flush() }
' "$doc" | sed -E 's/^- \*\*//; s/\*\*.*$//')

declare -A entry=() placed=()
bad=0
while IFS= read -r t; do
  t=$(trim "$t")
  [ -z "$t" ] && continue
  if [ -n "${entry[$t]+x}" ]; then
    echo "$doc: two entries are titled \"$t\""
    bad=1
  fi
  entry[$t]=1
done <<<"$titles"
if [ ${#entry[@]} -eq 0 ]; then
  echo "$doc: no entry found (an entry starts with '- **<title>**')"
  exit 1
fi

marker='// Departure:'
while IFS= read -r hit; do
  where=${hit%%:*}
  rest=${hit#*:}
  where+=":${rest%%:*}"
  text=${rest#*:}
  if [[ $text != *"$marker"* ]]; then
    echo "$where: write a departure's mark as '$marker <entry title>': $(trim "$text")"
    bad=1
    continue
  fi
  t=$(trim "${text#*"$marker"}")
  if [ -z "${entry[$t]+x}" ]; then
    echo "$where: \"$t\" names no entry of $doc"
    bad=1
  else
    placed[$t]=1
  fi
done < <(grep -rnIiE '(//|/\*)[[:space:]]*departure\b' --include='*.h' --include='*.cpp' "${folders[@]}" || true)

while IFS= read -r t; do
  t=$(trim "$t")
  [ -z "$t" ] && continue
  if [ -z "${placed[$t]+x}" ]; then
    echo "$doc: \"$t\" has no place in the code (mark it with '$marker $t')"
    bad=1
  fi
done <<<"$titles"

[ $bad -eq 0 ] && echo "departures: ${#entry[@]} entries, each with its place in the code"
exit $bad
