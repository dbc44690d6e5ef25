"""Classes of the catalogue and the reading of number cells."""
import re

# ---------------------------------------------------------------- catalogue
# Value lists as the program's catalogue has them (without the trailing space).
def ranges(edges, fmt):
    return [fmt(a, b) for a, b in zip(edges, edges[1:])]

TREE_HEIGHT = [(10, 15), (15, 20), (20, 25), (25, 35), (35, 45), (45, 65), (65, 85), (85, 100)]
BOLE = [(1, 5), (5, 10), (10, 20), (20, 30)]
DIAMETER = [(round(0.1 * k, 1), round(0.1 * (k + 1), 1)) for k in range(1, 30)]
SAPWOOD = [(10 * k, 10 * (k + 1)) for k in range(1, 20)]
DENSITY = [(100 * k, 100 * (k + 1)) for k in range(1, 14)]
SHRINK = [(None, 1.0)] + [(round(1.0 + 0.5 * k, 1), round(1.5 + 0.5 * k, 1)) for k in range(18)] + [(10.0, None)]
MOR = [(None, 60), (60, 80), (80, 100), (100, 120), (120, 140), (140, 160), (160, 180)]
MOE = [(None, 7000), (7000, 8000), (8000, 10000), (10000, 12000), (12000, 14000),
       (14000, 16000), (16000, 18000), (18000, 20000), (20000, None)]
COMPRESSION = [(None, 40), (40, 60), (60, 80), (80, 100), (100, 120), (120, None)]
SHEAR = [(None, 5), (5, 10), (10, 15), (15, 20), (20, None)]
HARDNESS = [(None, 2000)] + [(1000 * k, 1000 * (k + 1)) for k in range(2, 10)] + [(10000, None)]


def texts_tree(lo, hi): return f"{lo}-{hi} m"
def texts_diam(lo, hi): return f"{lo:.1f}-{hi:.1f} m"
def texts_mm(lo, hi): return f"{lo}-{hi} mm"
def texts_dens(lo, hi): return f"{lo} - {hi}"


def texts_open(lo, hi):
    if lo is None:
        return f"<- {hi}"
    if hi is None:
        return f"{lo} ->"
    return f"{lo} - {hi}"


def texts_shrink(lo, hi):
    def pct(v):
        return "10 %" if v == 10.0 else f"{v:.1f}%"
    if lo is None:
        return "<- 1.0%"
    if hi is None:
        return "10 % ->"
    return f"{pct(lo)} - {pct(hi)}"


# ------------------------------------------------------------------ numbers
NUM = r"\d+(?:\.\d+)?"


def numbers_of(cell):
    """(low, high, kind) of a size or number cell; kind 'range', 'max' or 'value'."""
    text = re.sub(r"\(.*?\)", "", cell).strip()
    if not text:
        return None
    if re.search(r"\bof (the |total )?(tree )?height\b", text):
        return None  # a part of the tree height is no size in metres
    text = re.sub(r"^(about|approx\.?)\s+", "", text)
    m = re.match(rf"^(?:up to\s*)?({NUM})\s*-\s*({NUM})", text)
    if m:
        return float(m.group(1)), float(m.group(2)), "range"
    if re.match(rf"^(?:up to|max\.?)\s*({NUM})", text):
        return None  # a maximum is no typical size
    m = re.match(rf"^(?:>=|>|over)\s*({NUM})", text)
    if m:
        return float(m.group(1)), float(m.group(1)), "value"
    m = re.match(rf"^({NUM})$", text)
    if m:
        return float(m.group(1)), float(m.group(1)), "value"
    raise ValueError(f"number cell not understood: {cell!r}")


# A number just past the top or bottom bound of a scale (within a tenth of
# the bound) belongs to that end class; one further out is no reading.
EDGE = 0.1


def classes_of(cell, classes, fmt, factor=1.0):
    """Texts of every class whose range holds the number (or meets the range)."""
    got = numbers_of(cell)
    if got is None:
        return []
    lo, hi, kind = got
    lo, hi = round(lo * factor, 2), round(hi * factor, 2)
    out = []
    for a, b in classes:
        a_ = float("-inf") if a is None else a
        b_ = float("inf") if b is None else b
        hit = (a_ < hi and b_ > lo) if kind == "range" else a_ <= lo < b_
        if hit:
            out.append(fmt(a, b))
    if not out:
        bottom, top = classes[0][0], classes[-1][1]
        if top is not None and top <= lo and hi <= top * (1 + EDGE):
            out.append(fmt(*classes[-1]))
        elif bottom is not None and hi <= bottom and lo >= bottom * (1 - EDGE):
            out.append(fmt(*classes[0]))
        else:
            raise ValueError(f"{cell!r} lies outside every class")
    return out
