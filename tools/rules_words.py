"""Word fields of the facts (English) -> the catalogue's values (Dutch)."""
import re

from rules_numbers import *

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


