#!/usr/bin/env python3
"""Whole-process comparisons of `zerrin` against outside programs doing the same work.

Run by bench/compare.sh, which says what it needs. Builds nothing: it takes the executables of a
build folder configured with -DZERRIN_BENCH=ON. Every pair runs interleaved (the order swapped
every round), each process started directly, never through a shell, on the novels of
../shared/corpus. The table gives min and median of each side, their ratios, and the load
average (1 minute) before and after the pair ran.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build-bench").resolve()
ROUNDS = int(os.environ.get("ROUNDS", "10"))
# ONLY=search,gif runs only those comparisons: version, frame, import, search, render, gif.
ONLY = set(filter(None, os.environ.get("ONLY", "").split(",")))
CORPUS = ROOT.parent / "shared" / "corpus"
if not CORPUS.is_dir():
    CORPUS = ROOT / ".." / ".." / "shared" / "corpus"
ZERRIN = BUILD / "zerrin" / "zerrin"
STARTUP = BUILD / "bench" / "startup"
WORD = "孔明"
CONVERT = "/usr/bin/convert" if Path("/usr/bin/convert").exists() else "convert"


class Run:
    def __init__(self, wall, cpu, rss_kb, frame):
        self.wall, self.cpu, self.rss_kb, self.frame = wall, cpu, rss_kb, frame


def spawn(argv, env=None, frame=False, rss=False):
    """Runs argv without a shell; wall and processor seconds, the first-frame time, and with
    `rss` the peak RSS. A child keeps the peak of what it was before its exec (here: this
    interpreter), so for the RSS the program is started by peak_rss, a small process of its own."""
    if rss:
        argv = [STARTUP / "peak_rss"] + list(argv)
    start = time.monotonic_ns()
    proc = subprocess.Popen([str(a) for a in argv], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, env=env)
    err = proc.stderr.read()
    _, status, usage = os.wait4(proc.pid, 0)
    end = time.monotonic_ns()
    proc.returncode = os.waitstatus_to_exitcode(status)
    proc.stderr.close()
    if proc.returncode != 0:
        raise SystemExit(f"compare: {' '.join(map(str, argv))} failed ({proc.returncode}): {err.decode(errors='replace')[-400:]}")
    peak = usage.ru_maxrss
    if rss:
        peak = int([l for l in err.decode().splitlines() if l.startswith("peak-rss ")][-1].split()[1])
    first = None
    if frame:
        stamp = [l for l in err.decode().splitlines() if l.startswith("first-frame ")]
        if not stamp:
            sys.exit(f"compare: {argv[0]} painted no first frame")
        first = (int(stamp[0].split()[1]) - start) / 1e9
    return Run((end - start) / 1e9, usage.ru_utime + usage.ru_stime, peak, first)


def load():
    return os.getloadavg()[0]


ROWS = []


def want(section):
    return not ONLY or section in ONLY


def pair(name, ours, peer, metric="wall", goal=None, prepare=None, per=(1, 1), rounds=ROUNDS):
    """Interleaves ours and peer (callables returning a Run), `rounds` times each after one
    untimed warm-up of each; `per` divides each side's figures (e.g. by the screens drawn)."""
    before = load()
    runs = {"ours": [], "peer": []}
    sides = [("ours", ours), ("peer", peer)]
    if prepare:
        prepare()
    ours(), peer()
    for r in range(rounds):
        for side, call in (sides if r % 2 == 0 else sides[::-1]):
            if prepare:
                prepare()
            runs[side].append(getattr(call(), metric))
    after = load()
    o = [v / per[0] for v in runs["ours"]]
    p = [v / per[1] for v in runs["peer"]]
    ROWS.append((name, metric, min(o), statistics.median(o), min(p), statistics.median(p), goal, before, after))
    return o, p


def fmt(seconds):
    return f"{seconds * 1000:.1f} ms" if seconds < 10 else f"{seconds:.1f} s"


def print_table(notes):
    print(f"\nzerrin {ZERRIN} | {ROUNDS} interleaved rounds a pair | {os.cpu_count()} processors")
    head = ("comparison", "measure", "ours min", "ours med", "peer min", "peer med", "min ratio", "med ratio", "goal", "load")
    rows = [head]
    for name, metric, omin, omed, pmin, pmed, goal, before, after in ROWS:
        unit = {"rss_kb": lambda v: f"{v / 1024:.1f} MB", "bytes": lambda v: f"{v / 1000:.0f} KB"}.get(metric, fmt)
        rows.append((name, metric, unit(omin), unit(omed), unit(pmin), unit(pmed), f"{omin / pmin:.2f}x",
                     f"{omed / pmed:.2f}x", (f"<= {goal}x: " + ("met" if omed / pmed <= goal else "missed")) if goal else "",
                     f"{before:.1f}-{after:.1f}"))
    widths = [max(len(r[i]) for r in rows) for i in range(len(head))]
    for r in rows:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)))
    for n in notes:
        print(n)


