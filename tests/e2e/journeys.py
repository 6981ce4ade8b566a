"""End-to-end journeys: the real zarvo.exe under Wine, driven with real keys and clicks.

Each journey starts the program in a fresh folder C:\\e2e\\<journey> holding zarvo.exe and
copies of the recorder child (rec.exe, rec2.exe, rec3.exe: each run appends one line to
rec.log saying what it was given), and checks outcomes a user could see: window titles,
recorder runs, files on disk, WIN.INI. Each saves a screenshot.

Run by scripts/e2e.sh; usage: journeys.py [name ...] (default: all).
"""
import os
import shutil
import subprocess
import sys
import time
import traceback
from pathlib import Path

from rig import (WINE, Journey, JourneyFailed, alive, check, double_click, expect_equal,
                 find_windows, keys, keys_to, list_items, process_args, read_ini_section, row_point,
                 stays, take_focus, take_main_focus, type_text, wait_focus, wait_for, wait_gone,
                 wait_title, wait_window, write_ini_section)


class Rig:
    def __init__(self, zarvo_exe, recorder_exe, default_menu, screenshots, keepalive_pid):
        self.zarvo_exe = zarvo_exe
        self.recorder_exe = recorder_exe
        self.default_menu = default_menu
        self.screenshots = screenshots
        self.keepalive_pid = keepalive_pid

    def journey(self, name, folder=None):
        return Journey(self, name, folder)


JOURNEYS = []


def journey(fn):
    JOURNEYS.append(fn)
    return fn


def close_main(j, main):
    """Closes the main window as a user would (Alt+F4 on it) and returns the exit code."""
    take_main_focus(main)
    keys("alt+F4")
    return j.wait_exit()


def open_box(j, exclude=()):
    """Waits for a message box (caption "Zarvo") of this zarvo.exe that has the focus."""
    box = wait_window("Zarvo", pid=j.zarvo.pid, exclude=exclude)
    take_focus(box)
    return box


def open_options(j, main):
    """Opens Options from the main window with Alt+O and gives the dialog the keys."""
    before = set(find_windows(pid=j.zarvo.pid))
    keys_to(main, "alt+o")
    dialog = wait_window(pid=j.zarvo.pid, exclude=before)
    take_focus(dialog)
    return dialog


# ---- journeys ----------------------------------------------------------------------------

@journey
def first_run_yes(rig):
    with rig.journey("first-run-yes") as j:
        j.start()
        open_box(j)
        j.shot("asked")
        keys("y")
        main = j.main_window()
        expect_equal((j.dir / "zarvo.ini").read_bytes(), rig.default_menu,
                     "zarvo.ini written on Yes")
        check(not find_windows("Zarvo", pid=j.zarvo.pid), "a message box followed Yes")
        j.shot("default-menu")
        # Six items: the sixth is "Menu 2", reached both by five Downs and by End; the fifth
        # is "More Applications".
        keys(*["Down"] * 5, "Return")
        wait_title(main, "Zarvo Menu 2")
        keys("Escape")
        wait_title(main, "Zarvo Programs")
        keys("End", "Return")
        wait_title(main, "Zarvo Menu 2")
        keys("Escape")
        wait_title(main, "Zarvo Programs")
        keys(*["Down"] * 4, "Return")
        wait_title(main, "Zarvo More Applications")
        expect_equal(close_main(j, main), 0, "exit code")

        # The second run finds the file and asks nothing.
        j.start()
        main = j.main_window()
        stays(lambda: not find_windows("Zarvo", pid=j.zarvo.pid), "no question on the second run",
              settle=0.5)
        keys("End", "Return")
        wait_title(main, "Zarvo Menu 2")
        j.shot("second-run")
        expect_equal((j.dir / "zarvo.ini").read_bytes(), rig.default_menu, "zarvo.ini untouched")


@journey
def first_run_no(rig):
    with rig.journey("first-run-no") as j:
        j.start()
        question = open_box(j)
        keys("n")
        # The beep cannot be heard here; the next message (cannot open the file) can be seen.
        wait_gone(question)
        cannot_open = open_box(j)
        j.shot("cannot-open")
        keys("Return")
        wait_gone(cannot_open)
        main = j.main_window()
        check(not (j.dir / "zarvo.ini").exists(), "No created zarvo.ini")
        j.shot("empty-list")
        # An empty list opens nothing: Enter leaves the title and brings no message.
        keys("Return")
        stays(lambda: main.title() == "Zarvo Programs" and not find_windows("Zarvo", j.zarvo.pid),
              "Enter on the empty list doing nothing")
        # Back on the top level reloads it, and the file is still missing: the same message.
        keys("Escape")
        again = open_box(j)
        keys("Return")
        wait_gone(again)
        expect_equal(close_main(j, main), 0, "exit code")


