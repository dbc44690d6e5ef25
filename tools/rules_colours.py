"""Colours of the wood: the catalogue's list and the table read by hand."""
import re

COLOURS = ["Lichtbruin", "Bruin", "Donkerbruin", "Lichtroodbruin", "Roodbruin",
           "Donkerroodbruin", "Lichtrood", "Rood", "Donkerrood", "Lichtgeel", "Geel",
           "Bleekgeel", "Donkergeel", "Geelbruin", "Lichtgroen", "Donkergroen", "Wit",
           "Witachtig", "Zwart", "Goudbruin"]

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




# Colours of the later facts read by rule from their words: each colour
# phrase of the cell (shades included, "turning ..." and "darkening to ..."
# as well, since the catalogue lists the colours a wood shows) gives a value.
# Grey, purple and violet have none.
COLOUR_WORDS = [  # (pattern, value); the first pattern that matches a phrase wins
    (r"(jet |near |almost |wholly )?black\b(?!-brown| brown| streak| stripe| line| vein| mark| layer)", "Zwart"),
    (r"(dark|deep|rich|blood|claret)[- ]?(\w+[- ])?red(dish)?[- ]brown|dark red-brown", "Donkerroodbruin"),
    (r"(dark|deep|chocolate|walnut|black)[- ](\w+[- ])?brown|chocolate|dark tan", "Donkerbruin"),
    (r"(pale|light|rosy light)[- ](\w+[- ])?(red(dish)?|pink(ish)?|rose)[- ]?brown|pink(ish)?[- ]brown|pink-brown|"
     r"(pale|light) (pinkish )?(red|reddish)\b", "Lichtroodbruin"),
    (r"(red(dish)?|copper(y)?|rust|mahogany|rich reddish)[- ]brown|red-brown|brick red|rust-red", "Roodbruin"),
    (r"(dark|deep|blood)[- ]?red|claret|dark red", "Donkerrood"),
    (r"\b(pink|pinkish|rose|rosy)\b", "Lichtrood"),
    (r"\bred\b", "Rood"),
    (r"golden[- ]brown|golden|honey", "Goudbruin"),
    (r"(yellow(ish)?|orange|olive)[- ]brown|brownish yellow|brown-yellow|yellow-tan", "Geelbruin"),
    (r"(pale|light) (yellow|yellowish)|lemon|straw|pale yellowish", "Lichtgeel"),
    (r"(deep|bright|golden|orange)[- ]yellow|orange", "Donkergeel"),
    (r"\byellow\b", "Geel"),
    (r"(pale|light|medium|mid|warm|dull|pale to medium)[- ]brown|\btan\b|buff|beige|light to (medium|mid) brown", "Lichtbruin"),
    (r"dark green|deep green", "Donkergroen"),
    (r"green(ish)?|olive", "Lichtgroen"),
    (r"whitish|creamy|cream|oatmeal|(yellowish|greyish|pinkish|silvery|brownish|reddish) white", "Witachtig"),
    (r"white|ivory", "Wit"),
    (r"\bbrown\b", "Bruin"),
]


def colours_from_words(text):
    """Catalogue colours named by a colour cell, in the catalogue's order."""
    t = re.sub(r"\(.*?\)", "", (text or "").lower())
    t = re.sub(r"\b(streaks?|stripes?|veins?|lines?|markings?|marks?|layers?|patches|tinge|tint|cast|hue|sheen|lustre)\b",
               r"\1,", t)
    found = set()
    for phrase in re.split(r",|;| to | or | and |, | with |turning|darkening|fading|drying|ageing|becoming|mellow", t):
        for pattern, value in COLOUR_WORDS:
            if re.search(pattern, phrase):
                found.add(value)
                break
    return [c for c in COLOURS if c in found]


def sapwood_colours(text):
    """A sapwood 'not set off' or 'like the heartwood' has no colour of its own here."""
    t = (text or "").lower()
    if re.match(r"^(same as|not (clearly |always |easily )?(set off|distinct)|hardly|little different|usually like|"
                r"not distinct|not easy|lighter|paler|distinctly paler|slightly paler|very narrow|thin,? |"
                r"not or hardly|not sharply|usually slightly)", t):
        t = re.sub(r"^[^,;]*[,;]?", "", t)
    return colours_from_words(t)
