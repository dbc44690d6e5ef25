#!/usr/bin/env python3
"""Turns the gathered species facts (English words, SI numbers) into the
handbook's source files in data/ (Dutch catalogue texts, classes).

    python3 tools/facts_to_data.py FACTS.csv [MORE.csv ...] OUTDIR

Species of a further facts file continue the numbering; names, botanical
names and families it brings in are numbered after those already in use, so
the numbers of the earlier files stay what they were. A row that cannot be
converted is reported as FILE:LINE: column: message and left out; the other
rows are written, and the exit status is 1.

Run by hand when the facts change; its output is committed and edited by hand
afterwards only with care (a new run overwrites it). The conversions are
described in data/README.md. Standard library only.
"""
import csv
import re
import sys
import unicodedata

# ---------------------------------------------------------------- catalogue
# Value lists as the program's catalogue has them (without the trailing space).
def ranges(edges, fmt):
    return [fmt(a, b) for a, b in zip(edges, edges[1:])]

COLOURS = ["Lichtbruin", "Bruin", "Donkerbruin", "Lichtroodbruin", "Roodbruin",
           "Donkerroodbruin", "Lichtrood", "Rood", "Donkerrood", "Lichtgeel", "Geel",
           "Bleekgeel", "Donkergeel", "Geelbruin", "Lichtgroen", "Donkergroen", "Wit",
           "Witachtig", "Zwart", "Goudbruin"]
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
    m = re.match(rf"^(?:up to|max\.?)\s*({NUM})", text)
    if m:
        return float(m.group(1)), float(m.group(1)), "max"
    m = re.match(rf"^(?:>=|>|over)\s*({NUM})", text)
    if m:
        return float(m.group(1)), float(m.group(1)), "value"
    m = re.match(rf"^({NUM})$", text)
    if m:
        return float(m.group(1)), float(m.group(1)), "value"
    raise ValueError(f"number cell not understood: {cell!r}")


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
        if kind == "range":
            hit = a_ < hi and b_ > lo
        elif kind == "max":
            hit = a_ < hi <= b_
        else:
            hit = a_ <= lo < b_
        if hit:
            out.append(fmt(a, b))
    if not out:
        raise ValueError(f"{cell!r} lies outside every class")
    return out


# ------------------------------------------------------------- word tables
def main_part(text):
    """The text outside parentheses, before the first ';'."""
    return re.sub(r"\(.*?\)", "", text).split(";")[0].strip().lower()


def scale(text, words, ordered):
    """Values of an ordered scale between the lowest and highest word named."""
    found = []
    t = " " + text + " "
    for phrase, pos in words:
        if re.search(r"(?<![a-z-])" + re.escape(phrase) + r"(?![a-z-])", t):
            found.append(pos)
            t = re.sub(r"(?<![a-z-])" + re.escape(phrase) + r"(?![a-z-])", " # ", t)
    if not found:
        return []
    lo, hi = min(found), max(found)
    return [ordered[k] for k in range(len(ordered)) if lo <= k + 1 <= hi or (lo == hi and abs(k + 1 - lo) < 1)]


