#!/usr/bin/env bash
# The code page in a real browser, outside the unit tests (it takes seconds): `zerrin html`
# writes the page of a small chapter with text and code in both style modes, a strict XML
# parser reads each (well-formed XHTML without its DTD), and headless Chromium draws it. The
# screenshot must show the code block's background and its key words in their colour.
# Usage: scripts/check-code-page.sh [OUT_FOLDER]   (the screenshots stay there)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-$(mktemp -d)}"
mkdir -p "$out"
if ! command -v chromium >/dev/null; then
  apt-get update && apt-get install -y --no-install-recommends chromium
fi
program="$PWD/build/zerrin/zerrin"
[ -x "$program" ] || cmake --build build --target zerrin

folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cat > "$folder/chapter.xml.plain" <<'XML'
<Page><Body Type="C3">
<Chunk Type="R1"><Chunk>先看一段说明：a&lt;b 与 a &amp;&amp; b。</Chunk></Chunk>
<Chunk Type="R1" Code="1"><Chunk Code="1">#include &lt;stdio.h&gt;&#13;</Chunk><Chunk Code="1">int main(void) {&#13;</Chunk><Chunk Code="1">    if (1 &amp;&amp; true) printf("hi");&#13;</Chunk><Chunk Code="1">    return 0;&#13;</Chunk><Chunk Code="1">}&#13;</Chunk></Chunk>
</Body></Page>
XML
# A chapter file holds its XML in GB18030, as Base64 in the program's own symbol order, stored
# as UTF-16LE.
python3 - "$folder/chapter.xml" <<'PY'
import base64, sys
xml = open(sys.argv[1] + ".plain", encoding="utf-8").read()
std = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
own = b"pCwZLRkATPl9qKaymD+FJHjUV4rWfcE3sQ506eOM1Gi8bvdtxgoz/NIX2nSh7BYu"
stored = base64.b64encode(xml.encode("gb18030")).translate(bytes.maketrans(std, own))
open(sys.argv[1], "wb").write(stored.decode("ascii").encode("utf-16-le"))
PY

for mode in class inline; do
  flags="--whole"
  [ "$mode" = inline ] && flags="--whole --inline"
  # shellcheck disable=SC2086
  "$program" --folder "$folder/" html "$folder/chapter.xml" "$out/$mode.html" $flags
  python3 - "$out/$mode.html" <<'PY'
import sys, xml.etree.ElementTree as ET
ET.parse(sys.argv[1])  # raises on anything not well-formed
print("well-formed:", sys.argv[1])
PY
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=800,600 \
    --screenshot="$out/$mode.png" "file://$out/$mode.html" 2>/dev/null
  python3 - "$out/$mode.png" <<'PY'
import struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 8 and colour in (2, 6), (depth, colour)
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * step
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b, c = prev[x], prev[x - step] if x >= step else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, step)])
        prev = line
    return rows

rows = pixels(sys.argv[1])
flat = [p for r in rows for p in r]
def near(p, q, d=40): return all(abs(a - b) <= d for a, b in zip(p, q))
black = sum(1 for p in flat if p == (0, 0, 0))
key = sum(1 for p in flat if near(p, (128, 200, 200)))       # Int, the key words
brace = sum(1 for p in flat if near(p, (255, 0, 255)))       # Dakuohao / Xiaokuohao
print(f"{sys.argv[1]}: {len(rows[0])}x{len(rows)}, code background {black} px, key words {key} px, brackets {brace} px")
assert black > 20000, "no code background"
assert key > 20 and brace > 20, "code is not coloured"
PY
done
echo "screenshots in $out"
