#!/usr/bin/env bash
# Remakes the demo content's sounds (content/sounds/*.wav: mono, 22050 Hz, 16-bit) with sox.
# The files are committed, so neither the build nor the game needs sox; install it (Debian: sox)
# only to change or remake a sound, then run this script from anywhere in the checkout.
set -euo pipefail
command -v sox >/dev/null 2>&1 || { echo "make-sounds.sh needs sox (Debian: apt-get install sox)" >&2; exit 1; }
out="$(cd "$(dirname "$0")/.." && pwd)/content/sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
format=(-r 22050 -b 16 -c 1)

# Each sound lasts what its clip's "length" says in the content (0.3 s, eating 0.5 s, music 2 s).
# pick up: a short rising blip
sox -R -n "${format[@]}" "$out/pickup.wav" synth 0.3 sine 500-1100 fade q 0.005 0.3 0.15 gain -4
# drop: a short falling blip
sox -R -n "${format[@]}" "$out/drop.wav" synth 0.3 sine 900-350 fade q 0.005 0.3 0.15 gain -4
# ground hit: a low thump with a little noise
sox -R -n "${format[@]}" "$tmp/thump.wav" synth 0.3 sine 160-45 fade q 0.002 0.3 0.25
sox -R -n "${format[@]}" "$tmp/knock.wav" synth 0.3 brownnoise fade q 0.001 0.3 0.28 gain -8
sox -R -m "$tmp/thump.wav" "$tmp/knock.wav" "$out/groundhit.wav" gain -2
# eating: three crunchy bites
for i in 1 2 3; do
  sox -R -n "${format[@]}" "$tmp/bite$i.wav" synth 0.12 pinknoise lowpass 2500 fade q 0.005 0.12 0.08 gain -6 pad 0 0.05
done
sox "$tmp/bite1.wav" "$tmp/bite2.wav" "$tmp/bite3.wav" "$out/eating.wav" trim 0 0.5 norm -4
# music: a two-second loop of eight plucked notes (C major), ending where it starts
notes=(C4 E4 G4 E4 F4 A4 G4 D4)
files=()
for i in "${!notes[@]}"; do
  sox -R -n "${format[@]}" "$tmp/note$i.wav" synth 0.25 pluck "${notes[$i]}" fade q 0.005 0.25 0.05 gain -8
  files+=("$tmp/note$i.wav")
done
sox "${files[@]}" "$out/music.wav" pad 0 0.01 trim 0 2

for f in "$out"/*.wav; do
  printf '%s  %s s  %s bytes\n' "$(basename "$f")" "$(soxi -D "$f")" "$(stat -c %s "$f")"
done
