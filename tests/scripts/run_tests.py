#!/usr/bin/env python3
"""Runs the tests of the scripts (tests/scripts/test_*.py) and writes "<passed> <failed>" to
the file named by the first argument. A skipped test counts as failed: nothing here may
pass by not running."""
import sys
import unittest
from pathlib import Path


def main(counts):
    here = Path(__file__).resolve().parent
    suite = unittest.defaultTestLoader.discover(str(here), pattern="test_*.py")
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    failed = len(result.failures) + len(result.errors) + len(result.skipped)
    Path(counts).write_text(f"{result.testsRun - failed} {failed}\n")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
