#!/bin/sh
# Makes the settings sheet's snapshots: a device with a few category labels,
# a "Work" profile and the first start's pretexts, then settings.script on
# the portrait and the turned screen at 96 and 192 dpi and in ru-RU. The
# pictures go to OUT_DIR (this folder by default), named page[_variant].png.
# Usage: docs/settings/settings.sh BUILD_DIR [OUT_DIR]
set -e
build=$(cd "${1:-build}" && pwd)
out=$(cd "${2:-$(dirname "$0")}" && pwd)
script=$(cd "$(dirname "$0")" && pwd)/settings.script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
snap() {  # suffix, program options...
  suffix=$1
  shift
  device="$work/device$suffix"
  mkdir -p "$device" "$work/out$suffix"
  # The first start: its note closed, the default pretexts stored.
  printf 'idle\nkey enter\nidle\nquit\n' | "$build/tamberlinovex" --headless --device "$device" --script - "$@" >/dev/null
  for label in Business Family Travel Work; do
    "$build/tools/pimtool/pimtool" --device "$device" categories add "$label"
  done
  TBX_PROFILE=Work TBX_PROFILE_LABEL=Work "$build/apps/commands_profile_app" --headless --device "$device" \
    --script /dev/null
  (cd "$work/out$suffix" && "$build/tamberlinovex" --headless --device "$device" --clock 2009-03-16T09:00 \
    --script "$script" "$@" >/dev/null)
  for page in display options pretext profiles times color category icons; do
    cp "$work/out$suffix/$page.png" "$out/$page$suffix.png"
  done
}
# The two popups and the five previews on the portrait screen at scale 1 (96 dpi) or 2 (192 dpi):
# the colour selector from the first label's colour cell on the Category
# page, and the icon chooser beside the first list of the Icons page.
popups() {  # suffix, scale, program options...
  suffix=$1
  scale=$2
  shift 2
  {
    sed -n '1,/^snap category.png/p' "$script"
    printf 'tap %d %d\nidle\nsnap selector.png\ntap %d %d\nidle\n' $((213 * scale)) $((38 * scale)) \
      $((170 * scale)) $((230 * scale))
    sed -n '/^snap category.png/,/^snap icons.png/p' "$script" | sed 1d
    printf 'tap %d %d\nidle\nsnap chooser.png\nquit\n' $((101 * scale)) $((57 * scale))
  } >"$work/popups$suffix.script"
  (cd "$work/out$suffix" && "$build/tamberlinovex" --headless --device "$work/device$suffix" \
    --clock 2009-03-16T09:00 --script "$work/popups$suffix.script" "$@" >/dev/null)
  cp "$work/out$suffix/selector.png" "$out/selector$suffix.png"
  cp "$work/out$suffix/chooser.png" "$out/chooser$suffix.png"
  # The Color page with each group's preview, the group picked in its
  # dropped list (its top and entry height at 96 and at 192 dpi).
  if [ "$scale" = 1 ]; then top=161 entry=15; else top=315 entry=27; fi
  {
    sed -n '1,/^snap color.png/p' "$script"
    for group in 0 1 2 3 4; do
      printf 'tap %d %d\nidle\ntap %d %d\nwait 200\nsnap preview%d.png\n' $((150 * scale)) $((151 * scale)) \
        $((60 * scale)) $((top + 1 + entry * group + entry / 2)) "$group"
    done
    printf 'quit\n'
  } >"$work/previews$suffix.script"
  (cd "$work/out$suffix" && "$build/tamberlinovex" --headless --device "$work/device$suffix" \
    --clock 2009-03-16T09:00 --script "$work/previews$suffix.script" "$@" >/dev/null)
  for group in 0 1 2 3 4; do cp "$work/out$suffix/preview$group.png" "$out/preview$group$suffix.png"; done
}
snap "" --screen 240x320 --dpi 96
snap _192 --screen 480x640 --dpi 192
snap _landscape --screen 320x240 --dpi 96
snap _landscape_192 --screen 640x480 --dpi 192
snap _ru --screen 240x320 --dpi 96 --locale ru-RU
popups "" 1 --screen 240x320 --dpi 96
popups _192 2 --screen 480x640 --dpi 192
