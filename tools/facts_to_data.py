#!/usr/bin/env python3
"""Turns the gathered species facts (English words, SI numbers) into the
handbook's source files in data/ (Dutch catalogue texts, classes).

    python3 tools/facts_to_data.py [FACTS.csv MORE.csv ... OUTDIR]

Without arguments it reads the facts files in tools/facts/ and writes data/.
Species of a further facts file continue the numbering; names, botanical
names and families it brings in are numbered after those already in use, so
the numbers of the earlier files stay what they were. A row that cannot be
converted is reported as FILE:LINE: column: message and left out, a cell that
cannot be read as FILE:LINE: column: message (left empty); the other rows are
written, and the exit status is 1 when a row was left out.

Run by hand when the facts change; its output is committed and edited by hand
afterwards only with care (a new run overwrites it). The conversions are
described in data/README.md. Standard library only.
"""
import csv
import re
import sys
import os
import unicodedata

from rules_numbers import *
from rules_colours import *
from rules_words import *
from rules_uses import *
from rules_names import *
from corrections import APPLICATIONS_ADDED, cited_durability, corrected, trade_name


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


# Texture is not among them: where its sources differ it spans what they say.
WORD_COLUMNS = {"figure", "grain", "movement_in_service", "drying", "workability",
                "nailing_screwing", "gluing", "steam_bending", "finishing", "treatability"}


def sources_differ(text):
    """A word cell that says its sources disagree is left without values."""
    t = (text or "").lower()
    return bool(re.search(r"sources differ|conflict|^variable:|^reported .* to ", t))


def species_colours(row):
    """Colours of the hand-read table; those of later facts read by rule."""
    if row["trade_name"] in COLOURS_OF:
        return COLOURS_OF[row["trade_name"]]
    heart = colours_from_words(row["heartwood_colour"])
    if not heart:
        raise ValueError(f"no colour read from {row['heartwood_colour']!r}")
    return heart, sapwood_colours(row["sapwood_colour"])


def species_properties(row, notes):
    """The properties of a row; a cell that cannot be read is left empty and
    reported in notes as (column, message)."""
    r = row.get
    rules = [  # (property, column the fault is reported for, conversion)
        ("Aanvoervormen", "typical_uses", lambda: supply_forms(r("typical_uses"))),
        ("Kleur kernhout", "heartwood_colour", lambda: species_colours(row)[0]),
        ("Kleur spint", "sapwood_colour", lambda: species_colours(row)[1]),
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
         lambda: workability(r("workability"))),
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
            if column in ("heartwood_colour", "sapwood_colour"):
                faults.append((column, str(e)))
            else:
                p[name] = []
                if (column, str(e)) not in notes:
                    notes.append((column, str(e)))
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


def convert_row(row, countries, known, notes):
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
    trade, others = trade_name(row, others)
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
        props = species_properties(row, notes)
        props.update(OVERRIDES.get(row["trade_name"], {}))
    except RowFault as e:
        faults += e.faults
    if faults:
        raise RowFault(faults)
    apps = applications(row["typical_uses"])
    for group, items in APPLICATIONS_ADDED.get(row["trade_name"], {}).items():
        have = set(apps.get(group, [])) | set(items)
        apps[group] = [i for i in GROUP_ITEMS[group] if i in have]
    apps = {g: apps[g] for g in GROUP_ORDER if g in apps}
    return trade, growth, props, apps, fam, bots, names


def number_new(numbers, names, key=None):
    """Numbers for names not yet numbered, in alphabetical order after the last in use."""
    last = max(numbers.values(), default=0)
    for name in sorted((n for n in names if n not in numbers), key=key):
        last += 1
        numbers[name] = last


# Rows an earlier conversion left out; they are numbered after the other rows
# of their file, so that the numbers of those stay what they were.
NUMBERED_LATE = {"Pear"}


