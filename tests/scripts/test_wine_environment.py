"""What scripts/lib/wine.sh sets up for a Wine run: the tests' settings against the user's
own, and the loader exported for the programs that start Zarvo themselves."""
import os
import subprocess
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("ZARVO_BUILD_ROOT", ROOT / "build"))


def wine_sh(script, **env):
    """Runs a bash snippet with scripts/lib/wine.sh sourced; returns its standard output."""
    full_env = {k: v for k, v in os.environ.items()
                if k not in ("WINEDEBUG", "WINEDLLOVERRIDES", "WINELOADER", "ZARVO_WINE")}
    full_env.update(env)
    result = subprocess.run(["bash", "-c", f"set -euo pipefail; source scripts/lib/wine.sh; {script}"],
                            cwd=ROOT, env=full_env, capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError(result.stderr)
    return result.stdout


SHOW = 'echo "${WINEDEBUG-unset}|${WINEDLLOVERRIDES-unset}"'


class WineEnvironment(unittest.TestCase):
    def test_tests_set_their_overrides_and_the_user_keeps_his(self):
        cases = [
            # (kind, what the caller had, what the run gets)
            ("tests", {}, "-all|mscoree,mshtml="),
            ("tests", {"WINEDLLOVERRIDES": "winemenubuilder.exe=d"}, "-all|mscoree,mshtml="),
            ("user", {}, "-all|mscoree,mshtml="),
            ("user", {"WINEDLLOVERRIDES": "winemenubuilder.exe=d"}, "-all|winemenubuilder.exe=d"),
            ("user", {"WINEDEBUG": "+seh"}, "+seh|mscoree,mshtml="),
        ]
        for kind, had, gets in cases:
            with self.subTest(kind=kind, had=had):
                # Exported: the programs the script starts see the same.
                out = wine_sh(f"wine_environment {kind}; bash -c '{SHOW}'", **had)
                self.assertEqual(out.strip(), gets)
        with self.assertRaises(AssertionError):
            wine_sh("wine_environment nobody")

    def test_each_build_is_started_by_the_loader_of_its_kind(self):
        show = 'bash -c \'echo "$ZARVO_WINE|${WINELOADER-unset}"\''
        exe32 = BUILD / "windows32" / "src" / "ui" / "zarvo.exe"
        exe64 = BUILD / "windows" / "src" / "ui" / "zarvo.exe"
        for exe in (exe32, exe64):
            self.assertTrue(exe.is_file(), f"{exe} was not built")
        # A WINELOADER left over from a 64-bit run must not follow a 32-bit one.
        out = wine_sh(f'wine_loader_export "{exe32}"; {show}', WINELOADER="/somewhere/wine64")
        self.assertEqual(out.strip(), "wine|unset")
        loader64 = wine_sh("wine_loader64").strip()
        self.assertTrue(loader64, "no 64-bit loader")
        out = wine_sh(f'wine_loader_export "{exe64}"; {show}')
        self.assertEqual(out.strip(), f"{loader64}|{loader64}")


if __name__ == "__main__":
    unittest.main()
