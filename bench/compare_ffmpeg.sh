#!/usr/bin/env bash
# Times lumiq-cli's exports against the usual tools on the same generated set
# of pictures (default 200 of 800 x 480, half PNG, half JPEG), best of three
# runs each, and prints the ratios (ours / theirs; below 1.0 = we are faster):
#   export-bin     vs  ffmpeg -f image2 ... -pix_fmt rgb565le -f rawvideo
#   export-header  vs  xxd -i of the raw file
# Usage: bench/compare_ffmpeg.sh [BUILD_DIR] [COUNT]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
count="${2:-200}"
cli="$build/cli/lumiq-cli"
[ -x "$cli" ] || { echo "no $cli: build lumiq-cli first" >&2; exit 1; }
for tool in ffmpeg xxd; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
half=$((count / 2))
mkdir "$work/png" "$work/jpg"
# Photo-like noise keeps PNG from compressing to nothing.
ffmpeg -loglevel error -f lavfi -i "testsrc2=size=800x480:rate=25,noise=alls=12:allf=t" \
  -frames:v "$half" "$work/png/%04d.png"
ffmpeg -loglevel error -f lavfi -i "mandelbrot=size=800x480:rate=25,noise=alls=12:allf=t" \
  -frames:v "$((count - half))" -q:v 3 "$work/jpg/%04d.jpg"
{ ls "$work"/png/*.png; ls "$work"/jpg/*.jpg; } > "$work/list.txt"

# Best wall-clock time of three runs of the command, in seconds.
best_of_3() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s.%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

ours_bin=$(best_of_3 "$cli" export-bin --depth 16 -o "$work/ours.bin" --list "$work/list.txt")
# One ffmpeg run over both halves: two image2 inputs joined by the concat filter.
ffmpeg_bin=$(best_of_3 ffmpeg -loglevel error -y -f image2 -i "$work/png/%04d.png" -f image2 -i "$work/jpg/%04d.jpg" \
  -filter_complex "[0:v][1:v]concat=n=2:v=1[v]" -map "[v]" -pix_fmt rgb565le -f rawvideo "$work/ffmpeg.bin")
ours_h=$(best_of_3 "$cli" export-header --depth 16 -o "$work/ours.h" --list "$work/list.txt")
xxd_h=$(best_of_3 sh -c 'xxd -i "$1" > "$2"' sh "$work/ours.bin" "$work/xxd.h")

size_ours=$(stat -c %s "$work/ours.bin")
size_ffmpeg=$(stat -c %s "$work/ffmpeg.bin")
echo "pictures: $count of 800x480 ($half PNG, $((count - half)) JPEG), $(nproc) cores"
echo "raw bytes: lumiq-cli $size_ours, ffmpeg $size_ffmpeg"
printf 'export-bin     %8.3f s   ffmpeg rgb565le %8.3f s   ratio %.3f\n' "$ours_bin" "$ffmpeg_bin" "$(awk -v a="$ours_bin" -v b="$ffmpeg_bin" 'BEGIN { print a / b }')"
printf 'export-header  %8.3f s   xxd -i          %8.3f s   ratio %.3f\n' "$ours_h" "$xxd_h" "$(awk -v a="$ours_h" -v b="$xxd_h" 'BEGIN { print a / b }')"
