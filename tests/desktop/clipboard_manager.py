#!/usr/bin/python3
"""A clipboard manager for the desktop scenarios (python3-xlib).

It owns the CLIPBOARD_MANAGER selection and answers SAVE_TARGETS the way X
clipboard managers do (ICCCM's conventions, freedesktop.org's): asked by
a program that owns CLIPBOARD and is about to end, it reads TARGETS and then
the data of every target from that owner, takes CLIPBOARD itself and says the
save is done; from then on it serves the saved clipboard to anyone who asks,
until another client takes CLIPBOARD. PRIMARY it leaves alone.

Usage: clipboard_manager.py READY_FILE. It writes "ready" to READY_FILE once
it owns CLIPBOARD_MANAGER, one line per save to standard output, and runs
until it is stopped.
"""

import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

# Targets that are questions about the selection, not its data.
NOT_DATA = {"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INCR"}
# How long one answer of the owner may take, in milliseconds.
ANSWER_MS = 2000


def main():
    ready_file = sys.argv[1]
    d = display.Display()
    atom = d.intern_atom
    clipboard, manager = atom("CLIPBOARD"), atom("CLIPBOARD_MANAGER")
    targets_atom, save_targets = atom("TARGETS"), atom("SAVE_TARGETS")
    incr = atom("INCR")
    scratch = atom("PN_MANAGER_DATA")
    root = d.screen().root
    win = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                             event_mask=X.PropertyChangeMask)
    # A timestamp of the server's for taking selections: a property change.
    win.change_property(scratch, Xatom.STRING, 8, b"")
    d.flush()
    stamp = X.CurrentTime
    while True:
        e = d.next_event()
        if e.type == X.PropertyNotify:
            stamp = e.time
            break
    if d.get_selection_owner(manager) != X.NONE:
        sys.exit("another clipboard manager runs")
    win.set_selection_owner(manager, stamp)
    if d.get_selection_owner(manager) != win:
        sys.exit("CLIPBOARD_MANAGER could not be taken")
    # Told to the clients of the screen, as a manager selection is (ICCCM 2.8).
    root.send_event(event.ClientMessage(
        window=root, client_type=atom("MANAGER"),
        data=(32, [stamp, manager, win.id, 0, 0])), event_mask=X.StructureNotifyMask)
    d.flush()
    with open(ready_file, "w") as f:
        f.write("ready\n")

    saved = {}  # target atom -> (type atom, format, bytes)
    pending = []  # events that came while waiting for the owner's answer

    def convert(target, when):
        """The owner's CLIPBOARD in `target`, as (type, format, data) or None."""
        win.delete_property(scratch)
        win.convert_selection(clipboard, target, scratch, when)
        d.flush()
        deadline = time.monotonic() + ANSWER_MS / 1000
        while time.monotonic() < deadline:
            while d.pending_events():
                e = d.next_event()
                if e.type == X.SelectionNotify and e.requestor.id == win.id \
                        and e.selection == clipboard and e.target == target:
                    if e.property == X.NONE:
                        return None
                    reply = win.get_full_property(scratch, X.AnyPropertyType)
                    win.delete_property(scratch)
                    if reply is None or reply.property_type == incr:
                        return None  # large transfers are not needed here
                    return reply.property_type, reply.format, bytes_of(reply)
                pending.append(e)
            select.select([d.fileno()], [], [], max(deadline - time.monotonic(), 0))
        return None

    def bytes_of(reply):
        if reply.format == 8:
            v = reply.value
            return v if isinstance(v, bytes) else bytes(v)
        return list(reply.value)

    def save(request):
        nonlocal saved
        listed = convert(targets_atom, request.time)
        kept = {}
        if listed is not None and listed[1] == 32:
            for target in listed[2]:
                if d.get_atom_name(target) in NOT_DATA:
                    continue
                data = convert(target, request.time)
                if data is not None:
                    kept[target] = data
        ok = bool(kept)
        if ok:
            saved = kept
            # The owner is about to end; its own time of the request may lie
            # before the server's last change of CLIPBOARD.
            win.set_selection_owner(clipboard, X.CurrentTime)
            names = sorted(d.get_atom_name(t) for t in kept)
            print("saved " + " ".join(names), flush=True)
        if ok and request.property != X.NONE:
            # A target of side effects only: an empty property of type NULL.
            request.requestor.change_property(request.property, atom("NULL"), 32, [])
        answer(request, request.property if ok else X.NONE)

    def answer(request, prop):
        request.requestor.send_event(event.SelectionNotify(
            time=request.time, requestor=request.requestor.id,
            selection=request.selection, target=request.target,
            property=prop), event_mask=0)
        d.flush()

    def serve(request):
        prop = request.property if request.property != X.NONE else request.target
        if request.target == targets_atom:
            request.requestor.change_property(
                prop, Xatom.ATOM, 32, [targets_atom] + list(saved))
        elif request.target in saved:
            kind, fmt, data = saved[request.target]
            request.requestor.change_property(prop, kind, fmt, data)
        else:
            prop = X.NONE
        answer(request, prop)

    while True:
        e = pending.pop(0) if pending else d.next_event()
        if e.type == X.SelectionRequest:
            if e.selection == manager and e.target == save_targets:
                save(e)
            elif e.selection == manager and e.target == targets_atom:
                e.requestor.change_property(e.property, Xatom.ATOM, 32,
                                            [targets_atom, save_targets])
                answer(e, e.property)
            elif e.selection == clipboard and saved:
                serve(e)
            else:
                answer(e, X.NONE)
        elif e.type == X.SelectionClear:
            if e.atom == clipboard:
                saved = {}
            elif e.atom == manager:
                return  # another manager took over


if __name__ == "__main__":
    main()
