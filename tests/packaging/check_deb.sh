#!/usr/bin/env bash
# Makes the Debian package with cpack: its dependencies come from the binary (shlibdeps) plus the
# fonts and speech data named by the build, and it holds the program, its template and the
# desktop files under /usr. Usage: check_deb.sh BUILD_DIR   (exit 77: no Debian packaging tools)
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The template's file names are UTF-8, which the archiver cannot read in the C locale.
LC_ALL=C.UTF-8 cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >/dev/null
deb=$(ls "$work"/zerrin_*_amd64.deb 2>/dev/null || ls "$work"/zerrin_*.deb)
[ -f "$deb" ] || fail "no package"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6gui6 libqt6widgets6 libqt6network6 libcurl4 libespeak-ng1 libuchardet0 libminizip1 \
              fonts-arphic-ukai fonts-noto-cjk espeak-ng-data; do
  grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -c "$deb" | awk '{print $NF}' > "$work/contents"
for path in ./usr/bin/zerrin ./usr/share/applications/zerrin.desktop ./usr/share/metainfo/zerrin.metainfo.xml \
            ./usr/share/icons/hicolor/256x256/apps/zerrin.png ./usr/share/man/man1/zerrin.1 \
            ./usr/share/zerrin/control/Uni2Pinyin/Uni2Pinyin.DAT; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
echo "$(basename "$deb"): Depends: $depends"
