#!/usr/bin/env python3
"""A reader's journey through the real `zerrin` window on a real desktop (Xvfb + openbox),
driven by xdotool as a person drives it: pointer and keys only.

  journey.py ZERRIN_EXECUTABLE BUILT_PROGRAM_FOLDER OUTPUT_FOLDER

Two novels lie in a fresh library; the reader imports one by clicking it, opens chapter 3,
scrolls, goes to the next chapter, opens the tree pane by its button and picks a chapter there,
makes the window 800 x 600 and finds nothing cut, types and saves, clicks empty spots (the
window must not move), closes, restarts and finds the same chapter on the page. Screenshots go
to OUTPUT_FOLDER for a person to look at. Exits 77 (skipped) without the desktop tools."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402

NUMBERS = "一二三四五六七八九十"


def write_novel(path, title, lines=120):
    """A small novel in UTF-8: six chapters whose headings the importer recognises, each long
    enough for several screens."""
    names = ("出山", "遇雨", "过桥", "夜宿", "入城", "归乡")
    text = []
    for c, name in enumerate(names):
        text.append(f"第{NUMBERS[c]}章 {name}")
        for n in range(lines):
            text.append(f"　　{title}{name}，这是第{n + 1}行：山高水长，风清月白，读书人在灯下慢慢地看。")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(text) + "\n")


class Program:
    """One run of the real program in `folder`."""

    def __init__(self, desk, executable, folder, log_path):
        self.desk = desk
        self.log = open(log_path, "ab")
        env = dict(desk.env, LC_ALL="C.UTF-8", LANG="C.UTF-8")
        self.proc = subprocess.Popen([executable, "--folder", folder], env=env, stdout=self.log, stderr=self.log)
        self.window = desktop.wait_for("the main window", self.main_window, timeout=30)
        time.sleep(1.5)  # the first paint and the window manager's placement

    def main_window(self):
        if self.proc.poll() is not None:
            raise AssertionError(f"zerrin ended early with {self.proc.returncode}")
        best = None
        for w in self.desk.windows_of(self.proc.pid):
            try:
                geometry = self.desk.geometry(w)
            except AssertionError:
                continue
            if geometry[2] >= 600 and geometry[3] >= 400 and (best is None or geometry[2] > best[1][2]):
                best = (w, geometry)
        return best[0] if best else None

    def geometry(self):
        return self.desk.geometry(self.window)

    def title(self):
        return self.desk.title(self.window)

    def at(self, x, y):
        """A point of the window's client area on the screen."""
        gx, gy, _, _ = self.geometry()
        return gx + x, gy + y

    def click(self, x, y, button=1):
        self.desk.click(*self.at(x, y), button=button)

    def close(self, timeout=20):
        self.desk.xdo("windowactivate", "--sync", self.window)
        self.desk.key("alt+F4")
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.send_signal(signal.SIGTERM)
            self.proc.wait(timeout=10)
            raise AssertionError("the window did not close on Alt+F4")
        finally:
            self.log.close()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if not self.log.closed:
            self.log.close()


class Journey:
    def __init__(self, executable, built_folder, out):
        self.executable = executable
        self.out = out
        self.failures = []
        self.shots = 0
        self.root = tempfile.mkdtemp(prefix="zerrin_journey_")
        self.folder = os.path.join(self.root, "zerrin") + "/"
        shutil.copytree(os.path.join(built_folder, "control"), os.path.join(self.folder, "control"))
        self.library = os.path.join(self.folder, "藏书库")
        os.makedirs(self.library)
        write_novel(os.path.join(self.library, "青山记.txt"), "青山")
        write_novel(os.path.join(self.library, "白水传.txt"), "白水")

    def check(self, condition, what):
        print(("ok   " if condition else "FAIL ") + what, flush=True)
        if not condition:
            self.failures.append(what)
        return condition

    def shot(self, desk, name):
        self.shots += 1
        path = os.path.join(self.out, f"{self.shots:02d}-{name}.png")
        return desk.screenshot(path)

    def books(self):
        return sorted(d for d in os.listdir(self.library) if os.path.isdir(os.path.join(self.library, d)))


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    desktop.skip_unless_tools()
    executable, built_folder, out = sys.argv[1:]
    if not os.path.isdir(os.path.join(built_folder, "control", "IMG")):
        print(f"SKIP: the program folder's pictures are not built ({built_folder}/control/IMG)")
        return desktop.SKIP
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.endswith(".png"):
            os.remove(os.path.join(out, old))
    journey = Journey(executable, built_folder, out)
    try:
        with desktop.Desktop(1280, 800) as desk:
            run(journey, desk)
    finally:
        shutil.rmtree(journey.root, ignore_errors=True)
    print(f"screenshots: {out}")
    if journey.failures:
        print(f"{len(journey.failures)} failed: " + "; ".join(journey.failures))
        return 1
    print("desktop journey passed")
    return 0


