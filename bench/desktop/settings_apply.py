#!/usr/bin/env python3
"""How long the settings window takes to apply a change, seen from outside the program.

    settings_apply.py ZERRIN PROGRAM_FOLDER [ROUNDS [NOVEL.txt]]

Starts the real program on a virtual desktop (Xvfb with openbox), opens a chapter and the
settings window (工具), and changes the text size, the line spacing and the background with
the keyboard, as a reader does. Each key goes in through the XTest extension; from that moment
the screen is read every few milliseconds through XGetImage: the change has applied when the
page and the window last change, and the window is "drawn throughout" when no reading of it in
between is mostly black. Prints, per kind of change, the apply times (min and median, in ms) and
the darkest reading of the window. Nothing here is timed inside the program. Without NOVEL.txt
a short generated book is read; with it (a real novel of the corpus, say), its first chapter.
"""

import ctypes
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "desktop"))
import desktop  # noqa: E402
import journey  # noqa: E402

ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class Screen:
    """Regions of the virtual screen read straight from the X server."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.c_void_p
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                       ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open display {display}")
        self.root = self.x11.XDefaultRootWindow(self.dpy)

    def read(self, x, y, w, h):
        """The region's pixels as bytes (32 bits a pixel)."""
        image = self.x11.XGetImage(self.dpy, self.root, x, y, w, h, ALL_PLANES, ZPIXMAP)
        if not image:
            return b""
        # XImage: width, height, xoffset, format (ints), data (pointer), then byte_order,
        # bitmap_unit, bitmap_bit_order, bitmap_pad, depth, bytes_per_line (ints).
        data = ctypes.c_void_p.from_address(image + 16).value
        per_line = ctypes.c_int.from_address(image + 44).value
        pixels = ctypes.string_at(data, per_line * h)
        self.x11.XFree(data)
        self.x11.XFree(image)
        return pixels

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.dpy, self.x11.XStringToKeysym(name.encode()))
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x11.XFlush(self.dpy)


