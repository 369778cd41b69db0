#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives the running game the way a screen reader does, over AT-SPI: presses the main
window's buttons with doAction, closes the windows they open, starts a game and counts
the events that the clock sends. Prints what it measured; exits 1 on a failed check.

Run by atspi_smoke.sh on a private session bus, with the game already started."""
import subprocess
import sys
import time
from collections import Counter

import pyatspi
from gi.repository import GLib

PRESS_LIMIT_S = 1.0   # a press that takes longer is one that waited on a window
CLOCK_WATCH_S = 5.0
failures = []


def check(ok, message):
    print(("ok: " if ok else "FAIL: ") + message)
    if not ok:
        failures.append(message)


def wait_for(find, what, limit_s=10.0):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    print("FAIL: " + what + " did not appear")
    sys.exit(1)


def game_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "VORTELL":
            return app
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def top_level(app, name):
    for window in app:
        if window is not None and window.name == name and showing(window):
            return window
    return None


def descendant(root, name, role):
    return pyatspi.findDescendant(root, lambda a: a is not None and a.name == name and a.getRole() == role)


def press(button):
    started = time.monotonic()
    button.queryAction().doAction(0)
    return time.monotonic() - started


def press_and_time(frame, label):
    button = descendant(frame, label, pyatspi.ROLE_PUSH_BUTTON)
    check(button is not None, 'button "%s" found' % label)
    if button is None:
        sys.exit(1)
    seconds = press(button)
    check(seconds < PRESS_LIMIT_S, 'doAction on "%s" returned in %.3f s' % (label, seconds))


def close_by_button(app, window_name, button_name):
    window = wait_for(lambda: top_level(app, window_name), 'the window "%s"' % window_name)
    button = descendant(window, button_name, pyatspi.ROLE_PUSH_BUTTON)
    check(button is not None, '"%s" has its "%s" button' % (window_name, button_name))
    press(button)
    wait_for(lambda: None if top_level(app, window_name) else True, 'the closing of "%s"' % window_name)


def count_events(seconds):
    events = Counter()

    def on_event(event):
        try:
            events[(event.source.name, event.type)] += 1
        except Exception:  # a source gone meanwhile
            events[("?", event.type)] += 1

    pyatspi.Registry.registerEventListener(on_event, "object")
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_event, "object")
    return events


def main():
    app = wait_for(game_application, "the game on the accessibility bus")
    frame = wait_for(lambda: top_level(app, "VORTELL"), "the main window")
    check(frame.getRole() == pyatspi.ROLE_FRAME, "main window role is %s" % frame.getRoleName())

    press_and_time(frame, "Help")
    close_by_button(app, "Help", "Ok")
    press_and_time(frame, "About")
    # The About box is captioned with the game's title, like the main window.
    def about_box():
        return next((w for w in app if w is not None and w.name == "VORTELL"
                     and w.getRole() != pyatspi.ROLE_FRAME and showing(w)), None)
    about = wait_for(about_box, "the About message")
    press(descendant(about, "OK", pyatspi.ROLE_PUSH_BUTTON))
    # While a modal window is open the main window's buttons take no press.
    wait_for(lambda: None if about_box() else True, "the closing of the About message")
    press_and_time(frame, "View highscores")
    wait_for(lambda: top_level(app, "Highscores"), 'the window "Highscores"')
    subprocess.run(["wmctrl", "-F", "-c", "Highscores"], check=True)
    wait_for(lambda: None if top_level(app, "Highscores") else True, 'the closing of "Highscores"')

    press_and_time(frame, "Start !")
    close_by_button(app, "Game settings", "Ok")
    clock = wait_for(lambda: descendant(frame, "Seconds", pyatspi.ROLE_LABEL), "the clock label")
    events = count_events(CLOCK_WATCH_S)
    from_clock = sum(n for (source, _), n in events.items() if source == "Seconds")
    check(from_clock == 0, "events from the clock in %.0f s of a game: %d %s"
          % (CLOCK_WATCH_S, from_clock, dict(events)))
    reading = clock.description
    check(reading.isdigit() and int(reading) >= CLOCK_WATCH_S - 1,
          'the clock read when asked: "%s"' % reading)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
