"""Machinery for the end-to-end journeys: a journey folder inside the Wine prefix, the real
zarvo.exe started in it, windows found and driven through X (xdotool), and what came out read
back (recorder logs, WIN.INI, files, screenshots).

Runs inside the display and prefix that scripts/e2e.sh prepares (DISPLAY, WINEPREFIX set).
Nothing here sleeps for a fixed time: every wait polls for its condition with a deadline.
"""
import os
import re
import shutil
import signal
import subprocess
import time
from pathlib import Path

FRAME = 4                # Wine's sizing frame; without a window manager the X window has it
CAPTION_AND_MENU = 38    # caption bar and one-row menu bar, 19 px each under Wine
ROW_HEIGHT = 16          # list box row with Wine's raster font; list_rows() reads the real one
TIMEOUT = 15.0  # seconds for any single wait; a healthy step takes well under one
POLL = 0.05
SLOW = 3.0      # a wait longer than this is worth a line in the output
TRACE = bool(os.environ.get("ZARVO_E2E_TRACE"))  # print every step with its time
_t0 = time.monotonic()


def trace(text):
    if TRACE:
        print(f"     {time.monotonic() - _t0:7.2f} {text}", flush=True)


class JourneyFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise JourneyFailed(message)


def expect_equal(actual, expected, what):
    if actual != expected:
        raise JourneyFailed(f"{what}: expected {expected!r}, got {actual!r}")


def wait_for(condition, what, timeout=TIMEOUT):
    """Polls condition() until it returns something truthy; returns that value."""
    trace(f"wait for {what}")
    start = time.monotonic()
    deadline = start + timeout
    while True:
        value = condition()
        if value:
            if time.monotonic() - start > SLOW:
                print(f"     (slow: {time.monotonic() - start:.1f} s waiting for {what})")
            return value
        if time.monotonic() > deadline:
            raise JourneyFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL)


def stays(condition, what, settle=1.0):
    """Checks that condition() holds throughout `settle` seconds: the way to show that
    something does not happen (a window that must not close, a title that must not change)."""
    deadline = time.monotonic() + settle
    while time.monotonic() < deadline:
        if not condition():
            raise JourneyFailed(f"{what} did not hold")
        time.sleep(POLL)


# ---- X windows ----------------------------------------------------------------------------

def _run(args):
    result = subprocess.run(args, capture_output=True, text=True)
    return result.stdout if result.returncode == 0 else ""


def xdotool(*args):
    trace("xdotool " + " ".join(args))
    subprocess.run(["xdotool", *args], check=True, capture_output=True)


class Window:
    def __init__(self, wid):
        self.id = str(wid)

    def __eq__(self, other):
        return isinstance(other, Window) and self.id == other.id

    def __hash__(self):
        return hash(self.id)

    def __repr__(self):
        return f"Window({self.id}, {self.title()!r})"

    def title(self):
        return _run(["xdotool", "getwindowname", self.id]).rstrip("\n")

    def pid(self):
        out = _run(["xdotool", "getwindowpid", self.id]).strip()
        return int(out) if out.isdigit() else None

    def info(self):
        """Position, size and map state as xwininfo reports them ({} once the window is gone)."""
        out = _run(["xwininfo", "-id", self.id])
        fields = {}
        for key, name in (("x", "Absolute upper-left X"), ("y", "Absolute upper-left Y"),
                          ("width", "Width"), ("height", "Height")):
            m = re.search(rf"^\s*{name}:\s*(-?\d+)", out, re.M)
            if m:
                fields[key] = int(m.group(1))
        m = re.search(r"Map State:\s*(\w+)", out)
        if m:
            fields["mapped"] = m.group(1) == "IsViewable"
        return fields

    def visible(self):
        return self.info().get("mapped", False)

    def minimized(self):
        # With no window manager, Wine shows a minimized window as a small title bar
        # (160 x 24 here) at the bottom of the screen.
        info = self.info()
        return (info.get("mapped", False) and info["height"] <= 32 and info["width"] <= 200
                and info["y"] + info["height"] == screen_size()[1])


def screen_size():
    out = _run(["xdotool", "getdisplaygeometry"]).split()
    return int(out[0]), int(out[1])


def visible_windows():
    out = _run(["xdotool", "search", "--onlyvisible", "--name", ""])
    return [Window(w) for w in out.split()]


