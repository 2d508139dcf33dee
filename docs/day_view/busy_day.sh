#!/bin/sh
# Makes busy_day.png: the Day view of a busy day at 240 x 320, 96 dpi;
# with 192, busy_day_192.png at 480 x 640, 192 dpi.
# Usage: docs/day_view/busy_day.sh BUILD_DIR [192]
set -e
build=${1:-build}
screen="--screen 240x320 --dpi 96"
name=busy_day.png
if [ "$2" = 192 ]; then
  screen="--screen 480x640 --dpi 192"
  name=busy_day_192.png
fi
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT
pimtool="$build/tools/pimtool/pimtool --device $device"
$build/regtool --device "$device" set 'HKCR\Mistraven\Tamberlinovex' startmode --dword 0 >/dev/null
$build/regtool --device "$device" set 'HKCR\Mistraven\Tamberlinovex' showlocation --dword 1 >/dev/null
$build/regtool --device "$device" set 'HKCR\Mistraven\Tamberlinovex' alarmflag --dword 1 >/dev/null
$build/regtool --device "$device" set 'HKCR\Mistraven\Tamberlinovex' wrapsubject --dword 1 >/dev/null
$build/regtool --device "$device" set 'HKCR\Mistraven\Tamberlinovex' dvfontsize --dword 9 >/dev/null
$pimtool add --subject "Conference" --start "2024-03-04 09:00" --end "2024-03-06 17:00" --location "Hall B" >/dev/null
$pimtool add --subject "Mother's birthday" --start "2024-03-05 00:00" --end "2024-03-05 00:00" --all-day >/dev/null
$pimtool add --subject "Standup" --start "2024-03-05 09:00" --end "2024-03-05 09:15" --recur weekly --count 10 >/dev/null
$pimtool add --subject "Design review of the new calendar views with the whole team" \
  --start "2024-03-05 10:30" --end "2024-03-05 12:00" --location "Room 4.12" --body "Bring the prints" >/dev/null
$pimtool add --subject "Lunch with Anna" --start "2024-03-05 12:30" --end "2024-03-05 13:30" --reminder 15 >/dev/null
$pimtool add --subject "Dentist" --start "2024-03-05 16:00" --end "2024-03-05 16:45" --location "Main St 5" \
  --reminder 60 >/dev/null
$pimtool add --subject "Night train to Vienna" --start "2024-03-05 22:40" --end "2024-03-06 07:10" >/dev/null
out=$(cd "$(dirname "$0")" && pwd)/$name
printf 'idle\nkey enter\nidle\nsnap %s\nquit\n' "$out" |
  $build/tamberlinovex --headless --device "$device" --clock 2024-03-05T11:00 $screen --script -