# Colours read by hand from the facts' words: the colours the facts name for
# the wood, fresh colours included where the facts name them; grey, purple and
# the like have no value in the list and are left out. heartwood | sapwood.
COLOUR_TABLE = """
Eiken, Europees        = Lichtbruin Bruin Donkerbruin Geelbruin | Lichtbruin Witachtig
Eiken, Amerikaans wit  = Lichtbruin Bruin | Lichtbruin Witachtig
Eiken, Amerikaans rood = Lichtbruin Bruin Lichtroodbruin | Lichtbruin Witachtig
Beuken                 = Lichtbruin Lichtroodbruin Witachtig |
Essen                  = Lichtbruin Witachtig | Lichtbruin Wit Witachtig
Esdoorn, Europees      = Witachtig | Witachtig
Hard maple             = Lichtroodbruin Roodbruin Donkerroodbruin | Witachtig
Kastanje               = Bruin Geelbruin | Lichtgeel Witachtig
Robinia                = Bruin Geel Lichtgroen |
Noten, Europees        = Donkerbruin | Lichtgeel
Noten, Amerikaans      = Lichtbruin Bruin Donkerbruin | Bleekgeel Witachtig
Kersen, Europees       = Lichtroodbruin Roodbruin Geelbruin Goudbruin | Bleekgeel
Kersen, Amerikaans     = Roodbruin Rood | Lichtrood Witachtig
Berken                 = Lichtbruin Wit | Witachtig
Elzen                  = Lichtbruin Roodbruin |
Linden                 = Lichtbruin Bleekgeel Witachtig |
Iepen                  = Bruin Roodbruin | Bleekgeel Witachtig
Haagbeuken             = Geelbruin Witachtig | Witachtig
Grenen                 = Roodbruin Geelbruin | Lichtgeel Witachtig
Vuren                  = Lichtgeel Geelbruin Witachtig |
Lariks                 = Lichtbruin Roodbruin Donkerroodbruin | Geel
Douglas                = Lichtbruin Lichtrood Rood Donkerrood | Lichtgeel
Red cedar              = Lichtroodbruin Roodbruin | Witachtig
Southern yellow pine   = Roodbruin Geelbruin | Witachtig
Hemlock                = Lichtroodbruin Witachtig |
Sitka spruce           = Lichtroodbruin | Lichtgeel Witachtig
Yellow cedar           = Lichtgeel Geel | Bleekgeel Witachtig
Radiata pine           = Lichtbruin Lichtroodbruin | Bleekgeel Witachtig
Tulipwood              = Geelbruin Lichtgroen | Witachtig
Hickory                = Lichtbruin Bruin | Geelbruin Witachtig
Afzelia                = Lichtroodbruin Roodbruin Goudbruin | Bleekgeel Witachtig
Azobé                  = Donkerbruin Donkerroodbruin Donkerrood | Lichtrood Witachtig
Iroko                  = Bruin Donkerbruin Geel Goudbruin | Witachtig
Sapeli                 = Lichtroodbruin Roodbruin Donkerroodbruin | Bleekgeel Witachtig
Sipo                   = Lichtroodbruin Roodbruin Donkerroodbruin | Lichtbruin Bleekgeel
Khaya                  = Lichtroodbruin Roodbruin Donkerrood | Geelbruin Witachtig
Okoumé                 = Lichtroodbruin Roodbruin Lichtrood | Witachtig
Wengé                  = Donkerbruin Zwart | Witachtig
Padoek                 = Donkerroodbruin Rood | Geelbruin Witachtig
Bilinga                = Geel Donkergeel | Bleekgeel Witachtig
Tali                   = Roodbruin Geelbruin | Lichtgeel
Niangon                = Lichtroodbruin Roodbruin |
Framiré                = Lichtroodbruin Bleekgeel Geelbruin |
Limba                  = Bleekgeel Geelbruin |
Abachi                 = Lichtgeel Bleekgeel Witachtig |
Kosipo                 = Roodbruin Donkerroodbruin | Lichtbruin Witachtig
Moabi                  = Lichtroodbruin Roodbruin | Witachtig
Okan                   = Roodbruin Geel Goudbruin | Lichtrood
Teak                   = Bruin Geelbruin Goudbruin | Bleekgeel Wit
Ipé                    = Bruin Donkerbruin | Lichtgeel Witachtig
Jatoba                 = Roodbruin Lichtrood | Lichtrood Wit
Cumaru                 = Lichtbruin Roodbruin Geelbruin | Geelbruin
Massaranduba           = Donkerroodbruin Lichtrood | Lichtbruin Witachtig
Basralocus             = Roodbruin Donkerroodbruin Goudbruin | Witachtig
Greenheart             = Donkerbruin Lichtgroen Donkergroen | Bleekgeel Lichtgroen
Purperhart             = Donkerbruin Donkerroodbruin | Witachtig
Tatajuba               = Roodbruin Geel Goudbruin | Bleekgeel Witachtig
Garapa                 = Lichtbruin Geel Donkergeel | Witachtig
Louro gamela           = Lichtroodbruin | Geelbruin
Mahonie                = Lichtroodbruin Roodbruin | Lichtgeel Witachtig
Cedro                  = Lichtroodbruin Roodbruin | Lichtrood
Bangkirai              = Roodbruin Geelbruin |
Merbau                 = Bruin Donkerroodbruin Geelbruin | Bleekgeel
Meranti, donkerrood    = Lichtroodbruin Roodbruin Donkerroodbruin Donkerrood | Lichtrood
Keruing                = Bruin Roodbruin Lichtrood | Bruin
Tiama                  = Lichtroodbruin Donkerroodbruin Rood | Lichtrood Witachtig
Dibétou                = Roodbruin Geelbruin Goudbruin | Bleekgeel
Movingui               = Geel Geelbruin Goudbruin | Lichtgeel Witachtig
Makoré                 = Lichtroodbruin Donkerroodbruin | Lichtrood Bleekgeel Witachtig
Dabéma                 = Lichtbruin Goudbruin | Lichtgeel Witachtig
Agba                   = Lichtroodbruin Bleekgeel Geelbruin | Lichtgeel Bleekgeel
Aniegré                = Lichtbruin Lichtroodbruin Witachtig |
Bossé                  = Lichtroodbruin Roodbruin | Lichtbruin Witachtig
Mansonia               = Donkerbruin Geelbruin | Bleekgeel Witachtig
Koto                   = Bleekgeel Witachtig | Lichtgeel Witachtig
Ovengkol               = Donkerbruin Geelbruin | Witachtig
Zebrano                = Lichtbruin Donkerbruin Lichtgeel Witachtig | Lichtgeel
Bubinga                = Bruin Roodbruin Lichtrood Rood | Witachtig
Afrormosia             = Donkerbruin Geelbruin |
Kapur                  = Roodbruin Lichtrood Rood | Geelbruin Wit
Kempas                 = Roodbruin Lichtrood Rood Geelbruin | Bleekgeel Wit
Jelutong               = Lichtgeel Witachtig |
Ramin                  = Lichtgeel Wit Witachtig |
Nyatoh                 = Roodbruin Lichtrood |
Mersawa                = Lichtgeel Donkergeel Geelbruin |
White meranti          = Geelbruin Wit Goudbruin | Wit
Red alder              = Lichtbruin Roodbruin Bleekgeel Witachtig |
Yellow birch           = Lichtroodbruin | Bleekgeel Wit
American white ash     = Lichtbruin Bruin | Witachtig
Black poplar           = Lichtbruin | Bleekgeel Witachtig
Jarrah                 = Donkerroodbruin Lichtrood Donkerrood | Bleekgeel
Spotted gum            = Lichtbruin Donkerroodbruin | Lichtbruin Wit
Angelim vermelho       = Roodbruin | Lichtroodbruin
Cupiúba                = Lichtroodbruin Rood Geelbruin | Bleekgeel
Itaúba                 = Donkerbruin Geelbruin Lichtgroen |
Muiracatiara           = Roodbruin Donkerroodbruin Lichtrood | Witachtig
Tauari                 = Geelbruin Witachtig |
Freijó                 = Lichtbruin Bruin Lichtgeel Goudbruin |
Sucupira               = Bruin Donkerbruin Donkerroodbruin | Witachtig
Wallaba                = Roodbruin Donkerrood | Witachtig
Rubberwood             = Lichtbruin Lichtgeel Witachtig |
Yellow meranti         = Bruin Geelbruin |
Red balau              = Roodbruin |
Merawan                = Lichtbruin Roodbruin Geel |
Japanese larch         = Roodbruin Geel | Bleekgeel Witachtig
Siberian larch         = Lichtroodbruin Rood Goudbruin | Witachtig
Karri                  = Roodbruin Lichtrood | Wit Witachtig
Blackbutt              = Lichtbruin Goudbruin |
Tasmanian oak          = Lichtbruin Roodbruin Lichtgeel |
Hinoki                 = Lichtrood Witachtig Goudbruin | Witachtig
Sugi                   = Roodbruin Donkerroodbruin Lichtrood | Lichtgeel Witachtig
Wilg                   = Lichtbruin Lichtroodbruin Witachtig | Witachtig
Spaanse aak            = Geelbruin Wit Witachtig |
Paulownia              = Bleekgeel |
Acacia mangium         = Lichtbruin Bruin | Lichtbruin Witachtig
Mukulungu              = Roodbruin Lichtrood | Bleekgeel
Andoung                = Lichtroodbruin |
Longhi                 = Lichtroodbruin Geelbruin Witachtig | Witachtig
Pau amarelo            = Geel | Witachtig
Resak                  = Bruin Donkerroodbruin Bleekgeel |
White seraya           = Lichtbruin Lichtgeel Witachtig |
Lichtrode meranti      = Lichtroodbruin Lichtrood |
Andiroba               = Bruin Roodbruin Lichtrood | Lichtbruin
Mora                   = Donkerbruin Roodbruin Donkerrood | Lichtbruin Bleekgeel
Wacapou                = Bruin Donkerbruin |
Ilomba                 = Lichtroodbruin Witachtig |
Emien                  = Witachtig |
Avodiré                = Geel Bleekgeel Witachtig |
Kotibé                 = Roodbruin | Lichtbruin
Abura                  = Lichtbruin Lichtroodbruin Geel |
Pear                   = Lichtroodbruin Lichtrood Witachtig |
Gewone plataan         = Lichtroodbruin | Wit
Horse chestnut         = Geelbruin Witachtig | Wit
Silver fir             = Lichtroodbruin Wit |
Maritime pine          = Lichtroodbruin | Bleekgeel Witachtig
Black pine             = Lichtroodbruin | Bleekgeel Witachtig
Eastern white pine     = Lichtbruin Witachtig | Bleekgeel Wit
Redwood                = Lichtroodbruin Donkerroodbruin | Witachtig
American beech         = Lichtroodbruin Witachtig | Wit Witachtig
Basswood               = Lichtroodbruin | Witachtig
Red maple              = Roodbruin | Witachtig
Amberhout              = Bruin Roodbruin | Lichtrood Wit Witachtig
Tallowwood             = Geelbruin | Lichtgeel Witachtig
Rimu                   = Lichtbruin Roodbruin | Lichtbruin
Jequitibá              = Lichtroodbruin Roodbruin | Lichtbruin
Cedrorana              = Lichtbruin Lichtroodbruin |
Western larch          = Roodbruin Geelbruin | Witachtig
Port Orford cedar      = Geelbruin Witachtig | Geelbruin Witachtig
Aspen                  = Lichtbruin | Bleekgeel Witachtig
Yew                    = Roodbruin Goudbruin | Bleekgeel Witachtig
Norway maple           = Wit Witachtig |
Soemaroepa             = Lichtgeel Bleekgeel Witachtig |
Niové                  = Roodbruin Geelbruin | Bleekgeel
"""


