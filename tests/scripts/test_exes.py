"""The Windows builds as people's machines need them, checked by scripts/check-exe.py: the
built zarvo.exe and zarvocheck.exe of each build, and small programs linked here to show that the check fails
on what a toolchain default could add later (a manifest asking for an execution level, a
runtime DLL, a link time stamp) and on a program of Zarvo's own without the UTF-8 code page."""
import os
import re
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("ZARVO_BUILD_ROOT", ROOT / "build"))
CHECK = ROOT / "scripts" / "check-exe.py"


def check(exe, *args):
    result = subprocess.run([str(CHECK), str(exe), *args], capture_output=True, text=True)
    return result.returncode, result.stdout


def project_version(build):
    cache = (BUILD / build / "CMakeCache.txt").read_text()
    return re.search(r"^CMAKE_PROJECT_VERSION:\w+=(.+)$", cache, re.M).group(1)


class BuiltPrograms(unittest.TestCase):
    def test_each_build_is_what_people_can_run(self):
        for build, bits in (("windows32", "32"), ("windows", "64")):
            with self.subTest(build=build):
                exe = BUILD / build / "src" / "ui" / "zarvo.exe"
                self.assertTrue(exe.is_file(), f"{exe} was not built")
                status, out = check(exe, "--bits", bits, "--version", project_version(build))
                self.assertEqual(status, 0, out)
                self.assertIn(f"{bits}-bit", out)
                self.assertIn("UTF-8 code page", out)
                checker = BUILD / build / "src" / "check" / "zarvocheck.exe"
                self.assertTrue(checker.is_file(), f"{checker} was not built")
                status, out = check(checker, "--bits", bits)
                self.assertEqual(status, 0, out)
                self.assertIn("UTF-8 code page", out)


MANIFEST = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
{body}
</assembly>
"""
TRUST_INFO = """<trustInfo xmlns="urn:schemas-microsoft-com:asm.v3"><security><requestedPrivileges>
<requestedExecutionLevel level="asInvoker" uiAccess="false"/>
</requestedPrivileges></security></trustInfo>"""
COMMON_CONTROLS = """<dependency><dependentAssembly><assemblyIdentity type="win32"
name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="*"
publicKeyToken="6595b64144ccf1df" language="*"/></dependentAssembly></dependency>"""
SETTINGS = """<application xmlns="urn:schemas-microsoft-com:asm.v3"><windowsSettings>
{}
</windowsSettings></application>"""
UTF8_PAGE = """<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>"""
DPI = """<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">{v2}</dpiAwareness>
<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">{old}</dpiAware>"""
# What Zarvo's own programs carry: the UTF-8 code page and per-monitor DPI awareness.
UTF8 = SETTINGS.format(UTF8_PAGE + DPI.format(v2="PerMonitorV2", old="true/pm"))
VERSION_RC = """1 VERSIONINFO
FILEVERSION 9, 8, 7, 0
PRODUCTVERSION 9, 8, 7, 0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904E4"
    BEGIN
      VALUE "FileVersion", "9.8.7"
      VALUE "ProductVersion", "9.8.7"
    END
  END
END
"""


# How the builds link (cmake/mingw-w64.cmake).
LINK = ["-static", "-Wl,--no-insert-timestamp", "-Wl,--file-alignment,4096"]