class Registers:
    """Species, name links and name registers as the facts files fill them."""
    def __init__(self):
        self.fam_numbers, self.bot_numbers, self.other_numbers = {}, {}, {}
        self.botanicals, self.links, self.species, self.known = {}, [], [], {}
        self.left_out = 0
        self.claims = {}  # binomial -> (place in the row's botanical names, species)
        self.new_batch()

    def one_species_per_binomial(self):
        """A binomial named by several rows (a trade group and a species of it)
        stays with the row that names it first: its accepted name there."""
        for b, claims in self.claims.items():
            if b.endswith(" spp.") or len(claims) < 2:
                continue
            keep = min(claims)[1]
            self.links = [l for l in self.links if not (l[1] == 2 and l[2] == b and l[0] != keep)]
            others = ", ".join(str(n) for _, n in sorted(claims) if n != keep)
            print(f"note: {b} stays with species {keep}, not with {others}", file=sys.stderr)

    def new_batch(self):
        self.families_here, self.bots_here, self.others_here = set(), set(), set()

    def close_batch(self):
        """Names a file brought in are numbered after those in use."""
        number_new(self.fam_numbers, self.families_here)
        number_new(self.bot_numbers, self.bots_here)
        number_new(self.other_numbers, self.others_here, key=sort_key)
        self.new_batch()

    def add(self, where, row, countries, cited):
        row = corrected(dict(row))
        # An empty class, or one the cited EN 350 classes do not hold, takes the cited classes.
        given, found = durability(row["durability_class_EN350"]), durability(cited.get(row["trade_name"], ""))
        if found and not (given and set(given) <= set(found)):
            row["durability_class_EN350"] = cited[row["trade_name"]]
        notes = []
        try:
            trade, growth, props, apps, fam, bots, names = convert_row(row, countries, self.known, notes)
            for b in bots:
                if self.botanicals.get(b, fam) != fam:
                    raise RowFault([("family", f"{b} already in family {self.botanicals[b]}")])
        except RowFault as e:
            for column, message in e.faults:
                print(f"{where}: {column}: {message}", file=sys.stderr)
            self.left_out += 1
            return
        finally:
            for column, message in notes:
                print(f"{where}: {column}: {message} (left empty)", file=sys.stderr)
        number = len(self.species) + 1
        self.known[trade] = number
        self.species.append((number, trade, growth, props, apps))
        self.families_here.add(fam)
        for position, b in enumerate(bots):
            self.botanicals[b] = fam
            self.bots_here.add(b)
            self.links.append((number, 2, b, []))
            self.claims.setdefault(b, []).append((position, number))
        for name, places in names:
            self.others_here.add(name)
            self.links.append((number, 1, name, places))


def read_facts(paths, countries, cited):
    """Species, name links and name registers of all facts files, in order."""
    reg = Registers()
    for path in paths:
        late = []
        with open(path, encoding="utf-8", newline="") as f:
            reader = csv.DictReader(f)
            line = reader.line_num
            for row in reader:
                first_line, line = line + 1, reader.line_num
                if row["trade_name"] in NUMBERED_LATE:
                    late.append((f"{path}:{first_line}", row))
                else:
                    reg.add(f"{path}:{first_line}", row, countries, cited)
        reg.close_batch()
        for where, row in late:
            reg.add(where, row, countries, cited)
        reg.close_batch()
    reg.one_species_per_binomial()
    if reg.left_out:
        print(f"{reg.left_out} row{'' if reg.left_out == 1 else 's'} left out", file=sys.stderr)
    return reg


def main(facts_paths, out_dir):
    countries = country_table()
    cited_path = os.path.join(os.path.dirname(facts_paths[0]), "durability-cited.csv")
    cited = cited_durability(cited_path) if os.path.exists(cited_path) else {}
    reg = read_facts(facts_paths, countries, cited)
    species, links, botanicals = reg.species, reg.links, reg.botanicals
    fam_numbers, bot_numbers, other_numbers, left_out = reg.fam_numbers, reg.bot_numbers, reg.other_numbers, reg.left_out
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


FACTS_FILES = ["species-facts.csv", "species-facts-more.csv", "species-facts-third.csv"]

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    if len(sys.argv) == 1:
        sys.exit(main([os.path.join(here, "facts", f) for f in FACTS_FILES], os.path.join(here, "..", "data")))
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:-1], sys.argv[-1]))