LAUNCH_MENU = """\
[Zarvo]
Three programs=rec.exe, rec2.exe, rec3.exe
Letter=rec.exe, {dir}\\docs\\letter.txt
"""


@journey
def launch_modes(rig):
    with rig.journey("launch") as j:
        j.write_menu(LAUNCH_MENU.format(dir=j.win_dir))
        (j.dir / "docs").mkdir()
        (j.dir / "docs" / "letter.txt").write_bytes(b"Dear reader\r\n")
        j.start()
        main = j.main_window()

        # The file argument is upper-cased, becomes the tail and the current directory.
        letter = (j.win_dir + "\\docs\\letter.txt").upper()
        docs = (j.win_dir + "\\docs").upper()

        def expect_letter(run, show, what):
            expect_equal(run["module"].upper(), "REC.EXE", f"{what}: program")
            expect_equal(run["cmdline"], "rec.exe " + letter, f"{what}: command line")
            expect_equal(run["args"], letter, f"{what}: arguments")
            expect_equal(run["cwd"].upper(), docs, f"{what}: current directory")
            expect_equal(run["show"], str(show), f"{what}: show command")

        x, y = row_point(main, 1)
        double_click(x, y)
        expect_letter(j.records(1)[0], 1, "double-click")
        wait_title(main, "Zarvo Letter")
        j.shot("double-clicked")

        # The double-click left "Letter" selected: the keys open it again.
        keys_to(main, "Return")
        expect_letter(j.records(2)[1], 1, "Enter")
        keys_to(main, "shift+Return")
        expect_letter(j.records(3)[2], 7, "Shift+Enter")
        keys_to(main, "ctrl+Return")
        expect_letter(j.records(4)[3], 3, "Ctrl+Enter")

        # Three programs: the first in the configured mode, the others minimized without
        # activation, all in the initial directory (the argument's directory was restored).
        # The children run side by side, so their lines may come in either order.
        keys_to(main, "Up", "Return")
        runs = {r["module"].upper(): r for r in j.records(7)[4:]}
        wait_title(main, "Zarvo Three programs")
        expect_equal(sorted(runs), ["REC.EXE", "REC2.EXE", "REC3.EXE"], "programs run")
        for module, show, cmdline in (("REC.EXE", "1", "rec.exe"), ("REC2.EXE", "7", "REC2.EXE"),
                                      ("REC3.EXE", "7", "REC3.EXE")):
            expect_equal(runs[module]["show"], show, f"{module}: show command")
            expect_equal(runs[module]["cmdline"], cmdline, f"{module}: command line")
            expect_equal(runs[module]["cwd"].upper(), j.win_dir.upper(), f"{module}: directory")
        j.no_more_records(7)
        j.shot("launched")


SUBMENU_MENU = """\
[Zarvo]
Top item=rec.exe
Menu 2=...

[Menu 2]
Inner item=rec2.exe
"""


def start_in_menu_2(j):
    """Starts zarvo.exe on SUBMENU_MENU and opens "Menu 2" with Enter; the main window."""
    j.write_menu(SUBMENU_MENU)
    j.start()
    main = j.main_window()
    keys("Down", "Return")
    wait_title(main, "Zarvo Menu 2")
    return main


@journey
def submenu(rig):
    with rig.journey("submenu") as j:
        main = start_in_menu_2(j)
        j.shot("menu-2")
        # The list now holds the submenu's item, selected first.
        keys("Return")
        expect_equal(j.records(1)[0]["module"].upper(), "REC2.EXE", "item run in Menu 2")
        wait_title(main, "Zarvo Inner item")
        keys_to(main, "Escape")
        wait_title(main, "Zarvo Programs")
        # Back on the top block with its first item selected.
        keys_to(main, "Return")
        expect_equal(j.records(2)[1]["module"].upper(), "REC.EXE", "item run after Esc")
        keys_to(main, "Down", "Return")
        wait_title(main, "Zarvo Menu 2")
        keys_to(main, "BackSpace")
        wait_title(main, "Zarvo Programs")
        j.shot("back")