def colour_table():
    table = {}
    for line in COLOUR_TABLE.strip().split("\n"):
        name, _, rest = line.partition("=")
        heart, _, sap = rest.partition("|")
        def ordered(words):
            for w in words.split():
                assert w in COLOURS, w
            return sorted(words.split(), key=COLOURS.index)
        table[name.strip()] = (ordered(heart), ordered(sap))
    return table


COLOURS_OF = colour_table()


def colours(trade_name):
    if trade_name not in COLOURS_OF:
        raise ValueError(f"no colours read for {trade_name!r} (add it to the colour table)")
    return COLOURS_OF[trade_name]


def figure(text):
    t = (text or "").lower()
    out = []
    rules = [
        (r"(?<!semi-)ring-porous", "Ringporig"),
        (r"flame|crotch|growth rings|latewood bands|growth-ring figure", "Vlamtekening"),
        (r"stripe|ribbon|striped", "Streeptekening"),
        (r"moir", "Moire"),
        (r"bird's[ -]eye", "Vogeloog"),
        (r"fiddleback|curly|curl\b|ripple|wavy", "Gewaterd"),
        (r"mottle|quilted|pommel", "Geappeld"),
    ]
    for pattern, value in rules:
        if re.search(pattern, t):
            out.append(value)
    if not out and re.match(r"^(plain|mostly plain|usually plain)", t):
        out.append("Geen tekening")
    return out


def grain(text):
    t = (text or "").lower()
    rules = [(r"straight", "Rechte draad"), (r"interlock|cross", "Kruisdraad"),
             (r"spiral", "Spiraalgroei"), (r"\bwild\b", "Warrige draad"),
             (r"wavy", "Golvende draad"), (r"irregular", "Onregelmatige draad")]
    return [v for p, v in rules if re.search(p, t)]


TEXTURES = ["Fijn", "Matig fijn", "Matig grof", "Grof"]


def texture(text):
    t = re.sub(r"[()]", " ", (text or "").lower())
    pos = []
    for phrase, p in [("moderately coarse", 3), ("rather coarse", 3), ("moderately fine", 2),
                      ("rather fine", 2), ("coarse", 4), ("medium", 2.5), ("fine", 1)]:
        if re.search(r"\b" + phrase + r"\b", t):
            pos.append(p)
            t = re.sub(r"\b" + phrase + r"\b", " ", t)
    if not pos:
        return []
    lo, hi = min(pos), max(pos)
    if lo == hi == 2.5:
        return ["Matig fijn", "Matig grof"]
    return [TEXTURES[k - 1] for k in range(1, 5) if lo <= k <= hi]


def movement(text):
    t = (text or "").lower()
    if not t or "conflict" in t or ";" in re.sub(r"\(.*?\)", "", t):
        return []  # sources differ: left without values
    m = main_part(t)
    for pattern, value in [(r"^(very small|small|reported stable|reasonably stable)", "Gering"),
                           (r"^(medium|moderate)", "Middelmatig"),
                           (r"^(large|fairly high)", "Groot")]:
        if re.search(pattern, m):
            return [value]
    return []


DRYING = ["Snel", "Matig snel", "Vrij langzaam", "Langzaam", "Zeer langzaam"]


def drying(text):
    m = re.sub(r"\(.*?\)", "", text or "").lower()
    m = re.split(r";| but |,", m)[0]
    words = [("very slowly", 5), ("very slow", 5), ("moderately slow", 3), ("fairly rapid", 2),
             ("fairly quick", 2), ("fairly fast", 2), ("moderate speed", 2), ("moderate", 2),
             ("normal", 2), ("very rapid", 1), ("rapid", 1), ("quick", 1), ("fast", 1),
             ("slow", 4)]
    return scale(m, words, DRYING)


def good_moderate_bad(text, three):
    """Goed/Matig/Slecht style scale from the main part of a cell."""
    m = main_part(text or "")
    words = [("good", 1), ("moderate", 2), ("medium", 2), ("satisfactory", 2),
             ("difficult", 3), ("poor", 3)]
    return scale(m, words, three)


def nailing(text):
    t = (text or "").lower()
    m = re.sub(r"\(.*?\)", "", t)
    out = []
    first = re.split(r"[;,]", m)[0]
    if re.search(r"\bgood\b|holds nails", first):
        out.append("Goed")
    if re.search(r"satisfactory|intermediate", m):
        out.append("Matig")
    if re.search(r"pre-(boring|drilling) (needed|recommended|advised|required|necessary|essential)", m) \
            and "sometimes" not in m:
        out.append("Voorboren noodzakelijk")
    return out


def gluing(text):
    t = (text or "").lower()
    out = good_moderate_bad(t, ["Goed", "Matig", "Slecht"])
    if not out and re.match(r"^(very )?good|^glues well", t):
        out.append("Goed")
    if re.search(r"solvent|freshly machined", t):
        out.append("Vereist voorbehandeling")
    return out


BENDING = ["Zeer goed", "Goed", "Matig", "Slecht", "Zeer slecht"]


