#!/usr/bin/env bash
# Remakes the demo content's sounds (content/sounds/*.wav: mono, 22050 Hz, 16-bit; the songs of a
# minute or half a minute mono 8000 Hz IMA ADPCM, a quarter of the size, which SDL2 reads too) with sox.
# The files are committed, so neither the build nor the game needs sox; install it (Debian: sox)
# only to change or remake a sound, then run this script from anywhere in the checkout.
set -euo pipefail
command -v sox >/dev/null 2>&1 || { echo "make-sounds.sh needs sox (Debian: apt-get install sox)" >&2; exit 1; }
out="$(cd "$(dirname "$0")/.." && pwd)/content/sounds"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
format=(-r 22050 -b 16 -c 1)

# Each sound lasts what its clip's "length" says in the content (0.3 s, eating 0.5 s, music 2 s;
# pop 0.2 s, ding 0.4 s, squeak 0.3 s; the lab's drone 2 s, lights 0.3 s, pour and drink 1 s; the
# studio's songs 60 s and 30 s).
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

# pop: a quick bubble that bursts upward
sox -R -n "${format[@]}" "$out/pop.wav" synth 0.2 sine 250-1400 fade q 0.002 0.2 0.17 gain -3
# ding: a small bell, its note and the octave above dying away
sox -R -n "${format[@]}" "$tmp/bell1.wav" synth 0.4 sine 1320 fade q 0.002 0.4 0.38
sox -R -n "${format[@]}" "$tmp/bell2.wav" synth 0.4 sine 2640 fade q 0.002 0.4 0.38 gain -9
sox -R -m "$tmp/bell1.wav" "$tmp/bell2.wav" "$out/ding.wav" gain -4
# squeak: a rubber toy pressed, a wobbling high whistle
sox -R -n "${format[@]}" "$out/squeak.wav" synth 0.3 sine 1500-2400 tremolo 24 60 fade q 0.01 0.3 0.08 gain -6
# drone hum: a low buzzing loop that ends where it starts
sox -R -n "${format[@]}" "$out/drone.wav" synth 2 sawtooth 110 lowpass 900 tremolo 8 30 gain -14
# lights tap on off: a light switch's click
sox -R -n "${format[@]}" "$out/lights.wav" synth 0.3 square 2200 gain -10 fade q 0.001 0.3 0.29 lowpass 4000
# pouring: a stream of bubbling water
sox -R -n "${format[@]}" "$out/pour.wav" synth 1 pinknoise bandpass 900 600 tremolo 11 50 fade q 0.05 1 0.2 gain -4
# drinking: three gulps
for i in 1 2 3; do
  sox -R -n "${format[@]}" "$tmp/gulp$i.wav" synth 0.2 sine 320-140 fade q 0.01 0.2 0.1 gain -4 pad 0 0.13
done
sox "$tmp/gulp1.wav" "$tmp/gulp2.wav" "$tmp/gulp3.wav" "$out/drink.wav" pad 0 0.1 trim 0 1

# The mini-games' sounds. whack (0.25 s): a mallet's thump with a squeak on top
sox -R -n "${format[@]}" "$tmp/mallet.wav" synth 0.25 sine 220-70 fade q 0.002 0.25 0.2
sox -R -n "${format[@]}" "$tmp/eek.wav" synth 0.25 sine 1800-2600 fade q 0.02 0.25 0.15 gain -10
sox -R -m "$tmp/mallet.wav" "$tmp/eek.wav" "$out/whack.wav" gain -2
# cat jump (0.3 s): a springy rising boing
sox -R -n "${format[@]}" "$out/cat-jump.wav" synth 0.3 sine 300-900 tremolo 18 40 fade q 0.005 0.3 0.12 gain -5

# The studio radio's songs: a bar of plucked notes repeated to the song's length.
song=(-r 8000 -c 1 -e ima-adpcm)
make_song() {  # name seconds note-length note...
  local name=$1 seconds=$2 length=$3
  shift 3
  local bar=()
  local i=0
  for note in "$@"; do
    sox -R -n -r 22050 -b 16 -c 1 "$tmp/$name$i.wav" synth "$length" pluck "$note" fade q 0.005 "$length" 0.05 gain -8
    bar+=("$tmp/$name$i.wav")
    i=$((i + 1))
  done
  sox "${bar[@]}" "$tmp/$name-bar.wav"
  local bars
  bars=$(python3 -c "import math; print(math.ceil($seconds / ($length * $#)))")
  sox "$tmp/$name-bar.wav" "${song[@]}" "$out/$name.wav" repeat "$bars" trim 0 "$seconds"
}
make_song room-song 60 0.25 C4 E4 G4 C5 A4 F4 G4 E4 D4 F4 A4 G4 E4 C4 D4 C4
make_song lullaby 30 0.5 E4 G4 G4 E4 D4 E4 C4 C4
make_song march 30 0.2 G4 G4 C5 C5 E5 E5 C5 G4 A4 A4 F4 F4 D4 D4 G4 G4

for f in "$out"/*.wav; do
  printf '%s  %s s  %s bytes\n' "$(basename "$f")" "$(soxi -D "$f")" "$(stat -c %s "$f")"
done
