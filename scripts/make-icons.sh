#!/usr/bin/env bash
# Renders the pictures listed in scripts/icons.txt into resources/images/ and
# rewrites resources/images.qrc from the same list.
#
#   scripts/make-icons.sh           render and write the PNGs, the qrc and the licence
#   scripts/make-icons.sh --check   render into a scratch folder and fail when the
#                                   committed files differ (stale or hand-edited)
#
# Glyphs come from the tabler icon set (MIT), installed from npm at a pinned
# version into a cache folder outside the repository; the logos, the spinner
# and the card pictures are SVGs in resources/artwork/. Everything is rendered
# by rsvg-convert, whose output is the same from run to run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
MAPPING="$ROOT/scripts/icons.txt"
ARTWORK="$ROOT/resources/artwork"
FONTS="$ROOT/resources/fonts"
TABLER_VERSION="3.51.0"
CACHE="${KORRIVANTO_ICON_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korrivanto/tabler-icons-$TABLER_VERSION}"

# One palette for every tinted picture: the front end's own colours.
declare -A PALETTE=(
  [white]="#FFFFFF"
  [black]="#161B23"
  [grey]="#868D9A"
  [blue]="#168FFD"
  [red]="#F42C53"
  [orange]="#FA7A2C"
  [green]="#00BA63"
  [yellow]="#FDD94E"
)

CHECK=0
case "${1:-}" in
  --check) CHECK=1 ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

die() { echo "make-icons: $*" >&2; exit 1; }
command -v rsvg-convert >/dev/null || die "rsvg-convert is missing (Debian package librsvg2-bin)"

ensure_tabler() {
  local pkg="$CACHE/node_modules/@tabler/icons"
  if [[ ! -f "$pkg/package.json" ]] || ! grep -q "\"version\": \"$TABLER_VERSION\"" "$pkg/package.json"; then
    command -v npm >/dev/null || die "npm is missing (Debian package npm)"
    mkdir -p "$CACHE"
    npm install --prefix "$CACHE" --no-save --no-package-lock --no-audit --no-fund \
      --ignore-scripts "@tabler/icons@$TABLER_VERSION" >&2
  fi
  grep -q "\"version\": \"$TABLER_VERSION\"" "$pkg/package.json" || die "could not install @tabler/icons@$TABLER_VERSION"
  TABLER="$pkg"
}

colour() { printf '%s' "${PALETTE[$1]}"; }

# Checked here, in the main shell: a die() inside $(colour …) would only end a subshell.
check_tint() {
  local name="$1" tint="$2" part
  [[ "$tint" == "-" ]] && return
  for part in ${tint//\// }; do
    [[ -n "${PALETTE[$part]:-}" ]] || die "$name: unknown colour '$part' (palette: ${!PALETTE[*]})"
  done
}

# A wrapper SVG that tints the 24×24 glyph through currentColor, optionally on a disc.
glyph_svg() {
  local file="$1" tint="$2"
  local fg="${tint%%/*}" bg=""
  [[ "$tint" == */* ]] && bg="${tint#*/}"
  echo '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">'
  if [[ -n "$bg" ]]; then
    # A faint dark rim keeps light discs visible on light map tiles.
    echo "<circle cx=\"12\" cy=\"12\" r=\"11.4\" fill=\"$(colour "$bg")\" stroke=\"#161B23\" stroke-opacity=\"0.35\" stroke-width=\"1.2\"/>"
    echo "<g color=\"$(colour "$fg")\" transform=\"translate(4.8 4.8) scale(0.6)\">"
  else
    echo "<g color=\"$(colour "$fg")\">"
  fi
  cat "$file"
  echo '</g></svg>'
}

render() {
  local name="$1" source="$2" tint="$3" size="$4" out="$5" scratch="$6"
  local width height svg
  if [[ "$size" == *x* ]]; then width="${size%x*}" height="${size#*x}"; else width="$size" height="$size"; fi
  case "$source" in
    art/*)
      svg="$ARTWORK/${source#art/}.svg"
      [[ -f "$svg" ]] || die "$name: no artwork $svg"
      if [[ "$tint" != "-" ]]; then
        local css="$scratch/$name.css"
        echo "svg { color: $(colour "$tint"); }" > "$css"
        rsvg-convert --stylesheet "$css" -w "$width" -h "$height" -o "$out" "$svg"
        return
      fi
      ;;
    outline/* | filled/*)
      local glyph="$TABLER/icons/$source.svg"
      [[ -f "$glyph" ]] || die "$name: no tabler icon $source"
      [[ "$tint" != "-" ]] || die "$name: a tabler glyph needs a colour"
      svg="$scratch/$name.svg"
      glyph_svg "$glyph" "$tint" > "$svg"
      ;;
    *) die "$name: unknown source '$source'" ;;
  esac
  rsvg-convert -w "$width" -h "$height" -o "$out" "$svg"
}

main() {
  ensure_tabler
  SCRATCH="$(mktemp -d)"
  trap 'rm -rf "$SCRATCH"' EXIT
  local scratch="$SCRATCH"

  # The long logo's lettering is set in the program's own Poppins.
  cat > "$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$FONTS</dir>
  <cachedir>$scratch/fontcache</cachedir>
</fontconfig>
EOF
  export FONTCONFIG_FILE="$scratch/fonts.conf"
  if command -v fc-match >/dev/null; then
    [[ "$(fc-match -f '%{family[0]}' 'Poppins:semibold')" == "Poppins" ]] || die "Poppins is not visible to fontconfig"
  fi

  local outdir="$scratch/out"
  mkdir -p "$outdir"
  local names=() name source tint size extra
  while read -r name source tint size extra; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    [[ -n "$size" && -z "$extra" ]] || die "bad line for '$name' in $MAPPING"
    check_tint "$name" "$tint"
    render "$name" "$source" "$tint" "$size" "$outdir/$name.png" "$scratch"
    names+=("$name")
  done < "$MAPPING"

  {
    echo '<RCC>'
    echo '    <qresource prefix="/images">'
    printf '%s\n' "${names[@]}" | LC_ALL=C sort | while read -r name; do
      echo "        <file alias=\"$name.png\">images/$name.png</file>"
    done
    echo '    </qresource>'
    echo '</RCC>'
  } > "$scratch/images.qrc"
  cp "$TABLER/LICENSE" "$outdir/LICENSE-tabler-icons.txt"

  local images="$ROOT/resources/images"
  if ((CHECK)); then
    local stale=0 f
    for f in "$outdir"/*; do
      cmp -s "$f" "$images/$(basename "$f")" || { echo "stale: resources/images/$(basename "$f")"; stale=1; }
    done
    for f in "$images"/*.png; do
      [[ -e "$f" ]] || continue
      [[ -e "$outdir/$(basename "$f")" ]] || { echo "not in the list: resources/images/$(basename "$f")"; stale=1; }
    done
    cmp -s "$scratch/images.qrc" "$ROOT/resources/images.qrc" || { echo "stale: resources/images.qrc"; stale=1; }
    ((stale == 0)) || die "pictures are out of date: run scripts/make-icons.sh"
    echo "make-icons: ${#names[@]} pictures up to date"
    return
  fi

  mkdir -p "$images"
  rm -f "$images"/*.png
  cp "$outdir"/* "$images/"
  cp "$scratch/images.qrc" "$ROOT/resources/images.qrc"
  echo "make-icons: wrote ${#names[@]} pictures to resources/images/"
}

main "$@"
