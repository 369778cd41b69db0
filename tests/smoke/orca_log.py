#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Runs Orca (its arguments follow) with its debug log written a line at a time: Orca
opens the file with Python's default buffer, and orca_client.py, which reads what Orca
spoke from it while the game runs, must see each line as soon as Orca writes it."""
import builtins
import runpy
import sys

real_open = builtins.open


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if "w" in mode and "b" not in mode and buffering == -1:
        buffering = 1
    return real_open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
