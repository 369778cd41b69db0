#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives the running game the way a screen reader does, over AT-SPI: presses the main
window's buttons with doAction, closes the windows they open, starts a game and counts
the events that the clock sends, reads the buttons' keys, then plays the game by ear to
its end: every arrow and view key must announce what it did, as the client itself
expects from what was announced before, by Qt's announcement events where Qt has them
(else by notifications), with no change of the main window's description told meanwhile
(a screen reader would read it all after each key); the name entry's Enter must
announce from a window of its own, so a screen reader does not read the dialog again
first; a second game is given up by Escape and Yes, which the main window announces.
Prints what
it measured; exits 1 on a failed check.

Run by atspi_smoke.sh on a private session bus, with the game already started."""
import re
import subprocess
import sys
import time
from collections import Counter

import pyatspi
from gi.repository import Atspi, GLib

# Every wait for the game gives up after this long: a hang's limit, never a slow
# machine's, as the smoke scripts' wait_limit.
WAIT_LIMIT_S = 300.0
CLOCK_WATCH_S = 5.0
failures = []
# A call to the game gives up after the wait's limit too, where libatspi's own is under a
# second (and the first call's 15 s), which a loaded machine can pass honestly.
Atspi.set_timeout(int(WAIT_LIMIT_S * 1000), int(WAIT_LIMIT_S * 1000))


def check(ok, message):
    print(("ok: " if ok else "FAIL: ") + message)
    if not ok:
        failures.append(message)


def wait_for(find, what, limit_s=WAIT_LIMIT_S):
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    print("FAIL: %s did not come within %.0f s" % (what, limit_s))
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


def press_and_return(frame, label):
    """Presses the button; the press must return while the window it opens is still
    open, as a screen reader's does. One that waited on that window would be answered
    only once the window closed, which nothing here does: it would give up after
    WAIT_LIMIT_S, raising."""
    button = descendant(frame, label, pyatspi.ROLE_PUSH_BUTTON)
    check(button is not None, 'button "%s" found' % label)
    if button is None:
        sys.exit(1)
    try:
        seconds = press(button)
    except Exception as error:  # GLib.Error: the call's time ran out
        check(False, 'doAction on "%s" did not return: %s' % (label, error))
        sys.exit(1)
    check(True, 'doAction on "%s" returned (in %.3f s)' % (label, seconds))


def close_by_window_manager(app, name):
    """Closes the window as its close box does (wmctrl -c, through the window manager),
    and waits until it has gone. The window is on the accessibility bus before the window
    manager has it, and a request sent before then closes nothing: it is sent again,
    once a second, until the window has gone."""
    sent = [None]

    def gone():
        if top_level(app, name) is None:
            return True
        if sent[0] is None or time.monotonic() - sent[0] >= 1.0:
            subprocess.run(["wmctrl", "-F", "-c", name], stderr=subprocess.DEVNULL)
            sent[0] = time.monotonic()
        return None
    wait_for(gone, 'the closing of "%s" by its close box' % name)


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


# What a screen reader names with each button: AT-SPI's "mnemonic;sequence;accelerator".
KEY_BINDINGS = {"Start !": ";;Return", "Help": ";;<Control>h", "View highscores": ";;<Control>s",
                "About": ";;<Control>a"}


def check_key_bindings(frame):
    for name, binding in KEY_BINDINGS.items():
        button = descendant(frame, name, pyatspi.ROLE_PUSH_BUTTON)
        got = button.queryAction().getKeyBinding(0) if button else None
        check(got == binding, 'key binding of "%s": %r' % (name, got))


class Announcements:
    """The texts announced, as a screen reader hears them: from the notifications that
    appear, or from announcement events (Qt 6.8 and later) where Qt sends those. Counts
    too the changes of the main window's description told meanwhile, which a screen
    reader speaks in full (Orca 48 does) on top of the announcement."""

    def __init__(self, frame):
        self.texts = []
        self.sources = []
        self.by_event = 0
        self.by_notification = 0
        self.by_window = 0
        self.frame = frame
        self.frame_descriptions = []
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")
        pyatspi.Registry.registerEventListener(self.on_announcement, "object:announcement")
        pyatspi.Registry.registerEventListener(self.on_description, "object:property-change:accessible-description")
        pyatspi.Registry.registerEventListener(self.on_window, "window:activate")

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.by_notification += 1
                self.texts.append(event.source.name)
                self.sources.append(event.source)
        except Exception:  # gone meanwhile: a screen reader would miss it too
            self.texts.append("<gone>")
            self.sources.append(None)

    def on_announcement(self, event):
        self.by_event += 1
        self.texts.append(event.any_data if isinstance(event.any_data, str) else "<not a text>")
        self.sources.append(None)

    def on_window(self, event):
        # A new record's window tells the finish in its reading, as it opens.
        try:
            if event.source.name == ENTRY_WINDOW:
                self.by_window += 1
                self.texts.append(event.source.description)
                self.sources.append(None)
        except Exception:
            pass

    def on_description(self, event):
        try:
            if event.source == self.frame:
                self.frame_descriptions.append(event.source.description)
        except Exception:
            self.frame_descriptions.append("<gone>")

    def after_key(self, key, limit_s=WAIT_LIMIT_S):
        """Sends key to the focus window; the first announcement after it."""
        seen = len(self.texts)
        subprocess.run(["xdotool", "key", key], check=True)
        deadline = time.monotonic() + limit_s
        context = GLib.MainContext.default()
        while len(self.texts) == seen and time.monotonic() < deadline:
            context.iteration(False)
            time.sleep(0.005)
        return self.texts[seen] if len(self.texts) > seen else None


WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_ALERT)


def ancestors(accessible):
    parent = accessible.parent
    while parent is not None and parent.getRole() != pyatspi.ROLE_APPLICATION:
        yield parent
        parent = parent.parent


def check_spoken_alone(notification, dialog_name):
    """A screen reader speaks a notification after the name and the whole description of
    the nearest window above it when that is a dialog, and says "notification" first
    unless a status bar is above it."""
    if notification is None:
        check(False, "the notification in %r was gone before it could be read" % dialog_name)
        return
    above = list(ancestors(notification))
    window = next((a for a in above if a.getRole() in WINDOW_ROLES), None)
    check(window is not None and window.getRole() != pyatspi.ROLE_DIALOG,
          "the notification in %r is in a window of its own: %s" % (dialog_name, window and window.getRoleName()))
    check(any(a.getRole() == pyatspi.ROLE_STATUS_BAR for a in above),
          "the notification in %r is under a status bar" % dialog_name)
    check(any(a.getRole() == pyatspi.ROLE_DIALOG and a.name == dialog_name for a in above),
          "the notification is still in the tree of %r" % dialog_name)


ENTRY_WINDOW = "Congratulations! Enter your name"
# The finish: announced, or (a new record) the start of what the record window's
# opening reads, its name first for a screen reader.
FINISH = re.compile(r"^(%s dialog )?Destination reached in \d+ seconds?\." % re.escape(ENTRY_WINDOW))
LETTERS = "XYZK"
VIEW_AXES = [(0, 1), (1, 2), (0, 2), (0, 3), (1, 3), (2, 3)]
OPEN_WAYS = re.compile(r"Open ways: ([A-Za-z, ]+)\.$")


def open_ways(text):
    match = OPEN_WAYS.search(text or "")
    if not match:
        return None
    return set() if match.group(1) == "none" else set(match.group(1).split(", "))


class Player:
    """Walks the maze of three axes by ear: every key's announcement is checked against
    the client's own account of the position, the view and the open ways last told."""

    def __init__(self, announcements, position, ways):
        self.said = announcements
        self.position = list(position)
        self.view = 0
        self.ways = ways
        self.visited = {tuple(position)}
        self.finished = None
        self.keys = 0

    def select(self, view):
        if view == self.view:
            return
        text = self.said.after_key("F%d" % (view + 1))
        self.keys += 1
        first, second = VIEW_AXES[view]
        want = "View %s - %s. Open ways: " % (LETTERS[first], LETTERS[second])
        check_quiet(text is not None and text.startswith(want), "F%d said %r, wanted %r..." % (view + 1, text, want))
        self.view, self.ways = view, open_ways(text)

    def step(self, axis, sign):
        """Tries one step; True when the player moved."""
        view = next(v for v, axes in enumerate(VIEW_AXES) if axis in axes and max(axes) < 3)
        self.select(view)
        first, _ = VIEW_AXES[view]
        arrow = ("Right" if sign > 0 else "Left") if axis == first else ("Up" if sign > 0 else "Down")
        # The open ways last told; none known when nothing was told (a check has failed).
        open_way = arrow in (self.ways or set())
        text = self.said.after_key(arrow)
        self.keys += 1
        if not open_way:
            check_quiet(text == "Wall.", "%s, told closed, said %r" % (arrow, text))
            return False
        self.position[axis] += sign
        if text and FINISH.match(text):
            self.finished = text
            return True
        want = ", ".join("%s %d" % (LETTERS[a], self.position[a] + 1) for a in range(3)) + ". Open ways: "
        check_quiet(text is not None and text.startswith(want), "%s, told open, said %r, wanted %r..." % (arrow, text, want))
        self.ways = open_ways(text)
        return True

    def explore(self):
        for axis in range(3):
            for sign in (1, -1):
                target = list(self.position)
                target[axis] += sign
                if self.finished or tuple(target) in self.visited or not 0 <= target[axis] < 3:
                    continue
                if not self.step(axis, sign):
                    continue
                self.visited.add(tuple(self.position))
                if self.finished:
                    return
                self.explore()
                if self.finished:
                    return
                check_quiet(self.step(axis, -sign), "the way back was walled")


