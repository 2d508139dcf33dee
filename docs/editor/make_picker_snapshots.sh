#!/bin/sh
# Redraws the categories and attendees picker snapshots in this folder: a
# stored appointment with categories and attendees, its categories field and
# then its attendees field opened, with the add/delete and alphabet bars
# shown, at 240 x 320 (96 dpi) and 480 x 640 (192 dpi), upright and turned
# on the side, in en-US and ru-RU, on an older platform generation (--os 3).
#   docs/editor/make_picker_snapshots.sh BUILD_DIR
. "$(dirname "$0")/snapshot_prologue.sh"
# pimtool as on the older generation.
old_pim() { pim --os 3 "$@"; }
snapshots() {
  reg startmode --dword 0
  reg abcbarshow --dword 1
  reg adddeletebarshow --dword 1
  for label in Family Gym Travel "Quarterly plan"; do old_pim categories add "$label"; done
  old_pim contacts add --file-as "Doe, Jane" --first Jane --last Doe --email jane@work.org --email2 jane@home.org --company Acme
  old_pim contacts add --file-as "Brown, Bob" --first Bob --last Brown --email bob@brown.org --company "Brown & Sons"
  old_pim contacts add --file-as "Ivanova, Olga" --first Olga --last Ivanova --email olga@mail.ru
  old_pim contacts add --file-as "Garcia, Luis" --first Luis --last Garcia --email luis@garcia.es --company Northwind
  old_pim contacts add --file-as "Kim, Min" --first Min --last Kim --email min.kim@example.org
  old_pim add --subject "Project review" --start "2009-03-15 10:00" --end "2009-03-15 11:00" \
    --categories "Business, Travel, Trip Plan" --attendees "Jane Doe <jane@work.org>; Olga Ivanova <olga@mail.ru>"
  # One start upright and one on the side (the editor lays its rows out for the screen it opens on):
  # the Day view's row opens the editor; each field opens the picker and its first second passes.
  upright=$screen
  for turn in upright side; do
    if [ $turn = upright ]; then screen=$upright row=56 categories=195 attendees=215 cancel=228 suffix=
    else screen=$(echo "$upright" | awk -Fx '{print $2 "x" $1}') row=54 categories=156 attendees=170 cancel=308 suffix=_landscape
    fi
    {
      printf '%s\n' idle 'key enter' idle "dbltap $(at 120 $row)" idle
      printf '%s\n' "tap $(at 150 $categories)" idle 'wait 1000' idle "snap $here/picker_categories_$name$suffix.png"
      printf '%s\n' "tap $(at $cancel 34)" idle "tap $(at 150 $attendees)" idle 'wait 1000' idle
      printf '%s\n' "snap $here/picker_attendees_$name$suffix.png" "tap $(at $cancel 34)" idle quit
    } | app --os 3 --clock 2009-03-15T08:00
  done
}
each_screen snapshots
