"""Countries, families, botanical and other names."""
import re
import unicodedata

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
    # Named by the third facts file; Bahamas took the place of Azerbeidzjan,
    # which no facts name, so that no country number moved.
    "Bahamas": "Bahamas", "Bangladesh": "Bangladesh", "Bhutan": "Bhutan", "Burkina Faso": "Burkina Faso",
    "Chad": "Tsjaad", "East Timor": "Oost-Timor", "El Salvador": "El Salvador", "Ethiopia": "Ethiopië",
    "Gambia": "Gambia", "Georgia": "Georgië", "Israel": "Israël", "Malawi": "Malawi", "Mali": "Mali",
    "Nepal": "Nepal", "Niger": "Niger", "Samoa": "Samoa", "Serbia": "Servië",
    "Solomon Islands": "Salomonseilanden", "South Korea": "Zuid-Korea", "Syria": "Syrië",
    "Ukraine": "Oekraïne", "Zimbabwe": "Zimbabwe",
}
# Further countries, so that the list holds the 155 a country set can carry.
MORE_COUNTRIES = [
    "Albanië", "Armenië", "Bangladesh", "Bhutan", "Botswana", "Burkina Faso",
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
    """(name, [english countries]) pairs of an other_names cell; a name given
    twice is one name with the countries of both."""
    out = []
    for part in cell.split(";"):
        part = part.strip()
        if not part:
            continue
        name, _, where = part.partition("@")
        name = cp437_only(NOTE.sub("", name).strip())
        countries = [c.strip() for c in where.split("|") if c.strip()]
        for n in [x.strip() for x in name.split(" / ")]:
            if not n:
                continue
            for known, places in out:
                if known == n:
                    places.extend(c for c in countries if c not in places)
                    break
            else:
                out.append((n, list(countries)))
    return out
