#!/usr/bin/python3
"""A screen reader's view of the program, through AT-SPI (python3-pyatspi).

Used by the accessibility scenarios (see tests/desktop/atspi_lib.sh); each
call is one process, so what it reads is the program's tree as it is now.
Windows are found by their name (their title) among the windows of the
application "pollen-note", waiting up to ten seconds for one to appear.

  atspi_client.py rows TITLE              the window's readable rows: role TAB name
  atspi_client.py check TITLE <ROWS       the rows are exactly ROWS (role TAB name
                                          lines), and no text is read twice
  atspi_client.py text TITLE NAME         the named control's text and caret
  atspi_client.py act TITLE ROLE NAME     runs the control's first action
  atspi_client.py act-all TITLE ROLE      runs the first action of every such
                                          control, in the order read
  atspi_client.py states TITLE ROLE NAME  the control's states and description
  atspi_client.py has TITLE TEXT...       some control's name holds each TEXT
  atspi_client.py menu READY              the items of the next pop-up menu
                                          whose item takes the focus; READY is
                                          created once it listens
"""

import sys
import time

import pyatspi

APPLICATION = "pollen-note"
# Containers Qt makes of a scroll area; nameless, they carry nothing to read.
PLUMBING = {"filler", "scroll bar", "panel", "viewport"}


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APPLICATION:
            return app
    return None


def find_window(title, seconds=10.0):
    deadline = time.monotonic() + seconds
    while True:
        app = application()
        if app is not None:
            for i in range(app.childCount):
                window = app.getChildAtIndex(i)
                if window is not None and window.name == title:
                    return window
        if time.monotonic() > deadline:
            names = []
            if app is not None:
                names = [app.getChildAtIndex(i).name for i in range(app.childCount)]
            fail(f"no window {title!r} (the program's windows: {names!r})")
        time.sleep(0.1)


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def walk(obj):
    """Every showing descendant of obj, depth first."""
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        yield child
        yield from walk(child)


def readable(obj):
    return obj.name != "" or obj.getRoleName() not in PLUMBING


def labelled_pairs(objects):
    """Names read once although two objects carry them: a label and the
    control it labels."""
    pairs = set()
    for obj in objects:
        for relation in obj.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
                for k in range(relation.getNTargets()):
                    pairs.add((obj.name, relation.getTarget(k).name))
    return pairs


def rows(window):
    objects = [o for o in walk(window) if readable(o)]
    return objects, [(o.getRoleName(), o.name) for o in objects]


def check(title):
    window = find_window(title)
    objects, got = rows(window)
    want = []
    for line in sys.stdin.read().splitlines():
        if line.strip() == "" or line.startswith("#"):
            continue
        role, _, name = line.partition("\t")
        want.append((role, name))
    problems = []
    for row in want:
        if row not in got:
            problems.append(f"missing: {row[0]} {row[1]!r}")
    for row in got:
        if row not in want:
            problems.append(f"not expected: {row[0]} {row[1]!r}")
    # A name read twice, unless it is a label's and the control's it labels,
    # or a control's and the field inside it.
    pairs = labelled_pairs(objects)
    seen = set()
    for obj, (_, name) in zip(objects, got):
        if name == "":
            continue
        parent = obj.parent
        inside = parent is not None and parent.name == name
        if name in seen and (name, name) not in pairs and not inside:
            problems.append(f"read twice: {name!r}")
        seen.add(name)
    if window.getRoleName() not in ("frame", "dialog"):
        problems.append(f"the window is a {window.getRoleName()}")
    for p in problems:
        print(f"  {title}: {p}", file=sys.stderr)
    sys.exit(1 if problems else 0)


def control(window, role, name):
    for obj in walk(window):
        if obj.getRoleName() == role and obj.name == name:
            return obj
    fail(f"no {role} {name!r} in {window.name!r}")


def menu_items(ready_file, seconds=10.0):
    """Pop-up menus are no children of the application: a reader meets one
    through the focus of its items. Listens (saying so by creating
    ready_file) until a menu item takes the focus, then prints the captions
    of its menu's items."""
    found = []

    def on_focus(event):
        source = event.source
        if event.detail1 != 1 or source is None or source.getRoleName() != "menu item":
            return
        menu = source.parent
        found.extend(menu.getChildAtIndex(i).name for i in range(menu.childCount))
        pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    from gi.repository import GLib
    GLib.timeout_add(int(seconds * 1000), give_up)
    GLib.idle_add(lambda: open(ready_file, "w").close() and False)
    pyatspi.Registry.start()
    if not found:
        fail("no menu item took the focus")
    return found


def main(argv):
    if len(argv) == 3 and argv[1] == "menu":
        print("\n".join(menu_items(argv[2])))
        return
    if len(argv) < 3:
        fail(__doc__)
    command, title = argv[1], argv[2]
    if command == "rows":
        for role, name in rows(find_window(title))[1]:
            print(f"{role}\t{name}")
    elif command == "check":
        check(title)
    elif command == "text":
        window = find_window(title)
        obj = next((o for o in walk(window) if o.name == argv[3]), None)
        if obj is None:
            fail(f"no control {argv[3]!r} in {title!r}")
        text = obj.queryText()
        print(f"caret {text.caretOffset}")
        print(text.getText(0, -1))
    elif command == "act":
        obj = control(find_window(title), argv[3], argv[4])
        action = obj.queryAction()
        if action.nActions < 1:
            fail(f"{argv[3]} {argv[4]!r} has no action")
        print(action.getName(0))
        if not action.doAction(0):
            fail(f"the action of {argv[3]} {argv[4]!r} did not run")
    elif command == "act-all":
        window = find_window(title)
        pressed = 0
        for obj in [o for o in walk(window) if o.getRoleName() == argv[3]]:
            action = obj.queryAction()
            if action.nActions < 1 or not action.doAction(0):
                fail(f"{argv[3]} {obj.name!r} has no action that runs")
            pressed += 1
        print(pressed)
    elif command == "has":
        window = find_window(title)
        names = [o.name for o in walk(window)]
        missing = [t for t in argv[3:] if not any(t in n for n in names)]
        if missing:
            fail(f"{title!r} reads none of {missing!r}; it reads {names!r}")
    elif command == "states":
        obj = control(find_window(title), argv[3], argv[4])
        states = sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())
        print(" ".join(states))
        print(f"description {obj.description}")
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