def find_windows(title=None, pid=None):
    """Visible windows with exactly this title and/or owned by this process."""
    found = []
    for w in visible_windows():
        if title is not None and w.title() != title:
            continue
        if pid is not None and w.pid() != pid:
            continue
        found.append(w)
    return found


def wait_window(title=None, pid=None, exclude=(), timeout=TIMEOUT):
    """Waits for a visible window with this title (and process), other than those excluded."""
    def probe():
        ws = [w for w in find_windows(title, pid) if w not in exclude]
        return ws[0] if ws else None
    what = f"a window titled {title!r}" if title is not None else "a new window"
    return wait_for(probe, what, timeout)


def wait_gone(window, timeout=TIMEOUT):
    wait_for(lambda: not window.visible(), f"{window!r} to close", timeout)


def wait_title(window, title, timeout=TIMEOUT):
    try:
        wait_for(lambda: window.title() == title, f"title {title!r}", timeout)
    except JourneyFailed:
        raise JourneyFailed(f"title: expected {title!r}, still {window.title()!r}")


def focused():
    out = _run(["xdotool", "getwindowfocus"]).strip()
    return Window(out) if out else None


def describe_focus():
    """Which window has the keyboard focus, for a failure's message."""
    w = focused()
    if w is None:
        return "no window has it"
    try:
        return f"{w!r} of process {w.pid()} has it"
    except subprocess.CalledProcessError:
        return f"window {w.id} (gone since) had it"


def wait_focus(window, timeout=TIMEOUT):
    try:
        wait_for(lambda: focused() == window, f"keyboard focus on {window!r}", timeout)
    except JourneyFailed:
        raise JourneyFailed(f"timed out after {timeout:.0f} s waiting for keyboard focus on "
                            f"{window!r}: {describe_focus()}") from None


def list_rows(window):
    """(left, top, width, row height) of the main window's list box on the screen, as the
    program itself has it (tests/support/list_probe.cpp): rows follow the UI font and DPI."""
    probe = os.environ.get("ZARVO_E2E_LIST_PROBE")
    if not probe or not Path(probe).is_file():
        return None
    wine = os.environ.get("ZARVO_WINE", "wine")
    out = _run([wine, probe, window.title()]).split()
    return tuple(int(v) for v in out) if len(out) == 4 else None


def list_items(window):
    """The rows the main window's list box shows, as its LB_GETTEXT gives them (None
    without the probe)."""
    probe = os.environ.get("ZARVO_E2E_LIST_PROBE")
    if not probe or not Path(probe).is_file():
        return None
    wine = os.environ.get("ZARVO_WINE", "wine")
    out = subprocess.run([wine, probe, window.title(), "--rows"], capture_output=True).stdout
    return out.decode("utf-8", "replace").replace("\r", "").splitlines()


def type_text(text):
    """Real key presses typing `text` (xdotool maps what the keyboard lacks)."""
    xdotool("type", "--delay", "60", text)


