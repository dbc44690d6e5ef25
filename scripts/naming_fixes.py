#!/usr/bin/env python3
# naming_fixes.py IN.yaml OUT.yaml: keeps of clang-tidy's naming fixes only
# the ones that replace a name. clang-tidy 14 also "renames" the capture
# default of a lambda ([&] becomes [name]: a copy instead of a reference);
# those and any replacement of something that is not a name are dropped.
import re
import sys

import yaml

NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")


def source_text(path, offset, length, cache={}):
    if path not in cache:
        with open(path, "rb") as f:
            cache[path] = f.read()
    return cache[path][offset:offset + length].decode("utf-8", "replace")


def main():
    with open(sys.argv[1]) as f:
        fixes = yaml.safe_load(f) or {}
    dropped = 0
    for diag in fixes.get("Diagnostics") or []:
        msg = diag.get("DiagnosticMessage", {})
        kept = []
        for r in msg.get("Replacements") or []:
            if NAME.fullmatch(source_text(r["FilePath"], r["Offset"], r["Length"])):
                kept.append(r)
            else:
                dropped += 1
        msg["Replacements"] = kept
    with open(sys.argv[2], "w") as f:
        yaml.safe_dump(fixes, f)
    if dropped:
        print(f"naming_fixes.py: {dropped} replacements of something that is not a name left out")


main()