def dark_share(pixels):
    """The share of pixels that are nearly black."""
    count = len(pixels) // 4
    dark = sum(1 for i in range(0, len(pixels), 16) if pixels[i] < 24 and pixels[i + 1] < 24 and pixels[i + 2] < 24)
    return dark / max(count // 4, 1)


def changed_share(a, b, step=97):
    """The share of sampled bytes that differ between two readings of one region."""
    if len(a) != len(b):
        return 1.0
    samples = range(0, len(a), step)
    return sum(1 for i in samples if a[i] != b[i]) / max(len(samples), 1)


def measure(screen, key, regions, quiet=1.0, limit=15.0, significant=0.01):
    """Sends `key` and reads `regions` until none has changed much for `quiet` seconds. A caret
    blinking changes a few pixels; a re-laid-out page or a new background changes many, and only
    such a change counts. Returns the time of the last one (ms after the key), or None, and the
    darkest reading of the first region."""
    seen = [screen.read(*r) for r in regions]
    start = time.perf_counter()
    screen.key(key)
    last_change = None
    darkest = dark_share(seen[0])
    while True:
        now = time.perf_counter()
        current = [screen.read(*r) for r in regions]
        if any(changed_share(c, s) > significant for c, s in zip(current, seen)):
            last_change = now
            darkest = max(darkest, dark_share(current[0]))
        seen = current
        if now - (last_change or start) > quiet or now - start > limit:
            break
        time.sleep(0.002)
    return (None if last_change is None else (last_change - start) * 1000.0), darkest


def main():
    if len(sys.argv) not in (3, 4, 5):
        print(__doc__)
        return 2
    desktop.skip_unless_tools()
    executable, built_folder = sys.argv[1:3]
    root = tempfile.mkdtemp(prefix="zerrin_settings_")
    folder = os.path.join(root, "zerrin") + "/"
    shutil.copytree(os.path.join(built_folder, "control"), os.path.join(folder, "control"))
    library = os.path.join(folder, "藏书库")
    os.makedirs(library)
    if len(sys.argv) == 5:
        shutil.copy(sys.argv[4], os.path.join(library, "书.txt"))
    else:
        journey.write_novel(os.path.join(library, "青山记.txt"), "青山")
    shots = os.path.join(root, "shots")
    os.makedirs(shots)
    try:
        with desktop.Desktop(1280, 800) as desk:
            program = journey.Program(desk, executable, folder, os.path.join(root, "zerrin.log"))
            try:
                return run(desk, program, library, shots)
            finally:
                program.kill()
                print(f"screenshots: {shots}")
    finally:
        if os.environ.get("KEEP") is None:
            shutil.rmtree(root, ignore_errors=True)


def run(desk, program, library, shots):
    rounds = int(sys.argv[3]) if len(sys.argv) >= 4 else 5
    x, y, w, h = program.geometry()
    desk.xdo("mousemove", x + w // 2, y + h - 40)
    # Open the book (its import) and its first chapter.
    image = desk.screenshot(os.path.join(shots, "library.png"))
    rows = journey.page_rows(image, program)
    desk.click(x + w // 2, sum(rows[-1]) // 2)  # the one text, below the heading
    desktop.wait_for("the imported book", lambda: [d for d in os.listdir(library) if os.path.isdir(
        os.path.join(library, d))], timeout=30)
    time.sleep(1.5)
    rows = journey.page_rows(desk.screenshot(os.path.join(shots, "contents.png")), program)
    desk.click(x + w // 2, sum(rows[1]) // 2)
    time.sleep(1.5)
    # 工具: the last light button of the top bar.
    image = desk.screenshot(os.path.join(shots, "chapter.png"))
    row = y + 3 + 90 + 12
    light = [c for c in range(x + 3, x + w - 3) if min(image.pixel(c, row)) > 185]
    runs = []
    for c in light:
        if runs and c - runs[-1][1] <= 2:
            runs[-1][1] = c
        else:
            runs.append([c, c])
    desk.click((runs[-1][0] + runs[-1][1]) // 2, row)
    dialog = desktop.wait_for("the settings window", lambda: [
        win for win in desk.windows_of(program.proc.pid) if win != program.window] or None, timeout=10)[0]
    time.sleep(1.0)
    dx, dy, dw, dh = desk.geometry(dialog)
    desk.screenshot(os.path.join(shots, "settings.png"))
    screen = Screen(desk.env["DISPLAY"])
    # The window, and the page beside it (its caption band and the strip below the window).
    regions = [(dx, dy, dw, dh), (x + 3, y + 3 + 120, dx - x - 6, h - 6 - 120)]

    print(f"load average {os.getloadavg()[0]:.1f}; window {w} x {h}; settings window {dw} x {dh}")
    results = {}
    # Each field is clicked (as a reader does) and then changed with the keys; the points are
    # where the fields lie in the window's client area.
    fields = (("text size", (110, 31), ["Up", "Down"]), ("line spacing", (110, 99), ["Up", "Down"]),
              ("background", (129, 225), ["Right", "Left"]))
    for name, (fx, fy), keys in fields:
        desk.click(dx + fx, dy + fy)
        time.sleep(0.8)
        times, darkest = [], 0.0
        for i in range(rounds * 2):
            elapsed, dark = measure(screen, keys[i % 2], regions)
            if elapsed is not None:
                times.append(elapsed)
            darkest = max(darkest, dark)
            if i == 0:
                desk.screenshot(os.path.join(shots, f"changed-{name.replace(' ', '-')}.png"))
        desk.screenshot(os.path.join(shots, f"after-{name.replace(' ', '-')}.png"))
        results[name] = (times, darkest)
    for name, (times, darkest) in results.items():
        if times:
            print(f"{name:13s} n={len(times):2d}  min {min(times):7.1f} ms  median {statistics.median(times):7.1f} ms"
                  f"  max {max(times):7.1f} ms  darkest reading of the window {darkest * 100:.0f}% black")
        else:
            print(f"{name:13s} no change seen on the screen")
    return 0


if __name__ == "__main__":
    sys.exit(main())
