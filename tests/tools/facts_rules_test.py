#!/usr/bin/env python3
"""The converter's reading rules: facts text -> catalogue values, as tables."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

import corrections  # noqa: E402
import rules_numbers as N  # noqa: E402
import rules_names  # noqa: E402
import rules_uses  # noqa: E402
import rules_words as W  # noqa: E402


def tree(a, b):
    return f"{a}-{b} m"


class WordFields(unittest.TestCase):
    CASES = [  # (reader, facts text, values)
        (W.workability, "very easy to saw, plane and carve", ["Goed"]),
        (W.workability, "easy with hand and machine tools; excellent for turning", ["Goed"]),
        (W.workability, "relatively easy with sharp tools; machines and turns well", ["Goed"]),
        (W.workability, "fair; natural resins tend to gum up saw blades", ["Matig"]),
        (W.workability, "saws well; difficult to plane because of interlocked grain", ["Goed", "Slecht"]),
        (W.workability, "works fairly well", ["Goed", "Matig"]),
        (W.workability, "machines well with moderate blunting (silica)", ["Goed"]),
        (W.workability, "difficult to saw and machine; rapid blunting; turns well", ["Slecht"]),
        (W.workability, "good to moderate (dense; tends to burn)", ["Goed", "Matig"]),
        (W.workability, "not difficult with sharp tools", ["Goed"]),
        (W.drying, "seasons rapidly with little or no warping", ["Snel"]),
        (W.drying, "dries easily and quickly; slight twist", ["Snel"]),
        (W.drying, "dries fairly rapidly and well", ["Matig snel"]),
        (W.drying, "satisfactory by air and kiln, rather slow; slight checking", ["Vrij langzaam"]),
        (W.drying, "fairly easy and fast", ["Matig snel"]),
        (W.drying, "easy, fairly quick to moderately slow, some risk of warp", ["Matig snel", "Vrij langzaam"]),
        (W.drying, "satisfactory; dry quickly after sawing to avoid blue stain", []),
        (W.drying, "slow and difficult; kiln drying with moderate warping", ["Langzaam"]),
        (W.nailing, "nails and screws well", ["Goed"]),
        (W.nailing, "screws and nails without difficulty", ["Goed"]),
        (W.nailing, "difficult to nail (pre-boring advised)", ["Voorboren noodzakelijk"]),
        (W.gluing, "glues easily", ["Goed"]),
        (W.gluing, "easily glued", ["Goed"]),
        (W.gluing, "can be tricky (oily)", ["Matig"]),
        (W.finishing, "paints, stains and varnishes well", ["Goed"]),
        (W.finishing, "stains satisfactorily and takes a high polish", ["Goed"]),
        (W.finishing, "polishes and stains satisfactorily", ["Matig"]),
        (W.movement, "good stability in service", ["Gering"]),
        (W.movement, "low stability (untreated)", ["Groot"]),
        (W.movement, "moderately stable (Tropix)", ["Middelmatig"]),
        (W.movement, "medium (Chudnoff); Tropix: poorly stable", []),
        (W.treatability, "heartwood cannot be adequately treated", ["Zeer moeilijk"]),
        (W.figure, "distinct growth rings (striped)", ["Vlamtekening"]),
        (W.figure, "interlocked grain gives a ribbon figure", ["Streeptekening"]),
    ]

    def test_table(self):
        for reader, text, values in self.CASES:
            with self.subTest(reader=reader.__name__, text=text):
                self.assertEqual(reader(text), values)


class Uses(unittest.TestCase):
    CASES = [  # (one use, (group, item) expected or None for not this item)
        ("blockboard", ("WATERBOUW", "Sluisdeuren"), False),
        ("chopping blocks", ("WATERBOUW", "Sluisdeuren"), False),
        ("sluice gates, locks & hydraulic works", ("WATERBOUW", "Sluisdeuren"), True),
        ("truck and wagon building", ("BINNEN", "Bedrijfsvloeren (kops e/o stroken)"), False),
        ("heavy-duty furniture", ("BINNEN", "Bedrijfsvloeren (kops e/o stroken)"), False),
        ("flooring (heavy traffic)", ("BINNEN", "Bedrijfsvloeren (kops e/o stroken)"), True),
        ("wagon & truck floors", ("BINNEN", "Dekvloeren (parket of stroken)"), False),
        ("vehicle bodies", ("DIVERSEN", "Carrosseriebouw"), True),
        ("particleboard", ("PLAATMATERIAAL", "Spaanplaat"), True),
        ("high-class joinery", ("BINNEN", "Binnentimmerwerk (kozijnen, deuren)"), True),
        ("interior trim", ("INTERIEURINRICHTING", "Betimmeringen"), True),
        ("ship planking and decks", ("SCHEEPSBOUW", "Huid (jachten e.d.)"), True),
        ("ship planking and decks", ("SCHEEPSBOUW", "Dekken"), True),
        ("small boats", ("SCHEEPSBOUW", "Diversen"), True),
        ("poles, posts and piling", ("BUITEN", "Heipalen"), True),
        ("port works", ("WATERBOUW", "Diversen"), True),
        ("wharves", ("WATERBOUW", "Diversen"), True),
        ("tanks and silos", ("VERPAKKINGSMATERIAAL", "Opslagtanks"), True),
        ("tanks and silos", ("LAND- EN TUINBOUW", "Silo's"), True),
        ("fencing", ("TUIN EN RECREATIE", "Hekken, poorten, enz"), True),
        ("longbows", ("DIVERSEN", "Sportartikelen"), True),
        ("cricket bats", ("DIVERSEN", "Sportartikelen"), True),
        ("surfboards and ski cores", ("DIVERSEN", "Sportartikelen"), True),
        ("picture frames", ("INTERIEURINRICHTING", "Lijstwerk"), True),
        ("turned parts", ("DIVERSEN", "Draaiwerk"), True),
        ("domestic woodware", ("DIVERSEN", "Huishoudelijke artikel"), True),
        ("vat staves", ("VERPAKKINGSMATERIAAL", "Vaten"), True),
        ("dowels and broom handles", ("LAND- EN TUINBOUW", "Gereedschapsstelen"), True),
        ("greenhouses", ("LAND- EN TUINBOUW", "Kassen"), True),
    ]

    def test_table(self):
        for use, (group, item), present in self.CASES:
            with self.subTest(use=use, item=item):
                self.assertEqual(item in rules_uses.applications(use).get(group, []), present)

    def test_doors_of_a_window_timber_are_outside_doors(self):
        self.assertIn("Deuren", rules_uses.applications("windows; doors")["BUITEN"])
        self.assertNotIn("BUITEN", rules_uses.applications("doors; furniture"))


class Numbers(unittest.TestCase):
    CASES = [  # (cell, classes, values); None: the cell is reported and left empty
        ("about 25", N.TREE_HEIGHT, ["25-35 m"]),
        ("over 40", N.TREE_HEIGHT, ["35-45 m"]),
        ("up to 45", N.TREE_HEIGHT, []),  # a maximum is no typical size
        ("up to 20-30", N.TREE_HEIGHT, ["20-25 m", "25-35 m"]),
        ("30-40, up to 50", N.TREE_HEIGHT, ["25-35 m", "35-45 m"]),
        ("30-32", N.BOLE, ["20-30 m"]),  # within a tenth above the top bound
        ("9.5", N.TREE_HEIGHT, ["10-15 m"]),  # within a tenth below the bottom bound
        ("6-9 (orchard trees)", N.TREE_HEIGHT, None),
        ("34", N.BOLE, None),
        ("short, often fluted", N.BOLE, None),
    ]

    def test_table(self):
        for cell, classes, values in self.CASES:
            with self.subTest(cell=cell):
                if values is None:
                    self.assertRaises(ValueError, N.classes_of, cell, classes, tree)
                else:
                    self.assertEqual(N.classes_of(cell, classes, tree), values)

    def test_open_top_class_and_edge(self):
        self.assertEqual(N.classes_of("186", N.MOR, N.texts_open), ["160 - 180"])
        self.assertRaises(ValueError, N.classes_of, "213.6", N.MOR, N.texts_open)
        self.assertEqual(N.classes_of("25000", N.MOE, N.texts_open), ["20000 ->"])


class Names(unittest.TestCase):
    def test_a_repeated_other_name_joins_its_countries(self):
        self.assertEqual(rules_names.other_names("Sapele@Nigeria; Sapele (English trade name); Sapelli@France"),
                         [("Sapele", ["Nigeria"]), ("Sapelli", ["France"])])
        self.assertEqual(rules_names.other_names("A@Ghana; A@Togo|Ghana"), [("A", ["Ghana", "Togo"])])

    def test_dutch_trade_name_keeps_the_international_one(self):
        trade, names = corrections.trade_name({"trade_name": "Silver fir"}, [("Weisstanne", ["Germany"])])
        self.assertEqual(trade, "Zilverspar")
        self.assertEqual(names, [("Weisstanne", ["Germany"]), ("Silver fir", [])])
        trade, names = corrections.trade_name({"trade_name": "Dabéma"}, [("Bukundu", ["Netherlands"])])
        self.assertEqual((trade, names), ("Dabéma", [("Bukundu", ["Netherlands"])]))

    def test_every_country_of_the_facts_has_one_of_155_numbers(self):
        table = rules_names.country_table()
        self.assertEqual(len(table), 155)
        for english, dutch in rules_names.COUNTRY_DUTCH.items():
            self.assertIn(dutch, table, english)


if __name__ == "__main__":
    unittest.main()