quiet_failures = []


def check_quiet(ok, message):
    if not ok:
        quiet_failures.append(message)
        print("FAIL: " + message)


def announces_by_event(app):
    """Whether the game's Qt offers announcement events (6.8 and later): AT-SPI gives
    the toolkit's version."""
    try:
        major, minor = (int(n) for n in app.toolkitVersion.split(".")[:2])
    except (AttributeError, ValueError):
        return False
    return (major, minor) >= (6, 8)


def play_by_ear(app, frame):
    said = Announcements(frame)
    start = frame.description
    match = re.search(r"Your position \(X, Y, Z\) = \((\d+), (\d+), (\d+)\)", start)
    check(match is not None and open_ways(start.split(" Destination reached.")[0]) is not None,
          "the game's description tells the position and the open ways: %r" % start)
    if not match:
        return
    # A view the maze does not offer says nothing: the next thing said is F1's. The short
    # wait can only miss a late announcement, which the next key's check then finds.
    text = said.after_key("F4", limit_s=0.5)
    check(text is None, "F4 in a maze of three axes said %r" % text)
    player = Player(said, [int(n) - 1 for n in match.groups()], open_ways(start))
    player.explore()
    check(not quiet_failures, "%d keys played by ear, each announced as it should be" % player.keys)
    check(not said.frame_descriptions,
          "changes of the main window's description told during the game: %d (%r)"
          % (len(said.frame_descriptions), said.frame_descriptions[:1]))
    by_event = announces_by_event(app)
    announced = len(said.texts) - said.by_window
    check(said.by_notification == (0 if by_event else announced) and said.by_event == (announced if by_event else 0),
          "Qt %s: %d announcements by event, %d by notification"
          % (app.toolkitVersion, said.by_event, said.by_notification))
    check(player.finished is not None, "the destination reached: %r" % player.finished)
    if not player.finished:
        return
    entry = ENTRY_WINDOW
    wait_for(lambda: top_level(app, entry), 'the window "%s"' % entry)
    subprocess.run(["xdotool", "type", "--delay", "50", "Ann"], check=True)
    seen = len(said.sources)
    text = said.after_key("Return")
    check(text == "Name entered: Ann. Closing the window saves it.", "Enter in the name entry said %r" % text)
    if text is not None and said.sources[seen] is not None:
        check_spoken_alone(said.sources[seen], entry)
    close_by_window_manager(app, entry)