FIND_MENU = """\
[Zarvo]
Top item=rec.exe
Menu 2=...

[Menu 2]
J\u00fcrgens Notizen=rec2.exe
Inner item=rec3.exe
"""


def wait_rows(main, rows, what):
    wait_for(lambda: list_items(main) == rows, f"{what}: rows {rows!r} (shown: {list_items(main)!r})")


@journey
def find(rig):
    with rig.journey("find") as j:
        (j.dir / "zarvo.ini").write_bytes(FIND_MENU.replace("\n", "\r\n").encode("utf-8"))
        j.start()
        main = j.main_window()
        top = ["Top item", "Menu 2"]
        wait_rows(main, top, "the top menu")
        # Typed in the list: a find across every menu, accents ignored.
        type_text("jurg")
        wait_rows(main, ["J\u00fcrgens Notizen \u2014 Menu 2"], "a find from the top")
        j.shot("found")
        keys("Return")
        expect_equal(j.records(1)[0]["module"].upper(), "REC2.EXE", "the result run")
        wait_title(main, "Zarvo J\u00fcrgens Notizen")
        wait_rows(main, ["J\u00fcrgens Notizen", "Inner item"], "the result's own menu")
        j.shot("opened")
        # Back goes where it would have gone.
        keys_to(main, "Escape")
        wait_title(main, "Zarvo Programs")
        wait_rows(main, top, "back at the top")
        # Esc ends a find and gives the menu back.
        type_text("inn")
        wait_rows(main, ["Inner item \u2014 Menu 2"], "a second find")
        keys("Escape")
        wait_rows(main, top, "the menu after Esc")
        expect_equal(main.title(), "Zarvo Programs", "title after Esc")
        # Nothing matches: an empty list and the line's cue.
        type_text("zq")
        wait_rows(main, [], "no match")
        j.shot("no-match")
        keys("Escape")
        wait_rows(main, top, "the menu after a find that found nothing")
        # A double-click on a result opens it too.
        type_text("top")
        wait_rows(main, ["Top item"], "a third find")
        double_click(*row_point(main, 0))
        expect_equal(j.records(2)[1]["module"].upper(), "REC.EXE", "the double-clicked result run")
        wait_rows(main, top, "the top menu after the double-click")
        j.no_more_records(2)


@journey
def options(rig):
    with rig.journey("options") as j:
        j.write_menu("[Zarvo]\nRecord=rec.exe\n")
        write_ini_section("Zarvo", {"StartApps": "2", "Minimize Secondary": "0"})
        j.start()
        main = j.main_window()
        # The profile is read at start: minimized, which launches without activation.
        keys("Return")
        expect_equal(j.records(1)[0]["show"], "7", "show command from StartApps=2")

        dialog = open_options(j, main)
        j.shot("opened")
        keys("alt+x", "alt+z", "alt+i")
        j.shot("chosen")
        keys("Return")
        wait_gone(dialog)
        expect_equal(read_ini_section("Zarvo"),
                     {"StartApps": "3", "Minimize Zarvo": "1", "Minimize Secondary": "0",
                      "Icons": "0", "Hotkey": ""},
                     "WIN.INI [Zarvo] after OK")

        keys_to(main, "Return")
        expect_equal(j.records(2)[1]["show"], "3", "show command after Options")
        wait_for(main.minimized, "the launcher to minimize itself")
        j.shot("minimized")


@journey
def hotkey(rig):
    with rig.journey("hotkey") as j:
        j.write_menu("[Zarvo]\nRecord=rec.exe\n")
        j.start()
        main = j.main_window()
        # Set in Options: Alt+H reaches the hotkey control, which takes the keys pressed.
        dialog = open_options(j, main)
        keys("alt+h", "ctrl+alt+z")
        j.shot("set")
        keys("Return")
        wait_gone(dialog)
        expect_equal(read_ini_section("Zarvo").get("Hotkey"), "Ctrl+Alt+Z", "WIN.INI Hotkey")

        # A second Zarvo cannot take the key the first holds, and says nothing of it.
        second = j.start_another()
        take_main_focus(wait_window("Zarvo Programs", pid=second.pid))
        stays(lambda: len(find_windows(pid=second.pid)) == 1, "the second Zarvo saying nothing")
        # Pressed in the second, the key calls the first up.
        keys("ctrl+alt+z")
        wait_focus(main)

        # From another program's window (Edit's Notepad): Zarvo in front, its list takes keys.
        keys_to(main, "alt+e")
        notepad = wait_window("zarvo.ini - Notepad")
        j.extra_pids.add(notepad.pid())
        take_focus(notepad)
        keys("ctrl+alt+z")
        wait_focus(main)  # the first Zarvo's window, not the second's
        j.shot("called-up")
        keys("Return")
        expect_equal(j.records(1)[0]["module"].upper(), "REC.EXE", "the list's item opened")
        # Zarvo in front: the hotkey sends it down.
        keys_to(main, "ctrl+alt+z")
        wait_for(main.minimized, "the hotkey to minimize Zarvo")
        j.shot("minimized")
        keys("ctrl+alt+z")
        wait_for(lambda: not main.minimized(), "the hotkey to restore Zarvo")
        wait_focus(main)


