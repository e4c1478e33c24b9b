#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# lumiq-cli against the usual tools on generated sets of pictures, whole
# processes side by side in one run:
#   png100, png1000, jpeg100   export-bin --depth 16  vs  ffmpeg -f image2 -i ... -pix_fmt rgb565le -f rawvideo
#   header                     export-header          vs  xxd -i of the raw file (png100)
#   memory                     peak memory (max RSS) of export-bin and download-pictures for 10, 100, 1000 pictures
#   download                   download-pictures on the simulated module vs export-bin of the same list,
#                              and its CPU against the time a 0.6 MB/s link needs for the same bytes
#   profile                    perf profile of export-bin on png1000 and jpeg100 (not run by default)
#
# Wall is elapsed time; CPU is user + sys of the whole process tree (every
# thread, every child waited for), from the shell's own accounting; peak
# memory is GNU time's maximum resident set. Commands of one set alternate
# (ours, theirs, ours, ...) after one unmeasured warm-up each, so both see
# the same page cache and the same machine load; the best of the runs
# counts. Every output is a new file (removed and synced between runs).
#
# The pictures are generated once (ffmpeg's lavfi sources: smooth gradients,
# fractal edges, noise at four scales and a grain, so that the codecs work
# as on photos) and kept in the data folder, never in the source tree.
#
# Usage: bench/compare_ffmpeg.sh [--data DIR] [--runs N] [--only PART,...] [BUILD_DIR]
#   BUILD_DIR     the build folder (default: build/ beside bench/)
#   --data DIR    generated pictures and outputs (default: BUILD_DIR/bench-data)
#   --runs N      measured runs of each command (default 3)
#   --only LIST   parts to run, comma-separated (default: png100,png1000,jpeg100,header,download,memory)
#                 add "profile" for the perf profile (needs linux-perf; takes a few minutes)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
data=""
runs=3
only="png100,png1000,jpeg100,header,download,memory"
while [ $# -gt 0 ]; do
  case "$1" in
    --data) data="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) build="$1"; shift ;;
  esac
done
build="$(cd "$build" && pwd)"
data="${data:-$build/bench-data}"
cli="$build/cli/lumiq-cli"
sim="$build/sim/liblumiq-sim-usb.so"
[ -x "$cli" ] || { echo "no $cli: build lumiq-cli first" >&2; exit 1; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "--runs wants a positive number" >&2; exit 2; }
wants() { [[ ",$only," == *",$1,"* ]]; }
for part in ${only//,/ }; do
  case "$part" in
    png100|png1000|jpeg100|header|download|memory|profile) ;;
    *) echo "unknown part $part (png100 png1000 jpeg100 header download memory profile)" >&2; exit 2 ;;
  esac
done
need=(ffmpeg /usr/bin/time)
wants header && need+=(xxd)
wants profile && need+=(perf)
for tool in "${need[@]}"; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (bash scripts/install-deps)" >&2; exit 1; }
done
if wants download || wants memory; then
  [ -f "$sim" ] || { echo "no $sim: build the simulated module first" >&2; exit 1; }
fi

# The folder is the script's own: it deletes and remakes sets in it, so it
# never takes over a folder that has something else in it.
marker=".lumiq-bench-data"
if [ -d "$data" ] && [ ! -e "$data/$marker" ] && [ -n "$(ls -A "$data")" ]; then
  echo "$data has other files in it: give --data an empty or new folder" >&2
  exit 1
fi
mkdir -p "$data"
touch "$data/$marker"
data="$(cd "$data" && pwd)"
scratch="$data/scratch"
rm -rf "$scratch"
mkdir -p "$scratch/xdg"
trap 'rm -rf "$scratch"' EXIT
# lumiq-cli keeps its settings and data away from the user's.
export XDG_CONFIG_HOME="$scratch/xdg" XDG_DATA_HOME="$scratch/xdg" XDG_CACHE_HOME="$scratch/xdg"

