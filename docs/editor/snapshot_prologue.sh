# What the editor's snapshot scripts share; each sources it and then calls
# each_screen with the function that fills a device and takes its pictures.
#   . "$(dirname "$0")/snapshot_prologue.sh"
set -e
build=${1:?usage: $(basename "$0") BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)

# A setting of the program's key on the device.
reg() { "$build/regtool" --device "$device" set 'HKCR\Mistraven\Tamberlinovex' "$@"; }
# pimtool on the device, its output dropped.
pim() { "$build/tools/pimtool/pimtool" --device "$device" "$@" > /dev/null; }
# Positions at 96 dpi; 192 dpi doubles them.
at() { echo "$(($1 * scale)) $(($2 * scale))"; }
# The program on the device and screen, its script on standard input; more options follow.
app() {
  "$build/tamberlinovex" --headless --device "$device" --screen "$screen" --dpi "$dpi" --locale "$locale" \
    "$@" --script - > /dev/null
}

# Runs the function once on a fresh device for each locale and resolution:
# locale, scale (1 or 2), screen (upright), dpi and name ("en_96") are set.
each_screen() {
  for locale in en-US ru-RU; do
    for scale in 1 2; do
      screen=$((240 * scale))x$((320 * scale))
      dpi=$((96 * scale))
      name=$(echo "$locale" | cut -c1-2)_$dpi
      device=$(mktemp -d)
      "$1"
      rm -rf "$device"
    done
  done
}
