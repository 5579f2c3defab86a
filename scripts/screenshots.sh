#!/usr/bin/env bash
# Screenshots of the real program under a private Xvfb, for the README:
#   docs/saver.png     the saver with the first sample picture and the clock
#   docs/settings.png  the settings dialog
#   docs/folder.png    the folder chooser
#   docs/about.png     the About box
# A re-run makes the same pictures: a fresh home and data root at a fixed
# place, fixed settings, the C locale, and the wall clock stopped at 10:30:00
# by libfaketime (which needs a build without sanitizers: build-screenshots/).
# Timers run on the monotonic clock, which is left alone. Under the C locale
# the clock has the 12-hour setting, whose marker the saver drops instead of
# the seconds: it shows 10:30:00.
# Set SCREENSA to use another such executable.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
screensa_install_missing "${SCREENSA_BUILD_PACKAGES[@]}" xvfb xauth xdotool x11-apps imagemagick faketime

. scripts/screenshot-program.sh

# Fixed paths: the drive list shows where drive H points.
work=/tmp/screensa-screenshots
rm -rf "$work"
mkdir -p "$work/home" "$work/data/screensa/drive_c/WINDOWS"
# BackGround 8404992 is 0x804000 (0x00BBGGRR): a dark teal.
printf '[Setup]\r\nBackGround=8404992\r\nDelay=120\r\nPath=C:\\WINDOWS\r\nTime=1\r\n' \
  > "$work/data/screensa/drive_c/WINDOWS/VAZOVOZ.INI"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -ac -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/home/.config
export LC_ALL=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb
faketime_library=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$')

# Preloaded rather than through faketime(1), which would stand between us
# and the program's pid.
start() {
  LD_PRELOAD=$faketime_library FAKETIME='2024-05-04 10:30:00' FAKETIME_DONT_FAKE_MONOTONIC=1 "$SCREENSA" "$@" &
  program=$!
}

stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
}

# The window with this caption, once it is up.
window() {
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  exit 1
}

# PNG without time stamps, so equal screens give equal files.
shoot() {
  local file=$1
  shift
  sleep 1
  xwd -silent "$@" | convert xwd:- -strip -define png:exclude-chunks=date,time "$docs/$file"
  echo "docs/$file"
}

setup="Glimův screensaver - konfigurace"

# The saver: the first sample picture comes at once, the clock within a second.
start /s
sleep 3
shoot saver.png -root
stop

start /c
shoot settings.png -id "$(window "$setup")"
stop

# Nalistovat... opens the folder chooser.
start /c
xdotool mousemove --window "$(window "$setup")" 60 72 click 1
shoot folder.png -id "$(window "Zadejte cestu k obrázkům")"
stop

# Informace... opens the About box.
start /c
xdotool mousemove --window "$(window "$setup")" 52 164 click 1
shoot about.png -id "$(window "Autor")"
stop
