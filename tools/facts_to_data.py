#!/usr/bin/env python3
"""Turns the gathered species facts (English words, SI numbers) into the
handbook's source files in data/ (Dutch catalogue texts, classes).

    python3 tools/facts_to_data.py FACTS.csv OUTDIR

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
    m = re.match(rf"^({NUM})\s*-\s*({NUM})", text)
    if m:
        return float(m.group(1)), float(m.group(2)), "range"
    m = re.match(rf"^(?:up to|max\.?)\s*({NUM})", text)
    if m:
        return float(m.group(1)), float(m.group(1)), "max"
    m = re.match(rf"^(?:>=|>)\s*({NUM})", text)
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


def figure(text):
    t = (text or "").lower()
    out = []
    rules = [
        (r"(?<!semi-)ring-porous", "Ringporig"),
        (r"flame|crotch|growth rings|latewood bands|growth-ring figure", "Vlamtekening"),
        (r"stripe|ribbon|striped", "Streeptekening"),
        (r"moir", "Moire"),
        (r"bird's eye", "Vogeloog"),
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
    if re.search(r"pre-(boring|drilling) (needed|recommended|advised)", m) and "sometimes" not in m:
        out.append("Voorboren noodzakelijk")
    return out


def gluing(text):
    t = (text or "").lower()
    out = good_moderate_bad(t, ["Goed", "Matig", "Slecht"])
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
    elif re.search(r"\bgood\b|smooth finish|finishes well", first):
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
    if b.startswith("fibre saturation to 12%"):
        return classes_of(value, SHRINK, texts_shrink)
    return []  # basis not stated: left without values


def hardness(value, basis):
    if not value or not (basis or "").startswith("Janka side hardness, N"):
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
        if species in ("var", "spp", "sect", "also", "incl", "and", "group") or len(species) < 3:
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


def species_properties(row):
    r = row.get
    p = {
        "Aanvoervormen": supply_forms(r("typical_uses")),
        "Kleur kernhout": COLOURS_OF[r("trade_name")][0],
        "Kleur spint": COLOURS_OF[r("trade_name")][1],
        "Boomhoogte": single(r("tree_height_m"), TREE_HEIGHT, texts_tree),
        "Lengte takvrije stam": single(r("clear_bole_m"), BOLE, texts_tree),
        "Stamdiameter": single(r("diameter_m"), DIAMETER, texts_diam),
        "Breedte spint": single(r("sapwood_width_mm"), SAPWOOD, texts_mm),
        "Tekening": figure(r("figure")),
        "Draad": grain(r("grain")),
        "Nerf": texture(r("texture")),
        "Werken": movement(r("movement_in_service")),
        "Drogen": drying(r("drying")),
        "Bewerkbaarheid": good_moderate_bad(r("workability"), ["Goed", "Matig", "Slecht"]),
        "Spijkeren, schroeven": nailing(r("nailing_screwing")),
        "Lijmen": gluing(r("gluing")),
        "Buigen": bending(r("steam_bending")),
        "Oppervlakafwerking": finishing(r("finishing")),
        "Duurzaamheidsklasse": durability(r("durability_class_EN350")),
        "Verduurzamen": treatability(r("treatability")),
        "Volumieke massa 12% vocht": single(r("density_12_kg_m3"), DENSITY, texts_dens),
        "Volumieke massa vers hout": single(r("density_green_kg_m3"), DENSITY, texts_dens),
        "Krimp nat-12% radiaal": shrinkage(r("shrinkage_radial_pct"), r("shrinkage_basis")),
        "Krimp nat-12% tangentiaal": shrinkage(r("shrinkage_tangential_pct"), r("shrinkage_basis")),
        "Buigsterkte": single(r("bending_strength_MOR_N_mm2"), MOR, texts_open),
        "Elasticiteitmodulus": single(r("modulus_of_elasticity_N_mm2"), MOE, texts_open),
        "Druksterkte": single(r("compression_strength_N_mm2"), COMPRESSION, texts_open),
        "Schuifsterkte": single(r("shear_strength_N_mm2"), SHEAR, texts_open),
        # Cleavage: the facts give neither the plane nor a sure unit.
        "Splijtsterkte radiaal": [],
        "Splijtsterkte tangentiaal": [],
        "Hardheid langsvlak": hardness(r("hardness_side_N"), r("hardness_basis")),
    }
    return p


# Corrections where the word rules above misread a cell (checked by hand).
OVERRIDES = {}


def csv_field(text):
    if re.search(r'[;"]', text) or text != text.strip():
        return '"' + text.replace('"', '""') + '"'
    return text


def write_csv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(";".join(header) + "\n")
        for row in rows:
            f.write(";".join(csv_field(str(x)) for x in row) + "\n")


def main(facts_path, out_dir):
    with open(facts_path, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    countries = country_table()
    families, botanicals, others, links, species = {}, {}, {}, [], []
    for number, row in enumerate(rows, start=1):
        fam = family_name(row["family"])
        families.setdefault(fam, None)
        growth = sorted({countries[dutch_country(c)] for c in row["growth_countries"].split("|") if c})
        props = species_properties(row)
        props.update(OVERRIDES.get(row["trade_name"], {}))
        species.append((number, row["trade_name"], growth, props, applications(row["typical_uses"])))
        for bot in botanical_names(row["botanical_name"]):
            if bot in botanicals and botanicals[bot] != fam:
                raise ValueError(f"{bot} in two families")
            botanicals[bot] = fam
            links.append((number, 2, bot, []))
        for name, where in other_names(row["other_names"]):
            others.setdefault(name, None)
            links.append((number, 1, name, sorted({countries[dutch_country(c)] for c in where})))
    fam_numbers = {name: k + 1 for k, name in enumerate(sorted(families))}
    bot_numbers = {name: k + 1 for k, name in enumerate(sorted(botanicals))}
    other_numbers = {name: k + 1 for k, name in enumerate(sorted(others, key=sort_key))}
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


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