def bending(text):
    m = main_part(text or "")
    words = [("very good", 1), ("excellent", 1), ("good", 2), ("moderate", 3), ("very poor", 5),
             ("poor", 4), ("not recommended", 4)]
    return scale(m, words, BENDING)


def finishing(text):
    t = (text or "").lower()
    first = re.split(r"[;(,]", t)[0]
    out = []
    if re.search(r"difficult|poor", first):
        out.append("Slecht")
    elif re.search(r"\bgood\b|smooth finish|finishes well|excellent|polishes (very |easily )?well|takes (a )?polish",
                   first):
        out.append("Goed")
    elif re.search(r"moderate|satisfactory", first):
        out.append("Matig")
    if re.search(r"fill(ed|er|ing)?\b(?! \w* ?without)|pore filling|grain filler", t) and "without filler" not in t:
        out.append("Vereist voorbehandeling")
    return out


def durability(text):
    out = set()
    for a, b in re.findall(r"\b([1-5])(?:-([1-5]))?\b", text or ""):
        for k in range(int(a), int(b or a) + 1):
            out.add(str(k))
    return sorted(out)


TREAT = ["Goed", "Redelijk", "Moeilijk", "Zeer moeilijk"]


def treatability(text):
    t = (text or "").lower()
    if not t:
        return []
    heart = re.split(r";\s*sapwood", t)[0]
    m = re.match(r"^(?:heartwood )?([1-4])(?:-([1-4]))?\b", heart)
    if m:
        return TREAT[int(m.group(1)) - 1:int(m.group(2) or m.group(1))]
    if re.search(r"very difficult|extremely difficult", heart):
        return ["Zeer moeilijk"]
    if re.match(r"^difficult", heart):
        return ["Moeilijk"]
    if re.match(r"^permeable", heart):
        return ["Goed"]
    # The EN 350 words the facts give with the classes ("4 (not permeable)"),
    # and plain ease of treatment, at the start of the heartwood's part.
    m = re.search(r"\bclass ([1-4])(?:-([1-4]))?\b", heart)
    if m:
        return TREAT[int(m.group(1)) - 1:int(m.group(2) or m.group(1))]
    for pattern, value in [(r"(not permeable|impermeable)", "Zeer moeilijk"),
                           (r"poorly permeable", "Moeilijk"),
                           (r"(moderately permeable|moderately easy)", "Redelijk"),
                           (r"((and sapwood )?permeable|(very |extremely )?eas(y|ily treated))", "Goed")]:
        if re.match(r"^(heartwood )?" + pattern, heart):
            return [value]
    return []  # word descriptions without an EN 350 class are too loose to classify


# EN 350 class where the facts give one; green -> 12 % from green -> oven-dry:
# shrinkage is taken as linear in moisture content below fibre saturation at
# 30 %, so green -> 12 % = total x (30 - 12) / 30 = 0.6 x total.
SHRINK_FACTOR = 0.6


def shrinkage(value, basis):
    b = (basis or "").lower()
    if not value:
        return []
    if b.startswith("green to oven-dry"):
        return classes_of(value, SHRINK, texts_shrink, SHRINK_FACTOR)
    if b.startswith("fibre saturation to 12%") or b.startswith("green to 12%"):
        return classes_of(value, SHRINK, texts_shrink)
    return []  # basis not stated: left without values


def hardness(value, basis):
    b = (basis or "").lower()
    # Janka on the side in newtons (Australian "Janka hardness" is side hardness).
    if not value or "janka" not in b or not re.search(r"\bn\b", b):
        return []
    return classes_of(value, HARDNESS, texts_open)


def single(cell, classes, fmt):
    got = numbers_of(cell or "")
    if got is None:
        return []
    return classes_of(cell, classes, fmt)


# -------------------------------------------------------------- applications
APPLICATIONS = [  # (pattern on one use, group heading, item)
    (r"industrial|heavy-duty|heavy traffic|truck|wagon|container flooring|vehicle flooring|heavy flooring", "BINNEN", "Bedrijfsvloeren (kops e/o stroken)"),
    (r"^(?!.*(industrial|heavy|truck|wagon|container|vehicle)).*(floor|parquet)|flooring \(incl|decorative.*flooring|flooring \(.*decorative", "BINNEN", "Dekvloeren (parket of stroken)"),
    (r"construction|structural|framing|beams|joists|heavy carpentry|glulam|roof trusses|mine timbers|house building", "BINNEN", "Constructiehout (stijlen, kaphout)"),
    (r"interior joinery|^joinery|decorative joinery|interior & exterior joinery|exterior & interior joinery|interior and exterior joinery|joinery \(incl|; joinery|window frames, doors & joinery|^doors|millwork", "BINNEN", "Binnentimmerwerk (kozijnen, deuren)"),
    (r"stair", "BINNEN", "Trappen"),
    (r"exterior joinery|exterior & interior joinery|interior & exterior joinery|window|joinery \(windows|joinery \(incl\. exterior\)", "BUITEN", "Kozijnen, ramen, puien, enz."),
    (r"window frames, doors|joinery \(windows, doors\)", "BUITEN", "Deuren"),
    (r"cladding|siding|shingles|shakes", "BUITEN", "Gevelbekleding, boeiborden, enz"),
    (r"formwork", "BUITEN", "Bekistingen"),
    (r"\bpiles\b|piles & poles|marine piling", "BUITEN", "Heipalen"),
    (r"sleepers", "BUITEN", "Dwarsliggers"),
    (r"furniture|cabinet|chair", "INTERIEURINRICHTING", "Meubelen"),
    (r"panel(l)?ing|architectural panels", "INTERIEURINRICHTING", "Betimmeringen"),
    (r"moulding|millwork", "INTERIEURINRICHTING", "Lijstwerk"),
    (r"carving|sculpture", "INTERIEURINRICHTING", "Beeldhouw-, snijwerk"),
    (r"fence posts", "TUIN EN RECREATIE", "Hekken, poorten, enz"),
    (r"garden furniture|outdoor furniture|furniture \(incl\. garden\)", "TUIN EN RECREATIE", "Banken"),
    (r"decking", "TUIN EN RECREATIE", "Vlonders, terrassen"),
    (r"veneer", "PLAATMATERIAAL", "Fineer"),
    (r"plywood", "PLAATMATERIAAL", "Triplex / Multiplex"),
    (r"\bmdf\b", "PLAATMATERIAAL", "Board"),
    (r"blockboard", "PLAATMATERIAAL", "Diversen"),
    (r"sluice|lock", "WATERBOUW", "Sluisdeuren"),
    (r"marine piling|piles, fenders", "WATERBOUW", "Palen"),
    (r"bridge", "WATERBOUW", "Bruggen"),
    (r"hydraulic|marine work|marine &|dock|harbour|jetties", "WATERBOUW", "Diversen"),
    (r"tool handles|broom and brush handles|tool parts|^handles|tool & knife handles", "LAND- EN TUINBOUW", "Gereedschapsstelen"),
    (r"agricultural|vineyard stakes", "LAND- EN TUINBOUW", "Diversen"),
    (r"ship decks|boat planking & decks|\(decks\)", "SCHEEPSBOUW", "Dekken"),
    (r"\(ribs", "SCHEEPSBOUW", "Spanten"),
    (r"boat planking|planking\)", "SCHEEPSBOUW", "Huid (jachten e.d.)"),
    (r"boat interiors", "SCHEEPSBOUW", "Binnenbetimmering"),
    (r"masts", "SCHEEPSBOUW", "Masten"),
    (r"shipbuilding|boatbuilding|boat building|ship & boat", "SCHEEPSBOUW", "Diversen"),
    (r"pallets", "VERPAKKINGSMATERIAAL", "Pallets"),
    (r"boxes|crates", "VERPAKKINGSMATERIAAL", "Kisten"),
    (r"barrels|casks|cooperage|vats", "VERPAKKINGSMATERIAAL", "Vaten"),
    (r"packaging", "VERPAKKINGSMATERIAAL", "Diversen"),
    (r"toys|utensils|woodenware|cutting boards|chopping blocks", "DIVERSEN", "Huishoudelijke artikel"),
    (r"ladder", "DIVERSEN", "Ladderbomen"),
    (r"sport|billiard|bowling|skis|golf|cues|oars|fishing rods", "DIVERSEN", "Sportartikelen"),
    (r"wagon|truck|vehicle flooring|wheel spokes", "DIVERSEN", "Carrosseriebouw"),
    (r"musical|piano|soundboard|drum sticks|violin|guitar", "DIVERSEN", "Muziekinstrumenten"),
    (r"knife handles", "DIVERSEN", "Knoppen, grepen"),
    (r"turnery", "DIVERSEN", "Draaiwerk"),
    (r"coffins|gun ?stocks|pencils|clogs|aircraft|pattern making|marquetry|walking sticks|humidors|beehives", "DIVERSEN", "Diversen"),
]
GROUP_ORDER = ["BINNEN", "BUITEN", "INTERIEURINRICHTING", "TUIN EN RECREATIE", "PLAATMATERIAAL",
               "WATERBOUW", "LAND- EN TUINBOUW", "SCHEEPSBOUW", "VERPAKKINGSMATERIAAL", "DIVERSEN"]
