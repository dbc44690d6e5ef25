"""Hand-made tables: facts corrected with a source, Dutch trade names,
applications the typical uses do not name, colours and durability from the
cited EN 350 classes."""
import csv
import re

# Facts corrected after the review of the data (source in the comment).
# A value replaces the cell; ("-", old, new) replaces a part of it.
FACT_CORRECTIONS = {
    "Kastanje": {"durability_class_EN350": "2"},  # EN 350-2:1994 via holzfragen.de; vanbiezenhoutimport.nl
    "Silver fir": {"durability_class_EN350": "4"},  # EN 350-2:1994 via holzfragen.de; wolman.de
    "Yew": {"durability_class_EN350": "2"},  # EN 350-2:1994 via holzfragen.de; nwpc.eu EN 350 table
    "Tali": {"durability_class_EN350": "1-2"},  # DIN EN 350-2 as cited by de.zxc.wiki Tali (Holz)
    "Bangkirai": {"density_12_kg_m3": "900-1000"},  # wolman.de 920; t-pac.com.au 900
    # Hungary is a main producer (daandeschaumes.be); in Canada the tree is naturalised only.
    "Robinia": {"growth_countries": ("-", "Canada|", "Hungary|")},
    "Black poplar": {"growth_countries": "France|Italy|Hungary|Netherlands"},
    # "English sycamore" is Acer pseudoplatanus, no plane.
    "Gewone plataan": {"other_names": ("-", " English sycamore@United Kingdom;", "")},
    "Beuken": {"other_names": ("-", "Hetre", "Hêtre")},
    "Andoung": {"botanical_name": ("-", "B. le-testui", "B. letestui")},
}


def corrected(row):
    fixes = FACT_CORRECTIONS.get(row["trade_name"], {})
    for column, fix in fixes.items():
        if isinstance(fix, tuple):
            _, old, new = fix
            if old not in row[column]:
                raise ValueError(f"correction of {row['trade_name']} {column}: {old!r} not found")
            row[column] = row[column].replace(old, new)
        else:
            row[column] = fix
    return row


# Where Dutch has a standard name for the wood, it is the trade name; the
# international one stays among the other names.
TRADE_NAMES = {
    "Silver fir": "Zilverspar", "Yew": "Taxus", "Horse chestnut": "Paardenkastanje",
    # "Populier" is the hybrid poplar of the third facts (its other names hold "Populieren").
    "Black poplar": "Populier, zwart",
    "Japanese larch": "Lariks, Japans", "Siberian larch": "Lariks, Siberisch", "Maritime pine": "Zeeden",
    "Black pine": "Zwarte den", "Eastern white pine": "Weymouthden", "American white ash": "Essen, Amerikaans",
    "Gewone plataan": "Plataan", "Rubberwood": "Rubberhout", "White meranti": "Meranti, wit",
    "Yellow meranti": "Meranti, geel", "Lichtrode meranti": "Meranti, lichtrood", "Dabéma": "Dabéma",
    # Confirmed by the facts' own other names: "Amerikaanse linde", Bruinhart (Suriname), Wilg (Netherlands).
    "Basswood": "Linden, Amerikaans", "Wacapou": "Bruinhart", "Wilg": "Wilgen",
}
# Dutch names the trade name brings that the facts' other names lack.
DUTCH_OTHER_NAMES = {"Black poplar": ["Zwarte populier"]}


def trade_name(row, others):
    """The handbook's trade name of a row and its other names."""
    trade = row["trade_name"].strip()
    dutch = TRADE_NAMES.get(trade, trade)
    names = [(n, where) for n, where in others if n != dutch]
    if dutch != trade and not any(n.lower() == trade.lower() for n, _ in names):
        names.append((trade, []))
    names += [(n, []) for n in DUTCH_OTHER_NAMES.get(trade, []) if all(n != m for m, _ in names)]
    return dutch, names


# Applications the Dutch trade's sources give and the facts' uses do not name.
APPLICATIONS_ADDED = {
    # Dutch Azobé data sheets; sheet piling in UK hardwood merchants' pages.
    "Azobé": {"WATERBOUW": ["Palen", "Beschoeiingen", "Damwand", "Gordingen", "Brugdekken"]},
    # The classic window-frame timbers of the Dutch trade.
    "Makoré": {"BUITEN": ["Kozijnen, ramen, puien, enz."]},
    "Eiken, Europees": {"BUITEN": ["Kozijnen, ramen, puien, enz."]},
}


def cited_durability(path):
    """Trade name -> EN 350 classes of durability-cited.csv; a class of another
    standard, a vendor's word or a guess is no EN 350 class and is not taken.
    Where editions differ, the classes of all of them."""
    out = {}
    with open(path, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f):
            if not row["durability_class_EN350"] or not re.match(r"EN 350", row["edition_or_basis"]):
                continue
            a, _, b = row["durability_class_EN350"].partition("-")
            classes = set(range(int(a), int(b or a) + 1))
            out[row["trade_name"]] = out.get(row["trade_name"], set()) | classes
    # The facts file calls European larch "Lariks".
    if "Lariks (European larch)" in out:
        out["Lariks"] = out.pop("Lariks (European larch)")
    return {k: (f"{min(v)}-{max(v)}" if len(v) > 1 else str(min(v))) for k, v in out.items()}
