#!/usr/bin/python3
"""Checks the shipped catalogs against the texts of the sources.

    check-catalogs.py KARVELO.POT PO-FOLDER CODE...

KARVELO.POT is the template the build extracted from the sources. Fails (exit status 1) when
po/karvelo.pot does not hold its texts, or when a catalog po/CODE.po has a text of it with no
translation or a fuzzy one, has a text the sources no longer use (stale), writes the printf
placeholders of a message in another order than the original (the window fills them in order),
or changes what follows a tab (a menu item's shortcut, "\tCtrl+Z") or the first '|' (a file
dialog's patterns, "|*.txt||").
Each fault is listed; `cmake --build build --target update-po` brings the files up to date, and
the translator then translates what it marks.
"""

import re
import sys


def unquote(text):
    out = []
    i = 0
    escapes = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"'}
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append(escapes.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_po(path):
    """The messages of a .po file: {(context, msgid): (msgstr, fuzzy)}, obsolete ones left out."""
    messages = {}
    entry = {}
    field = None

    def finish():
        nonlocal field
        if "msgid" in entry and entry["msgid"] != "":
            key = (entry.get("msgctxt"), entry["msgid"])
            messages[key] = (entry.get("msgstr", ""), entry.get("fuzzy", False))
        entry.clear()
        field = None

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line:
                continue
            if line.startswith("#~"):
                continue  # obsolete: not part of the catalog
            if line.startswith("#,"):
                if "msgid" in entry:
                    finish()
                if "fuzzy" in line:
                    entry["fuzzy"] = True
                continue
            if line.startswith("#"):
                if "msgid" in entry and field == "msgstr":
                    finish()
                continue
            match = re.match(r'^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?)\s+"(.*)"$', line)
            if match:
                keyword, text = match.groups()
                if keyword in ("msgctxt", "msgid") and field == "msgstr":
                    finish()
                keyword = "msgstr" if keyword.startswith("msgstr") else keyword
                if keyword == "msgstr" and "msgstr" in entry:
                    entry["msgstr"] += "\0"  # a further plural form
                    entry["msgstr"] += unquote(text)
                else:
                    entry[keyword] = unquote(text)
                field = keyword
                continue
            if line.startswith('"') and line.endswith('"') and field:
                entry[field] = entry.get(field, "") + unquote(line[1:-1])
                continue
            raise SystemExit(f"{path}: cannot read the line: {raw.rstrip()}")
    finish()
    return messages


PLACEHOLDER = re.compile(
    r"%(?:%|(?:\d+\$)?[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfgGcspn])")


def placeholders(text):
    return [p for p in PLACEHOLDER.findall(text) if p != "%%"]


def describe(key):
    context, msgid = key
    where = f"[{context}] " if context else ""
    return where + repr(msgid)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    pot_path, folder, codes = sys.argv[1], sys.argv[2], sys.argv[3:]
    expected = read_po(pot_path)
    faults = []

    committed = read_po(f"{folder}/karvelo.pot")
    for key in sorted(set(expected) - set(committed), key=str):
        faults.append(f"karvelo.pot: missing {describe(key)}")
    for key in sorted(set(committed) - set(expected), key=str):
        faults.append(f"karvelo.pot: stale {describe(key)}")

    for code in codes:
        name = f"{code}.po"
        catalog = read_po(f"{folder}/{name}")
        for key in sorted(expected, key=str):
            if key not in catalog:
                faults.append(f"{name}: missing {describe(key)}")
                continue
            translation, fuzzy = catalog[key]
            if fuzzy:
                faults.append(f"{name}: fuzzy {describe(key)}")
            elif translation.replace("\0", "") == "":
                faults.append(f"{name}: untranslated {describe(key)}")
            elif placeholders(translation) != placeholders(key[1]):
                faults.append(f"{name}: the placeholders {placeholders(translation)} of the "
                              f"translation of {describe(key)} are not "
                              f"{placeholders(key[1])}, in that order")
            else:
                for mark in ("\t", "|"):
                    original = key[1]
                    if mark in original and (mark not in translation or
                                             translation[translation.index(mark):] !=
                                             original[original.index(mark):]):
                        faults.append(f"{name}: the translation of {describe(key)} must end "
                                      f"in {original[original.index(mark):]!r} as it does")
        for key in sorted(set(catalog) - set(expected), key=str):
            faults.append(f"{name}: stale {describe(key)}")

    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults in the catalogs; run `cmake --build build --target update-po`"
              " and translate what it marks")
        return 1
    print(f"{len(expected)} texts, translated in every catalog ({', '.join(codes)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