GROUP_ITEMS = {
    "BINNEN": ["Vloeren op balklaag", "Dekvloeren (parket of stroken)", "Bedrijfsvloeren (kops e/o stroken)",
               "Constructiehout (stijlen, kaphout)", "Binnentimmerwerk (kozijnen, deuren)", "Trappen", "Diversen"],
    "BUITEN": ["Deuren", "Kozijnen, ramen, puien, enz.", "Gevelbekleding, boeiborden, enz", "Bekistingen",
               "Heipalen", "Steigerhout", "Dwarsliggers", "Diversen"],
    "INTERIEURINRICHTING": ["Meubelen", "Betimmeringen", "Lijstwerk", "Beeldhouw-, snijwerk", "Diversen"],
    "TUIN EN RECREATIE": ["Hekken, poorten, enz", "Carports", "Banken", "Vlonders, terrassen",
                          "Speeltoestellen", "Diversen"],
    "PLAATMATERIAAL": ["Fineer", "Triplex / Multiplex", "Spaanplaat", "Board", "Vezelhout", "Diversen"],
    "WATERBOUW": ["Sluisdeuren", "Palen", "Beschoeiingen", "Damwand", "Gordingen", "Bruggen", "Brugdekken",
                  "Diversen"],
    "LAND- EN TUINBOUW": ["Kassen", "Gereedschapsstelen", "Silo's", "Diversen"],
    "SCHEEPSBOUW": ["Dekken", "Spanten", "Huid (jachten e.d.)", "Binnenbetimmering", "Masten", "Diversen"],
    "VERPAKKINGSMATERIAAL": ["Pallets", "Kisten", "Vaten", "Opslagtanks", "Diversen"],
    "DIVERSEN": ["Huishoudelijke artikel", "Ladderbomen", "Sportartikelen", "Carrosseriebouw",
                 "Muziekinstrumenten", "Knoppen, grepen", "Draaiwerk", "Verpakkingsmateriaal", "Diversen"],
}


def applications(uses):
    got = {g: set() for g in GROUP_ORDER}
    items = [u.strip().lower() for u in (uses or "").split(";") if u.strip()]
    for use in items:
        for pattern, group, item in APPLICATIONS:
            if re.search(pattern, use):
                got[group].add(item)
    return {g: [i for i in GROUP_ITEMS[g] if i in got[g]] for g in GROUP_ORDER if got[g]}


def supply_forms(uses):
    u = (uses or "").lower()
    out = ["Zaaghout"]  # every species here is traded as sawn timber
    if "veneer" in u:
        out.append("Fineer")
    if "plywood" in u or "blockboard" in u:
        out.append("Plaatmateriaal")
    return out