class CheckerFindsFaults(unittest.TestCase):
    """Each row links a program, then runs the check on it."""

    CASES = [
        # name, compiler, manifest body or None, extra rc, link flags, check args, problem;
        # the exe is probe.exe unless the name says zarvo*.exe
        ("plain static program", "i686", None, "", LINK,
         ["--bits", "32"], None),
        ("manifest asking for an execution level", "i686", TRUST_INFO, "",
         LINK, [], "requests an execution level (level=\"asInvoker\""),
        ("manifest without one (common controls only)", "i686", COMMON_CONTROLS, "",
         LINK, [], None),
        ("C++ runtime as DLLs", "i686", None, "", ["-Wl,--no-insert-timestamp", "-Wl,--file-alignment,4096"], [],
         "imports libstdc++-6.dll, which is not a system DLL"),
        ("link time stamp", "i686", None, "", ["-static", "-Wl,--file-alignment,4096"], [], "link time stamp"),
        ("zarvo.exe with its sections at the linker's 512-byte steps", "x86_64", UTF8, "",
         ["-static", "-Wl,--no-insert-timestamp"], [], "stored at 512-byte steps in the file"),
        ("64-bit where 32 is asked for", "x86_64", None, "",
         LINK, ["--bits", "32"],
         "a 64-bit program where a 32-bit one was asked for"),
        ("another version", "i686", None, VERSION_RC, LINK,
         ["--version", "1.0.0"], "FileVersion is '9.8.7', not '1.0.0'"),
        ("zarvo.exe without a manifest", "i686", None, "",
         LINK, [], "does not set the UTF-8 active code page"),
        ("zarvocheck.exe with a common-controls manifest only", "x86_64", COMMON_CONTROLS, "",
         LINK, [], "does not set the UTF-8 active code page"),
        ("zarvo.exe with the UTF-8 code page and DPI awareness", "i686", UTF8, "",
         LINK, ["--bits", "32"], None),
        ("zarvo64.exe with the UTF-8 code page and an execution level", "x86_64",
         UTF8 + TRUST_INFO, "", LINK, [],
         "requests an execution level"),
        ("zarvo.exe without a manifest is not DPI aware", "i686", None, "",
         LINK, [],
         "does not declare per-monitor DPI awareness version 2"),
        ("zarvo.exe with the UTF-8 code page only", "i686", SETTINGS.format(UTF8_PAGE), "",
         LINK, [],
         "does not declare per-monitor DPI awareness version 2"),
        ("zarvo.exe aware of the system DPI only", "i686",
         SETTINGS.format(UTF8_PAGE + DPI.format(v2="System", old="true")), "",
         LINK, [], "does not declare dpiAware true/pm"),
    ]

    def link(self, folder, arch, manifest, rc, flags, name="probe.exe"):
        source = folder / "main.cpp"
        # A C++ stream, so that the runtime is linked in (statically or not).
        source.write_text("#include <iostream>\nint main() { std::cout << 1; return 0; }\n")
        objects = []
        if manifest is not None or rc:
            resource = folder / "res.rc"
            text = rc
            if manifest is not None:
                (folder / "app.manifest").write_text(MANIFEST.format(body=manifest))
                text += '1 24 "app.manifest"\n'
            resource.write_text(text)
            subprocess.run([f"{arch}-w64-mingw32-windres", "-O", "coff", str(resource),
                            str(folder / "res.o")], check=True, cwd=folder)
            objects.append(str(folder / "res.o"))
        exe = folder / name
        subprocess.run([f"{arch}-w64-mingw32-g++-posix", str(source), *objects, *flags,
                        "-o", str(exe)], check=True, capture_output=True)
        return exe

    def test_rows(self):
        for name, arch, manifest, rc, flags, args, problem in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                named = re.match(r"(zarvo\w*\.exe)", name)
                exe = self.link(Path(tmp), arch, manifest, rc, flags,
                                named.group(1) if named else "probe.exe")
                status, out = check(exe, *args)
                if problem is None:
                    self.assertEqual(status, 0, out)
                else:
                    self.assertEqual(status, 1, out)
                    self.assertIn(problem, out)

    def test_a_file_that_is_no_program(self):
        with tempfile.NamedTemporaryFile(suffix=".exe") as f:
            f.write(b"MZ" + b"\0" * 100)
            f.flush()
            status, out = check(f.name)
        self.assertEqual(status, 1)
        self.assertIn("cannot read it as a Windows program", out)


if __name__ == "__main__":
    unittest.main()