# --- the picture sets -------------------------------------------------------

generator_version=2
# make_set NAME WIDTH HEIGHT COUNT EXT SEED: DIR/0001.EXT ... and DIR/list.txt.
# Noise amplitudes from the coarsest scale to the finest, then the grain: a
# full-size JPEG keeps a camera's fine detail (about 2.7 MB at 4000 x 3000),
# a PNG is a picture scaled down for the display (about half its raw size).
make_set() {
  local name=$1 w=$2 h=$3 count=$4 ext=$5 seed=$6 dir="$data/$1"
  local stamp="v$generator_version ${w}x$h $count $ext $seed" amplitudes codec
  if [ "$(cat "$dir/.complete" 2>/dev/null)" = "$stamp" ]; then return; fi
  if [ "$ext" = jpg ]; then
    amplitudes=(52 40 32 28 5) codec=(-pix_fmt yuvj420p -q:v 2)
  else
    amplitudes=(50 36 20 10 2) codec=(-pix_fmt rgb24 -pred mixed)
  fi
  echo "generating $name ($count $ext, $w x $h) in $dir ..." >&2
  rm -rf "$dir"
  mkdir -p "$dir"
  local graph="gradients=s=${w}x$h:n=5:speed=0.02:rate=25:seed=$seed,format=gbrp[g];"
  graph+="mandelbrot=s=$((w / 4))x$((h / 4)):rate=25:end_scale=0.02,scale=$w:$h:flags=bicubic,format=gbrp[m];"
  graph+="[g][m]blend=all_mode=softlight[l0];"
  local i=0 d
  for d in 16 8 4 2; do
    graph+="color=c=gray:s=$((w / d))x$((h / d)):rate=25,noise=alls=${amplitudes[i]}:allf=t+u:all_seed=$((seed + d)),"
    graph+="scale=$w:$h:flags=bicubic,format=gbrp[n$i];[l$i][n$i]blend=all_mode=overlay[l$((i + 1))];"
    i=$((i + 1))
  done
  graph+="[l$i]noise=alls=${amplitudes[4]}:allf=t:all_seed=$seed"
  ffmpeg -loglevel error -nostdin -filter_complex "$graph" -frames:v "$count" "${codec[@]}" "$dir/%04d.$ext"
  ls "$dir"/*."$ext" > "$dir/list.txt"
  [ "$(wc -l < "$dir/list.txt")" -eq "$count" ] || { echo "generating $name failed" >&2; exit 1; }
  echo "$stamp" > "$dir/.complete"
}
set_png100() { make_set png100 800 480 100 png 101; }
set_png1000() { make_set png1000 800 480 1000 png 1001; }
set_jpeg100() { make_set jpeg100 4000 3000 100 jpg 4001; }
# describe_set NAME: "100 PNG 800 x 480, 0.85 MB a file".
describe_set() {
  local dir="$data/$1" size count ext bytes
  read -r _ size count ext _ < "$dir/.complete"
  bytes=$(xargs -d '\n' stat -c %s < "$dir/list.txt" | awk '{ s += $1 } END { print s }')
  ext=PNG; [ "${1#jpeg}" != "$1" ] && ext=JPEG
  awk -v n="$count" -v b="$bytes" -v e="$ext" -v s="$size" \
    'BEGIN { sub("x", " x ", s); printf "%d %s %s, %.2f MB a file", n, e, s, b / n / 1e6 }'
}

# --- measuring ----------------------------------------------------------------

# measure CMD...: runs it once, output to /dev/null; sets WALL, CPU (user + sys
# of the whole tree, seconds), SYS (the kernel's part) and RSS (KiB). A
# failure stops the script.
measure() {
  local TIMEFORMAT='%3R %3U %3S' t rc=0
  { time /usr/bin/time -f %M -o "$scratch/rss" "$@" >/dev/null 2>"$scratch/stderr"; } 2>"$scratch/time" || rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "failed ($rc): $*" >&2
    cat "$scratch/stderr" >&2
    exit 1
  fi
  t=$(tail -n 1 "$scratch/time")
  WALL=$(echo "$t" | awk '{ print $1 }')
  CPU=$(echo "$t" | awk '{ printf "%.3f", $2 + $3 }')
  SYS=$(echo "$t" | awk '{ print $3 }')
  RSS=$(tail -n 1 "$scratch/rss")
}
# Removes what the last command wrote and lets the disk settle, unmeasured.
clean_outputs() {
  local f
  for f in "$scratch"/*.bin "$scratch"/*.h; do
    [ -e "$f" ] && sync "$f" && rm -f "$f"
  done
  return 0
}
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }
max() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a > b) ? a : b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# side_by_side: the commands in the arrays A_CMD and B_CMD, alternated; sets
# A_WALL A_CPU A_SYS A_RSS and B_... (best wall, best CPU and the kernel's
# part of that run, peak memory).
side_by_side() {
  local r who cmd
  for who in A B; do
    cmd="${who}_CMD[@]"
    measure "${!cmd}"; clean_outputs
    printf -v "${who}_WALL" '%s' ""; printf -v "${who}_CPU" '%s' ""; printf -v "${who}_RSS" '%s' ""
  done
  for ((r = 0; r < runs; r++)); do
    for who in A B; do
      cmd="${who}_CMD[@]"
      measure "${!cmd}"; clean_outputs
      local w="${who}_WALL" c="${who}_CPU" m="${who}_RSS"
      printf -v "$w" '%s' "$(min "$WALL" "${!w}")"
      if [ "$(min "$CPU" "${!c}")" = "$CPU" ]; then printf -v "${who}_SYS" '%s' "$SYS"; fi
      printf -v "$c" '%s' "$(min "$CPU" "${!c}")"
      printf -v "$m" '%s' "$(max "$RSS" "${!m}")"
    done
  done
}

load() { cut -d' ' -f1-3 /proc/loadavg; }
sim_env=(env -u LUMIQ_SIM_FLASH -u LUMIQ_SIM_LOG LUMIQ_SIM_DEVICES=1514:5534 LD_PRELOAD="$sim")

echo "lumiq-cli $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo '?') against $(ffmpeg -version | head -n 1 | cut -d' ' -f1-3)"
echo "$(nproc) cores; load average $(load) at the start; best of $runs runs; data in $data"
echo

# --- export-bin against ffmpeg --------------------------------------------------

export_sets=()
for s in png100 png1000 jpeg100; do wants "$s" && export_sets+=("$s"); done
if [ ${#export_sets[@]} -gt 0 ]; then
  printf '%-44s %9s %9s %6s   %9s %9s %6s   %8s %8s   %7s %7s  %s\n' "export-bin --depth 16 vs ffmpeg rgb565le" \
    "wall ours" "ffmpeg" "ratio" "CPU ours" "ffmpeg" "ratio" "sys ours" "ffmpeg" "RSS MiB" "ffmpeg" "load"
  for s in "${export_sets[@]}"; do
    "set_$s"
    dir="$data/$s"
    ext=png; [ "$s" = jpeg100 ] && ext=jpg
    A_CMD=("$cli" export-bin --depth 16 -o "$scratch/ours.bin" --list "$dir/list.txt")
    B_CMD=(ffmpeg -loglevel error -nostdin -y -f image2 -i "$dir/%04d.$ext" -pix_fmt rgb565le -f rawvideo "$scratch/ffmpeg.bin")
    before=$(load)
    side_by_side
    printf '%-44s %8.3fs %8.3fs %6s   %8.3fs %8.3fs %6s   %7.3fs %7.3fs   %7.0f %7.0f  %s\n' "$(describe_set "$s")" \
      "$A_WALL" "$B_WALL" "$(ratio "$A_WALL" "$B_WALL")" "$A_CPU" "$B_CPU" "$(ratio "$A_CPU" "$B_CPU")" "$A_SYS" "$B_SYS" \
      "$(awk -v k="$A_RSS" 'BEGIN { print k / 1024 }')" "$(awk -v k="$B_RSS" 'BEGIN { print k / 1024 }')" "$before"
  done
  echo "(ratio = lumiq-cli / ffmpeg, below 1.0 lumiq-cli is cheaper; sys = the kernel's part of the best CPU run;"
  echo " load = the load average when the set began)"
  echo
fi

# --- export-header against xxd -i -------------------------------------------------

if wants header; then
  set_png100
  list="$data/png100/list.txt"
  "$cli" export-bin --depth 16 -o "$data/png100.bin" --list "$list"
  A_CMD=("$cli" export-header --depth 16 -o "$scratch/ours.h" --list "$list")
  B_CMD=(sh -c 'xxd -i "$1" > "$2"' sh "$data/png100.bin" "$scratch/xxd.h")
  side_by_side
  rm -f "$data/png100.bin"
  printf 'export-header (png100) %8.3fs wall %8.3fs CPU   xxd -i %8.3fs wall %8.3fs CPU   ratios %s wall, %s CPU\n\n' \
    "$A_WALL" "$A_CPU" "$B_WALL" "$B_CPU" "$(ratio "$A_WALL" "$B_WALL")" "$(ratio "$A_CPU" "$B_CPU")"
fi

# --- download-pictures on the simulated module against export-bin ----------------

if wants download; then
  echo "download-pictures --depth 16 on the simulated module (in the same process: its own checks are counted)"
  echo "vs export-bin --depth 16 of the same list; link = the stream's bytes at 0.6 MB/s (full-speed, stop-and-wait)"
  printf '%-44s %9s %9s %6s   %9s %9s %6s   %8s %9s  %s\n' "" "CPU down" "export" "ratio" "wall down" "export" "ratio" \
    "link s" "CPU/link" "same bytes"
  # (A picture of 4000 x 3000 is more than the module takes: PNG sets only.)
  for s in png100 png1000; do
    "set_$s"
    list="$data/$s/list.txt"
    # Once with the flash image kept: the module must hold what export-bin writes.
    "$cli" export-bin --depth 16 -o "$scratch/reference.bin" --list "$list"
    bytes=$(stat -c %s "$scratch/reference.bin")
    env LUMIQ_SIM_FLASH="$scratch/flash.img" LUMIQ_SIM_DEVICES=1514:5534 LD_PRELOAD="$sim" \
      "$cli" download-pictures --depth 16 --list "$list" >/dev/null 2>"$scratch/stderr" ||
      { echo "download-pictures failed on $s:" >&2; cat "$scratch/stderr" >&2; exit 1; }
    same=no
    cmp -s -i $((0xB00000)):0 -n "$bytes" "$scratch/flash.img" "$scratch/reference.bin" && same=yes
    rm -f "$scratch/flash.img" "$scratch/reference.bin"
    A_CMD=("${sim_env[@]}" "$cli" download-pictures --depth 16 --list "$list")
    B_CMD=("$cli" export-bin --depth 16 -o "$scratch/ours.bin" --list "$list")
    side_by_side
    link=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 0.6e6 }')
    printf '%-44s %8.3fs %8.3fs %6s   %8.3fs %8.3fs %6s   %7.1fs %8.2f%%  %s\n' "$(describe_set "$s")" \
      "$A_CPU" "$B_CPU" "$(ratio "$A_CPU" "$B_CPU")" "$A_WALL" "$B_WALL" "$(ratio "$A_WALL" "$B_WALL")" \
      "$link" "$(awk -v c="$A_CPU" -v l="$link" 'BEGIN { printf "%.2f", 100 * c / l }')" "$same"
  done
  echo
fi

# --- peak memory by list length ---------------------------------------------------

if wants memory; then
  set_png1000
  set_jpeg100
  echo "peak memory (max RSS, MiB) of lumiq-cli --depth 16 by list length, one run each"
  echo "(JPEG: 10 and 100 distinct files, 1000 = the 100 listed ten times; too large for the module to download)"
  printf '%-36s %10s %10s %10s\n' "" 10 100 1000
  head -n 10 "$data/png1000/list.txt" > "$scratch/png10.txt"
  head -n 100 "$data/png1000/list.txt" > "$scratch/png100.txt"
  cp "$data/png1000/list.txt" "$scratch/png1000.txt"
  head -n 10 "$data/jpeg100/list.txt" > "$scratch/jpeg10.txt"
  cp "$data/jpeg100/list.txt" "$scratch/jpeg100.txt"
  for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$data/jpeg100/list.txt"; done > "$scratch/jpeg1000.txt"
  for row_of in "png export-bin" "png download-pictures" "jpeg export-bin"; do
    read -r kind what <<< "$row_of"
    row=()
    for n in 10 100 1000; do
      if [ "$what" = export-bin ]; then
        measure "$cli" export-bin --depth 16 -o "$scratch/ours.bin" --list "$scratch/$kind$n.txt"
      else
        measure "${sim_env[@]}" "$cli" download-pictures --depth 16 --list "$scratch/$kind$n.txt"
      fi
      clean_outputs
      row+=("$(awk -v k="$RSS" 'BEGIN { printf "%.1f", k / 1024 }')")
    done
    label="PNG 800 x 480"; [ "$kind" = jpeg ] && label="JPEG 4000 x 3000"
    printf '%-36s %10s %10s %10s\n' "$what, $label" "${row[@]}"
  done
  echo
fi

# --- profile ----------------------------------------------------------------------

# The top of perf's report for export-bin on a set: the functions that the
# samples fell in (self), and the named functions of the call chains that
# hold the most samples (inclusive). The recording stays in DATA/profile-SET.data
# for a closer look: perf report -i DATA/profile-SET.data
first() { awk -v n="$1" 'NR <= n'; }  # like head, but reads to the end (no broken pipe)
perf_top() {  # RECORDING LINES REPORT-OPTIONS...: the report's first lines, without padding
  local rec=$1 lines=$2
  shift 2
  perf report -i "$rec" --stdio -g none "$@" 2>/dev/null | grep -v -e '^#' -e '^$' |
    sed -E 's/ +- +- *$//; s/ +$//; s/^ */    /' | first "$lines"
}
if wants profile; then
  for s in png1000 jpeg100; do
    "set_$s"
    rec="$data/profile-$s.data"
    rm -f "$rec" "$rec.old"  # perf would keep the last one as .old
    clean_outputs
    perf record -q -F 499 --call-graph dwarf,16384 -o "$rec" -- \
      "$cli" export-bin --depth 16 -o "$scratch/ours.bin" --list "$data/$s/list.txt" >/dev/null 2>&1
    clean_outputs
    echo "profile of export-bin on $(describe_set "$s") ($rec)"
    echo "  by library:"
    perf_top "$rec" 8 --no-children --sort dso --percent-limit 2
    echo "  self (the function a sample fell in; a bare address is inside a library without symbols):"
    perf_top "$rec" 16 --no-children --sort dso,symbol --percent-limit 1
    echo "  inclusive (named functions below which the samples fell):"
    perf_top "$rec" 40 --children --sort symbol --percent-limit 3 |
      grep -v -E '\] (0x[0-9a-f]+|std::|_M_invoke|__|_start|main$|clone3|start_thread|asm_|entry_|do_syscall|exc_page_fault|\(anonymous namespace\)::RunExport)' |
      first 16
    echo
  done
fi

echo "load average $(load) at the end"
