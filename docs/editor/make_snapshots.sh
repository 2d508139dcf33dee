#!/bin/sh
# Redraws the editor snapshots in this folder: a new appointment from the
# Month view and a stored one opened from its Day view, at 240 x 320 (96 dpi)
# and 480 x 640 (192 dpi), upright and turned on the side, in en-US and ru-RU.
#   docs/editor/make_snapshots.sh BUILD_DIR
set -e
build=${1:?usage: make_snapshots.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
for locale in en-US ru-RU; do
  for size in 240x320:96 480x640:192; do
    screen=${size%:*}
    dpi=${size#*:}
    device=$(mktemp -d)
    reg() { "$build/regtool" --device "$device" set 'HKCR\Mistraven\Tamberlinovex' "$@"; }
    reg defaultStartTimeIndex --dword 18
    reg defaultEndTimeIndex --dword 20
    reg strdefcategory --sz Work
    "$build/tools/pimtool/pimtool" --device "$device" add --subject "Quarterly planning with the whole regional team" \
      --start "2009-03-17 14:00" --end "2009-03-17 15:30" --location "Room 12" --categories "Work, Travel" \
      --reminder 120 --attendees "Anna Petrova <anna@example.org>; Bo Lindqvist <bo@example.org>" > /dev/null
    name=$(echo "$locale" | cut -c1-2)_$( [ "$dpi" = 192 ] && echo 192 || echo 96 )
    # The stored appointment: the Day view of 17 March, a double tap on its row.
    row=$([ "$dpi" = 192 ] && echo "120 110" || echo "60 55")
    printf '%s\n' 'idle' 'key enter' 'idle' 'command 40001' 'idle' "snap $here/new_$name.png" \
      'rotate' 'idle' "snap $here/new_${name}_landscape.png" 'rotate' 'idle' 'key escape' 'idle' \
      'command 40032' 'idle' "dbltap $row" 'idle' "snap $here/existing_$name.png" \
      'rotate' 'idle' "snap $here/existing_${name}_landscape.png" 'quit' |
      "$build/tamberlinovex" --headless --device "$device" --screen "$screen" --dpi "$dpi" --locale "$locale" \
        --clock 2009-03-17T10:00 --script - > /dev/null
    rm -rf "$device"
  done
done