def main():
    for need in (ZERRIN, STARTUP / "qt_print_line", STARTUP / "qt_label_frame", STARTUP / "qt_text_pages",
                 STARTUP / "peak_rss"):
        if not need.exists():
            sys.exit(f"compare: {need} is missing: build with -DZERRIN_BENCH=ON (the zerrin and bench/startup targets)")
    if not (BUILD / "zerrin" / "control" / "IMG").is_dir():
        sys.exit(f"compare: {BUILD / 'zerrin' / 'control'} lacks the program's pictures: build the program_data target")
    if not (CORPUS / "sanguo.txt").exists():
        sys.exit(f"compare: no corpus at {CORPUS}")
    work = Path(tempfile.mkdtemp(prefix="zerrin-compare-"))
    notes = []
    try:
        run(work, notes)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        print_table(notes)


def program_folder(path):
    """A fresh program folder: the build's control/ and an empty library."""
    shutil.copytree(BUILD / "zerrin" / "control", path / "control")
    (path / "藏书库").mkdir()
    return path


def run(work, notes):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    z = [ZERRIN]

    if want("version"):
        version(z)
    if want("frame"):
        first_frame(z, env, work, notes)
    if want("import"):
        import_novel(z, env, work, notes)
    if want("search") or want("render") or want("gif"):
        library_comparisons(z, env, work, notes)


def version(z):
    # Start: --version against a program that links Qt Widgets and prints a line.
    ours = lambda rss=False: spawn(z + ["--version"], rss=rss)
    peer = lambda rss=False: spawn([STARTUP / "qt_print_line"], rss=rss)
    pair("--version", ours, peer, goal=1.3)
    pair("--version", lambda: ours(rss=True), lambda: peer(rss=True), metric="rss_kb")


def first_frame(z, env, work, notes):
    # The window's first painted frame against a label of Chinese text, on a virtual screen.
    xvfb = None
    frame_env = dict(env, ZERRIN_FIRST_FRAME_EXIT="1")
    if shutil.which("Xvfb"):
        # A display no other server holds, waited for until its socket is there.
        number = next(n for n in range(90 + os.getpid() % 100, 400) if not Path(f"/tmp/.X{n}-lock").exists())
        display = f":{number}"
        # -noreset: the server would otherwise reset as each measured program leaves, refusing the next.
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        while not Path(f"/tmp/.X11-unix/X{number}").exists():
            if time.monotonic() > deadline or xvfb.poll() is not None:
                sys.exit(f"compare: Xvfb did not start on {display}")
            time.sleep(0.05)
        time.sleep(0.2)
        frame_env.update(DISPLAY=display)
        frame_env.pop("QT_QPA_PLATFORM", None)
        screen = "Xvfb"
    else:
        frame_env.update(QT_QPA_PLATFORM="offscreen")
        screen = "offscreen (no Xvfb)"
    try:
        desk = program_folder(work / "desk")
        pair("first frame", lambda: spawn(z + ["--folder", desk], env=frame_env, frame=True),
             lambda: spawn([STARTUP / "qt_label_frame"], env=frame_env, frame=True), metric="frame", goal=1.2)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    notes.append(f"first frame: start of the process to its first painted frame, on {screen}")


