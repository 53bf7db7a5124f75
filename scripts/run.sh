#!/usr/bin/env bash
# Installs, builds and starts Zerrin from its program folder build/zerrin/, and links it as
# /usr/local/bin/zerrin so that `zerrin` works from anywhere afterwards. Without a display the
# window opens on a virtual screen (Xvfb) and the script says how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
program="$PWD/build/zerrin/zerrin"
if [ -w /usr/local/bin ]; then ln -sf "$program" /usr/local/bin/zerrin; fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MSG
zerrin: there is no display here, so the window opens on a virtual screen (Xvfb).
  To see it, start Zerrin from a desktop session, or take a picture of the virtual screen:
    xvfb-run -a -s '-screen 0 1920x1080x24' sh -c 'zerrin & sleep 3; import -window root shot.png; kill %1'
  Without a window, \`zerrin render CHAPTER.xml OUT.png\` draws a chapter's page to a picture.
MSG
  exec xvfb-run -a -s '-screen 0 1920x1080x24' "$program" "$@"
fi
exec "$program" "$@"
