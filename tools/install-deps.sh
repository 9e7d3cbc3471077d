#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; only what is missing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libglm-dev nlohmann-json3-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # simdjson: the parse of the design tables (and the yardstick of the table benchmark)
  libsimdjson-dev
  libsdl2-dev libsdl2-mixer-dev
  libsdl2-image-dev zlib1g-dev
  # libdeflate: textures' PNG image data inflated in one call
  libdeflate-dev
  # FreeType: text measured and drawn by the engine; fontconfig finds a CJK font when the packaged one is missing
  libfreetype-dev libfontconfig-dev fonts-wqy-microhei
  # python3: the content generators (panels, sounds) and the tests that check their output
  python3
  # rsvg-convert: tools/gen-art.py rasterises the SVG art sources (and its test checks the outputs)
  librsvg2-bin
  # xvfb-run: the window test runs under a virtual X display
  xvfb xauth
  # xdotool: tools/record-session.sh plays a session in that window with synthetic mouse events
  xdotool
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