# ----------------------------------------------------------------- countries
# English name in the facts -> Dutch name. Numbers 1..155 follow the Dutch
# alphabetical order of the whole list (accents ignored).
COUNTRY_DUTCH = {
    "Algeria": "Algerije", "Angola": "Angola", "Argentina": "Argentinië", "Australia": "Australië",
    "Austria": "Oostenrijk", "Belgium": "België", "Belize": "Belize", "Benin": "Benin",
    "Bolivia": "Bolivia", "Bosnia and Herzegovina": "Bosnië en Herzegovina", "Brazil": "Brazilië",
    "Brunei": "Brunei", "Bulgaria": "Bulgarije", "Cambodia": "Cambodja", "Cameroon": "Kameroen",
    "Canada": "Canada", "Central African Republic": "Centraal-Afrikaanse Rep.", "Chile": "Chili",
    "China": "China", "Colombia": "Colombia", "Costa Rica": "Costa Rica", "Croatia": "Kroatië",
    "Cuba": "Cuba", "Czech Republic": "Tsjechië", "Côte d'Ivoire": "Ivoorkust",
    "Democratic Republic of the Congo": "Congo-Kinshasa", "Denmark": "Denemarken",
    "Dominican Republic": "Dominicaanse Republiek", "Ecuador": "Ecuador",
    "Equatorial Guinea": "Equatoriaal-Guinea", "Estonia": "Estland", "Fiji": "Fiji",
    "Finland": "Finland", "France": "Frankrijk", "French Guiana": "Frans-Guyana", "Gabon": "Gabon",
    "Germany": "Duitsland", "Ghana": "Ghana", "Greece": "Griekenland", "Guatemala": "Guatemala",
    "Guinea": "Guinee", "Guinea-Bissau": "Guinee-Bissau", "Guyana": "Guyana", "Haiti": "Haïti",
    "Honduras": "Honduras", "Hungary": "Hongarije", "India": "India",
    "India (Andaman Islands)": "India", "Indonesia": "Indonesië", "Iran": "Iran",
    "Ireland": "Ierland", "Italy": "Italië", "Jamaica": "Jamaica", "Kazakhstan": "Kazachstan",
    "Kenya": "Kenia", "Laos": "Laos", "Latvia": "Letland", "Lebanon": "Libanon",
    "Liberia": "Liberia", "Lithuania": "Litouwen", "Luxembourg": "Luxemburg",
    "Madagascar": "Madagaskar", "Malaysia": "Maleisië", "Mexico": "Mexico", "Mongolia": "Mongolië",
    "Morocco": "Marokko", "Mozambique": "Mozambique", "Myanmar": "Myanmar",
    "Netherlands": "Nederland", "New Caledonia": "Nieuw-Caledonië", "New Zealand": "Nieuw-Zeeland",
    "Nicaragua": "Nicaragua", "Nigeria": "Nigeria", "North Macedonia": "Noord-Macedonië",
    "Norway": "Noorwegen", "Pakistan": "Pakistan", "Panama": "Panama",
    "Papua New Guinea": "Papoea-Nieuw-Guinea", "Paraguay": "Paraguay", "Peru": "Peru",
    "Philippines": "Filipijnen", "Poland": "Polen", "Portugal": "Portugal",
    "Puerto Rico": "Puerto Rico", "Republic of the Congo": "Congo-Brazzaville",
    "Romania": "Roemenië", "Russia": "Rusland", "Senegal": "Senegal", "Sierra Leone": "Sierra Leone",
    "Slovakia": "Slowakije", "Slovenia": "Slovenië", "South Africa": "Zuid-Afrika", "Spain": "Spanje",
    "Sri Lanka": "Sri Lanka", "Sudan": "Soedan", "Suriname": "Suriname", "Sweden": "Zweden",
    "Switzerland": "Zwitserland", "Tanzania": "Tanzania", "Thailand": "Thailand", "Togo": "Togo",
    "Trinidad and Tobago": "Trinidad en Tobago", "Tunisia": "Tunesië", "Turkey": "Turkije",
    "Uganda": "Oeganda", "United Kingdom": "Verenigd Koninkrijk", "United States": "Verenigde Staten",
    "Uruguay": "Uruguay", "Venezuela": "Venezuela", "Vietnam": "Vietnam", "Zambia": "Zambia",
    # Named by the further facts; all of them already among the 155.
    "Malaysia (Sarawak)": "Maleisië", "Malaysia (Sabah)": "Maleisië", "Singapore": "Singapore",
    "Japan": "Japan", "Taiwan": "Taiwan", "Belarus": "Wit-Rusland", "Albania": "Albanië",
    "Cyprus": "Cyprus",
}
# Further countries, so that the list holds the 155 a country set can carry.
MORE_COUNTRIES = [
    "Albanië", "Armenië", "Azerbeidzjan", "Bangladesh", "Bhutan", "Botswana", "Burkina Faso",
    "Burundi", "Cyprus", "Egypte", "El Salvador", "Ethiopië", "Gambia", "Georgië", "IJsland",
    "Israël", "Japan", "Jordanië", "Malawi", "Mali", "Mauritanië", "Mauritius", "Moldavië",
    "Montenegro", "Namibië", "Nepal", "Niger", "Noord-Korea", "Oekraïne", "Oost-Timor", "Rwanda",
    "Salomonseilanden", "Samoa", "Servië", "Singapore", "Somalië", "Syrië", "Taiwan", "Tsjaad",
    "Vanuatu", "Wit-Rusland", "Zimbabwe", "Zuid-Korea", "Zuid-Soedan", "Kirgizië",
]


def sort_key(name):
    plain = unicodedata.normalize("NFD", name)
    return "".join(c for c in plain if not unicodedata.combining(c)).lower()


def country_table():
    names = sorted(set(COUNTRY_DUTCH.values()) | set(MORE_COUNTRIES), key=sort_key)
    assert len(names) == 155, len(names)
    return {name: k + 1 for k, name in enumerate(names)}


def dutch_country(english):
    english = english.strip()
    if english not in COUNTRY_DUTCH:
        raise ValueError(f"no Dutch name for country {english!r}")
    return COUNTRY_DUTCH[english]


# ------------------------------------------------------------ names, families
def family_name(cell):
    return re.sub(r"\s*\(.*?\)", "", cell).strip()


NOT_BOTANICAL = {"Corsican pine"}  # an English name that looks like a binomial


def botanical_names(cell):
    """Binomials of a botanical cell (authors dropped, abbreviated genera written out)."""
    text = cell.replace("×", "x")
    names = []
    genus = {}
    for m in re.finditer(r"\b([A-Z][a-z]+|[A-Z]\.) (x [a-z]+|[a-z][a-z-]+)\b", text):
        g, species = m.group(1), m.group(2)
        if g.endswith("."):
            full = genus.get(g[0])
            if not full:
                continue
            g = full
        else:
            genus[g[0]] = g
        if f"{g} {species}" in NOT_BOTANICAL:
            continue
        if species in ("var", "spp", "sect", "also", "incl", "and", "group", "bis") or len(species) < 3:
            if species == "spp":
                names.append(f"{g} spp.")
            continue
        names.append(f"{g} {species}")
    seen = []
    for n in names:
        if n not in seen:
            seen.append(n)
    return seen


NOTE = re.compile(r"\s*\((?:[^()]*)\)")


def cp437_only(text):
    """Letters the code page lacks (a tilde, for one) lose their accent."""
    out = ""
    for c in text:
        try:
            c.encode("cp437")
            out += c
        except UnicodeEncodeError:
            out += "".join(x for x in unicodedata.normalize("NFD", c) if not unicodedata.combining(x))
    return out


def other_names(cell):
    """(name, [english countries]) pairs of an other_names cell."""
    out = []
    for part in cell.split(";"):
        part = part.strip()
        if not part:
            continue
        name, _, where = part.partition("@")
        name = cp437_only(NOTE.sub("", name).strip())
        countries = [c.strip() for c in where.split("|") if c.strip()]
        for n in [x.strip() for x in name.split(" / ")]:
            if n:
                out.append((n, countries))
    return out


