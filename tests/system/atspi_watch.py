#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Watches a meter and a label of a shown window through AT-SPI, as a screen reader polling them would, every 0.1 s
until killed (tests/system/atspi-session.sh):

    atspi_watch.py TITLE METER DESCRIPTION

prints a line for each reading, "START END VALUE TEXT": when the reading began and ended (seconds since the epoch),
the value of the control named METER (a level in dB, as atspi_read.py value reads it) and the text of the label
described as DESCRIPTION ("Status"). A program that does not answer shows as a reading that takes that long.
"""
import sys
import time

from atspi_read import Atspi, GLib, described, named, windows


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    title, meter_name, description = argv[1:]
    # A program that does not answer for a while must show as a long reading, not end the watch.
    Atspi.set_timeout(60000, 60000)
    window = next(windows(title), None)
    meter = next(named(title, meter_name), None)
    if window is None or meter is None:
        print(f"atspi_watch: no {meter_name} in a shown window {title}", file=sys.stderr)
        return 1
    label = next(described(title, description), None)
    if label is None:
        print(f"atspi_watch: no label {description} in {title}", file=sys.stderr)
        return 1
    # Nothing here runs the event loop that would keep a cache up to date: every reading asks the program.
    window.get_application().set_cache_mask(Atspi.Cache.NONE)
    tick = time.time()
    while True:
        start = time.time()
        value = meter.get_current_value()
        text = label.get_name()
        print(f"{start:.3f} {time.time():.3f} {value:.1f} {text}", flush=True)
        tick = max(tick + 0.1, time.time())
        time.sleep(max(0.0, tick - time.time()))


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except GLib.Error as error:
        print(f"atspi_watch: {error.message}", file=sys.stderr)
        sys.exit(1)
