#!/bin/sh
# Redraws the Month and Year view snapshots in this folder from a fresh
# device: a December with busy bars, an overlap, all-day lines and category
# icons, and its year with the appointment days coloured; at 240 x 320 and
# 480 x 640 (_192), turned (_landscape), in en-US and ru-RU (_ru).
#   docs/views/make_snapshots.sh BUILD_DIR
set -e
build=${1:?usage: make_snapshots.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
for case in 240x320:96:en-US: 480x640:192:en-US:_192 320x240:96:en-US:_landscape 640x480:192:en-US:_landscape_192 \
            240x320:96:ru-RU:_ru 480x640:192:ru-RU:_ru_192; do
  screen=${case%%:*}
  rest=${case#*:}
  dpi=${rest%%:*}
  rest=${rest#*:}
  locale=${rest%%:*}
  suffix=${rest#*:}
  device=$(mktemp -d)
  pim() { "$build/tools/pimtool/pimtool" --device "$device" "$@" > /dev/null; }
  reg() { "$build/regtool" --device "$device" set 'HKCR\Mistraven\Tamberlinovex' "$@"; }
  pim add --subject Plan --start "2026-12-09 09:00" --end "2026-12-09 11:00" --categories Work
  pim add --subject Call --start "2026-12-09 10:00" --end "2026-12-09 12:00" --categories Phone
  pim add --subject Trip --start "2026-12-14 00:00" --end "2026-12-17 00:00" --all-day --busy 2 --categories Holiday
  pim add --subject Party --start "2026-12-24 19:00" --end "2026-12-24 23:30" --categories "Holiday, Phone"
  pim add --subject Review --start "2026-12-02 13:00" --end "2026-12-02 16:00" --categories "Work, Phone, Holiday"
  pim add --subject Gym --start "2026-12-01 07:00" --end "2026-12-01 08:00" --recur weekly --days Tue,Thu --count 10
  pim add --subject Dentist --start "2026-03-10 10:00" --end "2026-03-10 11:00"
  pim add --subject Flight --start "2026-07-20 06:00" --end "2026-07-22 20:00"
  for setting in showindicator:1 showholiday:1 showdays:1 coloryearview:1 weeknumberformat:1 \
                 displayicon0:0 displayicon1:1 displayicon2:3; do
    reg "${setting%:*}" --dword "${setting#*:}"
  done
  reg displayiconstring0 --sz Work
  reg displayiconstring1 --sz Phone
  reg displayiconstring2 --sz Holiday
  printf 'idle\nkey enter\nidle\ncommand 40033\nidle\nsnap %s\ncommand 40035\nidle\nsnap %s\nquit\n' \
    "$here/month$suffix.png" "$here/year$suffix.png" |
    "$build/tamberlinovex" --headless --device "$device" --screen "$screen" --dpi "$dpi" \
      --locale "$locale" --clock 2026-12-18T10:00 --script -
  rm -rf "$device"
done
