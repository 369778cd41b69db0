#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca (its arguments follow) with its debug log written a line at a time: Orca
opens the file with Python's default buffer, and orca_client.py, which reads what Orca
spoke from it while the game runs, must see each line as soon as Orca writes it.

The process goes by a name of its own, not Orca's "orca": an Orca started with --replace
kills every process of its user so named, machine-wide (pgrep -u UID -x orca), and a
test run beside this one, on a session of its own, would kill this one."""
import builtins
import ctypes
import runpy
import sys
import types

real_open = builtins.open


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if "w" in mode and "b" not in mode and buffering == -1:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_open


def own_process_name(_name):
    """Stands for setproctitle's, which Orca asks first to name its process."""
    ctypes.CDLL("libc.so.6").prctl(15, b"orca-smoke", 0, 0, 0)  # PR_SET_NAME


process_title = types.ModuleType("setproctitle")
process_title.setproctitle = own_process_name
sys.modules["setproctitle"] = process_title
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
