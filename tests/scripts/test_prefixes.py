"""How the scripts treat Wine prefixes (scripts/lib/wine.sh, scripts/run.sh): a prefix of
Zarvo's own in which no program starts any more is made again, keeping its WIN.INI; a prefix
the user named is never remade, and run.sh never ends its wineserver.

A prefix "in which no program starts" is the state a prefix made before 32-bit Wine was
installed is left in: registry and time stamp in place, but no 32-bit system for the loader
that /usr/bin/wine then runs ("could not load kernel32.dll"). The tests lay one out by hand."""
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("ZARVO_BUILD_ROOT", ROOT / "build"))
WORKING = BUILD / "scripts-prefix"  # a prefix made once and kept, like the other tiers'
WINE_ENV = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


def bash(script, prefix, **env):
    """Runs a bash snippet with scripts/lib/wine.sh sourced and WINEPREFIX set."""
    full_env = dict(os.environ, **WINE_ENV, WINEPREFIX=str(prefix), **env)
    full_env.pop("DISPLAY", None)
    return subprocess.run(["bash", "-c", f"set -euo pipefail; source scripts/lib/wine.sh; {script}"],
                          cwd=ROOT, env=full_env, capture_output=True, text=True, timeout=300)


def programs_start(prefix):
    result = subprocess.run(["wine", "cmd", "/c", "exit"], env=dict(os.environ, **WINE_ENV,
                            WINEPREFIX=str(prefix)), capture_output=True, text=True, timeout=120)
    return result.returncode == 0


def stop_wineserver(prefix):
    env = dict(os.environ, WINEPREFIX=str(prefix))
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
    subprocess.run(["wineserver", "-w"], env=env, capture_output=True)


def lay_out_broken_prefix(where, win_ini=None):
    """A prefix whose registry says it is made but which holds no system to start."""
    where.mkdir(parents=True)
    for name in ("system.reg", "user.reg", "userdef.reg", ".update-timestamp"):
        shutil.copy(WORKING / name, where / name)
    windows = where / "drive_c" / "windows"
    (windows / "system32").mkdir(parents=True)
    (where / "dosdevices").mkdir()
    (where / "dosdevices" / "c:").symlink_to("../drive_c")
    if win_ini is not None:
        (windows / "win.ini").write_bytes(win_ini)


def contents(top):
    """The bytes of every file under top, by path."""
    return {str(p.relative_to(top)): p.read_bytes() for p in Path(top).rglob("*")
            if p.is_file() and not p.is_symlink()}


def wineserver_shim(folder):
    """A wineserver first on PATH that logs each call with its prefix, then runs the real one."""
    real = shutil.which("wineserver")
    log = folder / "wineserver.log"
    shim = folder / "bin" / "wineserver"
    shim.parent.mkdir()
    shim.write_text(f'#!/bin/sh\necho "$* prefix=$WINEPREFIX" >>"{log}"\nexec "{real}" "$@"\n')
    shim.chmod(0o755)
    return shim.parent, log


class PrefixTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        result = bash("wine_prefix_prepare own", WORKING)
        assert result.returncode == 0, result.stderr
        stop_wineserver(WORKING)

    def setUp(self):
        BUILD.mkdir(parents=True, exist_ok=True)
        self.tmp = Path(tempfile.mkdtemp(prefix="scripts-test-", dir=BUILD))

    def tearDown(self):
        for prefix in self.tmp.glob("*prefix*"):
            stop_wineserver(prefix)
        shutil.rmtree(self.tmp)

    def test_own_prefix_where_no_program_starts_is_made_again_keeping_its_win_ini(self):
        prefix = self.tmp / "own-prefix"
        settings = b"[Zarvo]\r\nStartApps=3\r\nConfig File=c:\\menus\\zarvo.ini\r\n"
        lay_out_broken_prefix(prefix, settings)
        self.assertFalse(programs_start(prefix), "the laid-out prefix is not broken")

        result = bash("wine_prefix_prepare own; wine_kind", prefix)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("no program starts in the Wine prefix", result.stderr)
        kind = result.stdout.split()[-1]
        self.assertEqual((prefix / ".zarvo-prefix").read_text(), f"wine={kind}\n")
        self.assertEqual((prefix / "drive_c" / "windows" / "win.ini").read_bytes(), settings)
        self.assertTrue(programs_start(prefix))

    def test_own_prefix_recorded_for_another_wine_that_still_works_is_kept(self):
        (WORKING / ".zarvo-prefix").write_text("wine=64\n")
        keep = WORKING / "drive_c" / "kept-by-the-test"
        keep.write_text("x")
        try:
            result = bash("wine_prefix_prepare own; wine_kind", WORKING)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertNotIn("again", result.stderr)
            self.assertTrue(keep.exists(), "a working prefix was made again")
            kind = result.stdout.split()[-1]
            self.assertEqual((WORKING / ".zarvo-prefix").read_text(), f"wine={kind}\n")
        finally:
            keep.unlink(missing_ok=True)
            stop_wineserver(WORKING)

    def run_sh_virtual(self, prefix):
        shim_dir, log = wineserver_shim(self.tmp)
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(WINEPREFIX=str(prefix), XDG_DATA_HOME=str(self.tmp / "data"),
                   PATH=f"{shim_dir}:{env['PATH']}")
        result = subprocess.run([str(ROOT / "scripts" / "run.sh"), "--virtual"], env=env,
                                capture_output=True, text=True, timeout=300,
                                stdin=subprocess.DEVNULL)
        calls = log.read_text().splitlines() if log.exists() else []
        return result, calls

    def test_user_prefix_where_no_program_starts_is_left_alone_and_explained(self):
        prefix = self.tmp / "user-prefix"
        lay_out_broken_prefix(prefix, b"[Zarvo]\r\n")
        (prefix / "drive_c" / "letter.txt").write_bytes(b"the user's own file")
        before = contents(prefix / "drive_c")
        result, calls = self.run_sh_virtual(prefix)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(f"WINEPREFIX={prefix}", result.stderr)
        self.assertIn("never remakes a prefix you named", result.stderr)
        self.assertIn(f'mv "{prefix}" "{prefix}.old"', result.stderr)
        # Not made again: still the same files, still no program starting in it, no record.
        self.assertEqual(contents(prefix / "drive_c"), before)
        self.assertFalse((prefix / ".zarvo-prefix").exists())
        self.assertFalse(programs_start(prefix))
        self.assertEqual([c for c in calls if c.startswith("-k")], [])

    def test_run_in_a_user_prefix_never_ends_its_wineserver(self):
        result, calls = self.run_sh_virtual(WORKING)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        shot = Path(result.stdout.strip().splitlines()[-1])
        self.assertTrue(shot.is_file() and shot.read_bytes()[:4] == b"\x89PNG", result.stdout)
        self.assertEqual([c for c in calls if c.startswith("-k")], [], calls)
        stop_wineserver(WORKING)
        # The virtual display's Managed=N was the run's alone.
        self.assertNotIn('"Managed"="N"', (WORKING / "user.reg").read_text())


if __name__ == "__main__":
    unittest.main()
