#!/usr/bin/env bash
# The README's screenshot of the saver in a Wayland session:
#   docs/saver-wayland.png  the saver on two outputs of a headless sway, the
#                           first sample picture and the clock on the first,
#                           the colour on the second
# Made the way scripts/screenshots.sh makes the others (a fresh home at a
# fixed place, fixed settings, the C locale, the wall clock stopped at
# 10:30:00 by libfaketime in a build without sanitizers), so that a re-run
# makes the same file. sway refuses to run as root: under root it runs as
# "nobody". Set SCREENSA to use another such executable.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
screensa_install_missing "${SCREENSA_BUILD_PACKAGES[@]}" sway grim faketime

. scripts/screenshot-program.sh

work=/tmp/screensa-screenshots-wayland
rm -rf "$work"
mkdir -p "$work/home" "$work/data/screensa/drive_c/WINDOWS" "$work/runtime" "$work/sway-home"
chmod 755 "$work"
chmod 700 "$work/runtime" "$work/sway-home"
# BackGround 8404992 is 0x804000 (0x00BBGGRR): a dark teal.
printf '[Setup]\r\nBackGround=8404992\r\nDelay=120\r\nPath=C:\\WINDOWS\r\nTime=1\r\n' \
  > "$work/data/screensa/drive_c/WINDOWS/VAZOVOZ.INI"
# Without a bar or a wallpaper.
printf '# screensa screenshots\n' > "$work/sway.conf"
chmod 644 "$work/sway.conf"

as_sway_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$work/runtime" "$work/sway-home"
  as_sway_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
fi
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/runtime" HOME="$work/sway-home" \
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  "${as_sway_user[@]}" sway --config "$work/sway.conf" >/dev/null 2>&1 &
sway=$!
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$sway" 2>/dev/null || true
  wait "$sway" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
for _ in $(seq 100); do
  socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' | head -n1)
  [ -n "$socket" ] && swaymsg -s "$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*' | head -n1)" \
    -t get_version >/dev/null 2>&1 && break
  sleep 0.1
done
export WAYLAND_DISPLAY=$socket SWAYSOCK
SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*' | head -n1)
swaymsg output HEADLESS-1 mode 800x600 position 0 0 >/dev/null
swaymsg create_output >/dev/null
swaymsg output HEADLESS-2 mode 800x600 position 800 0 >/dev/null

export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/home/.config
export LC_ALL=C.UTF-8 TZ=UTC
unset DISPLAY QT_QPA_PLATFORM
faketime_library=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$')
LD_PRELOAD=$faketime_library FAKETIME='2024-05-04 10:30:00' FAKETIME_DONT_FAKE_MONOTONIC=1 "$SCREENSA" /s 2>/dev/null &
program=$!
# The first sample picture comes at once, the clock within a second.
sleep 3
grim "$docs/saver-wayland.png"
echo "docs/saver-wayland.png"
