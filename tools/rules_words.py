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
        (r"stripe|ribbon|striped|\broe\b", "Streeptekening"),  # read outside brackets: see below
        (r"moir", "Moire"),
        (r"bird's[ -]eye", "Vogeloog"),
        (r"fiddleback|curly|curl\b|ripple|wavy", "Gewaterd"),
        (r"mottle|quilted|pommel", "Geappeld"),
    ]
    # "(striped)" after growth rings says how they look, not a ribbon figure.
    plain = re.sub(r"\(.*?\)", "", t)
    for pattern, value in rules:
        if re.search(pattern, plain if value == "Streeptekening" else t):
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


def clauses(text):
    """The clauses of a cell outside parentheses, split at ';' and ','."""
    return [c.strip() for c in re.split(r"[;,]| but ", re.sub(r"\(.*?\)", "", text.lower())) if c.strip()]


def scale_of_clauses(parts, words, ordered):
    """The values each clause names (a span for 'X to Y'), together."""
    out = set()
    for part in parts:
        out.update(scale(part, words, ordered))
    return [v for v in ordered if v in out]


MOVEMENT = ["Gering", "Middelmatig", "Groot"]


def movement(text):
    t = (text or "").lower()
    if not t or "conflict" in t or ";" in re.sub(r"\(.*?\)", "", t):
        return []  # sources differ: left without values
    words = [("very small", 1), ("small", 1), ("very stable", 1), ("dimensionally stable", 1),
             ("reasonably stable", 1), ("quite stable", 1), ("fairly stable", 1), ("reported stable", 1),
             ("good dimensional stability", 1), ("good stability", 1), ("moderately stable", 2), ("stable", 1),
             ("moderately high", 2.5), ("moderately large", 2.5), ("poor stability", 3),
             ("medium", 2), ("moderate", 2), ("fair", 2),
             ("large movement", 3), ("large", 3), ("fairly high", 3), ("low stability", 3),
             ("poorly stable", 3), ("not very stable", 3), ("unstable", 3)]
    return scale(main_part(t), words, MOVEMENT)


DRYING = ["Snel", "Matig snel", "Vrij langzaam", "Langzaam", "Zeer langzaam"]
# Advice on how to dry ("dry slowly to avoid checks", "kiln dry quickly to
# keep the colour") and the speed of drying faults say nothing of the rate.
DRYING_ADVICE = re.compile(r"\b(dry|dried|season|kiln[- ]dry|kiln dry|must be)\b[^;,]*?\b(slow(ly)?|quick(ly)?|fast|rapid(ly)?|promptly)\b"
                           r"( and careful)?( to | after |$)|when dried fast|quick surface drying|.*\b(advised|recommended|preferred)\b.*"
                           r"|\bmoderate(ly)? (to \w+ )?(warp|tendency|check|distortion|degrade|twist|collapse|crook|split|cupp)\w*")


def drying(text):
    t = re.sub(r"\(.*?\)", "", text or "").lower()
    parts = [DRYING_ADVICE.sub(" ", p) for p in re.split(r";|,| but ", t)]
    words = [("very slowly", 5), ("very slow", 5), ("moderately slowly", 3), ("moderately slow", 3),
             ("rather slowly", 3), ("rather slow", 3), ("fairly slowly", 3),
             ("fairly easy and fast", 2), ("fairly easily and quickly", 2),
             ("fairly rapidly", 2), ("fairly rapid", 2), ("fairly quickly", 2), ("fairly quick", 2),
             ("fairly fast", 2), ("moderate speed", 2), ("average speed", 2), ("moderate", 2), ("normal", 2),
             ("very rapidly", 1), ("very rapid", 1), ("rapidly", 1), ("rapid", 1), ("quickly", 1),
             ("quick", 1), ("fast", 1), ("slowly", 4), ("slow", 4)]
    return scale_of_clauses(parts, words, DRYING)


# Working: the ease of sawing, planing and machining. Clauses about one
# operation (turning, carving, peeling, sanding, ...) and the blunting of tools
# are not the ease of working.
WORK_WORDS = [("very difficult", 3), ("extremely difficult", 3), ("fairly difficult", 3),
              ("rather difficult", 3), ("somewhat difficult", 3), ("slightly difficult", 2),
              ("moderately difficult", 2), ("not difficult", 1), ("not hard", 1), ("not too hard", 1),
              ("not easy", 2.5), ("a challenge", 2.5), ("challenging", 2.5), ("difficult", 3),
              ("hard to work", 3), ("very hard to work", 3), ("hard to saw", 3), ("hard to cut", 3),
              ("hard with hand tools", 3), ("hard and difficult", 3), ("poor", 3), ("poorly", 3),
              ("relatively easy", 1), ("fairly easy", 1.5), ("fairly easily", 1.5), ("rather easy", 1.5),
              ("moderately easy", 1.5), ("fairly well", 1.5), ("rather well", 1.5), ("fairly good", 1),
              ("very satisfactorily", 1), ("satisfactorily", 2), ("satisfactory", 2), ("fair", 2),
              ("moderate", 2), ("medium", 2), ("without undue difficulty", 1), ("without great trouble", 1),
              ("without much trouble", 1), ("without special problems", 1), ("trouble-free", 1),
              ("excellently", 1), ("excellent", 1), ("extremely well", 1), ("very well", 1),
              ("very easy", 1), ("extremely easy", 1), ("easy", 1), ("easily", 1), ("readily", 1),
              ("well", 1), ("good", 1)]
