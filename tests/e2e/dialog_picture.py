"""The dialog as a screenshot shows it, wherever a desktop put it and whatever frame it drew.

Everything is found from the drawing area, the one figure of its size whose top and left
edges are lines of one colour, and from the dialog's layout around it (at the classic base
units, 1.5 x 1.625 pixels a dialog unit): the client area's top left corner, the buttons,
the band of controls above the drawing area, and the scroll bars, 17 pixels thick, whose
inner edge lines say where the client area ends.
"""
import itertools

# The drawing area, edge included, and where its inside starts in the client area.
STAGE_SIZE = (825, 483)
STAGE_INSIDE = (10, 76)
DESIGNED_CLIENT = (861, 583)
SCROLL_BAR = 17
# Client-area rectangles (left, top, right, bottom), a pixel or two around each control.
OK_BUTTON = (286, 9, 366, 37)
CANCEL_BUTTON = (287, 38, 368, 66)
# The label, the trackbar, the buttons and the edit box: above the drawing area.
CONTROLS = (0, 0, 700, 72)


def find_stage(image, tolerance=4):
    """The inside of the drawing area in a screenshot, as (left, top, right, bottom), or None.

    Wherever the window is, the drawing area is the one figure of its size whose top and
    left edges are lines of one colour (its sunken edge's shadow)."""
    pixels = image.pixels
    for y in range(1, image.height - STAGE_SIZE[1]):
        x = 0
        for colour, same in itertools.groupby(pixels[y]):
            length = sum(1 for _ in same)
            middle = x + length // 2
            if (abs(length + 1 - STAGE_SIZE[0]) <= tolerance and pixels[y - 1][middle] != colour
                    and pixels[y + 1][middle] != colour):
                height = 0
                while y + height < image.height and pixels[y + height][x] == colour:
                    height += 1
                if abs(height + 1 - STAGE_SIZE[1]) <= tolerance:
                    # Less the shadow at the top and left and the light line at the bottom and right.
                    return x + 1, y + 1, x + length, y + height
            x += length
    return None


def _grey(pixel, low, high):
    return max(pixel) - min(pixel) <= 6 and low <= pixel[0] <= high


def _edge(line, at):
    """Whether a line of pixels across a scroll bar has its edge at `at`, its groove after."""
    return _grey(line(at), 150, 212) and all(_grey(line(at + k), 216, 236) for k in (4, 8, 12))


def scroll_bars(image, stage):
    """(columns, rows) where a vertical or horizontal scroll bar's inner edge runs, right of
    and below the drawing area: one of each in a consistent window."""
    pixels = image.pixels
    left, top, right, bottom = stage
    rows = range(top + 20, bottom - 20, 8)
    columns = [x for x in range(right + 2, image.width - 13)
               if sum(_edge(pixels[y].__getitem__, x) for y in rows) >= len(rows) // 2]
    across = range(left + 20, right - 20, 8)
    lines = [y for y in range(bottom + 2, image.height - 13)
             if sum(_edge(lambda k: pixels[k][x], y) for x in across) >= len(across) // 2]
    return columns, lines


class DialogPicture:
    """The dialog in one screenshot: None when its drawing area is not to be seen."""

    def __init__(self, image):
        self.image = image
        self.stage = find_stage(image)
        self.origin = self.size = None
        self.bars = ([], [])
        if self.stage is None:
            return
        self.origin = (self.stage[0] - STAGE_INSIDE[0], self.stage[1] - STAGE_INSIDE[1])
        self.bars = scroll_bars(image, self.stage)
        columns, lines = self.bars
        if columns and lines:
            self.size = (columns[-1] + SCROLL_BAR - self.origin[0], lines[-1] + SCROLL_BAR - self.origin[1])

    def shown(self):
        return self.stage is not None

    def consistent(self):
        """Whether the window has one pair of scroll bars and they stand at its edges."""
        return self.size is not None and len(self.bars[0]) == 1 and len(self.bars[1]) == 1

    def client(self):
        """The client area on the screen, (left, top, right, bottom)."""
        return self.origin + (self.origin[0] + self.size[0], self.origin[1] + self.size[1])

    def region(self, rectangle):
        """The pixels of a rectangle given in client coordinates, as a tuple of rows."""
        x, y = self.origin
        return tuple(tuple(row[x + rectangle[0]:x + rectangle[2]])
                     for row in self.image.pixels[y + rectangle[1]:y + rectangle[3]])

    def stage_pixels(self):
        left, top, right, bottom = self.stage
        return [row[left + 2:right - 2] for row in self.image.pixels[top + 2:bottom - 2]]


def changed(first, second):
    """How many pixels differ between two equally sized lists of rows."""
    return sum(a != b for row_a, row_b in zip(first, second) for a, b in zip(row_a, row_b))


def changed_box(before, after, excluded=(), by=24):
    """The bounding box (left, top, right, bottom) of the pixels that differ by more than `by`
    in a channel between two screenshots, outside the excluded rectangles, and how many differ;
    None when none do. (A compositor may draw its background again dithered otherwise.)"""
    box, count = None, 0
    for y, (row_a, row_b) in enumerate(zip(before.pixels, after.pixels)):
        if row_a == row_b:
            continue
        for x, (a, b) in enumerate(zip(row_a, row_b)):
            if a == b or max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) <= by:
                continue
            if any(l <= x < r and t <= y < btm for l, t, r, btm in excluded):
                continue
            count += 1
            box = (x, y, x + 1, y + 1) if box is None else (
                min(box[0], x), min(box[1], y), max(box[2], x + 1), max(box[3], y + 1))
    return box, count