# ------------------------------------------------------------------- output
PROPERTY_NAMES = ["Aanvoervormen", "Kleur kernhout", "Kleur spint", "Boomhoogte",
                  "Lengte takvrije stam", "Stamdiameter", "Breedte spint", "Tekening", "Draad",
                  "Nerf", "Werken", "Drogen", "Bewerkbaarheid", "Spijkeren, schroeven", "Lijmen",
                  "Buigen", "Oppervlakafwerking", "Duurzaamheidsklasse", "Verduurzamen",
                  "Volumieke massa 12% vocht", "Volumieke massa vers hout",
                  "Krimp nat-12% radiaal", "Krimp nat-12% tangentiaal", "Buigsterkte",
                  "Elasticiteitmodulus", "Druksterkte", "Schuifsterkte", "Splijtsterkte radiaal",
                  "Splijtsterkte tangentiaal", "Hardheid langsvlak"]


class RowFault(Exception):
    """The faults of one facts row, as (column, message) pairs."""
    def __init__(self, faults):
        super().__init__(faults)
        self.faults = faults


# Cells of the first facts file whose number lies beyond the handbook's scale;
# the first conversion left these properties empty, and so they stay.
BEYOND_SCALE = {("Moabi", "clear_bole_m"), ("Greenheart", "bending_strength_MOR_N_mm2")}


# Texture is not among them: where its sources differ it spans what they say.
WORD_COLUMNS = {"figure", "grain", "movement_in_service", "drying", "workability",
                "nailing_screwing", "gluing", "steam_bending", "finishing", "treatability"}


def sources_differ(text):
    """A word cell that says its sources disagree is left without values."""
    t = (text or "").lower()
    return bool(re.search(r"sources differ|conflict|^variable:|^reported .* to ", t))


def species_properties(row):
    r = row.get
    rules = [  # (property, column the fault is reported for, conversion)
        ("Aanvoervormen", "typical_uses", lambda: supply_forms(r("typical_uses"))),
        ("Kleur kernhout", "heartwood_colour", lambda: colours(r("trade_name"))[0]),
        ("Kleur spint", "sapwood_colour", lambda: colours(r("trade_name"))[1]),
        ("Boomhoogte", "tree_height_m", lambda: single(r("tree_height_m"), TREE_HEIGHT, texts_tree)),
        ("Lengte takvrije stam", "clear_bole_m", lambda: single(r("clear_bole_m"), BOLE, texts_tree)),
        ("Stamdiameter", "diameter_m", lambda: single(r("diameter_m"), DIAMETER, texts_diam)),
        ("Breedte spint", "sapwood_width_mm", lambda: single(r("sapwood_width_mm"), SAPWOOD, texts_mm)),
        ("Tekening", "figure", lambda: figure(r("figure"))),
        ("Draad", "grain", lambda: grain(r("grain"))),
        ("Nerf", "texture", lambda: texture(r("texture"))),
        ("Werken", "movement_in_service", lambda: movement(r("movement_in_service"))),
        ("Drogen", "drying", lambda: drying(r("drying"))),
        ("Bewerkbaarheid", "workability",
         lambda: good_moderate_bad(r("workability"), ["Goed", "Matig", "Slecht"])),
        ("Spijkeren, schroeven", "nailing_screwing", lambda: nailing(r("nailing_screwing"))),
        ("Lijmen", "gluing", lambda: gluing(r("gluing"))),
        ("Buigen", "steam_bending", lambda: bending(r("steam_bending"))),
        ("Oppervlakafwerking", "finishing", lambda: finishing(r("finishing"))),
        ("Duurzaamheidsklasse", "durability_class_EN350", lambda: durability(r("durability_class_EN350"))),
        ("Verduurzamen", "treatability", lambda: treatability(r("treatability"))),
        ("Volumieke massa 12% vocht", "density_12_kg_m3",
         lambda: single(r("density_12_kg_m3"), DENSITY, texts_dens)),
        ("Volumieke massa vers hout", "density_green_kg_m3",
         lambda: single(r("density_green_kg_m3"), DENSITY, texts_dens)),
        ("Krimp nat-12% radiaal", "shrinkage_radial_pct",
         lambda: shrinkage(r("shrinkage_radial_pct"), r("shrinkage_basis"))),
        ("Krimp nat-12% tangentiaal", "shrinkage_tangential_pct",
         lambda: shrinkage(r("shrinkage_tangential_pct"), r("shrinkage_basis"))),
        ("Buigsterkte", "bending_strength_MOR_N_mm2",
         lambda: single(r("bending_strength_MOR_N_mm2"), MOR, texts_open)),
        ("Elasticiteitmodulus", "modulus_of_elasticity_N_mm2",
         lambda: single(r("modulus_of_elasticity_N_mm2"), MOE, texts_open)),
        ("Druksterkte", "compression_strength_N_mm2",
         lambda: single(r("compression_strength_N_mm2"), COMPRESSION, texts_open)),
        ("Schuifsterkte", "shear_strength_N_mm2",
         lambda: single(r("shear_strength_N_mm2"), SHEAR, texts_open)),
        # Cleavage: the facts give neither the plane nor a sure unit.
        ("Splijtsterkte radiaal", "cleavage_strength", lambda: []),
        ("Splijtsterkte tangentiaal", "cleavage_strength", lambda: []),
        ("Hardheid langsvlak", "hardness_side_N", lambda: hardness(r("hardness_side_N"), r("hardness_basis"))),
    ]
    p, faults = {}, []
    for name, column, convert in rules:
        try:
            p[name] = [] if column in WORD_COLUMNS and sources_differ(r(column)) else convert()
        except ValueError as e:
            if (r("trade_name"), column) in BEYOND_SCALE:
                p[name] = []
            else:
                faults.append((column, str(e)))
    if faults:
        raise RowFault(faults)
    return p


# Corrections where the word rules above misread a cell (checked by hand).
OVERRIDES = {
    "Rimu": {"Tekening": []},  # "growth rings barely discernible" is no growth-ring figure
    "Basswood": {"Tekening": []},  # "subtle growth rings; uniform colour"
    "Silver fir": {"Nerf": ["Fijn", "Matig fijn", "Matig grof"]},  # "fine to medium (medium-coarse)"
}


def csv_field(text):
    if re.search(r'[;"]', text) or text != text.strip():
        return '"' + text.replace('"', '""') + '"'
    return text


def write_csv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(";".join(header) + "\n")
        for row in rows:
            f.write(";".join(csv_field(str(x)) for x in row) + "\n")


