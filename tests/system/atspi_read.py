#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the windows on screen as a screen reader does, through AT-SPI (tests/system/atspi-session.sh).

    atspi_read.py labels TITLE              the text of each label in the shown window TITLE, one a line
    atspi_read.py described TITLE TEXT      the text of the label in window TITLE described as TEXT ("Status")
    atspi_read.py value TITLE NAME          the value of the control named NAME in window TITLE (a level in dB)
    atspi_read.py text TITLE NAME           the text in the control named NAME in window TITLE (a field)
    atspi_read.py states TITLE NAME         the states of the control named NAME in window TITLE, one a line
                                            ("sensitive" while it can be used, "focused")
    atspi_read.py beside TITLE NAME         the text of each label next to the control named NAME in window TITLE
                                            (on any side, at most the control's height away), one a line
    atspi_read.py rows TITLE NAME           the rows of the table or tree named NAME in window TITLE, a line each,
                                            its cells' texts apart by tabs, the column headers first
    atspi_read.py unnamed TITLE             each control of the shown window TITLE that has no name: its role
    atspi_read.py names TITLE               the name and the description of the shown window TITLE and of everything
                                            shown in it, each that is not empty on a line of its own
    atspi_read.py boxes [TITLE]             the text of each shown box titled TITLE, "Error" unless given (a line
                                            for each of its labels)
    atspi_read.py press TITLE NAME          presses the button named NAME in window TITLE, as a screen reader's
                                            command does (its "Press" action)

Exits with 1 when no such window or control is shown or the accessibility bus does not answer.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def shown(accessible):
    states = accessible.get_state_set()
    return states.contains(Atspi.StateType.VISIBLE) and states.contains(Atspi.StateType.SHOWING)


def children(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child


def windows(title):
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        for window in children(application):
            if window.get_name() == title and shown(window):
                yield window


def label_texts(accessible):
    for child in children(accessible):
        if child.get_role() == Atspi.Role.LABEL:
            if child.get_name():
                yield child.get_name()
        else:
            yield from label_texts(child)


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


CONTROLS = {Atspi.Role.PUSH_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.RADIO_BUTTON, Atspi.Role.COMBO_BOX,
            Atspi.Role.TEXT, Atspi.Role.ENTRY, Atspi.Role.SLIDER, Atspi.Role.PROGRESS_BAR, Atspi.Role.SPIN_BUTTON}


def named(title, name):
    for window in windows(title):
        for child in descendants(window):
            if child.get_name() == name and child.get_role() != Atspi.Role.LABEL and shown(child):
                yield child


def described(title, description):
    for window in windows(title):
        for child in descendants(window):
            if child.get_role() == Atspi.Role.LABEL and child.get_description() == description:
                yield child


def extents(accessible):
    return accessible.get_extents(Atspi.CoordType.SCREEN)


def gap(start, length, other_start, other_length):
    """How far apart two stretches of a line are; 0 where they touch or overlap."""
    return max(0, other_start - (start + length), start - (other_start + other_length))


def beside(accessible, title):
    """The labels outside the control's extents and no further from them than the control is high."""
    control = extents(accessible)
    for window in windows(title):
        for child in descendants(window):
            if child.get_role() != Atspi.Role.LABEL or not shown(child) or not child.get_name():
                continue
            label = extents(child)
            across = gap(label.x, label.width, control.x, control.width)
            down = gap(label.y, label.height, control.y, control.height)
            overlaps = label.x < control.x + control.width and control.x < label.x + label.width and \
                label.y < control.y + control.height and control.y < label.y + label.height
            if not overlaps and across <= control.height and down <= control.height:
                yield child.get_name()


def main(argv):
    # A program that hangs must not hang the test: calls give up after 5 s.
    Atspi.set_timeout(5000, 5000)
    if len(argv) == 3 and argv[1] == "labels":
        found = list(windows(argv[2]))
        for window in found:
            for text in label_texts(window):
                print(text)
        return 0 if found else 1
    if len(argv) == 4 and argv[1] == "described":
        for label in described(argv[2], argv[3]):
            print(label.get_name())
            return 0
        return 1
    if len(argv) == 4 and argv[1] == "value":
        for window in windows(argv[2]):
            for child in descendants(window):
                if child.get_name() == argv[3] and shown(child):
                    print(f"{child.get_current_value():.1f}")
                    return 0
        return 1
    if len(argv) == 4 and argv[1] in ("text", "states", "beside"):
        for control in named(argv[2], argv[3]):
            if argv[1] == "text":
                print(control.get_text(0, control.get_character_count()))
            elif argv[1] == "states":
                for state in control.get_state_set().get_states():
                    print(state.value_nick)
            else:
                for text in beside(control, argv[2]):
                    print(text)
            return 0
        return 1
    if len(argv) == 4 and argv[1] == "press":
        for control in (c for c in named(argv[2], argv[3]) if c.get_role() == Atspi.Role.PUSH_BUTTON):
            # Qt gives a button its Press action first.
            if Atspi.Action.get_n_actions(control) > 0 and Atspi.Action.do_action(control, 0):
                return 0
        return 1
    if len(argv) == 4 and argv[1] == "rows":
        lists = (Atspi.Role.TABLE, Atspi.Role.TREE, Atspi.Role.TREE_TABLE)
        for control in (c for c in named(argv[2], argv[3]) if c.get_role() in lists):
            # Qt's tree gives its headers and then its cells, row by row, as its children.
            cells = list(children(control))
            headers = [c.get_name() for c in cells if c.get_role() == Atspi.Role.TABLE_COLUMN_HEADER]
            texts = [c.get_name() for c in cells if c.get_role() == Atspi.Role.TABLE_CELL]
            print("\t".join(headers))
            for row in range(0, len(texts), max(len(headers), 1)):
                print("\t".join(texts[row:row + len(headers)]))
            return 0
        return 1
    if len(argv) == 3 and argv[1] == "unnamed":
        found = list(windows(argv[2]))
        for window in found:
            for child in descendants(window):
                if child.get_role() in CONTROLS and shown(child) and not child.get_name().strip():
                    print(child.get_role_name())
        return 0 if found else 1
    if len(argv) == 3 and argv[1] == "names":
        found = list(windows(argv[2]))
        for window in found:
            for accessible in [window] + [c for c in descendants(window) if shown(c)]:
                for text in (accessible.get_name(), accessible.get_description()):
                    if text:
                        print(text)
        return 0 if found else 1
    if len(argv) in (2, 3) and argv[1] == "boxes":
        # An alert: the main window has the title "Floortaper" too.
        for box in windows(argv[2] if len(argv) == 3 else "Error"):
            if box.get_role() == Atspi.Role.ALERT:
                print("\n".join(label_texts(box)))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except GLib.Error as error:
        print(f"atspi_read: {error.message}", file=sys.stderr)
        sys.exit(1)