@journey
def follows_file(rig):
    with rig.journey("follows-file") as j:
        j.write_menu("[Zarvo]\nOld=rec.exe old\nSub=...\n\n[Sub]\nIn Sub=rec.exe sub\n")
        j.start()
        main = j.main_window()
        keys("Down", "Return")
        wait_title(main, "Zarvo Sub")
        # Saved from outside by rename over it: [Sub] is gone, so the view goes to the top
        # by itself, no key pressed, on the item that led there.
        j.write_menu("[Zarvo]\nNew=rec.exe new\nSub=...\n", name="zarvo.ini.new")
        started = time.monotonic()
        os.replace(j.dir / "zarvo.ini.new", j.dir / "zarvo.ini")
        wait_title(main, "Zarvo Programs", timeout=5)
        took = time.monotonic() - started
        print(f"     (shown {took * 1000:.0f} ms after the save)", flush=True)
        check(took < 1.5, f"the change took {took:.2f} s to show")
        j.shot("followed")
        check(not find_windows("Zarvo", pid=j.zarvo.pid), "a message box came up")
        keys_to(main, "Up", "Return")
        expect_equal(j.records(1)[0]["args"].lower(), "new", "the new item opened")


@journey
def edit(rig):
    # A folder name with a space: Notepad must still get the one whole path.
    with rig.journey("edit", folder="edit menu") as j:
        j.write_menu("[Zarvo]\nRecord=rec.exe\n")
        j.start()
        main = j.main_window()
        keys("alt+e")
        notepad = wait_window("zarvo.ini - Notepad")
        pid = notepad.pid()
        j.extra_pids.add(pid)
        args = process_args(pid)
        full_path = j.win_dir + "\\zarvo.ini"
        check(args is not None and len(args) >= 2, f"Notepad's command line: {args!r}")
        expect_equal(args[0].lower().rsplit("\\", 1)[-1], "notepad.exe", "program started")
        expect_equal([a.lower() for a in args[1:]], [full_path.lower()], "Notepad's argument")
        j.shot("notepad")
        take_focus(notepad)
        keys("alt+F4")
        wait_gone(notepad)
        wait_for(lambda: not alive(pid), "Notepad to exit")
        check(main.visible(), "main window still open after Notepad closed")


@journey
def help_window(rig):
    with rig.journey("help") as j:
        main = start_in_menu_2(j)
        keys("F1")
        helpw = wait_window("Zarvo Help", pid=j.zarvo.pid)
        take_focus(helpw)
        j.shot("open")
        # Esc belongs to the help window, which ignores it: it neither closes nor reaches the
        # main window's Back accelerator.
        keys("Escape")
        stays(lambda: helpw.visible() and main.title() == "Zarvo Menu 2",
              "help window open and main title unchanged after Esc")
        keys("alt+space")
        sysmenu = wait_window("", pid=j.zarvo.pid)
        keys("c")
        wait_gone(helpw)
        check(not sysmenu.visible(), "system menu still shown")
        check(main.visible(), "main window closed with the help window")
        j.shot("closed")


@journey
def close_ends_process(rig):
    with rig.journey("close") as j:
        j.write_menu("[Zarvo]\nRecord=rec.exe\n")
        j.start()
        main = j.main_window()
        j.shot("running")
        keys("alt+space")
        wait_window("", pid=j.zarvo.pid)  # the system menu
        keys("c")
        expect_equal(j.wait_exit(), 0, "exit code")
        check(not main.visible(), "main window still shown after exit")

        # With the help window open, closing the main window closes both.
        j.start()
        main = j.main_window()
        keys("F1")
        helpw = wait_window("Zarvo Help", pid=j.zarvo.pid)
        take_focus(helpw)
        j.shot("help-open")
        take_main_focus(main)
        keys("alt+F4")
        expect_equal(j.wait_exit(), 0, "exit code with the help window open")
        check(not helpw.visible() and not main.visible(), "a window outlived the process")


