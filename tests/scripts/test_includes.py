"""The layers of the source tree, as scripts/check-includes.py holds them to the rows of
docs/ARCHITECTURE.md: the tree as it is, and small trees that break one rule each."""
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check-includes.py"

ROWS = """# Modules

```includes
text:
report: text platform resources
launch: text report platform resources
platform: text
resources:
```
"""

# The smallest tree the rows above describe, every include allowed.
CLEAN = {
    "src/text/text.h": "#pragma once\n#include <cstddef>\n",
    "src/text/text.cpp": '#include "text/text.h"\n',
    "src/report/report.h": '#include "platform/handles.h"\n#include "text/text.h"\n',
    "src/report/report.cpp": '#include "report/report.h"\n#include "messages.h"\n',
    "src/launch/launch.cpp": '#include "report/report.h"\n#include "resource.h"\n#include "version.h"\n',
    "src/platform/handles.h": "#pragma once\n",
    "src/platform/win32/files.cpp": '#include <windows.h>\n#include "text/text.h"\n'
                                    '#include "platform/win32/late_bound.h"\n',
    "src/platform/win32/late_bound.h": "#pragma once\n",
    "resources/resource.h": "#define IDS_X 1\n",
    "resources/messages.h": "#define MSG_X \"x\"\n",
    "resources/version.h.in": "#define VERSION \"@PROJECT_VERSION@\"\n",
    "resources/zarvo.rc": '#include <windows.h>\n#include "resource.h"\n#include "messages.h"\n',
}


def run(tree):
    with tempfile.TemporaryDirectory() as temp:
        root = Path(temp)
        for name, text in tree.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([str(CHECK), "--root", str(root)], capture_output=True, text=True)
        return result.returncode, result.stdout


def changed():
    tree = dict(CLEAN)
    tree["docs/ARCHITECTURE.md"] = ROWS
    return tree


class Layers(unittest.TestCase):
    def test_the_source_tree_keeps_its_layers(self):
        result = subprocess.run([str(CHECK)], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_a_tree_within_its_rows_passes(self):
        self.assertEqual(run(changed()), (0, ""))

    def test_an_include_its_row_does_not_allow_fails_naming_file_line_and_modules(self):
        cases = [
            # (file, text, what the fault line says)
            ("src/text/text.cpp", '#include "text/text.h"\n#include "report/report.h"\n',
             'src/text/text.cpp:2: text may not include report ("report/report.h")'),
            ("src/text/text.h", '#pragma once\n  #  include "platform/handles.h"\n',
             'src/text/text.h:2: text may not include platform ("platform/handles.h")'),
            ("src/text/text.cpp", '#include "resource.h"\n',
             'src/text/text.cpp:1: text may not include resources ("resource.h")'),
            ("src/platform/win32/files.cpp", '#include "report/report.h"\n',
             'src/platform/win32/files.cpp:1: platform may not include report ("report/report.h")'),
            ("resources/zarvo.rc", '#include "text/text.h"\n',
             'resources/zarvo.rc:1: resources may not include text ("text/text.h")'),
            ("src/report/report.cpp", '#include "launch/launch.h"\n',
             'src/report/report.cpp:1: report may not include launch ("launch/launch.h")'),
            ("src/launch/launch.cpp", '#include "nowhere/thing.h"\n',
             'src/launch/launch.cpp:1: includes "nowhere/thing.h", which is in no module'),
            ("src/launch/launch.cpp", '#include "missing.h"\n',
             'src/launch/launch.cpp:1: includes "missing.h", which is in no module'),
            # The platform's implementation, named by a module that may include platform
            # and by the platform's own interface.
            ("src/report/report.cpp", '#include "platform/win32/late_bound.h"\n',
             'src/report/report.cpp:1: includes "platform/win32/late_bound.h", the platform\'s '
             'implementation: only src/platform/win32 may; others include the headers of src/platform'),
            ("src/platform/handles.h", '#pragma once\n#include "platform/win32/late_bound.h"\n',
             'src/platform/handles.h:2: includes "platform/win32/late_bound.h", the platform\'s '
             'implementation: only src/platform/win32 may; others include the headers of src/platform'),
        ]
        for name, text, fault in cases:
            with self.subTest(file=name, text=text):
                tree = changed()
                tree[name] = text
                status, out = run(tree)
                self.assertEqual(status, 1, out)
                self.assertEqual(out.splitlines(), [fault])

    def test_the_real_tree_fails_with_the_implementation_planted_in_ui(self):
        # The real source tree, with one include of the implementation added to ui.
        with tempfile.TemporaryDirectory() as temp:
            root = Path(temp)
            for folder in ("src", "resources", "docs"):
                shutil.copytree(ROOT / folder, root / folder)
            planted = root / "src" / "ui" / "dpi.cpp"
            planted.write_text('#include "platform/win32/late_bound.h"\n' + planted.read_text())
            result = subprocess.run([str(CHECK), "--root", str(root)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertEqual(result.stdout.splitlines(),
                         ['src/ui/dpi.cpp:1: includes "platform/win32/late_bound.h", the platform\'s '
                          'implementation: only src/platform/win32 may; others include the headers of src/platform'])

    def test_what_is_not_an_include_of_ours_is_not_checked(self):
        tree = changed()
        tree["src/text/text.cpp"] = ('#include <windows.h>\n// #include "report/report.h"\n'
                                     'const char* s = "#include \\"report/report.h\\"";\n')
        self.assertEqual(run(tree), (0, ""))

    def test_rows_that_do_not_describe_the_tree_fail(self):
        no_row = changed()
        no_row["src/ui/main.cpp"] = '#include "text/text.h"\n'
        self.assertEqual(run(no_row), (1, "docs/ARCHITECTURE.md: no row for the module ui\n"))

        unknown = changed()
        unknown["docs/ARCHITECTURE.md"] = ROWS.replace("text:\n", "text: menus\n")
        self.assertEqual(
            run(unknown),
            (1, "docs/ARCHITECTURE.md: the row of text names menus, which is no module\n"))

        for rows, message in (
            ("# Modules\n", "no ```includes block"),
            (ROWS.rsplit("```", 1)[0], "the ```includes block is not closed"),
            (ROWS.replace("text:\n", "text\n"), 'not a row "module: modules"'),
            (ROWS.replace("platform: text\n", "platform: text\nplatform: report\n"),
             "a second row for platform"),
        ):
            with self.subTest(message=message):
                tree = changed()
                tree["docs/ARCHITECTURE.md"] = rows
                status, out = run(tree)
                self.assertEqual(status, 2, out)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