def dutch_trade_name(trade, others):
    """The name listed for the Netherlands where the row's trade name is an
    international one; the international name stays among the other names."""
    dutch = sorted({name for name, where in others if "Netherlands" in where})
    if trade in dutch or len(dutch) != 1:
        return trade, others
    if not any(sort_key(name) == sort_key(trade) for name, _ in others):
        others = others + [(trade, [])]
    return dutch[0], others


def short_botanical(name):
    """A binomial too long for its field is written with the genus abbreviated."""
    if len(name) <= 30 or name.endswith(" spp."):
        return name
    genus, _, rest = name.partition(" ")
    return f"{genus[0]}. {rest}"


def fits(text, size):
    try:
        return len(text.encode("cp437")) <= size
    except UnicodeEncodeError:
        return False


def convert_row(row, countries, later, known):
    """One species from a facts row; RowFault names every cell that cannot be converted."""
    faults = []

    def country_numbers(names, column):
        out = set()
        for c in names:
            try:
                out.add(countries[dutch_country(c)])
            except ValueError as e:
                faults.append((column, str(e)))
        return sorted(out)

    growth = country_numbers([c for c in row["growth_countries"].split("|") if c.strip()],
                             "growth_countries")
    others = other_names(row["other_names"])
    trade = row["trade_name"].strip()
    if later:
        trade, others = dutch_trade_name(trade, others)
    if not fits(trade, 30):
        faults.append(("trade_name", f"{trade!r} does not fit 30 characters of code page 437"))
    if trade in known:
        faults.append(("trade_name", f"{trade!r} is already the trade name of species {known[trade]}"))
    fam = family_name(row["family"])
    if not fits(fam, 20):
        faults.append(("family", f"{fam!r} does not fit 20 characters"))
    bots = [short_botanical(b) for b in botanical_names(row["botanical_name"])]
    for b in bots:
        if not fits(b, 30):
            faults.append(("botanical_name", f"{b!r} does not fit 30 characters"))
    names = []
    for name, where in others:
        if not fits(name, 31):
            faults.append(("other_names", f"{name!r} does not fit 31 characters"))
        names.append((name, country_numbers(where, "other_names")))
    try:
        props = species_properties(row)
        props.update(OVERRIDES.get(row["trade_name"], {}))
    except RowFault as e:
        faults += e.faults
    if faults:
        raise RowFault(faults)
    return trade, growth, props, applications(row["typical_uses"]), fam, bots, names


def number_new(numbers, names, key=None):
    """Numbers for names not yet numbered, in alphabetical order after the last in use."""
    last = max(numbers.values(), default=0)
    for name in sorted((n for n in names if n not in numbers), key=key):
        last += 1
        numbers[name] = last


def read_facts(paths, countries):
    """Species, name links and name registers of all facts files, in order."""
    fam_numbers, bot_numbers, other_numbers = {}, {}, {}
    botanicals, links, species, known, left_out = {}, [], [], {}, 0
    for index, path in enumerate(paths):
        families_here, bots_here, others_here = set(), set(), set()
        with open(path, encoding="utf-8", newline="") as f:
            reader = csv.DictReader(f)
            line = reader.line_num
            for row in reader:
                first_line, line = line + 1, reader.line_num
                try:
                    trade, growth, props, apps, fam, bots, names = convert_row(
                        row, countries, index > 0, known)
                    for b in bots:
                        if botanicals.get(b, fam) != fam:
                            raise RowFault([("family", f"{b} already in family {botanicals[b]}")])
                except RowFault as e:
                    for column, message in e.faults:
                        print(f"{path}:{first_line}: {column}: {message}", file=sys.stderr)
                    left_out += 1
                    continue
                number = len(species) + 1
                known[trade] = number
                species.append((number, trade, growth, props, apps))
                families_here.add(fam)
                for b in bots:
                    botanicals[b] = fam
                    bots_here.add(b)
                    links.append((number, 2, b, []))
                for name, where in names:
                    others_here.add(name)
                    links.append((number, 1, name, where))
        number_new(fam_numbers, families_here)
        number_new(bot_numbers, bots_here)
        number_new(other_numbers, others_here, key=sort_key)
    if left_out:
        print(f"{left_out} row{'' if left_out == 1 else 's'} left out", file=sys.stderr)
    return species, links, botanicals, fam_numbers, bot_numbers, other_numbers, left_out


def main(facts_paths, out_dir):
    countries = country_table()
    species, links, botanicals, fam_numbers, bot_numbers, other_numbers, left_out = read_facts(facts_paths,
                                                                                              countries)
    country_names = {n: name for name, n in countries.items()}

    write_csv(f"{out_dir}/landen.csv", ["nummer", "naam"],
              [(n, country_names[n]) for n in sorted(country_names)])
    write_csv(f"{out_dir}/families.csv", ["nummer", "naam"],
              [(n, name) for name, n in sorted(fam_numbers.items(), key=lambda x: x[1])])
    write_csv(f"{out_dir}/botanie.csv", ["nummer", "naam", "familie"],
              [(n, name, botanicals[name]) for name, n in sorted(bot_numbers.items(), key=lambda x: x[1])])
    write_csv(f"{out_dir}/synoniemen.csv", ["nummer", "naam"],
              [(n, name) for name, n in sorted(other_numbers.items(), key=lambda x: x[1])])
    link_rows = []
    for number, kind, name, where in links:
        name_number = bot_numbers[name] if kind == 2 else other_numbers[name]
        link_rows.append(((number, kind, name_number),
                          (number, "botanisch" if kind == 2 else "naam", name,
                           " | ".join(country_names[c] for c in where))))
    keys = [k for k, _ in link_rows]
    dupes = {k for k in keys if keys.count(k) > 1}
    link_rows = sorted({k: r for k, r in link_rows if True}.items())
    if dupes:
        print(f"note: {len(dupes)} repeated name links merged", file=sys.stderr)
    write_csv(f"{out_dir}/namen.csv", ["soort", "type", "naam", "landen"],
              [r for _, r in link_rows])
    with open(f"{out_dir}/soorten.txt", "w", encoding="utf-8", newline="") as f:
        for number, trade, growth, props, apps in species:
            f.write(f"nummer: {number}\n")
            f.write(f"handelsnaam: {trade}\n")
            if growth:
                f.write("groeigebieden: " + " | ".join(country_names[c] for c in growth) + "\n")
            for name in PROPERTY_NAMES:
                if props[name]:
                    f.write(f"{name}: " + " | ".join(props[name]) + "\n")
            for group in GROUP_ORDER:
                if group in apps:
                    f.write(f"{group}: " + " | ".join(apps[group]) + "\n")
            f.write("\n")
    return 1 if left_out else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:-1], sys.argv[-1]))
