#!/bin/sh
# Redraws the editor snapshots in this folder: a new appointment from the
# Month view and a stored one opened from its Day view, at 240 x 320 (96 dpi)
# and 480 x 640 (192 dpi), upright and turned on the side, in en-US and ru-RU.
#   docs/editor/make_snapshots.sh BUILD_DIR
. "$(dirname "$0")/snapshot_prologue.sh"
snapshots() {
  reg defaultStartTimeIndex --dword 18
  reg defaultEndTimeIndex --dword 20
  reg strdefcategory --sz Work
  pim add --subject "Quarterly planning with the whole regional team" \
    --start "2009-03-17 14:00" --end "2009-03-17 15:30" --location "Room 12" --categories "Work, Travel" \
    --reminder 120 --attendees "Anna Petrova <anna@example.org>; Bo Lindqvist <bo@example.org>"
  # The stored appointment: the Day view of 17 March, a double tap on its row.
  printf '%s\n' 'idle' 'key enter' 'idle' 'command 40001' 'idle' "snap $here/new_$name.png" \
    'rotate' 'idle' "snap $here/new_${name}_landscape.png" 'rotate' 'idle' 'key escape' 'idle' \
    'command 40032' 'idle' "dbltap $(at 60 55)" 'idle' "snap $here/existing_$name.png" \
    'rotate' 'idle' "snap $here/existing_${name}_landscape.png" 'quit' |
    app --clock 2009-03-17T10:00
}
each_screen snapshots