ONE_OPERATION = re.compile(r"\b(turn|carv|peel|slic|veneer|sand|bor(e|es|ing)\b|split|polish|finish|glu|nail|drill|"
                           r"dress|mould|odou?r|smell|dust|scent)")
CONDITION = re.compile(r"\bwhen (green|fresh|wet|dry)\b")
WORKING = re.compile(r"\b(work|saw|plane|planes|planing|machin|tools|cut|process)")
BLUNTING = re.compile(r"(\b(slight|little|moderate|severe|high|rapid|strong|fairly high|very high|normal|"
                      r"extreme|some|low|minimal)\b\s*(to \w+ )?)?(blunting|dulling)")


def workability(text):
    """Goed / Matig / Slecht."""
    t = (text or "").lower()
    head = main_part(t)
    if re.match(r"^(good|moderate|difficult|medium)\b", head):
        return good_moderate_bad(t, ["Goed", "Matig", "Slecht"])  # a summary word leads the cell
    parts = []
    for part in clauses(t):
        part = BLUNTING.sub(" ", part)
        if ONE_OPERATION.search(part) and not WORKING.search(part) or CONDITION.search(part):
            continue
        parts.append(part)
    return scale_of_clauses(parts, WORK_WORDS, ["Goed", "Matig", "Slecht"])


def good_moderate_bad(text, three):
    """Goed/Matig/Slecht style scale from the main part of a cell."""
    m = main_part(text or "")
    words = [("good", 1), ("moderate", 2), ("medium", 2), ("satisfactory", 2),
             ("difficult", 3), ("poor", 3)]
    return scale(m, words, three)


PRE_BORING = re.compile(r"pre-?(boring|drilling) (is )?(needed|recommended|advised|advisable|required|necessary|essential)")


def nailing(text):
    t = (text or "").lower()
    m = re.sub(r"\(.*?\)", "", t)
    out = []
    first = re.split(r"[;,]", m)[0]
    if re.search(r"\bgood\b|holds nails|\b(nails|screws)( and screws)? (well|easily|very well)|good nail holding|without difficulty", m) \
            or re.search(r"\bgood\b", first):
        out.append("Goed")
    if re.search(r"satisfactor|intermediate", m) and "Goed" not in out:
        out.append("Matig")
    # The advice to pre-bore often stands in brackets.
    if PRE_BORING.search(t) and "sometimes" not in t:
        out.append("Voorboren noodzakelijk")
    return out


def gluing(text):
    t = (text or "").lower()
    out = good_moderate_bad(t, ["Goed", "Matig", "Slecht"])
    if not out:
        if re.search(r"^(very )?good|glues (very |easily|well)|glues well|easily glued|easy to glue", t):
            out.append("Goed")
        elif re.search(r"can be tricky|satisfactor", t):
            out.append("Matig")
    if re.search(r"solvent|freshly machined", t):
        out.append("Vereist voorbehandeling")
    return out


BENDING = ["Zeer goed", "Goed", "Matig", "Slecht", "Zeer slecht"]


def bending(text):
    m = main_part(text or "")
    words = [("very good", 1), ("excellent", 1), ("good", 2), ("moderate", 3), ("very poor", 5),
             ("poor", 4), ("not recommended", 4)]
    return scale(m, words, BENDING)


FINISH_GOOD = (r"\bgood\b|smooth finish|finishes well|excellent|polishes (very |easily )?well|takes (a )?(high )?polish|"
               r"(paints|stains|varnishes|polishes|finishes|holds paint)( and \w+)? (very |exceptionally |extremely )?well|"
               r"\w+ well$")


def finishing(text):
    t = (text or "").lower()
    first = re.split(r"[;(,]", t)[0]
    whole = re.sub(r"\(.*?\)", "", t)
    out = []
    if re.search(r"difficult|poor", first):
        out.append("Slecht")
    elif re.search(FINISH_GOOD, first) or any(re.search(FINISH_GOOD, c) for c in clauses(whole)):
        out.append("Goed")
    elif re.search(r"moderate|satisfactor", whole):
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
    if re.search(r"very difficult|extremely difficult|cannot be (adequately )?treated|not treatable|untreatable", heart):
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