def import_novel(z, env, work, notes):
    # Import of a 10 MB GB18030 novel (三国演义 repeated) against iconv converting it to UTF-8.
    big = work / "三国十遍.txt"
    sanguo = (CORPUS / "sanguo.txt").read_bytes()
    big.write_bytes(sanguo * max(1, (10_000_000 + len(sanguo) - 1) // len(sanguo)))
    imp = program_folder(work / "imp")

    def clear_library():
        shutil.rmtree(imp / "藏书库")
        (imp / "藏书库").mkdir()

    import_ours = lambda rss=False: spawn(z + ["--folder", imp, "import", big], env=env, rss=rss)
    iconv = lambda rss=False: spawn(["iconv", "-f", "GB18030", "-t", "UTF-8", big, "-o", work / "big.utf8"], rss=rss)
    pair("import 10 MB GB18030", import_ours, iconv, goal=2, prepare=clear_library)
    pair("import 10 MB GB18030", lambda: import_ours(rss=True), lambda: iconv(rss=True), metric="rss_kb",
         prepare=clear_library)
    notes.append(f"import: {big.stat().st_size / 1e6:.1f} MB text; peer: iconv -f GB18030 -t UTF-8 FILE -o OUT")


def library_comparisons(z, env, work, notes):
    # Search: a library of every corpus novel imported under several names, against rg -c over
    # the same novels as UTF-8 files.
    lib = program_folder(work / "lib")
    utf8 = work / "utf8"
    utf8.mkdir()
    novels = [(p, "GB18030" if p.name == "sanguo.txt" else "UTF-8") for p in sorted(CORPUS.glob("*.txt"))]
    copies = int(os.environ.get("COPIES", "19"))
    for i in range(copies):
        for novel, code in novels:
            name = f"{novel.stem}{i:02d}.txt"
            shutil.copyfile(novel, work / name)
            spawn(z + ["--folder", lib, "import", work / name], env=env)
            (work / name).unlink()
            text = novel.read_bytes().decode("gb18030" if code == "GB18030" else "utf-8")
            (utf8 / name).write_text(text, encoding="utf-8")
    chapters = sum(1 for _ in (lib / "藏书库").rglob("*.xml"))
    time.sleep(2.1)  # the search cache takes a chapter only once it is two seconds old
    cache = lib / "control" / "SearchCache"
    search = lambda: spawn(z + ["--folder", lib, "search", WORD, "--print"], env=env)
    rg = lambda: spawn(["rg", "-c", "-F", WORD, utf8])
    drop_cache = lambda: shutil.rmtree(cache, ignore_errors=True)
    if want("search"):
        pair("first search", search, rg, goal=3, prepare=drop_cache)
        pair("first search", search, rg, metric="cpu", prepare=drop_cache)
        search()
        pair("warm search", search, rg, goal=1)
        pair("warm search", search, rg, metric="cpu")
    notes.append(f"search: {chapters} chapter files ({copies} imports of each of {len(novels)} novels), word {WORD}; "
                 f"peer: rg -c -F over the same novels as UTF-8 ({sum(f.stat().st_size for f in utf8.iterdir()) / 1e6:.1f} MB)")

    if want("render"):
        render(z, env, lib, work, notes)
    if want("gif"):
        gif(z, env, lib, work, notes)


def library_chapter(lib):
    return sorted((lib / "藏书库").glob("sanguo00/*.xml"))[1]


def render(z, env, lib, work, notes):
    # render --all of a chapter against QTextDocument pages of the same text and size, per screen.
    drawing = dict(env, QT_QPA_PLATFORM="offscreen")  # the peer that draws without a window
    chapter = library_chapter(lib)
    page_text = work / "chapter.txt"
    page_text.write_bytes(subprocess.run([ZERRIN, "--folder", lib, "cat", chapter], env=env, check=True,
                                         stdout=subprocess.PIPE).stdout)
    ours_dir, qt_dir = work / "screens", work / "pages"
    ours_dir.mkdir(), qt_dir.mkdir()
    spawn(z + ["--folder", lib, "render", chapter, "--all", ours_dir], env=env)
    spawn([STARTUP / "qt_text_pages", page_text, qt_dir, 1000, 1050], env=drawing)
    screens, pages = len(list(ours_dir.glob("*.png"))), len(list(qt_dir.glob("*.png")))
    pair("render per screen", lambda: spawn(z + ["--folder", lib, "render", chapter, "--all", ours_dir], env=env),
         lambda: spawn([STARTUP / "qt_text_pages", page_text, qt_dir, 1000, 1050], env=drawing), goal=1,
         per=(screens, pages))
    notes.append(f"render: {chapter.name}, {page_text.stat().st_size // 3} characters; {screens} screens of 1000x1050; "
                 f"peer: {pages} QTextDocument pages of the same text and size saved as PNG")


def gif(z, env, lib, work, notes):
    # GIF: the same page-animation frames (BMP files) made into a looping GIF.
    chapter = library_chapter(lib)
    anim = work / "page.gif"
    spawn(z + ["--folder", lib, "gif", chapter, anim, "--pendant", "1001"], env=env)
    frames = work / "frames"
    frames.mkdir()
    subprocess.run([CONVERT, anim, "-coalesce", frames / "f%02d.bmp"], check=True)
    bmps = sorted(frames.glob("*.bmp"))
    ours_gif, magick_gif, gifsicle_gif = work / "ours.gif", work / "magick.gif", work / "gifsicle.gif"
    pair("GIF of page frames", lambda: spawn(z + ["gif", "--folder", frames, ours_gif], env=env),
         lambda: spawn([CONVERT, "-delay", "50", "-loop", "0", *bmps, magick_gif]), goal=0.2)
    spawn(["gifsicle", "-O3", ours_gif, "-o", gifsicle_gif])
    ours_size, magick_size, gifsicle_size = (p.stat().st_size for p in (ours_gif, magick_gif, gifsicle_gif))
    ROWS.append(("GIF size vs gifsicle -O3", "bytes", ours_size, ours_size, gifsicle_size, gifsicle_size, 1, load(), load()))
    notes.append(f"GIF: {len(bmps)} frames of the page animation ({chapter.name}, pendant 1001) as BMP files; "
                 f"sizes: ours {ours_size} B, ImageMagick {magick_size} B, gifsicle -O3 of ours {gifsicle_size} B")


if __name__ == "__main__":
    main()
