#!/usr/bin/env bash
# manual_page.sh: renders korvalene.1 as man(1) would and checks its
# sections: the ones every command's page has are there, every heading is
# one of man-pages(7)'s and they come in its order, and each page that
# SEE ALSO names is installed (man -w).
#
#   tests/manual_page.sh [PAGE]          (default: korvalene.1 of the source)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
page=${1:-$root/korvalene.1}

# man-pages(7), "Sections within a manual page", in its order.
order=(NAME LIBRARY SYNOPSIS CONFIGURATION DESCRIPTION OPTIONS "EXIT STATUS"
       "RETURN VALUE" ERRORS ENVIRONMENT FILES VERSIONS ATTRIBUTES STANDARDS
       NOTES CAVEATS BUGS EXAMPLES AUTHORS "REPORTING BUGS" COPYRIGHT "SEE ALSO")
required=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO")

# Plain text: no bold, underline or escape sequences.
text=$(groff -man -Tutf8 -P-cbou "$page" 2>/dev/null)
# Section headings stand alone at the left margin, in capitals; the
# running header and footer hold lower case or parentheses.
mapfile -t headings < <(printf '%s\n' "$text" | grep -E '^[A-Z][A-Z ]*[A-Z]$')

failed=
fail() {
  echo "manual_page.sh: $*" >&2
  failed=1
}

rank() {
  local i
  for i in "${!order[@]}"; do
    [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

last=-1
for h in "${headings[@]}"; do
  r=$(rank "$h")
  if [ "$r" -lt 0 ]; then
    fail "section \"$h\" is none of man-pages(7)'s (a subsection, .SS, may be)"
  elif [ "$r" -le "$last" ]; then
    fail "section \"$h\" comes after \"${order[$last]}\""
  else
    last=$r
  fi
done
for s in "${required[@]}"; do
  printf '%s\n' "${headings[@]}" | grep -qxF "$s" || fail "no section \"$s\""
done

# The pages named in SEE ALSO, as name(section).
see_also=$(printf '%s\n' "$text" | sed -n '/^SEE ALSO$/,/^[^ ]/p' | sed '1d;$d')
refs=$(printf '%s\n' "$see_also" | grep -oE '[A-Za-z0-9_.+-]+\([0-9][a-z]*\)' || true)
[ -n "$refs" ] || fail "SEE ALSO names no page"
if command -v man >/dev/null; then
  for r in $refs; do
    name=${r%%(*}
    sec=${r#*(}
    sec=${sec%)}
    man -w "$sec" "$name" >/dev/null 2>&1 || fail "SEE ALSO names $r, which is not installed"
  done
else
  echo "manual_page.sh: man is not installed: the SEE ALSO pages are not looked up"
fi

if [ -n "$failed" ]; then
  echo "sections found: ${headings[*]}" >&2
  exit 1
fi
echo "sections: ${headings[*]}"
echo "SEE ALSO: $(echo $refs)"
