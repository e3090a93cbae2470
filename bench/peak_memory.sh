#!/usr/bin/env bash
# Peak memory of tarvelo-raster commands on the benchmark's full sheet (the
# 8000 x 6000 contour map as a 24-bit BMP), as a ratio to the bytes of the
# rasters each command holds (4 bytes a pixel). The peak is the process's
# largest resident set, from /usr/bin/time.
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
    awk -v kib="$(tail -n 1 "$work/peak")" -v held=$((rasters * raster_bytes)) -v name="$1" \
        'BEGIN { printf "%-13s peak %7.1f MiB  %.2f x the rasters held\n", name, kib / 1024, kib * 1024 / held }'
}

measure 1 area "$sheet"
measure 1 fill -1 -1 "$sheet" "$work/filled.bmp"
measure 2 prepare "$sheet" "$work/map.bmp" "$work/area.bmp"
measure 1 clear-points "$sheet" "$work/cleared.bmp"
measure 1 thicken-map "$sheet" "$work/thickened.bmp"
measure 1 thin "$sheet" "$work/thinned.bmp"
