#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs both programs from there:
# their --version, the help page where `tarvelo --help` says it is, the desktop
# entry (desktop-file-validate) and the icon.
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
echo "installed and ran from $prefix"
