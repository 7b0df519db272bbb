#!/usr/bin/env bash
# Remakes the videos: the splash's intro (content/videos/intro.webm: 1.5 s, 270 x 480, VP8 with a
# Vorbis jingle) from drawings of content/pictures/, and the test content's clips
# (tests/content/videos/). The files are committed, so neither the build nor the game needs these
# tools; install them (Debian: ffmpeg, sox) only to change or remake a video, then run
# this script from anywhere in the checkout. The drawings are rendered by ffmpeg's librsvg decoder.
set -euo pipefail
for tool in ffmpeg sox python3; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "make-intro.sh needs $tool (Debian: apt-get install ffmpeg sox python3)" >&2
    exit 1
  }
done
root="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# Same bytes on every run: no encoder or muxer stamps.
quiet=(-hide_banner -loglevel error -y -fflags +bitexact -flags:v +bitexact -flags:a +bitexact)

# The intro: the ball bounces on the grass while the teddy and the sheep come in from the sides, to
# a rising jingle. Its length is the clip's "length" in content/bundles/boot.json.
for picture in ball teddy sheep; do
  ffmpeg "${quiet[@]}" -width 120 -height 120 -i "$root/content/pictures/$picture.svg" "$tmp/$picture.png"
done
notes=(C5 E5 G5 C6)
jingle=()
for i in "${!notes[@]}"; do
  sox -R -n -r 22050 -b 16 -c 1 "$tmp/note$i.wav" synth 0.3 pluck "${notes[$i]}" fade q 0.005 0.3 0.1 gain -6
  jingle+=("$tmp/note$i.wav")
done
sox "${jingle[@]}" "$tmp/jingle.wav" pad 0 0.3 trim 0 1.5
ffmpeg "${quiet[@]}" -f lavfi -i "color=c=0x8FD3FF:s=270x480:r=24:d=1.5" \
  -loop 1 -framerate 24 -i "$tmp/ball.png" -loop 1 -framerate 24 -i "$tmp/teddy.png" \
  -loop 1 -framerate 24 -i "$tmp/sheep.png" -i "$tmp/jingle.wav" -filter_complex \
  "[0]drawbox=x=0:y=380:w=270:h=100:color=0x77DD77:t=fill[sky];
   [sky][1]overlay=x=(W-w)/2:y='260-abs(sin(t*2*PI))*180':shortest=1[ball];
   [ball][2]overlay=x='-w+min(t/1.2,1)*(w+10)':y=300:shortest=1[teddy];
   [teddy][3]overlay=x='W-min(t/1.2,1)*(w+10)':y=300:shortest=1,format=yuv420p[v]" \
  -map "[v]" -map 4:a -t 1.5 -c:v libvpx -b:v 300k -deadline good -cpu-used 0 -g 12 \
  -c:a libvorbis -q:a 2 "$root/content/videos/intro.webm"

# The test clips: three seconds of one colour a second (red, green, blue), 32 x 32 at 10 frames a
# second with a 440 Hz tone; "damaged": the same with its bytes overwritten part way; "not-a-video".
tests="$root/tests/content/videos"
mkdir -p "$tests"
ffmpeg "${quiet[@]}" -f lavfi -i "color=c=red:s=32x32:r=10:d=1" -f lavfi -i "color=c=lime:s=32x32:r=10:d=1" \
  -f lavfi -i "color=c=blue:s=32x32:r=10:d=1" -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=3" \
  -filter_complex "[0][1][2]concat=n=3:v=1:a=0,format=yuv420p[v]" -map "[v]" -map 3:a -g 5 \
  -c:v libvpx -b:v 50k -c:a libvorbis -q:a 0 "$tests/colours.webm"
cp "$tests/colours.webm" "$tests/damaged.webm"
size=$(stat -c %s "$tests/damaged.webm")
# Garbage over the third quarter: the header and the first frames read, the frames after them do not.
python3 - "$tests/damaged.webm" "$size" <<'PY'
import sys
path, size = sys.argv[1], int(sys.argv[2])
with open(path, "r+b") as f:
    f.seek(size // 2)
    f.write(bytes((i * 37 + 11) % 256 for i in range(size // 4)))
PY
printf 'not a video\n' > "$tests/not-a-video.webm"

for f in "$root/content/videos/intro.webm" "$tests"/*.webm; do
  printf '%s  %s bytes\n' "${f#"$root/"}" "$(stat -c %s "$f")"
done
