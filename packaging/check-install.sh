#!/usr/bin/env bash
# Checks what `tools/dev.sh package` made: installed into a temporary prefix, the programs find
# their content with no checkout near them and carry no path of the build machine, the game
# plays a short run to an ending in the terminal, the content check passes, the menu entry and
# metadata validate, and the .deb lists its dependencies and files and passes lintian.
# usage: check-install.sh BUILD_DIR (default build-package)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
build=$(cd "${1:-build-package}" && pwd)
deb=$(ls "$build"/quibb_*.deb)
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
bindir=$(cache QUIBB_INSTALL_BINDIR)
contentdir=$(cache QUIBB_INSTALL_CONTENTDIR)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" --strip >/dev/null
bin=$tmp/usr/$bindir
for p in quibb quibb-story; do
  [ -x "$bin/$p" ] || fail "$bin/$p was not installed"
  ! grep -aqF -e "$src" -e "$build" "$bin/$p" || fail "$p carries a path of the build machine"
done
[ -d "$tmp/usr/$contentdir/story" ] || fail "no content in $contentdir"

# The shortest ending a fresh save can reach by options alone, from the checked walkthroughs.
read -r ending choices < <(awk '
  /^ending / { name = $2; path = ""; n = 0; ok = 1; next }
  /^needs / { if ($2 != "-") ok = 0; next }
  /^skip/ { ok = 0; next }
  /^choose / { path = path $2 " "; n++; next }
  /^$/ { if (ok && name != "" && (best == "" || n < bestn)) { best = name " " path; bestn = n } name = "" }
  END { if (ok && name != "" && (best == "" || n < bestn)) best = name " " path; print best }
' tests/walkthroughs/walkthroughs.txt)
[ -n "$ending" ] || fail "no walkthrough to play"
mkdir "$tmp/data" "$tmp/elsewhere"
# 1 starts a run from the main menu; q leaves at the end-of-run menu.
(cd "$tmp/elsewhere" && { echo 1; printf '%s\n' $choices; echo q; } |
  "$bin/quibb" --terminal --data-dir "$tmp/data" --seed 1 >"$tmp/play.txt" 2>&1) ||
  { tail -20 "$tmp/play.txt"; fail "the installed game's terminal run failed"; }
grep -rqE "[[:space:]:]$ending,1:" "$tmp/data" || { tail -20 "$tmp/play.txt"; fail "the run did not record $ending"; }
echo "installed quibb --terminal: reached $ending in $(wc -w <<<"$choices") choices"
(cd "$tmp/elsewhere" && "$bin/quibb-story" content) || fail "quibb-story content failed when installed"

bash packaging/check-man.sh "$bin" "$tmp/usr/share/man/man6"
desktop-file-validate "$tmp/usr/share/applications/"*.desktop
appstreamcli validate --no-net --pedantic "$tmp/usr/share/metainfo/"*.metainfo.xml >/dev/null ||
  appstreamcli validate --no-net "$tmp/usr/share/metainfo/"*.metainfo.xml

# The package: what it needs, what it holds, and Debian's own checks.
depends=$(dpkg-deb -f "$deb" Depends)
for need in libsdl2-2.0 libsdl2-ttf libfontconfig libyaml-cpp libespeak-ng libfluidsynth fonts-dejavu-core \
  timgm6mb-soundfont; do
  grep -q "$need" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in "./usr/$bindir/quibb" "./usr/$bindir/quibb-story" "./usr/$contentdir/story/" \
  "./usr/$contentdir/scores/Theme.mid" \
  ./usr/share/applications/org.quibb.Quibb.desktop ./usr/share/metainfo/org.quibb.Quibb.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.quibb.Quibb.svg \
  ./usr/share/icons/hicolor/48x48/apps/org.quibb.Quibb.png ./usr/share/man/man6/quibb.6.gz; do
  grep -qxF "$f" <<<"$files" || fail "the package lacks $f"
done
exec_path=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$tmp/usr/share/applications/"*.desktop)
grep -qxF ".$exec_path" <<<"$files" || fail "the menu entry starts $exec_path, which the package lacks"
lintian --fail-on error,warning "$deb"
echo "install check OK: $(basename "$deb")"
