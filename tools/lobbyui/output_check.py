"""The lobby generators' --check: a generator writes into a scratch folder in place of its OUT folder, and
every file it makes must equal the committed one."""

import filecmp
import os
import tempfile


def check_generator(script, what, command):
    """Runs script["main"] with script["OUT"] pointed at a scratch folder; 0 when every file it writes
    equals the committed file, else 1 with the names that differ."""
    committed = script["OUT"]
    with tempfile.TemporaryDirectory() as scratch:
        script["OUT"] = scratch
        try:
            script["main"]()
        finally:
            script["OUT"] = committed
        stale = [name for name in sorted(os.listdir(scratch))
                 if not os.path.exists(os.path.join(committed, name))
                 or not filecmp.cmp(os.path.join(scratch, name), os.path.join(committed, name), shallow=False)]
    if stale:
        print("%s out of date (run %s): %s" % (what, command, ", ".join(stale)))
        return 1
    return 0