def row_point(window, row):
    rows = list_rows(window)
    if rows is not None:
        left, top, width, height = rows
        return (left + width // 2, top + row * height + height // 2)
    return _row_point_by_layout(window, row)


def _row_point_by_layout(window, row):
    """Screen point in the middle of list row `row` of the main window. Without a window
    manager the X window is the whole window as Wine draws it: frame, caption, menu bar, then
    the list box filling the client area."""
    info = window.info()
    return (info["x"] + info["width"] // 2,
            info["y"] + FRAME + CAPTION_AND_MENU + row * ROW_HEIGHT + ROW_HEIGHT // 2)


def take_focus(window, last_resort=None):
    """Makes sure keys reach `window`. Wine normally focuses a window as it is shown; when it
    does not, first what a user does: a click on the caption, which activates the window.
    Without a window manager Wine can also leave a window active but the X focus elsewhere (it
    focused the window before mapping it); a caption click then changes nothing, and we do
    what a window manager would: give the window the X focus (or `last_resort`)."""
    info = window.info()
    attempts = (("none", lambda: None),
                ("a caption click", lambda: click(info["x"] + 60, info["y"] + FRAME + 9)),
                ("the last resort", last_resort or (lambda: xdotool("windowfocus", window.id))))
    for name, attempt in attempts:
        attempt()
        try:
            wait_focus(window, timeout=0.5)
            if name != "none":
                print(f"     (focus on {window!r} needed {name})", flush=True)
            return
        except JourneyFailed:
            pass
    raise JourneyFailed(f"could not give {window!r} the keyboard focus")


def take_main_focus(main):
    """take_focus for the main window, whose keys go to its list. When a first-run message
    box closes, Wine has activated the main window while it was still hidden, before its list
    existed: the X focus is elsewhere and the window itself holds the focus. A click into the
    list (on the first row, which a single click does not open) mends both."""
    take_focus(main, last_resort=lambda: click(*row_point(main, 0)))


def keys(*names):
    """Real key presses (XTEST), delivered to whichever window has the focus."""
    xdotool("key", "--delay", "30", *names)


def keys_to(window, *names):
    """keys() once `window` has the keyboard focus. After a launch the focus may be on its
    way back (a minimized run gives it back when the run ends), and keys sent before it
    arrives would go elsewhere: every key sent after a launch goes through here."""
    wait_focus(window)
    keys(*names)


def pointer():
    out = _run(["xdotool", "getmouselocation", "--shell"])
    values = dict(line.split("=", 1) for line in out.split())
    return int(values.get("X", -1)), int(values.get("Y", -1))


def move_pointer(x, y):
    # Not `mousemove --sync`: it waits for a motion event, and there is none when the pointer
    # is already there.
    xdotool("mousemove", str(x), str(y))
    wait_for(lambda: pointer() == (x, y), f"the pointer at {x},{y}")


def click(x, y):
    move_pointer(x, y)
    xdotool("click", "1")


def double_click(x, y):
    move_pointer(x, y)
    xdotool("click", "--repeat", "2", "--delay", "80", "1")


def screenshot(path):
    path.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["/usr/bin/import", "-window", "root", str(path)], check=True,
                   capture_output=True)


# ---- the prefix: files, WIN.INI, processes -------------------------------------------------

PREFIX = Path(os.environ.get("WINEPREFIX", "")) if os.environ.get("WINEPREFIX") else None
# The loader that starts zarvo.exe as a process of its own (scripts/e2e.sh chose it for the
# build's kind); with 32-bit Wine installed, plain "wine" would start a 64-bit exe through
# another process.
WINE = os.environ.get("ZARVO_WINE", "wine")


def win_ini_path():
    return PREFIX / "drive_c" / "windows" / "win.ini"


def _ini_lines():
    path = win_ini_path()
    return path.read_bytes().decode("latin-1").splitlines() if path.exists() else []


def read_ini_section(section):
    """The keys of one WIN.INI section as a dict (names compared as written)."""
    values, inside = {}, False
    for line in _ini_lines():
        stripped = line.strip()
        if stripped.startswith("["):
            inside = stripped[1:].split("]")[0].strip().lower() == section.lower()
        elif inside and "=" in line:
            key, value = line.split("=", 1)
            values[key.strip()] = value.strip()
    return values


def write_ini_section(section, values):
    """Replaces one WIN.INI section (None or {} removes it), keeping the rest; CR LF."""
    kept, inside = [], False
    for line in _ini_lines():
        stripped = line.strip()
        if stripped.startswith("["):
            inside = stripped[1:].split("]")[0].strip().lower() == section.lower()
        if not inside:
            kept.append(line)
    if values:
        kept.append(f"[{section}]")
        kept.extend(f"{k}={v}" for k, v in values.items())
    win_ini_path().write_bytes(("\r\n".join(kept) + "\r\n").encode("latin-1"))


def unix_to_windows(path):
    relative = Path(path).resolve().relative_to((PREFIX / "drive_c").resolve())
    return "C:\\" + "\\".join(relative.parts)


def read_recorder_log(path):
    """One dict per recorder run: tab-separated key=value fields, one CR LF line each."""
    if not path.exists():
        return []
    entries = []
    for line in path.read_bytes().decode("latin-1").split("\r\n"):
        if not line:
            continue
        fields = {}
        for field in line.split("\t"):
            key, _, value = field.partition("=")
            fields[key] = value
        entries.append(fields)
    return entries


def process_args(pid):
    """A Wine process's command line as Wine exposes it in /proc (its Windows argv)."""
    try:
        raw = Path(f"/proc/{pid}/cmdline").read_bytes()
    except OSError:
        return None
    return [a.decode("latin-1") for a in raw.split(b"\0") if a]


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A zombie still answers kill(0); it has ended all the same.
    try:
        return Path(f"/proc/{pid}/stat").read_text().split(") ")[1][0] != "Z"
    except (OSError, IndexError):
        return False


def end_process(pid, popen=None):
    """Ends one process by its pid: TERM (Wine ends the Windows process), then KILL."""
    if popen is not None and popen.poll() is not None:
        return
    if not alive(pid):
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            if popen is not None and popen.poll() is not None:
                return
            if popen is None and not alive(pid):
                return
            time.sleep(POLL)


class Journey:
    """One journey's folder C:\\e2e\\<name> holding zarvo.exe and the recorder copies, the
    processes it started, and its screenshots. Use as a context manager: leaving it ends every
    process the journey started or saw appear (by pid), whether the journey passed or not."""

    def __init__(self, rig, name, folder=None):
        self.rig = rig
        self.name = name
        self.dir = PREFIX / "drive_c" / "e2e" / (folder or name)
        self.log = self.dir / "rec.log"
        self.zarvo = None          # subprocess.Popen of the running zarvo.exe
        self.windows_before = set()
        self.extra_pids = set()
        self.shots = 0

    def __enter__(self):
        if self.dir.exists():
            shutil.rmtree(self.dir)
        self.dir.mkdir(parents=True)
        shutil.copy(self.rig.zarvo_exe, self.dir / "zarvo.exe")
        for name in ("rec.exe", "rec2.exe", "rec3.exe"):
            shutil.copy(self.rig.recorder_exe, self.dir / name)
        write_ini_section("Zarvo", None)
        self.windows_before = set(visible_windows())
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            try:
                print(f"     (at the failure, the keyboard focus: {describe_focus()})", flush=True)
                self.shot("failed")
            except (OSError, subprocess.CalledProcessError):
                pass
        if self.zarvo is not None:
            end_process(self.zarvo.pid, self.zarvo)
        # Anything that opened a window during the journey (Notepad, say) ends too.
        for w in visible_windows():
            if w not in self.windows_before:
                pid = w.pid()
                if pid and pid != self.rig.keepalive_pid:
                    self.extra_pids.add(pid)
        for pid in self.extra_pids:
            end_process(pid)
        return False

    @property
    def win_dir(self):
        return unix_to_windows(self.dir)

    def write_menu(self, text, name="zarvo.ini"):
        """Writes a menu file given with \\n line ends as the CR LF bytes the program reads."""
        (self.dir / name).write_bytes(text.replace("\n", "\r\n").encode("latin-1"))

    def start(self):
        """Starts zarvo.exe in the journey folder, as a user would from that directory."""
        self.zarvo = self.start_another()
        return self.zarvo

    def start_another(self):
        """Starts one more zarvo.exe there, beside the first, and ends it with the journey."""
        env = dict(os.environ, ZARVO_RECORDER_LOG=unix_to_windows(self.log))
        process = subprocess.Popen([WINE, str(self.dir / "zarvo.exe")], cwd=self.dir,
                                   env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.zarvo is not None:
            self.extra_pids.add(process.pid)
        return process

    def main_window(self, title="Zarvo Programs"):
        """Waits for zarvo's main window (with this title) and for it to have the focus."""
        w = wait_window(title, pid=self.zarvo.pid)
        take_main_focus(w)
        return w

    def wait_exit(self, timeout=TIMEOUT):
        try:
            return self.zarvo.wait(timeout)
        except subprocess.TimeoutExpired:
            raise JourneyFailed("zarvo.exe did not exit")

    def records(self, count):
        """Waits until the recorder log holds `count` runs and returns them all."""
        wait_for(lambda: len(read_recorder_log(self.log)) >= count,
                 f"{count} recorder run(s) in {self.log.name}")
        entries = read_recorder_log(self.log)
        expect_equal(len(entries), count, "recorder runs")
        return entries

    def no_more_records(self, count, settle=0.5):
        """Checks that no run beyond the first `count` turns up (one open, one launch)."""
        stays(lambda: len(read_recorder_log(self.log)) == count,
              f"exactly {count} recorder run(s)", settle)

    def shot(self, label):
        self.shots += 1
        path = self.rig.screenshots / f"{self.name}-{self.shots}-{label}.png"
        screenshot(path)
        return path
