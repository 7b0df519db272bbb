#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libsqlitecpp-dev libpugixml-dev
  libcpp-httplib-dev libtweeny-dev libstb-dev libdeflate-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  locales-all
  librsvg2-dev libharfbuzz-dev libfreetype-dev libfontconfig-dev fonts-sil-andika fonts-noto-core
  libsdl2-dev xvfb xauth
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Tovik World needs Debian packages that only root can install; as root run:" \
    "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
# apt's progress goes to a log beside the builds; it is shown only when the install fails.
log="$(cd "$(dirname "$0")/.." && pwd)/build/install-deps.log"
mkdir -p "$(dirname "$log")"
echo "installing ${#missing[@]} Debian packages (log: $log): ${missing[*]}"
if ! { "${as_root[@]}" apt-get update -qq &&
       "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
         apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 20 "$log" >&2
  echo "installing the Debian packages failed; the whole log is in $log" >&2
  exit 1
fi
