#!/usr/bin/env bash
# Peak memory of tarvelo-raster commands on the benchmark's full sheet (the
# 8000 x 6000 contour map as a 24-bit BMP, then as each compressed format), as a
# ratio to the bytes of the rasters each command holds (4 bytes a pixel). The
# peak is the process's largest resident set, from /usr/bin/time. Then the time
# and peak of each hostile picture, which is refused (exit 1) before it costs
# its price, or (the GIF of a 12000 x 12000 screen) decodes to its screen. Last,
# the workbench's peak with the sheet open, after a fill, a thickening, every zoom
# step and undo and redo (bin/tarvelo-workbench-memory).
#
#   bench/peak_memory.sh [BUILD_FOLDER]    (default: build; needs bin/tarvelo-bench
#                                           and bin/tarvelo-raster in it)
set -euo pipefail
bin="${1:-build}/bin"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

readonly width=8000 height=6000 bytes_per_pixel=4
readonly raster_bytes=$((width * height * bytes_per_pixel))
sheet="$work/sheet.bmp"
TARVELO_SHEET_BMP="$sheet" "$bin/tarvelo-bench" --benchmark_filter="BM_WriteBmpFile/${width}/${height}" >/dev/null 2>&1

# measure RASTERS_HELD COMMAND ARGS...
measure() {
    local rasters="$1"
    shift
    /usr/bin/time -f '%M' -o "$work/peak" "$bin/tarvelo-raster" "$@" >/dev/null
    local name="$1"
    [ "$1" = area ] && name="area ${2##*.}"
    awk -v kib="$(tail -n 1 "$work/peak")" -v held=$((rasters * raster_bytes)) -v name="$name" \
        'BEGIN { printf "%-13s peak %7.1f MiB  %.2f x the rasters held\n", name, kib / 1024, kib * 1024 / held }'
}

# answer FILE: the exit status, seconds and peak of reading it.
answer() {
    local status=0
    /usr/bin/time -f '%e %M' -o "$work/cost" "$bin/tarvelo-raster" area "$1" >/dev/null 2>&1 || status=$?
    read -r seconds kib < <(tail -n 1 "$work/cost")
    awk -v s="$seconds" -v kib="$kib" -v name="$(basename "$1")" -v status="$status" \
        'BEGIN { printf "%-28s exit %d  %5.2f s  peak %7.1f MiB\n", name, status, s, kib / 1024 }'
}

measure 1 area "$sheet"
measure 1 fill -1 -1 "$sheet" "$work/filled.bmp"
measure 2 prepare "$sheet" "$work/map.bmp" "$work/area.bmp"
measure 1 clear-points "$sheet" "$work/cleared.bmp"
measure 1 thicken-map "$sheet" "$work/thickened.bmp"
measure 1 thin "$sheet" "$work/thinned.bmp"

TARVELO_SHEET_PICTURES="$work" "$bin/tarvelo-bench" \
    --benchmark_filter='BM_ReadPictureFile|BM_KeepHostilePictures' >/dev/null 2>&1
for extension in png jpg tif gif webp; do
    measure 1 area "$work/sheet.$extension"
done
for hostile in "$work"/hostile-*; do
    answer "$hostile"
done

"$bin/tarvelo-workbench-memory" "$sheet" 2>/dev/null
