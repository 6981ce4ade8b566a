#!/usr/bin/env python3
"""Measures zarvo.exe and the block reader against their floors and prints one table.

Run by scripts/bench.sh inside a Wine session (DISPLAY and WINEPREFIX set, wineserver up).
Every Wine figure is whole-process: timed from outside with time.perf_counter around the
process or the key press, ready when a user could see it (watch_window.exe looks at the
window the way a user would: visible, list box visible, holding the expected items).
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

DEVNULL = subprocess.DEVNULL
# The loader that starts the bench's 64-bit programs as processes of their own (bench.sh chose
# it); with 32-bit Wine installed, plain "wine" would start them through another process.
WINE = os.environ.get("ZARVO_WINE", "wine")


def winpath(path):
    """The Wine name of a Unix path (drive Z: is the Unix root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Bench:
    def __init__(self, args):
        self.a = args
        self.watch = args.watch

    # --- helpers -------------------------------------------------------------------
    def wine(self, *argv, timeout=30):
        return subprocess.run([WINE, *argv], capture_output=True, text=True, timeout=timeout,
                              stdin=DEVNULL)

    def start(self, exe, cls, count, cwd, env=None, argv=()):
        """Starts `exe`; returns (process, seconds until its list is shown loaded)."""
        watcher = subprocess.Popen([WINE, self.watch, "ready", cls, str(count), "20000"],
                                   stdout=subprocess.PIPE, text=True, stdin=DEVNULL)
        if watcher.stdout.readline().strip() != "watching":
            sys.exit("watch_window.exe did not start")
        t0 = time.perf_counter()
        process = subprocess.Popen([WINE, exe, *argv], cwd=cwd, env=env, stdin=DEVNULL,
                                   stdout=DEVNULL, stderr=DEVNULL)
        line = watcher.stdout.readline().strip()
        t1 = time.perf_counter()
        watcher.wait()
        if line != "ready":
            process.kill()
            sys.exit(f"{os.path.basename(exe)}: its list never showed {count} items ({line})")
        return process, t1 - t0

    def close(self, process, cls):
        self.wine(self.watch, "close", cls)
        try:
            process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def state(self, cls):
        return self.wine(self.watch, "state", cls).stdout.strip()

    def memory(self, process, cls):
        """KiB: (peak working set, working set) as Wine reports them to the program's
        peers, and (peak resident, resident) as the kernel counts the process."""
        out = self.wine(self.watch, "memory", cls).stdout.split()
        status = open(f"/proc/{process.pid}/status").read()
        field = lambda k: int(next(l.split()[1] for l in status.splitlines() if l.startswith(k)))
        kernel = (field("VmHWM:"), field("VmRSS:"))
        if len(out) != 2:
            sys.exit(f"watch_window.exe memory {cls}: {' '.join(out)}")
        return (int(out[0]) // 1024, int(out[1]) // 1024) + kernel

    def driver(self):
        """A watch_window.exe that takes commands: keys go in through Wine's own input
        queue, to whichever window is in front (X focus alone does not activate a window)."""
        driver = subprocess.Popen([WINE, self.watch, "drive"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True, bufsize=1)

        def command(text):
            driver.stdin.write(text + "\n")
            driver.stdin.flush()
            return driver.stdout.readline().strip() == "ok"

        return driver, command

    # --- measurements --------------------------------------------------------------
    def startup(self):
        run = os.path.join(self.a.work, "startup")
        os.makedirs(run, exist_ok=True)
        shutil.copyfile(self.a.default_menu, os.path.join(run, "zarvo.ini"))
        programs = [("zarvo", self.a.zarvo, "Zarvo"), ("baseline", self.a.baseline, "ZarvoBaseline")]
        times = {name: [] for name, _, _ in programs}
        for i in range(self.a.runs + self.a.warmup):
            for name, exe, cls in programs:
                process, seconds = self.start(exe, cls, 6, run)
                self.close(process, cls)
                if i >= self.a.warmup:
                    times[name].append(seconds)
        return times

    def memory_cycles(self):
        """Peak working set after start-up and after 100 open/Back cycles, for both."""
        run = os.path.join(self.a.work, "startup")
        result = {}
        # Down x4 selects "More Applications", Enter opens it, Esc goes back (item 0 again).
        cycle = "DDDDRE"
        driver, command = self.driver()
        for name, exe, cls in [("zarvo", self.a.zarvo, "Zarvo"),
                               ("baseline", self.a.baseline, "ZarvoBaseline")]:
            process, _ = self.start(exe, cls, 6, run)
            time.sleep(0.3)
            loaded = self.memory(process, cls)
            if not command("focus " + cls):
                sys.exit(f"{name}: its window does not come to the front")
            keys = lambda k: command("keys " + k) or sys.exit(f"{name}: keys not sent")
            keys("DDDDR")
            time.sleep(0.3)
            probe = self.state(cls)
            keys("E")
            rounds = []
            for block in range(4):  # 100 cycles, with the working set after every 25
                keys(cycle * 25)
                time.sleep(0.5)
                rounds.append(self.memory(process, cls))
            final = self.state(cls)
            self.close(process, cls)
            result[name] = {"loaded": loaded, "rounds": rounds, "probe": probe, "final": final}
        driver.stdin.close()
        driver.wait()
        result["large"] = self.memory_large_menu()
        return result

    def memory_large_menu(self):
        """Peak working set with a menu file of 100,000 lines whose top block comes last, so
        that showing it reads the whole file; the same six items as the default file's."""
        run = os.path.join(self.a.work, "large-menu")
        os.makedirs(run, exist_ok=True)
        default = open(self.a.default_menu, "rb").read()
        top = default[default.index(b"\r\n[Zarvo]\r\n") + 2:]
        top = top[:top.index(b"\r\n\r\n") + 4]
        lines = []
        block = 0
        while len(lines) + top.count(b"\r\n") < 100000:
            lines.append(b"[Block %d]" % block)
            lines += [b"Item %d.%d=prog%d.exe, c:\\data\\file%d.txt" % (block, i, i, i) for i in range(18)]
            lines.append(b"")
            block += 1
        text = b"\r\n".join(lines[:100000 - top.count(b"\r\n")]) + b"\r\n" + top
        with open(os.path.join(run, "zarvo.ini"), "wb") as f:
            f.write(text)
        process, _ = self.start(self.a.zarvo, "Zarvo", 6, run)
        time.sleep(0.3)
        large = self.memory(process, "Zarvo")
        self.close(process, "Zarvo")
        return large, text.count(b"\r\n")

    def launch(self):
        """Enter on an item until the recorder child has logged its start, A B A B."""
        run = os.path.join(self.a.work, "launch")
        os.makedirs(run, exist_ok=True)
        shutil.copyfile(self.a.recorder, os.path.join(run, "recorder.exe"))
        with open(os.path.join(run, "zarvo.ini"), "wb") as f:
            f.write(b"[Zarvo]\r\nRecorder=recorder.exe\r\n")
        log = os.path.join(run, "recorder.log")
        env = dict(os.environ, ZARVO_RECORDER_LOG=winpath(log))
        open(log, "wb").close()
        zarvo, _ = self.start(self.a.zarvo, "Zarvo", 1, run, env)
        baseline, _ = self.start(self.a.baseline, "ZarvoBaseline", 6, run, env, ["recorder.exe"])
        driver, command = self.driver()

        times = {"zarvo": [], "baseline": []}
        lines = []
        for i in range(self.a.runs + self.a.warmup):
            for name, cls in [("zarvo", "Zarvo"), ("baseline", "ZarvoBaseline")]:
                if not command("focus " + cls):
                    sys.exit(f"{name}: its window does not come to the front")
                time.sleep(0.05)
                before = os.path.getsize(log)
                t0 = time.perf_counter()
                if not command("keys R"):
                    sys.exit(f"{name}: Enter not sent")
                deadline = t0 + 10
                while True:
                    with open(log, "rb") as f:
                        f.seek(before)
                        tail = f.read()
                    if tail.endswith(b"\r\n"):
                        break
                    if time.perf_counter() > deadline:
                        sys.exit(f"{name}: the recorder did not start (window: {self.state(cls)})")
                    time.sleep(0.0002)
                t1 = time.perf_counter()
                lines.append((name, tail.decode(errors="replace").strip()))
                if i >= self.a.warmup:
                    times[name].append(t1 - t0)
                time.sleep(0.1)  # let the recorder exit
        driver.stdin.close()
        driver.wait()
        self.close(zarvo, "Zarvo")
        self.close(baseline, "ZarvoBaseline")
        return times, lines

    def icons(self):
        """icons_bench.exe, run `runs` times: per menu, (ms until every icon is drawn, the
        window's longest answer in ms) of each run."""
        runs = {}
        for _ in range(max(3, self.a.runs // 4)):
            out = self.wine(self.a.icons_bench, timeout=120)
            for line in out.stdout.splitlines():
                parts = line.split()
                if parts and parts[0] == "error":
                    sys.exit("icons_bench.exe: " + line)
                if len(parts) == 7 and parts[0] == "icons":
                    runs.setdefault(parts[1], []).append((float(parts[2]), float(parts[3])))
        if not runs:
            sys.exit("icons_bench.exe printed nothing")
        return runs

    def follow(self):
        """Seconds from a save of the menu file from outside (a new file renamed over it)
        until the running zarvo.exe's list shows the changed menu, no key pressed."""
        run = os.path.join(self.a.work, "follow")
        os.makedirs(run, exist_ok=True)
        menu = open(self.a.default_menu, "rb").read()
        path = os.path.join(run, "zarvo.ini")
        open(path, "wb").write(menu)
        zarvo, _ = self.start(self.a.zarvo, "Zarvo", 6, run)
        times = []
        for i in range(self.a.runs):
            # The top block with one item more, then as it was: 7 items, then 6.
            count = 7 if i % 2 == 0 else 6
            top = menu.index(b"\r\n[Zarvo]\r\n") + len(b"\r\n[Zarvo]\r\n")  # the header, not a comment
            text = menu[:top] + b"Added=notepad.exe\r\n" + menu[top:] if count == 7 else menu
            watcher = subprocess.Popen([WINE, self.watch, "ready", "Zarvo", str(count), "5000"],
                                       stdout=subprocess.PIPE, text=True, stdin=DEVNULL)
            if watcher.stdout.readline().strip() != "watching":
                sys.exit("watch_window.exe did not start")
            open(path + ".new", "wb").write(text)
            t0 = time.perf_counter()
            os.replace(path + ".new", path)
            line = watcher.stdout.readline().strip()
            t1 = time.perf_counter()
            watcher.wait()
            if line != "ready":
                sys.exit(f"the saved menu file did not show ({line})")
            times.append(t1 - t0)
            time.sleep(0.2)
        self.close(zarvo, "Zarvo")
        return times

    def check(self):
        """zarvocheck on 10,000 items that name an argument on C: against the same items
        without one, started from a folder on Wine's Unix drive (Z:) and from one on C:,
        alternated; seconds per whole run, by folder and file."""
        items = 10000
        names = {"args": b"notepad.exe, c:\\windows\\win.ini", "bare": b"notepad.exe"}
        folders = {"Z:": os.path.join(self.a.work, "check"),
                   "C:": os.path.join(os.environ["WINEPREFIX"], "drive_c", "zarvo-bench-check")}
        for folder in folders.values():
            os.makedirs(folder, exist_ok=True)
            for kind, value in names.items():
                with open(os.path.join(folder, kind + ".ini"), "wb") as f:
                    f.write(b"[Zarvo]\r\n" + b"".join(b"Item %d=%s\r\n" % (i, value) for i in range(items)))
        times = {(drive, kind): [] for drive in folders for kind in names}
        runs = min(self.a.runs, 10)
        for i in range(runs + 1):
            for drive, folder in folders.items():
                for kind in names:
                    t0 = time.perf_counter()
                    done = subprocess.run([WINE, self.a.checker, kind + ".ini"], cwd=folder, stdin=DEVNULL,
                                          capture_output=True, text=True, timeout=300)
                    t1 = time.perf_counter()
                    if done.returncode != 0 or "0 problems" not in done.stdout:
                        sys.exit(f"zarvocheck {kind}.ini from {drive}: {done.stdout[-300:]}{done.stderr[-300:]}")
                    if i > 0:  # the first round warms Wine up
                        times[(drive, kind)].append(t1 - t0)
        return items, times

    def reader(self):
        out = self.wine(self.a.reader_bench, timeout=600)
        rows = {}
        for line in out.stdout.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[0] in ("read", "loadBlock", "findEntry", "cursor", "fill",
                                                "bigBlock", "fillReserved", "readUtf8",
                                                "loadBlockUtf8", "findEntryUtf8"):
                rows[(parts[0], int(parts[1]))] = float(parts[2])
            elif parts and parts[0] == "error":
                sys.exit("reader_bench.exe: " + line)
        return rows


def find_rows(command):
    """The find bench's lines: {(operation, query or item count): value}."""
    out = subprocess.run(command, capture_output=True, text=True, timeout=600)
    rows = {}
    for line in out.stdout.splitlines():
        parts = line.split(" ")
        if parts and parts[0] == "error":
            sys.exit("find_bench: " + line)
        if len(parts) == 3:
            rows[(parts[0], parts[1])] = float(parts[2])
    if out.returncode != 0 or not rows:
        sys.exit(f"find_bench failed ({out.returncode}): {out.stderr.strip()}")
    return rows


def find_table(rows, label):
    """The find's rows: the first find against a read plus a fold, each keystroke against a
    plain scan of the folded names."""
    items = next(k[1] for k in rows if k[0] == "read")
    read, fold, first = rows[("read", items)], rows[("fold", items)], rows[("firstFind", items)]
    out = [f"| {first / (read + fold):.2f}x | first find, {int(items):,} items in 500 blocks ({label}) | "
           f"{fmt_ns(first)} | {fmt_ns(read + fold)} | read {fmt_ns(read)} + fold {fmt_ns(fold)} |"]
    for (op, query), t in rows.items():
        if op != "keystroke":
            continue
        scan = rows[("scan", query)]
        out.append(f"| {t / scan:.2f}x | keystroke \"{query}\" ({label}) | {fmt_ns(t)} | {fmt_ns(scan)} | "
                   f"{int(rows[('results', query)])} results |")
    return out


def host_rows(path):
    data = json.load(open(path))
    rows, fits = {}, {}
    for b in data["benchmarks"]:
        name = b["name"].split("/")[0].replace("BM_", "")
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "BigO":
            fits[name.replace("_BigO", "")] = fits.get(name.replace("_BigO", ""), {}) | {"coef": b["cpu_coefficient"]}
        elif b.get("run_type") == "aggregate" and b.get("aggregate_name") == "RMS":
            fits[name.replace("_RMS", "")] = fits.get(name.replace("_RMS", ""), {}) | {"rms": b["rms"]}
        elif "/" in b["name"] and b.get("run_type") != "aggregate":
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
            rows[(name, int(b["name"].split("/")[1]))] = b["real_time"] * scale
    return rows, fits


def fmt_ns(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def med_ms(xs):
    return statistics.median(xs) * 1e3


def timing_row(title, t):
    """A table row for alternated Zarvo and baseline timings: medians, ratio and spread. The
    ratio is the median of each run's ratio to the baseline run beside it, so that a machine
    whose speed drifts during the runs weighs on both sides of each ratio alike."""
    z, b = med_ms(t["zarvo"]), med_ms(t["baseline"])
    paired = statistics.median(zt / bt for zt, bt in zip(t["zarvo"], t["baseline"]))
    return (title, paired, f"{z:.1f} ms", f"{b:.1f} ms",
            f"median of {len(t['zarvo'])} paired ratios (ratio of medians {z / b:.2f}x); alternated; spread zarvo "
            f"{min(t['zarvo'])*1e3:.0f}–{max(t['zarvo'])*1e3:.0f} ms, baseline "
            f"{min(t['baseline'])*1e3:.0f}–{max(t['baseline'])*1e3:.0f} ms")


def main():
    p = argparse.ArgumentParser()
    for name in ("zarvo", "baseline", "watch", "recorder", "reader-bench", "checker", "icons-bench", "default-menu",
                 "host-json", "work", "find-bench-host", "find-bench-wine"):
        p.add_argument("--" + name, required=True)
    p.add_argument("--runs", type=int, default=20)
    p.add_argument("--warmup", type=int, default=2)
    p.add_argument("--skip", default="", help="comma list of: startup,launch,memory,follow,check,reader,icons,find")
    a = p.parse_args()
    skip = set(filter(None, a.skip.split(",")))
    bench = Bench(a)
    os.makedirs(a.work, exist_ok=True)

    load = open("/proc/loadavg").read().split()[:3]
    out = []
    ratios = []
    if "startup" not in skip:
        ratios.append(timing_row("Start-up under Wine (process start → list shown; icons on)",
                                 bench.startup()))
    if "launch" not in skip:
        t, lines = bench.launch()
        ratios.append(timing_row("Launch under Wine (Enter → recorder child started)", t))
        bad = [l for n, l in lines if "cmdline=recorder.exe" not in l]
        if bad:
            sys.exit("unexpected recorder command line: " + bad[0])
    if "memory" not in skip:
        m = bench.memory_cycles()
        z, b = m["zarvo"], m["baseline"]
        ratios.append(("Peak working set after loading the default menu", z["loaded"][0] / b["loaded"][0],
                       f"{z['loaded'][0]} KiB", f"{b['loaded'][0]} KiB", f"GetProcessMemoryInfo; kernel's peak resident zarvo {z['loaded'][2]} KiB, "
                       f"baseline {b['loaded'][2]} KiB"))
        ratios.append(("Peak working set after 100 open/Back cycles", z["rounds"][-1][0] / b["rounds"][-1][0],
                       f"{z['rounds'][-1][0]} KiB", f"{b['rounds'][-1][0]} KiB",
                       "kernel's resident set after 25/50/75/100 cycles: zarvo " +
                       "/".join(str(r[3]) for r in z["rounds"]) + " KiB, baseline " +
                       "/".join(str(r[3]) for r in b["rounds"]) + " KiB"))
        large, large_lines = m["large"]
        ratios.append((f"Peak working set with a {large_lines:,}-line menu file (top block last) vs the default file",
                       large[0] / z["loaded"][0], f"{large[0]} KiB", f"{z['loaded'][0]} KiB",
                       f"both Zarvo; kernel's peak resident {large[2]} KiB vs {z['loaded'][2]} KiB"))
        if not z["probe"].startswith("Zarvo More Applications|4|") or not z["final"].startswith("Zarvo Programs|6|"):
            sys.exit(f"open/Back cycles went astray: {z['probe']} then {z['final']}")

    if "icons" not in skip:
        runs = bench.icons()
        for menu in ("shared", "distinct"):
            drawn = [r[0] for r in runs[menu]]
            ratios.append((f"Icons of a 100-item menu under Wine ({menu}): window created → every icon drawn",
                           statistics.median(drawn) / 1000.0, f"{statistics.median(drawn):.0f} ms", "1000 ms",
                           f"{len(drawn)} runs, {min(drawn):.0f}–{max(drawn):.0f} ms"))
        on = [r[1] for menu in ("shared", "distinct") for r in runs[menu]]
        off = [r[1] for r in runs["off"]]
        ratios.append(("The window's longest answer to WM_NULL while the icons load (worst run)",
                       max(on) / 16.0, f"{max(on):.1f} ms", "16 ms",
                       f"median run {statistics.median(on):.1f} ms; the same window with Icons=0, idle "
                       f"for a second: worst {max(off):.1f} ms, median {statistics.median(off):.1f} ms"))
    if "follow" not in skip:
        t = bench.follow()
        ratios.append(("Menu file saved from outside → list shows it, under Wine (against the 1 s allowed)",
                       statistics.median(t), f"{med_ms(t):.0f} ms", "1000 ms",
                       f"{len(t)} saves by rename; spread {min(t)*1e3:.0f}–{max(t)*1e3:.0f} ms"))
    if "check" not in skip:
        items, t = bench.check()
        for drive in ("Z:", "C:"):
            args, bare = statistics.median(t[(drive, "args")]), statistics.median(t[(drive, "bare")])
            ratios.append((f"zarvocheck, {items:,} items with an argument vs the same without, started on {drive}",
                           args / bare, f"{args * 1e3:.0f} ms", f"{bare * 1e3:.0f} ms",
                           f"{len(t[(drive, 'args')])} runs each, alternated; spread "
                           f"{min(t[(drive, 'args')]) * 1e3:.0f}–{max(t[(drive, 'args')]) * 1e3:.0f} ms against "
                           f"{min(t[(drive, 'bare')]) * 1e3:.0f}–{max(t[(drive, 'bare')]) * 1e3:.0f} ms; "
                           "the items are `notepad.exe, c:\\windows\\win.ini` and `notepad.exe`"))

    host, fits = host_rows(a.host_json)
    wine_reader = {} if "reader" in skip else bench.reader()
    finds = []
    if "find" not in skip:
        # Host and Wine one after the other, each ratio from one run of its own bench.
        finds += find_table(find_rows([a.find_bench_host]), "host, stand-in")
        finds += find_table(find_rows([WINE, a.find_bench_wine]), "Wine, real file")

    out.append(f"Load average at start: {' '.join(load)}; at end: "
               f"{' '.join(open('/proc/loadavg').read().split()[:3])}")
    out.append("")
    out.append("| Ratio | Measure | Zarvo | Floor | Notes |")
    out.append("|---|---|---|---|---|")
    for name, ratio, z, f, note in ratios:
        out.append(f"| {ratio:.2f}x | {name} | {z} | {f} | {note} |")
    out.extend(finds)
    for label, rows, floor in (("host, stand-in", host, "SequentialRead"),
                               ("Wine, real file", wine_reader, "read")):
        if not rows:
            continue
        # The Utf8 rows: a file of the same lines holding non-ASCII UTF-8, against the same floor.
        names = (("LoadBlock", "FindEntry", "LoadBlockUtf8", "FindEntryUtf8") if floor == "SequentialRead"
                 else ("loadBlock", "findEntry", "loadBlockUtf8", "findEntryUtf8"))
        for op in names:
            for lines in (100, 1000, 10000, 100000):
                if (op, lines) not in rows:
                    continue
                t, f = rows[(op, lines)], rows[(floor, lines)]
                out.append(f"| {t / f:.1f}x | {op[0].lower() + op[1:]} {lines} lines ({label}) | "
                           f"{fmt_ns(t)} ({fmt_ns(t / lines)}/line) | {fmt_ns(f)} ({fmt_ns(f / lines)}/line) | |")
    out.append("")
    for op in ("SequentialRead", "LoadBlock", "FindEntry"):
        if op in fits:
            rms = fits[op]["rms"]
            out.append(f"- Host fit {op}: {fits[op]['coef']:.3g} ns × lines, RMS error "
                       f"{rms * 100:.0f}% ({'linear' if rms < 0.1 else 'NOT linear'})")
    if wine_reader:
        for op in ("read", "loadBlock", "findEntry"):
            per = [wine_reader[(op, n)] / n for n in (1000, 10000, 100000)]
            out.append(f"- Wine {op} per line at 1k/10k/100k lines: " + " / ".join(fmt_ns(x) for x in per))
        w = wine_reader
        if ("cursor", 0) in w and ("fill", 18) in w:
            out.append(f"- Wine, in every loadBlock: wait cursor shown and restored {fmt_ns(w[('cursor', 0)])}, "
                       f"list filled with 18 items {fmt_ns(w[('fill', 18)])}")
        if ("bigBlock", 32768) in w:
            out.append(f"- Wine loadBlock of one block of 32,768 items: {fmt_ns(w[('bigBlock', 32768)])}; "
                       f"filling the list alone {fmt_ns(w[('fill', 32768)])}, after LB_INITSTORAGE "
                       f"{fmt_ns(w[('fillReserved', 32768)])}")
    print("\n".join(out))


if __name__ == "__main__":
    main()
