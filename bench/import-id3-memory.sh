#!/usr/bin/env bash
# Peak memory and time of `vexa import` on a 3 s MP3 (44.1 kHz mono, 128
# kbit/s) behind an ID3v2 tag of 1, 200 and 250 MB (one frame of random
# bytes: APIC, as a cover picture is stored, or PRIV, an application's
# private data), and without a tag, each run under /usr/bin/time -v. The
# import must cost what the sound costs, whatever the tag holds.
#
#   bench/import-id3-memory.sh [path/to/vexa]      (SIZES_MB="0 1 200 250")
#
# Measured on the 2-core development machine (peak resident set, wall time):
#
#   tag            before: FFmpeg read the tag    after: the tag is skipped unread
#   none              36.9 MiB   0.12 s              36.2 MiB   0.11 s
#   APIC   1 MB       37.5 MiB   0.20 s              36.4 MiB   0.15 s
#   APIC 200 MB      226.0 MiB   0.82 s              36.3 MiB   0.10 s
#   APIC 250 MB      273.6 MiB   0.93 s              36.7 MiB   0.12 s
#   PRIV   1 MB       38.7 MiB   0.24 s              36.2 MiB   0.15 s
#   PRIV 200 MB      774.0 MiB   9.73 s              36.2 MiB   0.11 s
#   PRIV 250 MB      960.0 MiB  10.53 s              36.4 MiB   0.13 s
#
# After, a tag over 16 MB is said in a note of the result ("先頭の ID3 タグ
# （250.0 MB）は音声ではないため、読まずに飛ばしました。").
#
# Needs ffmpeg, python3 and GNU time (/usr/bin/time), installed by scripts/setup.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
vexa=${1:-${VEXA_BUILD_DIR:-$root/build}/bin/vexa}
sizes=${SIZES_MB:-0 1 200 250}

for tool in ffmpeg python3 /usr/bin/time "$vexa"; do
  if ! command -v "$tool" >/dev/null; then
    echo "missing: $tool (run scripts/setup and scripts/build)" >&2
    exit 2
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/import-id3.XXXXXX")
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -f lavfi -i 'aevalsrc=0.5*sin(2*PI*1000*t):s=44100:d=3' -c:a libmp3lame -b:a 128k "$work/sound.mp3"

# tagged FRAME MEGABYTES OUT: an ID3v2.3 tag with one frame of that many
# megabytes of random bytes (APIC: a cover picture; PRIV: an application's
# private data), then the MP3 as it is.
tagged() {
  python3 - "$1" "$2" "$3" "$work/sound.mp3" <<'PY'
import os, struct, sys
kind, megabytes, out, sound = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
with open(out, "wb") as f:
    if megabytes > 0:
        data = 1_000_000 * megabytes
        head = b"\x00image/png\x00\x03\x00" if kind == "APIC" else b"vexa-bench\x00"
        frame = len(head) + data
        tag = 10 + frame
        syncsafe = bytes((tag >> s) & 0x7F for s in (21, 14, 7, 0))
        f.write(b"ID3\x03\x00\x00" + syncsafe + kind.encode() + struct.pack(">I", frame) + b"\x00\x00" + head)
        left = data
        while left:
            n = min(left, 1 << 22)
            f.write(os.urandom(n))
            left -= n
    with open(sound, "rb") as s:
        f.write(s.read())
PY
}

printf '%-12s %10s %10s %5s  %s\n' "tag" "peak MiB" "wall" "exit" "what vexa said"
for frame in APIC PRIV; do
for mb in $sizes; do
  [ "$mb" != 0 ] || [ "$frame" = APIC ] || continue
  tagged "$frame" "$mb" "$work/tagged.mp3"
  cat "$work/tagged.mp3" >/dev/null  # in the page cache
  rm -rf "$work/out"
  set +e
  /usr/bin/time -v -o "$work/time" "$vexa" import "$work/tagged.mp3" --out "$work/out" >"$work/said" 2>&1
  status=$?
  set -e
  peak=$(awk -F': ' '/Maximum resident set size/ {printf "%.1f", $2 / 1024}' "$work/time")
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time")
  said=$(grep -e '注' -e '取り込めません' -e '読めません' "$work/said" | tr '\n' ' ' || true)
  printf '%-12s %10s %10s %5s  %s\n' "$([ "$mb" = 0 ] && echo none || echo "$frame $mb MB")" "$peak" "$wall" "$status" "$said"
  rm -f "$work/tagged.mp3"
done
done
