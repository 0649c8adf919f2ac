#!/bin/sh
# Checks that the window front end starts under a virtual X server and shows the screen,
# pixel for pixel, at scale 1 and 2. Skipped (exit 77) where xvfb-run is not installed.
# Usage: window_check.sh KESTRILON-DESKTOP WORK-FOLDER
set -u
desktop=$1
work=$2
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed (apt-get install xvfb xauth)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
# SDL, Xlib and the GL drivers they load keep allocations until the process ends, some in
# libraries unloaded by then, which no suppression can name; this check is about drawing
# and closing, and the other tests watch our own leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"
status=0
for scale in 1 2; do
  out=$(cd "$work" && XDG_DATA_HOME="$work/data" KESTRILON_WINDOW_SELFTEST=1 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
        xvfb-run -a -s "-screen 0 1400x1000x24" "$desktop" --window --scale $scale 2>&1)
  rc=$?
  echo "$out"
  expected="window shows the 640x480 screen at scale $scale"
  if [ $rc -ne 0 ] || ! printf '%s\n' "$out" | grep -qx "$expected"; then
    echo "FAILED at scale $scale (exit $rc): expected the line: $expected"
    status=1
  fi
  # The host window bears the active window's title, converted to UTF-8: Kestrilon's,
  # started after Program Manager.
  if ! printf '%s\n' "$out" | grep -qx 'window title "Kestrilon desktop - Kestrilon"'; then
    echo "FAILED at scale $scale: the window is not named after Kestrilon's window"
    status=1
  fi
  # The programs' clipboard is the Linux desktop's.
  if ! printf '%s\n' "$out" | grep -qx "window clipboard joined"; then
    echo "FAILED at scale $scale: the clipboard is not joined to the desktop's"
    status=1
  fi
  # Mouse input reaches the desktop at the right place, whatever the scale.
  if ! printf '%s\n' "$out" | grep -q '^window input restored "'; then
    echo "FAILED at scale $scale: a double click in the window did not restore a minimised window"
    status=1
  fi
  if ! printf '%s\n' "$out" | grep -q '^window keys minimised "'; then
    echo "FAILED at scale $scale: Ctrl+F4 in the window did not minimise the active group window"
    status=1
  fi
  # Closing the window ends the session, and with it Program Manager.
  if ! printf '%s\n' "$out" | grep -qx "task 1 ended PROGMAN"; then
    echo "FAILED at scale $scale: closing the window did not end Program Manager"
    status=1
  fi
  # ... as the end of the session does: Kestrilon, still running, wrote its settings.
  settings="$work/data/kestrilon/drive-c/WINDOWS/KESTRIL.INI"
  if ! printf '%s\n' "$out" | grep -qx "task 2 ended KESTRIL" || ! grep -q '^Hide=0' "$settings" 2>/dev/null; then
    echo "FAILED at scale $scale: closing the window did not end Kestrilon with its settings written"
    status=1
  fi
  rm -f "$settings"
done
exit $status