def give_up_by_ear(app, frame):
    """A second game, given up with Escape and Yes: the question is a dialog of its own,
    and the main window then says that the game was given up."""
    said = Announcements(frame)
    press_and_return(frame, "Start !")
    close_by_button(app, "Game settings", "Ok")
    wait_for(lambda: True if frame.getState().contains(pyatspi.STATE_ACTIVE) else None,
             "the main window's keyboard after the settings")
    subprocess.run(["xdotool", "key", "Escape"], check=True)

    def question():
        return next((w for w in app if w is not None and w.name == "VORTELL"
                     and w.getRole() != pyatspi.ROLE_FRAME and showing(w)), None)
    box = wait_for(question, "the question after Escape")
    check(pyatspi.findDescendant(box, lambda a: a is not None and a.name == "Give up this game?") is not None,
          "the question reads \"Give up this game?\"")
    check(descendant(box, "Yes", pyatspi.ROLE_PUSH_BUTTON) is not None, "the question offers Yes")
    text = said.after_key("alt+y")
    check(text == "Game given up. Enter starts a new one.", "Yes in the question said %r" % text)
    start = descendant(frame, "Start !", pyatspi.ROLE_PUSH_BUTTON)
    check(start is not None and start.getState().contains(pyatspi.STATE_ENABLED),
          '"Start !" is enabled again after giving up')


