#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs both programs from there:
# their --version, the help page where `tarvelo --help` says it is, the desktop
# entry (desktop-file-validate), the icon and the sample map; and the man pages,
# which man formats without a warning (as lintian has it do) and which name no
# path of the build folder, with the copyright and the changelog beside them.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tarvelo" --version | grep -qx 'tarvelo 1.0.0.0'
"$prefix/bin/tarvelo-raster" --version | grep -q '1.0.0.0'

page="$prefix/share/tarvelo/help.htm"
test -s "$page"
env -u DISPLAY "$prefix/bin/tarvelo" --help | grep -qF "$page"

desktop-file-validate "$prefix/share/applications/tarvelo.desktop"
grep -qx 'Exec=tarvelo --workbench %f' "$prefix/share/applications/tarvelo.desktop"
test -s "$prefix/share/icons/hicolor/scalable/apps/tarvelo.svg"
test -s "$prefix/share/tarvelo/sample-map.png"

for program in tarvelo tarvelo-raster; do
  man_page="$prefix/share/man/man1/$program.1.gz"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "man warns on $man_page: $warnings" >&2
    exit 1
  fi
  if zcat "$man_page" | grep -qF "$build"; then
    echo "$man_page names the build folder $build" >&2
    exit 1
  fi
done
test -s "$prefix/share/doc/tarvelo/copyright"
gzip -t "$prefix/share/doc/tarvelo/changelog.gz"
echo "installed and ran from $prefix"
