"""Runs every end-to-end test and ends with one line "N passed, N failed".

A skipped test counts as failed: nothing here may go quietly untested.
Exits non-zero when anything failed or nothing ran.
"""

import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True


def test_id(test) -> str:
    # A failing subtest stands for the test that holds it.
    return getattr(test, "test_case", test).id()


def main() -> int:
    here = Path(__file__).resolve().parent
    suite = unittest.defaultTestLoader.discover(str(here), pattern="test_*.py", top_level_dir=str(here))
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    problems = result.failures + result.errors + [(t, "skipped") for t, _ in result.skipped]
    failed = {test_id(t) for t, _ in problems} | {test_id(t) for t in result.unexpectedSuccesses}
    # Errors of a class set-up belong to tests that never ran.
    ran_and_failed = sum(1 for name in failed if not name.startswith(("setUpClass", "tearDownClass", "setUpModule")))
    passed = result.testsRun - ran_and_failed
    print(f"{passed} passed, {len(failed)} failed", flush=True)
    return 0 if not failed and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
