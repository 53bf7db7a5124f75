#!/usr/bin/env bash
# Runs PROGRAM [ARGS...] on a virtual screen (Xvfb) of its own, for a machine without a display,
# and says how to photograph the window and how to stop the program. The screen and its
# Xauthority file are removed when the program ends.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGS...]" >&2; exit 2; }
for tool in Xvfb xauth mcookie; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (bash scripts/install-deps.sh installs it)" >&2; exit 1; }
done

folder=$(mktemp -d -t zerrin-screen.XXXXXX)
auth="$folder/Xauthority"
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap cleanup EXIT

# The first display number without a lock file; taken meanwhile by another server, the next.
display=99
for _ in 1 2 3 4 5 6 7 8 9 10; do
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  touch "$auth"
  xauth -q -f "$auth" add ":$display" . "$(mcookie)"
  Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp -auth "$auth" >"$folder/Xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$xvfb" 2>/dev/null && [ -e "/tmp/.X11-unix/X$display" ]; then break; fi
  xvfb=
  display=$((display + 1))
done
[ -n "$xvfb" ] || { echo "$0: Xvfb did not start:" >&2; cat "$folder/Xvfb.log" >&2; exit 1; }

export DISPLAY=":$display" XAUTHORITY="$auth" QT_QPA_PLATFORM=xcb
"$@" &
program=$!
# Ctrl+C, or a TERM sent to this script, is passed on; the screen stays until the program is done.
trap 'kill -TERM "$program" 2>/dev/null || true' INT TERM
cat >&2 <<MSG
zerrin: there is no display here, so the window is on a virtual screen (Xvfb):
  display $DISPLAY, Xauthority file $XAUTHORITY
  To photograph the window (from another terminal, while it runs):
    DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window root shot.png
  To stop the program: Ctrl+C here, or kill $program (it closes as with Alt+F4 and keeps its settings).
  Without a window, \`zerrin render CHAPTER.xml OUT.png\` draws a chapter's page to a picture.
MSG
status=0
while :; do
  wait "$program" && status=0 || status=$?
  kill -0 "$program" 2>/dev/null || break
done
exit "$status"
