#!/bin/sh
# Redraws the recurrence wizard snapshots in this folder: its times step, the
# daily, weekly, monthly and yearly screens of the kind step and the range
# step, opened from a new appointment's "<Edit pattern...>", at 240 x 320
# (96 dpi) and 480 x 640 (192 dpi), upright and turned on the side, in
# en-US and ru-RU.
#   docs/editor/make_wizard_snapshots.sh BUILD_DIR
. "$(dirname "$0")/snapshot_prologue.sh"
# Each picture upright, then turned on its side and back.
snap() { printf '%s\n' "snap $here/wizard_$1_$name.png" rotate idle "snap $here/wizard_$1_${name}_landscape.png" rotate idle; }
# Another kind: the kind list dropped, the direction pad one entry down.
next_kind() { printf '%s\n' "tap $(at 158 59)" idle 'key down' 'key enter' idle; }
snapshots() {
  reg defaultStartTimeIndex --dword 18
  reg defaultEndTimeIndex --dword 20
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
  } | app --clock 2009-03-15T10:00
}
each_screen snapshots
