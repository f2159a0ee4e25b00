#!/usr/bin/env python3
"""Checks that every translation key the code uses has a text in every language.

A key is a string literal of the form "text_...", "btn_..." or "app_title" in the sources of
app/ and ordelle/. Each must have a non-empty, finished translation in every
assets/translations/*.ts file. Prints the faults and exits 1 when there are any.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

KEY = re.compile(r'"((?:text|btn)_[a-z0-9_]+|app_title)"')


def keys_in_code(root):
    keys = {}
    for folder in ("app", "ordelle"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for key in KEY.findall(path.read_text(encoding="utf-8")):
                    keys.setdefault(key, str(path.relative_to(root)))
    return keys


def texts_in(ts_file):
    texts = {}
    for message in ElementTree.parse(ts_file).getroot().iter("message"):
        translation = message.find("translation")
        finished = translation is not None and translation.get("type") not in (
            "unfinished", "obsolete", "vanished")
        texts[message.findtext("source")] = (translation.text or "") if finished else ""
    return texts


def main():
    root = Path(__file__).resolve().parent.parent
    ts_files = sorted((root / "assets" / "translations").glob("*.ts"))
    if len(ts_files) < 2:
        sys.exit("expected a Korean and an English .ts file under assets/translations")
    faults = []
    for key, where in sorted(keys_in_code(root).items()):
        for ts_file in ts_files:
            if not texts_in(ts_file).get(key, "").strip():
                faults.append(f"{where}: key {key} has no text in {ts_file.name}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
