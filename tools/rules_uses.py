"""Typical uses -> application items and supply forms."""
import re

# -------------------------------------------------------------- applications
# Vehicles and furniture are no floors: "truck and wagon building" and
# "heavy-duty furniture" say nothing of flooring.
INDUSTRIAL_FLOOR = (r"(industrial|heavy[- ]duty|heavy[- ]traffic|heavy|container|factory|warehouse|workshop)\b[^;]*(floor|parquet)|"
                    r"floor(ing)? \((heavy|incl\. industrial|industrial)")
VEHICLE = r"truck|wagon|vehicle|carriage|caravan|car dashboard|cart\b|coach"
APPLICATIONS = [  # (pattern on one use, group heading, item)
    (r"floor(ing)? on joists|floorboards|strip floor(ing)? on", "BINNEN", "Vloeren op balklaag"),
    (INDUSTRIAL_FLOOR, "BINNEN", "Bedrijfsvloeren (kops e/o stroken)"),
    (rf"^(?!.*({INDUSTRIAL_FLOOR}|{VEHICLE})).*(floor|parquet)|flooring \(incl|decorative.*flooring|flooring \(.*decorative", "BINNEN", "Dekvloeren (parket of stroken)"),
    (r"construction|structural|framing|beams|joists|heavy carpentry|glulam|roof trusses|mine timbers|mine props|house building|"
     r"heavy engineering|pole-frame building|log cabins|cabin logs|exterior structures|load-bearing|general building|carpentry", "BINNEN", "Constructiehout (stijlen, kaphout)"),
    (r"interior joinery|^joinery|decorative joinery|high-class joinery|interior & exterior joinery|exterior & interior joinery|"
     r"interior and exterior joinery|joinery \(incl|; joinery|window frames, doors & joinery|^doors|millwork|interior trim|"
     r"interior fittings|interior finish|interior work|sash(es)?,? (and )?doors|sash and door|shopfitting|carpentry and joinery|"
     r"doors|cornices|architraves|skirting", "BINNEN", "Binnentimmerwerk (kozijnen, deuren)"),
    (r"stair", "BINNEN", "Trappen"),
    (r"exterior joinery|exterior & interior joinery|interior & exterior joinery|window|joinery \(windows|joinery \(incl\. exterior\)|"
     r"sash", "BUITEN", "Kozijnen, ramen, puien, enz."),
    (r"exterior doors|external doors|window frames, doors|joinery \(windows, doors\)|sash(es)?,? (and )?doors|doors and windows|"
     r"windows and doors", "BUITEN", "Deuren"),
    (r"cladding|siding|shingles|shakes", "BUITEN", "Gevelbekleding, boeiborden, enz"),
    (r"formwork|shuttering", "BUITEN", "Bekistingen"),
    (r"\bpiles\b|piling", "BUITEN", "Heipalen"),
    (r"scaffold", "BUITEN", "Steigerhout"),
    (r"sleepers|railway ties", "BUITEN", "Dwarsliggers"),
    (r"furniture|cabinet|chair|tabletops|table tops|church pews|wardrobes|chests", "INTERIEURINRICHTING", "Meubelen"),
    (r"panel(l)?ing|architectural panels|interior trim|interior fittings|interior finish|linings|ceilings|sauna interiors", "INTERIEURINRICHTING", "Betimmeringen"),
    (r"moulding|millwork|picture frames|cornices|architraves|skirting", "INTERIEURINRICHTING", "Lijstwerk"),
    (r"carving|sculpture|engraving", "INTERIEURINRICHTING", "Beeldhouw-, snijwerk"),
    (r"fenc|gates", "TUIN EN RECREATIE", "Hekken, poorten, enz"),
    (r"carports?", "TUIN EN RECREATIE", "Carports"),
    (r"garden furniture|outdoor furniture|furniture \(incl\. garden\)|benches(?! and)", "TUIN EN RECREATIE", "Banken"),
    (r"decking|\bdecks\b", "TUIN EN RECREATIE", "Vlonders, terrassen"),
    (r"playground|playsets|play equipment", "TUIN EN RECREATIE", "Speeltoestellen"),
    (r"veneer", "PLAATMATERIAAL", "Fineer"),
    (r"plywood", "PLAATMATERIAAL", "Triplex / Multiplex"),
    (r"particle ?board|chipboard", "PLAATMATERIAAL", "Spaanplaat"),
    (r"\bmdf\b|insulation boards?|sound boards?|insulation and sound", "PLAATMATERIAAL", "Board"),
    (r"fibreboard|hardboard|wood-wool", "PLAATMATERIAAL", "Vezelhout"),
    (r"blockboard|core stock|edge-glued panels", "PLAATMATERIAAL", "Diversen"),
    (r"sluice|lock gates", "WATERBOUW", "Sluisdeuren"),
    (r"marine piling|piles, fenders|dolphins|mooring posts", "WATERBOUW", "Palen"),
    (r"revetment|bank protection|bank shoring|campsheeting", "WATERBOUW", "Beschoeiingen"),
    (r"sheet piling", "WATERBOUW", "Damwand"),
    (r"walings|wales\b", "WATERBOUW", "Gordingen"),
    (r"bridge(?! deck)", "WATERBOUW", "Bruggen"),
    (r"bridge deck", "WATERBOUW", "Brugdekken"),
    (r"hydraulic|marine work|marine &|dock|harbour|jetties|port works|wharves|wharf|water contact", "WATERBOUW", "Diversen"),
    (r"greenhouse", "LAND- EN TUINBOUW", "Kassen"),
    (r"tool handles|broom (and brush )?handles|brush handles|tool parts|^handles|tool & knife handles|tool and \w+ handles|"
     r"tool, knife|dowels|implement handles", "LAND- EN TUINBOUW", "Gereedschapsstelen"),
    (r"silos", "LAND- EN TUINBOUW", "Silo's"),
    (r"agricultural|vineyard stakes|farm implements|fruit presses|stakes|shiitake", "LAND- EN TUINBOUW", "Diversen"),
    (r"ship decks|boat planking & decks|\(decks\)|planking and decks", "SCHEEPSBOUW", "Dekken"),
    (r"\(ribs|ship frames", "SCHEEPSBOUW", "Spanten"),
    (r"boat planking|planking\)|ship planking|boat hulls", "SCHEEPSBOUW", "Huid (jachten e.d.)"),
    (r"boat interiors", "SCHEEPSBOUW", "Binnenbetimmering"),
    (r"masts|spars", "SCHEEPSBOUW", "Masten"),
    (r"shipbuilding|boatbuilding|boat building|ship & boat|small boats|open boats|boat and ship|canoes", "SCHEEPSBOUW", "Diversen"),
    (r"pallets", "VERPAKKINGSMATERIAAL", "Pallets"),
    (r"boxes|crates|crating", "VERPAKKINGSMATERIAAL", "Kisten"),
    (r"barrels|casks|cooperage|vats|vat staves|tubs|dairy vessels", "VERPAKKINGSMATERIAAL", "Vaten"),
    (r"tanks", "VERPAKKINGSMATERIAAL", "Opslagtanks"),
    (r"packaging|packing|food containers", "VERPAKKINGSMATERIAAL", "Diversen"),
    (r"toys|utensils|woodenware|woodware|cutting boards|chopping blocks|kitchen|bowls|spoons|clothes pegs", "DIVERSEN", "Huishoudelijke artikel"),
    (r"ladder", "DIVERSEN", "Ladderbomen"),
    (r"sport|billiard|bowling|skis|ski cores|golf|cues|oars|paddles|fishing rods|longbows|archery|bows$|arrow|cricket|"
     r"hockey|racket|table-tennis|surfboards|diving boards|gymnastic", "DIVERSEN", "Sportartikelen"),
    (VEHICLE + r"|wheel spokes|wheelwright", "DIVERSEN", "Carrosseriebouw"),
    (r"musical|piano|soundboard|sounding boards|drum|violin|guitar|instruments \(|tonewood|woodwind|wind instruments",
     "DIVERSEN", "Muziekinstrumenten"),
    (r"knife handles|knife and cutlery handles|gun grips|racket grips|knobs|umbrella handles", "DIVERSEN", "Knoppen, grepen"),
    (r"turnery|turned|chessmen|chess pieces", "DIVERSEN", "Draaiwerk"),
    (r"coffins|caskets|gun ?stocks|pencils|clogs|aircraft|pattern[- ]making|foundry patterns|marquetry|walking sticks|humidors|"
     r"beehives|inlay|brush backs|matches|matchsticks|drawing boards|drawing instruments|measuring|rulers|blinds|textile rollers|"
     r"pulleys|machine|mallet|insulator pins|trenails|birdhouses|fishing lures", "DIVERSEN", "Diversen"),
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
    # Doors of a timber that makes window frames and exterior joinery are outside doors too.
    if "Kozijnen, ramen, puien, enz." in got["BUITEN"] and any(re.search(r"\bdoors\b", u) for u in items):
        got["BUITEN"].add("Deuren")
    return {g: [i for i in GROUP_ITEMS[g] if i in got[g]] for g in GROUP_ORDER if got[g]}


def supply_forms(uses):
    u = (uses or "").lower()
    out = ["Zaaghout"]  # every species here is traded as sawn timber
    if "veneer" in u:
        out.append("Fineer")
    if "plywood" in u or "blockboard" in u:
        out.append("Plaatmateriaal")
    return out


