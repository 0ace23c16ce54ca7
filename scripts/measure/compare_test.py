#!/usr/bin/env python3
"""Checks compare.py's reading of a trace: what a tick's work spans, for both ways a program
can get its pixels to the X server."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare import tick_figures  # noqa: E402

MS = 0.001


def trace(ticks):
    """A trace of ticks 100 ms apart, each given as (kind, offset in ms from its start) lines."""
    times = {"c": [], "u": [], "p": []}
    for n, lines in enumerate(ticks):
        for kind, at in lines:
            times[kind].append(1.0 + n * 0.100 + at * MS)
    return times


# A program that asks Qt for the repaint: its clock read, its update() calls, and Qt's
# frame in a later turn of the loop.
ASKS_QT = [("c", 0.0), ("u", 0.02), ("u", 0.05), ("p", 0.40), ("p", 0.45)]
# A program that puts its pixels itself, within the tick.
PUTS_ITSELF = [("c", 0.0), ("c", 0.01), ("p", 0.15), ("p", 0.20)]


class TickWork(unittest.TestCase):
    def test_work_runs_to_the_frames_last_image(self):
        cases = [
            # ticks, work (us), latency (ms)
            (ASKS_QT, 450.0, 0.35),
            (PUTS_ITSELF, 200.0, 0.0),
        ]
        for tick, work, latency in cases:
            with self.subTest(tick=tick):
                figures = tick_figures(trace([tick] * 5), 0.0, 2.0, [])
                self.assertEqual(figures["ticks"], 5)
                self.assertAlmostEqual(figures["span_us"], work, places=3)
                self.assertAlmostEqual(figures["latency"], latency, places=6)

    def test_a_tick_that_draws_nothing_has_no_work(self):
        figures = tick_figures(trace([[("c", 0.0)]] * 2 + [PUTS_ITSELF] * 3), 0.0, 2.0, [])
        self.assertEqual(figures["ticks"], 5)
        self.assertAlmostEqual(figures["span_us"], 200.0, places=3)


if __name__ == "__main__":
    unittest.main()
