#!/usr/bin/python3
"""Reads and works Dotwright's controls through the desktop's accessibility
bus, by the names a screen reader gives them, as the real-window checks need.

Run with Debian's /usr/bin/python3 (it has the pyatspi module) inside a
desktop session whose accessibility bus the program is on
(desktop-session.sh: start_accessibility).

Commands (WINDOW is a window's title, NAME a control's accessible name; the
first control of that name that shows in that window is taken, or of that
name and ROLE, as the bus names roles: "text", "label", "push button", ...):
  focus                  prints the window and the control that has the
                         keyboard: WINDOW<tab>ROLE<tab>NAME
  wait-focus WINDOW NAME waits up to 5 s until that control has the keyboard;
                         fails naming the control that has it instead
  where WINDOW NAME [ROLE]
                         prints the screen position of the control's centre
  extents WINDOW NAME [ROLE]
                         prints the control's left, top, width and height on
                         the screen
  text WINDOW NAME [ROLE]
                         prints the text the control holds (its name when it
                         holds none)
  names WINDOW ROLE      prints the name of every control of that role that
                         shows in the window, one a line
  selected WINDOW NAME   prints the names of the selected items of a list
  value WINDOW NAME [ROLE]
                         prints the current value of a slider or scroll bar
Positions are the screen's pixels: with DESKTOP_SCALE set (the program's
QT_SCALE_FACTOR), the toolkit's pixels it reports are scaled by it.
Exit status 1 with a message on stderr when the window or control is not
there.
"""
import os
import sys
import time

import pyatspi

APPLICATION = "Dotwright"


def application():
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == APPLICATION:
                return app
        time.sleep(0.1)
    sys.exit(f"{APPLICATION} is not on the accessibility bus")


def showing(obj):
    try:
        return obj.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def windows():
    return [w for w in application() if w is not None and showing(w)]


def window(title):
    for _ in range(50):
        for w in windows():
            if w.name == title:
                return w
        time.sleep(0.1)
    sys.exit(f'no window "{title}" shows (showing: {", ".join(w.name for w in windows())})')


def walk(obj):
    """Every control under obj that shows, depth first."""
    for child in obj:
        if child is None or not showing(child):
            continue
        yield child
        yield from walk(child)


def control(title, name, role=None):
    for _ in range(20):
        for obj in walk(window(title)):
            if obj.name == name and (role is None or obj.getRoleName() == role):
                return obj
        time.sleep(0.1)
    sys.exit(f'no control "{name}"{" (" + role + ")" if role else ""} shows in the window "{title}"')


def focused():
    for w in windows():
        for obj in walk(w):
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                return w.name, obj.getRoleName(), obj.name
    return "", "", ""


def extents(obj):
    """The control's rectangle in the screen's pixels."""
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    scale = float(os.environ.get("DESKTOP_SCALE", "1"))
    return tuple(round(v * scale) for v in (box.x, box.y, box.width, box.height))


def text_of(obj):
    try:
        text = obj.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return obj.name


def main(args):
    if not args:
        sys.exit(__doc__)
    command, rest = args[0], args[1:]
    if command == "focus":
        print("\t".join(focused()))
    elif command == "wait-focus":
        title, name = rest
        now = ("", "", "")
        for _ in range(50):
            now = focused()
            if now[0] == title and now[2] == name:
                return
            time.sleep(0.1)
        sys.exit(f'"{name}" in "{title}" does not have the keyboard: '
                 f'{now[1]} "{now[2]}" in "{now[0]}" has it')
    elif command == "where":
        x, y, width, height = extents(control(*rest))
        print(x + width // 2, y + height // 2)
    elif command == "extents":
        print(*extents(control(*rest)))
    elif command == "text":
        print(text_of(control(*rest)))
    elif command == "names":
        title, role = rest
        for obj in walk(window(title)):
            if obj.getRoleName() == role:
                print(obj.name)
    elif command == "selected":
        for item in control(*rest):
            if item is not None and item.getState().contains(pyatspi.STATE_SELECTED):
                print(item.name)
    elif command == "value":
        print(control(*rest).queryValue().currentValue)
    else:
        sys.exit(f"unknown command {command}\n{__doc__}")


if __name__ == "__main__":
    main(sys.argv[1:])
