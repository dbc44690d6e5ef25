"""Typical uses -> application items and supply forms."""
import re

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