def main():
    app = wait_for(game_application, "the game on the accessibility bus")
    frame = wait_for(lambda: top_level(app, "VORTELL"), "the main window")
    check(frame.getRole() == pyatspi.ROLE_FRAME, "main window role is %s" % frame.getRoleName())

    press_and_return(frame, "Help")
    close_by_button(app, "Help", "Ok")
    press_and_return(frame, "About")
    # The About box is captioned with the game's title, like the main window.
    def about_box():
        return next((w for w in app if w is not None and w.name == "VORTELL"
                     and w.getRole() != pyatspi.ROLE_FRAME and showing(w)), None)
    about = wait_for(about_box, "the About message")
    press(descendant(about, "OK", pyatspi.ROLE_PUSH_BUTTON))
    # While a modal window is open the main window's buttons take no press.
    wait_for(lambda: None if about_box() else True, "the closing of the About message")
    press_and_return(frame, "View highscores")
    wait_for(lambda: top_level(app, "Highscores"), 'the window "Highscores"')
    close_by_window_manager(app, "Highscores")

    press_and_return(frame, "Start !")
    # A maze of three axes and three cells, to play by ear after the clock's watch.
    settings = wait_for(lambda: top_level(app, "Game settings"), 'the window "Game settings"')
    for name in ("Number of dimensions", "Size of each dimension"):
        descendant(settings, name, pyatspi.ROLE_SPIN_BUTTON).queryValue().currentValue = 3
    close_by_button(app, "Game settings", "Ok")
    clock = wait_for(lambda: descendant(frame, "Seconds", pyatspi.ROLE_LABEL), "the clock label")
    events = count_events(CLOCK_WATCH_S)
    from_clock = sum(n for (source, _), n in events.items() if source == "Seconds")
    check(from_clock == 0, "events from the clock in %.0f s of a game: %d %s"
          % (CLOCK_WATCH_S, from_clock, dict(events)))
    reading = clock.description
    check(reading.isdigit() and int(reading) >= CLOCK_WATCH_S - 1,
          'the clock read when asked: "%s"' % reading)

    check_key_bindings(frame)
    play_by_ear(app, frame)
    give_up_by_ear(app, frame)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