SHELL_KIND = r"HKLM\Software\Classes\ZarvoE2E.Document"
SHELL_ENDING = r"HKLM\Software\Classes\.zve"


def register_kind(viewer):
    """Registers .zve as a kind the viewer opens and runs as administrator, as an installer
    would (under HKLM: Wine reads no kinds from HKCU)."""
    def reg(*args):
        subprocess.run([WINE, "reg", *args, "/f"], check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    reg("add", SHELL_ENDING, "/ve", "/d", "ZarvoE2E.Document")
    for verb in ("open", "runas"):
        reg("add", SHELL_KIND + "\\shell\\" + verb + "\\command", "/ve", "/d", f'"{viewer}" {verb} "%1"')


def unregister_kind():
    for key in (SHELL_ENDING, SHELL_KIND):
        subprocess.run([WINE, "reg", "delete", key, "/f"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


@journey
def documents_and_run_as_administrator(rig):
    with rig.journey("shell-items") as j:
        shutil.copy(rig.recorder_exe, j.dir / "viewer.exe")
        (j.dir / "report.zve").write_bytes(b"report\r\n")
        register_kind(j.win_dir + "\\viewer.exe")
        try:
            j.write_menu("[Zarvo]\nReport=report.zve\nProgram=rec.exe\n")
            j.start()
            main = j.main_window()
            report = j.win_dir + "\\report.zve"
            # Enter: the document opens with the program set for its kind.
            keys("Return")
            run = j.records(1)[0]
            wait_title(main, "Zarvo Report")
            expect_equal(run["module"].lower(), "viewer.exe", "the program set for .zve")
            expect_equal(run["args"].lower(), f'open "{report}"'.lower(), "the document it opened")
            expect_equal(run["show"], "1", "show command")
            # Ctrl+Shift+Enter: by the kind's "runas" (Windows would ask first; Wine does not).
            keys_to(main, "ctrl+shift+Return")
            expect_equal(j.records(2)[1]["args"].lower(), f'runas "{report}"'.lower(), "run as administrator")
            keys_to(main, "Down", "ctrl+shift+Return")
            run = j.records(3)[2]
            expect_equal(run["module"].upper(), "REC.EXE", "the program run as administrator")
            expect_equal(run["cwd"].upper(), j.win_dir.upper(), "its directory")
            wait_title(main, "Zarvo Program")
            j.no_more_records(3)
            j.shot("opened")
        finally:
            unregister_kind()


def main(argv):
    build = Path(os.environ["ZARVO_BUILD_ROOT"])
    source = Path(__file__).resolve().parents[2]
    rig = Rig(zarvo_exe=Path(os.environ["ZARVO_E2E_EXE"]),
              recorder_exe=Path(os.environ["ZARVO_E2E_RECORDER"]),
              default_menu=(source / "resources" / "default_menu.txt").read_bytes(),
              screenshots=Path(os.environ.get("ZARVO_E2E_SCREENSHOTS", build / "e2e-screenshots")),
              keepalive_pid=int(os.environ.get("ZARVO_E2E_KEEPALIVE_PID") or 0))
    unknown = set(argv) - {f.__name__ for f in JOURNEYS}
    if unknown:
        print(f"no such journey: {', '.join(sorted(unknown))}; there are "
              f"{', '.join(f.__name__ for f in JOURNEYS)}")
        return 2
    chosen = [f for f in JOURNEYS if not argv or f.__name__ in argv]
    passed = failed = 0
    for fn in chosen:
        start = time.monotonic()
        try:
            fn(rig)
        except JourneyFailed as e:
            failed += 1
            line = [f.lineno for f in traceback.extract_tb(e.__traceback__)
                    if f.filename == __file__][-1]
            print(f"FAIL {fn.__name__} ({time.monotonic() - start:.1f} s), journeys.py:{line}: {e}",
                  flush=True)
        except Exception:
            failed += 1
            print(f"FAIL {fn.__name__}: error in the rig", flush=True)
            traceback.print_exc()
        else:
            passed += 1
            print(f"ok   {fn.__name__} ({time.monotonic() - start:.1f} s)", flush=True)
    print(f"screenshots: {rig.screenshots}")
    Path(os.environ.get("ZARVO_E2E_COUNTS", build / "e2e-counts")).write_text(f"{passed} {failed}\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
