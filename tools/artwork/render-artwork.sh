#!/usr/bin/env bash
# Regenerates every picture in resources/ from its SVG source in
# resources/artwork/. The PNGs are committed, so a build never needs these
# tools; run this only after changing a drawing.
#
# Usage: tools/artwork/render-artwork.sh [NAME ...]   (default: all pictures)
#
# Needs (Debian packages):
#   rsvg-convert            librsvg2-bin
#   convert (ImageMagick)   imagemagick
#   optipng                 optipng
#   fc-list                 fontconfig
#   font "Kaushan Script"   fonts-kaushanscript    (wordmark lettering)
#   font "Roboto Condensed" fonts-roboto-unhinted  (stamp and emblem lettering)
#
# The output is byte-for-byte reproducible: no timestamps, no text chunks,
# no colour profiles, and the PNG colour type is fixed per picture rather
# than left to the encoder, because the plug-in relies on park.png being
# opaque RGB and on the others carrying an alpha channel.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
src=$root/resources/artwork
out=$root/resources

# name:width:height:mode  (mode rgb = 8-bit RGB, rgba = 8-bit RGBA)
pictures=(
  park:1881:836:rgb
  wordmark:2110:545:rgba
  studio:1254:1254:rgba
  brand:1254:1254:rgba
  approved:237:84:rgba
  swatter:320:140:rgba
  mosquito-up:236:230:rgba
  mosquito-flat:320:132:rgba
  mosquito-splash:320:167:rgba
)

missing=0
need_tool() { # tool package
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "render-artwork: '$1' not found; install the Debian package $2" >&2
    missing=1
  fi
}
need_font() { # family style package
  if ! fc-list ":family=$1:style=$2" family | grep -q .; then
    echo "render-artwork: font '$1 $2' not found; install the Debian package $3" >&2
    missing=1
  fi
}
need_tool rsvg-convert librsvg2-bin
need_tool convert imagemagick
need_tool optipng optipng
need_tool fc-list fontconfig
if [ "$missing" = 0 ]; then
  if ! convert -version 2>/dev/null | grep -q ImageMagick; then
    echo "render-artwork: 'convert' is not ImageMagick's; install the Debian package imagemagick" >&2
    missing=1
  fi
  need_font "Kaushan Script" Regular fonts-kaushanscript
  need_font "Roboto Condensed" Bold fonts-roboto-unhinted
fi
[ "$missing" = 0 ] || exit 1

wanted=("$@")
for w in "${wanted[@]}"; do
  known=0
  for entry in "${pictures[@]}"; do [ "${entry%%:*}" = "$w" ] && known=1; done
  if [ "$known" = 0 ]; then
    echo "render-artwork: unknown picture '$w' (known: ${pictures[*]%%:*})" >&2
    exit 2
  fi
done
is_wanted() {
  [ ${#wanted[@]} -eq 0 ] && return 0
  local w
  for w in "${wanted[@]}"; do [ "$w" = "$1" ] && return 0; done
  return 1
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for entry in "${pictures[@]}"; do
  IFS=: read -r name width height mode <<<"$entry"
  is_wanted "$name" || continue
  svg=$src/$name.svg
  png=$out/$name.png
  [ -f "$svg" ] || { echo "render-artwork: missing source $svg" >&2; exit 1; }

  rsvg-convert --width "$width" --height "$height" --format png "$svg" -o "$tmp/raw.png"

  if [ "$mode" = rgb ]; then
    # flatten onto opaque white in case an edge pixel came out translucent
    convert "$tmp/raw.png" -background white -alpha remove -alpha off \
      -depth 8 -type TrueColor -define png:color-type=2 \
      -strip -define png:exclude-chunks=date,time "$tmp/out.png"
  else
    convert "$tmp/raw.png" -alpha set \
      -depth 8 -type TrueColorAlpha -define png:color-type=6 \
      -strip -define png:exclude-chunks=date,time "$tmp/out.png"
  fi
  # -nx keeps the colour type and bit depth exactly as written above
  optipng -quiet -o2 -nx -strip all "$tmp/out.png"

  got=$(identify -format '%w %h %[channels] %z' "$tmp/out.png")
  echo "$name.png: $got, $(stat -c %s "$tmp/out.png") bytes"
  mv "$tmp/out.png" "$png"
done