TREE_DRAGGED = 300  # the width the reader drags the tree to in the first run


def settings_value(journey, section, key):
    """A value of the settings file (UTF-16 text with a byte-order mark), or None."""
    try:
        with open(os.path.join(journey.folder, "control", "preSet.ini"), encoding="utf-16") as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    inside = False
    for line in lines:
        if line.startswith("["):
            inside = line.strip() == f"[{section}]"
        elif inside and line.startswith(key + "="):
            return line[len(key) + 1:].strip()
    return None


def place_chapter(journey):
    """The chapter file the reading-place file names last, or None."""
    try:
        with open(os.path.join(journey.folder, "control", "readingPlace.txt"), encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    return lines[1].split("\t")[2] if len(lines) > 1 and lines[1].count("\t") == 2 else None


def chapter_number(path):
    """3 for ".../0003_第三章 ....xml"."""
    name = os.path.basename(path or "")
    return int(name[:4]) if name[:4].isdigit() else None


def page_rows(image, program, left=0):
    """The ink bands of the page's middle column below the top bar, in screen rows."""
    x, y, w, h = program.geometry()
    middle = x + left + (w - left) // 2
    return image.ink_rows(middle - 160, y + 140, middle + 160, y + h - 10)


def click_row(journey, desk, program, index, what, left=0):
    """Clicks the text row `index` (0 = the list's heading) in the page's middle column."""
    image = journey.shot(desk, what)
    rows = page_rows(image, program, left)
    if not journey.check(len(rows) > index, f"{what}: the list shows {len(rows)} rows, at least {index + 1}"):
        raise AssertionError(f"no row {index} to click for {what}")
    x, y, w, h = program.geometry()
    top, bottom = rows[index]
    desk.click(x + left + (w - left) // 2, (top + bottom) // 2)


def ink_inside(journey, image, program, left, what):
    """Text and buttons of the page lie wholly inside the window. The chapter's text ends before
    the strip of the page's own scroll thumb (35 pixels at the right): text running past the
    window would show there too. The top bar's last button ends before the window's edge, with
    the dark bar beyond it."""
    x, y, w, h = program.geometry()
    right = x + w - 3  # the region cuts 3 pixels on every side
    strip = image.ink_columns(right - 50, y + 130, right - 36, y + h - 3)
    journey.check(not strip, f"{what}: no text runs to the right edge (ink at columns {sorted(strip)[:5]})")
    columns = image.ink_columns(x + left, y + 130, right - 36, y + h - 3)
    journey.check(bool(columns), f"{what}: the page shows text")
    row = y + 3 + 90 + 12
    light = [c for c in range(x + left, right) if min(image.pixel(c, row)) > 185]
    journey.check(bool(light) and max(light) < right - 4,
                  f"{what}: the top bar's last button ends inside the window ({max(light) if light else None} < {right - 4})")


def run(journey, desk):
    program = Program(desk, journey.executable, journey.folder, os.path.join(journey.out, "zerrin.log"))
    try:
        first_session(journey, desk, program)
    finally:
        program.kill()
    program = Program(desk, journey.executable, journey.folder, os.path.join(journey.out, "zerrin.log"))
    try:
        second_session(journey, desk, program)
    finally:
        program.kill()


def first_session(journey, desk, program):
    x, y, w, h = program.geometry()
    journey.check(w == 1000, f"the window starts 1000 pixels wide ({w})")
    journey.check("Zerrin" in program.title(), f"the window is titled Zerrin ({program.title()!r})")
    desk.xdo("mousemove", x + w // 2, y + h - 40)

    # The library page: its heading, then the two texts (and the library's own folders).
    image = journey.shot(desk, "library")
    rows = page_rows(image, program)
    journey.check(len(rows) >= 3, f"the library page lists the texts ({len(rows)} rows)")
    # Import the first text by clicking it: its book folder is written, the contents show.
    before = journey.books()
    click_row(journey, desk, program, len(rows) - 2, "library-before-import")
    desktop.wait_for("the imported book", lambda: len(journey.books()) > len(before), timeout=30)
    book = [b for b in journey.books() if b not in before][0]
    chapters = desktop.wait_for("the book's chapters", lambda: sorted(
        f for f in os.listdir(os.path.join(journey.library, book)) if f.endswith(".xml")) if len(os.listdir(
            os.path.join(journey.library, book))) >= 6 else None, timeout=30)
    journey.check(len(chapters) == 6, f"the book {book} has its 6 chapters ({len(chapters)})")
    time.sleep(1)

    # Chapter 3 from the contents (row 0 is the heading).
    click_row(journey, desk, program, 3, "contents")
    desktop.wait_for("chapter 3 on the page", lambda: chapter_number(place_chapter(journey)) == 3)
    journey.check("第三章" in program.title(), f"the title names chapter 3 ({program.title()!r})")
    before = journey.shot(desk, "chapter-3")
    x, y, w, h = program.geometry()
    desk.xdo("mousemove", x + w // 2, y + h // 2)
    for _ in range(6):
        desk.xdo("click", 5)
    desk.key("Next")
    after = journey.shot(desk, "chapter-3-scrolled")
    journey.check(after.data != before.data, "scrolling moves the text")
    caption = after.ink_rows(x + 3, y + 3, x + w - 3, y + 88)
    journey.check(all(bottom < y + 45 for _, bottom in caption),
                  f"no chapter text shows above the top bar, only the caption ({caption})")
    # Page Down to the end: the last screen ends with the chapter's last line near the bottom.
    for _ in range(40):
        desk.xdo("key", "Next")
    time.sleep(0.5)
    rows = page_rows(journey.shot(desk, "chapter-3-end"), program)
    journey.check(bool(rows) and rows[-1][1] > y + h - 120,
                  f"the last screen is not blank: its text reaches the bottom ({rows[-1:] if rows else 'none'})")

    # The next chapter by the right-edge bar's › (shown while the pointer is near that edge).
    edge_x = x + 3 + (w - 6) - 60 + 15
    first = y + 3 + ((h - 6) - 5 * 40 + 10) // 2 + 100
    desk.xdo("mousemove", "--sync", edge_x, first)
    time.sleep(0.4)
    desk.click(edge_x, first + 2 * 40 + 15)
    desktop.wait_for("chapter 4 on the page", lambda: chapter_number(place_chapter(journey)) == 4)
    journey.shot(desk, "chapter-4")

    # The tree pane by its collapse button on the bar at the window's left edge.
    desk.click(x + 3 + 6, y + 3 + (h - 6) // 2)
    time.sleep(1)
    image = journey.shot(desk, "tree-open")
    tree_ink = image.ink_columns(x + 3, y + 3, x + 200, y + h - 3)
    journey.check(len(tree_ink) > 20, "the tree pane opened with the library in it")
    # Pick chapter 2 in the tree with the keys a reader would use: the root, everything below it
    # opened (*), then the chapter's number typed (the tree jumps to the item it begins).
    desk.click(x + 40, y + 3 + 10)
    desk.key("Home", "asterisk")
    time.sleep(0.5)
    desk.type("0002")
    desktop.wait_for("chapter 2 from the tree", lambda: chapter_number(place_chapter(journey)) == 2)
    journey.check("------" in program.title(), f"the tree titled the window with the chapter ({program.title()!r})")
    journey.shot(desk, "tree-chapter-2")
    # The page still takes clicks after the tree was used: › goes on from chapter 2 to 3.
    desk.xdo("mousemove", "--sync", edge_x, first)
    time.sleep(0.4)
    desk.click(edge_x, first + 2 * 40 + 15)
    desktop.wait_for("chapter 3 by a click on the page", lambda: chapter_number(place_chapter(journey)) == 3)
    journey.shot(desk, "after-tree-next")

    # 800 x 600, with the tree pane open and without it.
    desk.resize(program.window, 800, 600)
    x, y, w, h = program.geometry()
    journey.check((w, h) == (800, 600), f"the window is 800 x 600 ({w} x {h})")
    desk.xdo("mousemove", x + 400, y + 300)
    time.sleep(0.5)
    ink_inside(journey, journey.shot(desk, "800x600-tree"), program, 3 + 240 + 10, "800 x 600 with the tree")
    desk.click(x + 3 + 240 + 6, y + 3 + (h - 6) // 2)
    desk.xdo("mousemove", x + 400, y + 300)
    time.sleep(0.8)
    ink_inside(journey, journey.shot(desk, "800x600"), program, 3, "800 x 600")

    # Type at a text line and save.
    rows = page_rows(journey.shot(desk, "before-typing"), program)
    chapter_file = place_chapter(journey)
    stamp = os.path.getmtime(chapter_file)
    top, bottom = rows[min(3, len(rows) - 1)]
    desk.click(x + w // 2, (top + bottom) // 2)
    desk.type("ABC")
    desk.key("ctrl+s")
    time.sleep(0.5)
    journey.shot(desk, "saved")
    journey.check(os.path.getmtime(chapter_file) != stamp, "Ctrl+S wrote the chapter file")
    text = subprocess.run([journey.executable, "--folder", journey.folder, "cat", chapter_file],
                          capture_output=True, timeout=30).stdout.decode(errors="replace")
    journey.check("ABC" in text, "the saved chapter holds the typed text")

    # Clicks on empty spots (the caption band, beside the top bar) never move the window.
    where = program.geometry()
    for px, py in ((w // 2, 40), (w - 30, 60), (w // 3, 70)):
        program.click(px, py)
        time.sleep(0.3)
        desk.xdo("mousemove", x + w // 2 + 37, y + h // 2 + 21)
        time.sleep(0.3)
        journey.check(program.geometry() == where, f"a click at ({px}, {py}) left the window where it was")
    # A drag of the same spot moves it, and it stays put after the release.
    desk.drag(x + w // 2, y + 40, x + w // 2 + 60, y + 80)
    moved = program.geometry()
    desk.xdo("mousemove", x + 100, y + 300)
    time.sleep(0.5)
    journey.check(moved[:2] != where[:2], f"a drag on an empty spot moved the window ({where[:2]} -> {moved[:2]})")
    journey.check(program.geometry() == moved, "the window stays where the drag left it")
    journey.shot(desk, "moved")

    # The tree dragged to another width opens at that width in the next run.
    x, y, w, h = program.geometry()
    desk.click(x + 3 + 6, y + 3 + (h - 6) // 2)
    time.sleep(0.8)
    desk.drag(x + 3 + 240 + 1, y + 3 + 40, x + 3 + TREE_DRAGGED + 1, y + 3 + 40)
    time.sleep(0.5)
    journey.shot(desk, "tree-dragged")

    journey.last_chapter = place_chapter(journey)
    journey.last_title = program.title()
    program.close()
    journey.check(settings_value(journey, "Window", "TreeWidth") == str(TREE_DRAGGED),
                  f"the dragged tree width is kept in the settings ({settings_value(journey, 'Window', 'TreeWidth')})")


def second_session(journey, desk, program):
    journey.check(place_chapter(journey) == journey.last_chapter, "the place was kept at close")
    x, y, w, h = program.geometry()
    # The pointer waits where the tree's collapse button will be, away from the page's edge bars.
    button = (x + 3 + TREE_DRAGGED + 6, y + 3 + (h - 6) // 2)
    desk.xdo("mousemove", "--sync", *button)
    time.sleep(0.5)
    restarted = journey.shot(desk, "restarted")
    journey.check(program.title() == journey.last_title,
                  f"after a restart the same chapter is on the page ({program.title()!r})")
    # The tree opens at the width of the last run: the collapse button on its bar lies there, and
    # a click on it closes the tree again, leaving the page as it was.
    area = (x + 3, y + 3 + 100, x + 3 + TREE_DRAGGED - 20, y + h - 3)
    desk.click(x + 3 + 6, y + 3 + (h - 6) // 2)
    time.sleep(0.8)
    opened = journey.shot(desk, "tree-reopened")
    journey.check(opened.ink_columns(*area) != restarted.ink_columns(*area), "the tree opened again after the restart")
    desk.click(*button)
    time.sleep(0.8)
    closed = journey.shot(desk, "tree-closed-at-kept-width")
    journey.check(closed.ink_columns(*area) == restarted.ink_columns(*area),
                  f"the collapse button lay at the kept width {TREE_DRAGGED} and closed the tree")
    program.close()


if __name__ == "__main__":
    sys.exit(main())
