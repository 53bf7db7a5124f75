#!/usr/bin/env bash
# Installs the build into a temporary prefix: the desktop entry and the AppStream data pass their
# validators, the icons have their sizes, the manual page covers every command, and the installed
# program lays out a new user's folder from the installed template.
# Usage: check_install.sh BUILD_DIR   (exit 77: a validator is missing, the test is skipped)
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
share=$prefix/share
entry=$share/applications/zerrin.desktop
desktop-file-validate "$entry"
grep -qx 'MimeType=text/plain;' "$entry" || fail "the desktop entry opens no text files"
grep -qx 'Exec=zerrin %f' "$entry" || fail "the desktop entry does not pass the file"
appstreamcli validate --no-net "$share/metainfo/zerrin.metainfo.xml"

for size in 48 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/zerrin.png
  [ -f "$icon" ] || fail "no icon $icon"
  # Width and height from the PNG header.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "$icon is $w x $h"
done

man=$share/man/man1/zerrin.1
[ -f "$man" ] || fail "no manual page"
head -n 5 "$man" | grep -q '^\.TH ZERRIN "1"' || fail "the manual page has no title line"
# Every command that --help lists is in the manual page: the first word of each indented line
# (after "zerrin", where the lines name it).
"$prefix/bin/zerrin" --help | sed -nE 's/^ +(zerrin +)?([a-z]+) .*/\2/p' | sort -u > "$work/commands"
[ "$(wc -l < "$work/commands")" -ge 10 ] || fail "zerrin --help lists too few commands"
while read -r command; do
  grep -q "$command" "$man" || fail "the manual page lacks $command"
done < "$work/commands"

# A new user of the installed program: the folder comes from the installed template.
[ -f "$share/zerrin/control/IMG/Icon/256.png" ] || fail "no template under share/zerrin"
[ ! -e "$share/zerrin/control/preSet.ini" ] || fail "settings of a build run were installed"
home=$work/home
mkdir -p "$home"
env -u XDG_DATA_HOME -u ZERRIN_FOLDER HOME="$home" "$prefix/bin/zerrin" list >/dev/null
folder=$home/.local/share/zerrin
[ -d "$folder/藏书库" ] || fail "no library in $folder"
cmp -s "$share/zerrin/control/IMG/Icon/256.png" "$folder/control/IMG/Icon/256.png" || fail "the template was not copied"
[ ! -e "$prefix/bin/藏书库" ] && [ ! -e "$prefix/bin/control" ] || fail "the program wrote beside its executable"
echo "install tree: valid, icons 48/128/256, manual page with $(wc -l < "$work/commands") commands, user folder seeded"
