#!/usr/bin/env bash
# Fails when the layering of the code is broken: a logic file (plain C++, testable without a
# window) includes Qt, a Qt implementation of the platform, a window folder or the application
# layer; or code mentions the documents it was built from instead of saying what it does.
set -euo pipefail
cd "$(dirname "$0")/.."

# Logic files: whole folders, plus the sources of app_core as its CMakeLists names them.
logic=$(find src/document src/view/core src/codecolour src/export src/pinyin src/search src/publish src/update \
             src/library -path src/library/ui -prune -o \( -name '*.h' -o -name '*.cpp' \) -print 2>/dev/null || true)
app_core=$(awk '/add_library\(app_core/,/\)/' src/app/CMakeLists.txt | grep -oE '[a-z_]+\.cpp' || true)
for source in $app_core; do
  logic+=$'\n'"src/app/$source"
  [ -f "src/app/${source%.cpp}.h" ] && logic+=$'\n'"src/app/${source%.cpp}.h"
done

status=0
# Qt, the Qt side of the platform, the widget and tree-window folders, and (outside app_core)
# the application layer.
forbidden='#include [<"](Q[A-Za-z]|qt[a-z]*/)|#include "platform/(qt_[a-z_]*|faces)\.h"|#include "[a-z_/]*/(widget|ui)/'
for file in $logic; do
  [ -f "$file" ] || continue
  if hits=$(grep -nE "$forbidden" "$file"); then
    echo "layers: $file includes what logic may not:" >&2
    echo "$hits" >&2
    status=1
  fi
  case "$file" in
    src/app/*) ;;
    *) if hits=$(grep -nE '#include "(app|cli)/' "$file"); then
         echo "layers: $file reaches up into the application:" >&2
         echo "$hits" >&2
         status=1
       fi ;;
  esac
done

# The rooms of the page (src/view/core/ROOM/): each includes only the rooms listed for it.
declare -A rooms_below=(
  [layout]=""
  [paint]="layout"
  [page]="layout paint"
  [editing]="layout paint page"
  [bars]="layout paint page"
  [navigation]="layout paint page"
  [export]="layout paint page"
  [search]="layout paint page navigation"
  [layers]="layout paint page export"
  [reader]="layout paint page bars navigation search"
)
for dir in src/view/core/*/; do
  room=$(basename "$dir")
  if [ -z "${rooms_below[$room]+set}" ]; then
    echo "layers: src/view/core/$room is not a known room of the page (add it to rooms_below)" >&2
    status=1
    continue
  fi
  while IFS=: read -r file line used; do
    [ -n "$used" ] || continue
    case " $room ${rooms_below[$room]} " in
      *" $used "*) ;;
      *) echo "layers: $file:$line: the $room room includes the $used room, which is not below it" >&2
         status=1 ;;
    esac
  done < <(grep -nHoE '#include "view/core/[a-z_]+/' "$dir"* | sed -E 's#^([^:]*):([0-9]+):.*view/core/([a-z_]+)/$#\1:\2:\3#')
done
if loose=$(find src/view/core -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \)) && [ -n "$loose" ]; then
  echo "layers: the page's files belong in one of its rooms (view/core/ROOM/):" >&2
  echo "$loose" >&2
  status=1
fi
if hits=$(grep -rnE '#include "view/core/[a-z_]+\.h"' src tests bench fuzz); then
  echo "layers: the page's files live in its rooms (view/core/ROOM/):" >&2
  echo "$hits" >&2
  status=1
fi

if hits=$(grep -rniIE "\bspec(ification)?\b|\bpart [0-9]+\.[0-9]+|§" src tests bench fuzz assets); then
  echo "layers: code should say what it does, not cite where it came from:" >&2
  echo "$hits" >&2
  status=1
fi

[ $status -eq 0 ] && echo "layers: logic targets include no Qt and no window headers; the page's rooms include only the rooms below them"
exit $status
