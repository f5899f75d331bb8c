#!/usr/bin/env bash
# Keeps the manual pages in step with the programs: every command and option that --help
# prints is in the page, and the page names no option the program no longer has.
# usage: check-man.sh BIN_DIR MAN_DIR (the pages as quibb.6 or quibb.6.gz)
set -euo pipefail
bin=$1 man=$2
status=0

# A page's text, compressed or not.
page() {
  local f=$man/$1
  [ -f "$f" ] || f=$f.gz
  [ -f "$f" ] || { echo "no manual page $1 in $man" >&2; exit 1; }
  zcat -f "$f"
}

# Long options in --help output, one per line.
help_options() { grep -oE '^ +(-h,)?--[a-z][a-z-]*' | sed -E 's/^ +(-h,)?//' | sort -u; }
# Long options a manual page names (roff writes a hyphen as \-).
page_options() { page "$1" | sed 's/\\-/-/g' | grep -oE -- '--[a-z][a-z-]*' | sort -u; }

compare() { # compare PAGE WHAT HELP_LIST PAGE_LIST
  local missing extra
  missing=$(comm -23 <(printf '%s\n' "$3") <(printf '%s\n' "$4") | grep . || true)
  extra=$(comm -13 <(printf '%s\n' "$3") <(printf '%s\n' "$4") | grep . || true)
  if [ -n "$missing" ]; then
    echo "$1 lacks $2 that --help lists:" $missing; status=1
  fi
  if [ -n "$extra" ]; then
    echo "$1 names $2 that --help does not list:" $extra; status=1
  fi
}

compare quibb.6 options "$("$bin/quibb" --help | help_options)" "$(page_options quibb.6)"

commands=$("$bin/quibb-story" --help | sed -n '/^Subcommands:/,$p' | grep -oE '^  [a-z]+' | tr -d ' ' | sort -u)
[ -n "$commands" ] || { echo "quibb-story --help lists no commands"; exit 1; }
story_help=$(for c in $commands; do "$bin/quibb-story" "$c" --help; done | help_options | sort -u)
compare quibb-story.6 options "$story_help" "$(page_options quibb-story.6)"
# Each command is the tag of its own paragraph: a .B or .BI line after .TP.
page_commands=$(page quibb-story.6 | grep -A1 '^\.TP' | grep -oE '^\.BI? [a-z]+( |$)' |
  awk '{print $2}' | sort -u)
compare quibb-story.6 commands "$commands" "$(comm -12 <(printf '%s\n' "$commands") <(printf '%s\n' "$page_commands"))"

[ $status -eq 0 ] && echo "manual pages match --help"
exit $status
