#!/bin/sh
# Makes the walk-through snapshots: a device with a few appointments and a
# "Work" profile, then walkthrough.script, which snaps into OUT_DIR (this
# folder by default). The walk-through test runs it too.
# Usage: docs/walkthrough/walkthrough.sh BUILD_DIR [OUT_DIR]
set -e
build=$(cd "${1:-build}" && pwd)
device=$(mktemp -d)
trap 'rm -rf "$device"' EXIT
pimtool="$build/tools/pimtool/pimtool --device $device"
TBX_PROFILE=Work TBX_PROFILE_LABEL=Business "$build/apps/commands_profile_app" --headless --device "$device" \
  --script /dev/null
"$build/regtool" --device "$device" set 'HKCR\Mistraven\Tamberlinovex' showindicator --dword 1 >/dev/null
"$build/regtool" --device "$device" set 'HKCR\Mistraven\Tamberlinovex' showholiday --dword 1 >/dev/null
"$build/regtool" --device "$device" set 'HKCR\Mistraven\Tamberlinovex' coloryearview --dword 1 >/dev/null
$pimtool add --subject "Budget review" --start "2008-12-19 09:00" --end "2008-12-19 11:00" \
  --categories Business --location "Room 2" >/dev/null
$pimtool add --subject "Lunch with Anna" --start "2008-12-19 12:30" --end "2008-12-19 13:30" >/dev/null
$pimtool add --subject "Christmas" --start "2008-12-25 00:00" --end "2008-12-25 00:00" --all-day >/dev/null
$pimtool add --subject "Standup" --start "2008-12-01 09:00" --end "2008-12-01 09:15" --recur weekly \
  --days Mon,Wed,Fri --count 30 --categories Business >/dev/null
$pimtool add --subject "Ski trip" --start "2009-01-10 08:00" --end "2009-01-13 18:00" >/dev/null
script=$(cd "$(dirname "$0")" && pwd)/walkthrough.script
cd "${2:-$(dirname "$0")}"
"$build/tamberlinovex" --headless --device "$device" --clock 2008-12-15T09:30 --script "$script"
