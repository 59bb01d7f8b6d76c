#!/usr/bin/env bash
# Renders the application icon (data/icons/kestrel.svg) into the PNG sizes that
# are installed under share/icons/hicolor/ and into the window's own icon.
# Run it after changing the SVG; needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "render-icons: install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" data/icons/kestrel.svg -o "data/icons/kestrel-$size.png"
done
# The window, its splash and the About box show the same bird (the splash
# picture, src/gui/resources/splash.png, carries its 36-pixel render at 28,6).
cp data/icons/kestrel-128.png src/gui/resources/kestrel.png
