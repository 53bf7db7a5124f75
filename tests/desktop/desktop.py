"""A virtual desktop for journey tests: Xvfb on a free display, the openbox window manager,
xdotool for the pointer and keys, ImageMagick for screenshots. Everything it starts it ends.

A test that cannot have these tools exits with SKIP (77), which CTest reports as skipped."""

import os
import shutil
import subprocess
import sys
import time

SKIP = 77
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "import", "convert", "identify")


def skip_unless_tools():
    missing = [t for t in TOOLS if shutil.which(t) is None]
    if missing:
        print("SKIP: the desktop journey needs " + ", ".join(missing) +
              " (bash scripts/install-deps.sh installs them)")
        sys.exit(SKIP)


def free_display():
    for n in range(71, 400):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise RuntimeError("no free X display number")


def wait_for(what, check, timeout=15.0, step=0.1):
    """Polls `check` until it returns something true; fails the test after `timeout` seconds."""
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(step)


class Desktop:
    """Xvfb with openbox on a display of its own, `width` x `height`."""

    def __init__(self, width=1280, height=800):
        self.width, self.height = width, height
        self.procs = []
        self.env = dict(os.environ)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("QT_QPA_PLATFORM", None)

    def __enter__(self):
        for _ in range(5):
            n = free_display()
            # -noreset: without it the server resets as the probe below leaves, and a window manager
            # connecting meanwhile fails and is gone (on a busy machine the reset takes a while).
            xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", f"{self.width}x{self.height}x24",
                                     "-nolisten", "tcp", "-noreset"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            self.env["DISPLAY"] = f":{n}"
            try:
                wait_for("Xvfb", lambda: xvfb.poll() is not None or self.x_ok(), timeout=10)
            except AssertionError:
                xvfb.kill()
                continue
            if xvfb.poll() is None:
                self.procs.append(xvfb)
                break
        else:
            raise RuntimeError("Xvfb did not start")
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(wm)
        try:
            # A busy machine (a build beside the tests) can take openbox well past the usual wait.
            wait_for("openbox", lambda: wm.poll() is not None or b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False), timeout=60.0)
            if wm.poll() is not None:
                raise AssertionError(f"openbox ended at its start (status {wm.returncode})")
        except BaseException:
            self.__exit__(None, None, None)  # a failed start leaves no server behind
            raise
        return self

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()

    def x_ok(self):
        return subprocess.run(["xdotool", "getmouselocation"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=5).returncode == 0

    def run(self, args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, timeout=30)
        if check and result.returncode != 0:
            raise AssertionError(f"{args} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout

    def xdo(self, *args):
        return self.run(["xdotool", *map(str, args)]).decode(errors="replace")

    # --- the pointer and the keys

    def click(self, x, y, button=1):
        self.xdo("mousemove", "--sync", x, y)
        time.sleep(0.05)
        self.xdo("click", button)
        time.sleep(0.3)

    def drag(self, x0, y0, x1, y1):
        self.xdo("mousemove", "--sync", x0, y0)
        self.xdo("mousedown", 1)
        for i in range(1, 11):
            self.xdo("mousemove", "--sync", x0 + (x1 - x0) * i // 10, y0 + (y1 - y0) * i // 10)
            time.sleep(0.03)
        self.xdo("mouseup", 1)
        time.sleep(0.3)

    def key(self, *keys):
        self.xdo("key", "--delay", 60, *keys)
        time.sleep(0.3)

    def type(self, text):
        self.xdo("type", "--delay", 60, text)
        time.sleep(0.3)

    # --- windows

    def windows_of(self, pid):
        out = self.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], check=False)
        return [int(w) for w in out.split()]

    def geometry(self, window):
        """The window's (x, y, width, height) on the screen, as the window system has it."""
        values = {}
        for line in self.xdo("getwindowgeometry", "--shell", window).splitlines():
            key, _, value = line.partition("=")
            values[key] = int(value) if value.lstrip("-").isdigit() else value
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def title(self, window):
        return self.xdo("getwindowname", window).strip()

    def resize(self, window, width, height):
        self.xdo("windowsize", "--sync", window, width, height)
        time.sleep(0.6)

    def screenshot(self, path):
        self.run(["import", "-window", "root", path])
        return Image(path)


class Image:
    """A screenshot's pixels, read through ImageMagick as raw RGB."""

    def __init__(self, path):
        self.path = path
        out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, check=True).stdout
        self.width, self.height = map(int, size.split())
        self.data = out

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def ink_columns(self, x0, y0, x1, y1, dark=90):
        """The columns of [x0, x1) that hold a dark pixel (text, button captions) between y0 and y1."""
        columns = set()
        for y in range(max(y0, 0), min(y1, self.height)):
            row = (y * self.width) * 3
            for x in range(max(x0, 0), min(x1, self.width)):
                i = row + x * 3
                if self.data[i] < dark and self.data[i + 1] < dark and self.data[i + 2] < dark:
                    columns.add(x)
        return columns

    def ink_rows(self, x0, y0, x1, y1, dark=90, gap=4):
        """The bands of rows between y0 and y1 that hold a dark pixel between x0 and x1, as
        (top, bottom) pairs; bands closer than `gap` rows are one."""
        rows = []
        for y in range(max(y0, 0), min(y1, self.height)):
            row = (y * self.width) * 3
            for x in range(max(x0, 0), min(x1, self.width)):
                i = row + x * 3
                if self.data[i] < dark and self.data[i + 1] < dark and self.data[i + 2] < dark:
                    rows.append(y)
                    break
        bands = []
        for y in rows:
            if bands and y - bands[-1][1] <= gap:
                bands[-1][1] = y
            else:
                bands.append([y, y])
        return [tuple(b) for b in bands]
