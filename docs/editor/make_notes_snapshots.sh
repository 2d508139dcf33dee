#!/bin/sh
# Redraws the notes pane snapshots in this folder: a stored appointment's
# notes opened from its Day view, typed and written, in both input modes, the
# pane turned on the side, and the form with the notes indicator; at
# 240 x 320 (96 dpi) and 480 x 640 (192 dpi), in en-US and ru-RU.
#   docs/editor/make_notes_snapshots.sh BUILD_DIR
. "$(dirname "$0")/snapshot_prologue.sh"
# A wave written with the pen: ten points from x0 at height y.
wave() { printf 'down %s\n' "$(at "$1" "$2")"
  for i in 1 2 3 4 5 6 7 8 9; do printf 'move %s\n' "$(at $(($1 + i * 12)) $(($2 + (i % 2) * 14 - 7)))"; done
  printf 'up %s\n' "$(at $(($1 + 120)) "$2")"; }
snapshots() {
  reg startmode --dword 0
  pim add --subject "Quarterly planning" --start "2009-03-17 14:00" --end "2009-03-17 15:30" --location "Room 12" \
    --body "Agenda: budget, hiring"
  { printf '%s\n' idle 'key enter' idle "dbltap $(at 60 55)" idle "tap $(at 34 260)" idle \
      'key end' 'key enter' 'type Ask Anna about the room'
    wave 40 150
    printf '%s\n' idle "snap $here/notes_$name.png" "tap $(at 176 34)" idle
    wave 30 210
    printf '%s\n' idle "snap $here/notes_pen_$name.png" rotate idle "snap $here/notes_${name}_landscape.png" \
      rotate idle "tap $(at 204 34)" idle "snap $here/notes_form_$name.png" quit; } |
    app --clock 2009-03-17T10:00
}
each_screen snapshots
