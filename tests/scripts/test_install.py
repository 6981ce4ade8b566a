"""scripts/run.sh --install and --uninstall, each run against a temporary home with no
display: the files written, the desktop entry's validation, and that --uninstall leaves the
home as it was, removing only what --install wrote."""
import hashlib
import os
import struct
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
RUN = ROOT / "scripts" / "run.sh"


def snapshot(top):
    """Every path under top with its kind and, for files, a checksum of its bytes."""
    found = {}
    for path in sorted(Path(top).rglob("*")):
        rel = str(path.relative_to(top))
        found[rel] = ("dir" if path.is_dir() else
                      hashlib.sha256(path.read_bytes()).hexdigest())
    return found


def png_size(path):
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG file"
    return struct.unpack(">II", data[16:24])


# The sizes Debian's hicolor theme has folders for; an icon elsewhere is never looked at.
HICOLOR = {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512}


def icon_sizes():
    """The sizes of zarvo.ico that the install puts in hicolor folders."""
    out = subprocess.run(["/usr/bin/identify", "-format", "%wx%h\n",
                          str(ROOT / "resources" / "zarvo.ico")],
                         capture_output=True, text=True, check=True).stdout
    sizes = sorted(out.split())
    assert "20x20" in sizes and "40x40" in sizes, f"zarvo.ico lacks 20 or 40 pixels: {sizes}"
    return [size for size in sizes if int(size.split("x")[0]) in HICOLOR]


def exec_program(value):
    """The program an Exec value names, read by the desktop entry format's rules: first
    the escapes of a string value, then those of a quoted argument, then %%."""
    string_escapes = {"\\": "\\", "s": " ", "n": "\n", "t": "\t", "r": "\r"}
    text, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            text.append(string_escapes.get(value[i + 1], value[i + 1]))
            i += 2
        else:
            text.append(value[i])
            i += 1
    text = "".join(text)
    if not text.startswith('"'):
        return text.split(" ")[0].replace("%%", "%")
    program, i = [], 1
    while text[i] != '"':
        if text[i] == "\\" and text[i + 1] in '"`$\\':
            i += 1
        program.append(text[i])
        i += 1
    return "".join(program).replace("%%", "%")


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.home = Path(self.tmp.name) / "home"
        self.home.mkdir()
        self.data = None  # XDG_DATA_HOME, when a test sets one

    def tearDown(self):
        self.tmp.cleanup()

    def run_sh(self, option, expect=0):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "XDG_DATA_HOME")}
        env["HOME"] = str(self.home)
        if self.data is not None:
            env["XDG_DATA_HOME"] = str(self.data)
        result = subprocess.run([str(RUN), option], env=env, capture_output=True, text=True,
                                stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, expect, result.stdout + result.stderr)
        return result.stdout + result.stderr

    def data_home(self):
        return self.data if self.data is not None else self.home / ".local" / "share"

    def expected_files(self):
        data = self.data_home()
        files = [self.home / ".local" / "bin" / "zarvo", data / "applications" / "zarvo.desktop"]
        files += [data / "icons" / "hicolor" / size / "apps" / "zarvo.png" for size in icon_sizes()]
        return files

    def check_installed(self, out):
        command, entry, *icons = self.expected_files()
        for path in self.expected_files():
            self.assertTrue(path.is_file(), f"{path} missing")
            self.assertIn(str(path), out, "install does not say what it wrote")
        self.assertTrue(os.access(command, os.X_OK))
        self.assertIn(str(RUN), command.read_text(), "the command does not run run.sh")
        validate = subprocess.run(["desktop-file-validate", str(entry)],
                                  capture_output=True, text=True)
        self.assertEqual((validate.returncode, validate.stdout + validate.stderr), (0, ""))
        fields = dict(line.split("=", 1) for line in entry.read_text().splitlines() if "=" in line)
        self.assertEqual(exec_program(fields["Exec"]), str(command))
        self.assertEqual(fields["Icon"], "zarvo")
        for icon, size in zip(icons, icon_sizes()):
            self.assertEqual("%dx%d" % png_size(icon), size)
        for size in ("20x20", "40x40"):
            self.assertFalse((self.data_home() / "icons" / "hicolor" / size).exists(),
                             f"a {size} folder, which hicolor does not have")

    def test_install_then_uninstall_leaves_the_home_as_it_was(self):
        before = snapshot(self.home)
        self.check_installed(self.run_sh("--install"))
        out = self.run_sh("--uninstall")
        for path in self.expected_files():
            self.assertIn(f"removed {path}", out)
        self.assertEqual(snapshot(self.home), before)
        self.assertIn("Nothing to remove", self.run_sh("--uninstall"))

    def test_xdg_data_home_takes_the_entry_and_the_icons(self):
        self.data = Path(self.tmp.name) / "data"
        self.check_installed(self.run_sh("--install"))
        self.assertFalse((self.home / ".local" / "share").exists())
        self.run_sh("--uninstall")
        self.assertEqual(snapshot(self.home), {})
        self.assertFalse(self.data.exists(), "the data folder install made is still there")

    def test_a_home_whose_path_needs_quoting(self):
        self.home = Path(self.tmp.name) / 'my "home" $5 100% \\ `x`'
        self.home.mkdir()
        self.check_installed(self.run_sh("--install"))
        self.run_sh("--uninstall")
        self.assertEqual(snapshot(self.home), {})

    def test_what_was_there_before_stays(self):
        (self.home / ".local" / "bin").mkdir(parents=True)
        (self.home / ".local" / "bin" / "tool").write_text("mine\n")
        apps = self.home / ".local" / "share" / "applications"
        apps.mkdir(parents=True)
        (apps / "other.desktop").write_text("[Desktop Entry]\n")
        before = snapshot(self.home)
        self.run_sh("--install")
        self.run_sh("--install")  # again: the record keeps what the first one made
        self.run_sh("--uninstall")
        self.assertEqual(snapshot(self.home), before)

    def test_a_command_of_someone_else_is_never_overwritten(self):
        command = self.home / ".local" / "bin" / "zarvo"
        command.parent.mkdir(parents=True)
        command.write_text("#!/bin/sh\necho not zarvo\n")
        before = snapshot(self.home)
        out = self.run_sh("--install", expect=1)
        self.assertIn(f"{command} exists and is not Zarvo's", out)
        self.assertEqual(snapshot(self.home), before)

    def test_a_file_changed_after_installing_is_kept(self):
        self.run_sh("--install")
        entry = self.data_home() / "applications" / "zarvo.desktop"
        entry.write_text(entry.read_text() + "NoDisplay=true\n")
        out = self.run_sh("--uninstall")
        self.assertIn(f"kept {entry}: it was changed after it was installed", out)
        self.assertTrue(entry.is_file())
        self.assertFalse((self.home / ".local" / "bin" / "zarvo").exists())
        self.assertEqual(sorted(p.name for p in self.home.rglob("*") if p.is_file()),
                         ["zarvo.desktop"])


if __name__ == "__main__":
    unittest.main()
