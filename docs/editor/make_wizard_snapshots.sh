#!/bin/sh
# Redraws the recurrence wizard snapshots in this folder: its times step, the
# daily, weekly, monthly and yearly screens of the kind step and the range
# step, opened from a new appointment's "<Edit pattern...>", at 240 x 320
# (96 dpi) and 480 x 640 (192 dpi), upright and turned on the side, in
# en-US and ru-RU.
#   docs/editor/make_wizard_snapshots.sh BUILD_DIR
set -e
build=${1:?usage: make_wizard_snapshots.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
for locale in en-US ru-RU; do
  for scale in 1 2; do
    screen=$([ $scale = 2 ] && echo 480x640 || echo 240x320)
    dpi=$([ $scale = 2 ] && echo 192 || echo 96)
    name=$(echo "$locale" | cut -c1-2)_$dpi
    device=$(mktemp -d)
    reg() { "$build/regtool" --device "$device" set 'HKCR\Mistraven\Tamberlinovex' "$@"; }
    reg defaultStartTimeIndex --dword 18
    reg defaultEndTimeIndex --dword 20
    # Positions on the upright screen at 96 dpi; 192 dpi doubles them.
    at() { echo "$(($1 * scale)) $(($2 * scale))"; }
    # Each picture upright, then turned on its side and back.
    snap() { printf '%s\n' "snap $here/wizard_$1_$name.png" rotate idle "snap $here/wizard_$1_${name}_landscape.png" rotate idle; }
    # Another kind: the kind list dropped, the direction pad one entry down.
    next_kind() { printf '%s\n' "tap $(at 158 59)" idle 'key down' 'key enter' idle; }
    {
      printf '%s\n' idle 'key enter' idle 'command 40001' idle
      # "<Edit pattern...>", the occurs list's last entry.
      printf '%s\n' "tap $(at 150 135)" idle 'key down' 'key down' 'key down' 'key down' 'key enter' idle
      snap times
      printf '%s\n' "tap $(at 201 277)" idle
      snap daily
      next_kind
      # Wednesday and Friday besides the start's Sunday.
      printf '%s\n' "tap $(at 85 116)" idle "tap $(at 151 116)" idle
      snap weekly
      next_kind
      snap monthly
      next_kind
      snap yearly
      printf '%s\n' "tap $(at 201 277)" idle
      snap range
      echo quit
    } | "$build/tamberlinovex" --headless --device "$device" --screen "$screen" --dpi "$dpi" --locale "$locale" \
          --clock 2009-03-15T10:00 --script - > /dev/null
    rm -rf "$device"
  done
done
