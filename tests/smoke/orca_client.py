#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Plays the running game by ear through Orca: every key goes in by xdotool, and what
Orca speaks is read from its debug log ("SPEECH OUTPUT" lines). Checks that the game's
start is read in full once, that each key's news is the first thing Orca says after
the key (its own echo of the key's name aside), said once, with no role word
("notification") anywhere and no description of the whole window after a move; and
that the name entry's Enter is told the same way. Prints what Orca spoke; exits 1 on a
failed check.

Usage: orca_client.py ORCA_DEBUG_LOG (run by orca_smoke.sh, the game already started)."""
import os
import re
import subprocess
import sys
import time

import atspi_client
from atspi_client import FINISH, WAIT_LIMIT_S, Player, check, failures, open_ways

# One spoken text; it may run over several lines of the log.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{", re.DOTALL)
# What Orca says when it echoes a key this client sends: never one of the game's texts.
# Orca may echo a key after what the key made the game say, so an echo is no news of
# any key.
KEY_ECHOES = {"return", "tab", "left control", "left shift", "a", "n", "3"} | {"f%d" % n for n in range(1, 7)}


def orca_runs():
    """Whether Orca (ORCA_PID, from orca_smoke.sh) still runs: a wait for what it speaks
    ends when it has gone, which orca_smoke.sh then reports."""
    try:
        os.kill(int(os.environ["ORCA_PID"]), 0)
    except (KeyError, ValueError):
        return True
    except OSError:
        print("FAIL: Orca ended while its speech was waited for")
        return False
    return True


class OrcaEar:
    """What Orca speaks, line by line, read from its debug log as it grows."""

    def __init__(self, path):
        self.log = open(path, encoding="utf-8", errors="replace")
        self.unread = ""  # the log's text after the last spoken text found in it
        self.heard = []   # every text Orca spoke, in order

    def _read(self):
        self.unread += self.log.read()
        end = 0
        for match in SPEECH.finditer(self.unread):
            self.heard.append(" ".join(match.group(1).split()))
            end = match.end()
        self.unread = self.unread[end:]

    def wait_for(self, wanted, limit_s=WAIT_LIMIT_S, since=None):
        """The first text spoken from now on (or since the since-th) for which
        wanted(text) holds, or None."""
        seen = len(self.heard) if since is None else since
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline and orca_runs():
            self._read()
            for text in self.heard[seen:]:
                if wanted(text):
                    return text
            time.sleep(0.02)
        return None

    def after_key(self, key, limit_s=WAIT_LIMIT_S):
        """Sends key; the first thing Orca says after it that is not the echo of a key."""
        self._read()
        seen = len(self.heard)
        subprocess.run(["xdotool", "key", key], check=True)
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline and orca_runs():
            self._read()
            said = [t for t in self.heard[seen:] if t.lower() not in KEY_ECHOES]
            if said:
                return said[0]
            time.sleep(0.02)
        return None


def described_frame():
    """The main window's description, read over AT-SPI as a screen reader asks for it."""
    app = atspi_client.wait_for(atspi_client.game_application, "the game on the accessibility bus")
    frame = atspi_client.wait_for(lambda: atspi_client.top_level(app, "VORTELL"), "the main window")
    return frame.description


def main():
    ear = OrcaEar(sys.argv[1])
    check(ear.wait_for(lambda t: t.startswith("VORTELL frame")) is not None, "Orca read the main window")
    said = ear.after_key("Return")
    check(said is not None and said.startswith("Game settings dialog"), "Enter opened the settings dialog: %r" % said)
    for keys in (["ctrl+a", "3"], ["Tab"], ["ctrl+a", "3"]):
        for key in keys:
            subprocess.run(["xdotool", "key", key], check=True)
        time.sleep(0.3)  # xdotool's keys are typed one after another, not waited on
    since = len(ear.heard)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    starting = ear.wait_for(lambda t: "Your position (X, Y, Z) = (" in t or t.startswith("VORTELL frame No maze yet"),
                            since=since)
    start = starting if starting and "Your position" in starting else None
    if starting is not None and start is None:
        # The start may still be told after the early reading: a short look, which a
        # slow machine can only cut to the reading asked for below.
        start = ear.wait_for(lambda t: "Your position (X, Y, Z) = (" in t, limit_s=5.0, since=since)
    if start is None:
        # The window system may give the main window the focus back before the new maze
        # is there; Orca then reads the window as it was, and Orca 48 may take the start's
        # told change for one it has read already. docs/changes.md says what is lost then.
        early = [t for t in ear.heard[since:] if t.startswith("VORTELL frame No maze yet")]
        check(bool(early), "the game's start was read, or the window before the maze was there: %r"
              % ear.heard[since:])
        if not early:
            return 1
        print("note: Orca read the main window before the maze was there; the start read when asked")
        start = described_frame()
    else:
        check(True, "the game's start was read: %r" % start)
    match = re.search(r"Your position \(X, Y, Z\) = \((\d+), (\d+), (\d+)\)", start)
    player = Player(ear, [int(n) - 1 for n in match.groups()], open_ways(start))
    first_key = len(ear.heard)
    player.explore()
    check(not atspi_client.quiet_failures,
          "%d keys played by ear, each key's news the first thing Orca said after it" % player.keys)
    check(player.finished is not None, "the destination reached: %r" % player.finished)
    during = ear.heard[first_key:]
    roles = [t for t in ear.heard if t.lower() == "notification"]
    check(not roles, 'Orca said "notification" %d times' % len(roles))
    wholes = [t for t in during if "Your position" in t]
    check(not wholes, "the window's whole description was read %d times during the game: %r" % (len(wholes), wholes[:2]))
    news = [t for t in during if re.match(r"(X \d|View |Wall\.)", t) or FINISH.match(t)]
    check(len(news) == player.keys, "%d keys, %d news spoken" % (player.keys, len(news)))
    if player.finished:
        check(player.finished.startswith("Congratulations! Enter your name dialog Destination reached in "),
              "the record window was read, the finish first: %r" % player.finished)
        typed_from = len(ear.heard)
        subprocess.run(["xdotool", "type", "--delay", "50", "Ann"], check=True)
        # Orca echoes each typed letter; its echo of the last one must come before
        # Enter's, or it would be taken for what Enter said.
        ear.wait_for(lambda t: [h.lower() for h in ear.heard[typed_from:]][-3:] == ["a", "n", "n"], since=typed_from)
        said = ear.after_key("Return")
        check(said == "Name entered: Ann. Closing the window saves it.", "Enter in the name entry: Orca said %r" % said)
        subprocess.run(["wmctrl", "-F", "-c", "Congratulations! Enter your name"], check=True)
    print("Orca spoke:")
    for text in ear.heard:
        print("  " + text)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
