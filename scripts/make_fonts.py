#!/usr/bin/python3
"""Builds one TrueType file per Roboto weight from the per-script subsets of @fontsource/roboto.

Qt 6.4 cannot pick weights inside a variable font, and a family split over several files with
the same weight would lose the Cyrillic glyphs on fallback, so the Latin and Cyrillic subsets of
each weight are merged into one static font.
"""
import sys
from pathlib import Path

from fontTools.merge import Merger
from fontTools.ttLib import TTFont

SUBSETS = ["latin", "latin-ext", "cyrillic", "cyrillic-ext"]


def build(source_dir: Path, weight: str, out_path: Path) -> None:
    tmp_paths = []
    for subset in SUBSETS:
        font = TTFont(source_dir / f"roboto-{subset}-{weight}-normal.woff2")
        font.flavor = None
        tmp = out_path.with_name(f".{subset}-{weight}.ttf")
        font.save(tmp)
        tmp_paths.append(str(tmp))
    merged = Merger().merge(tmp_paths)
    merged.save(out_path)
    for tmp in tmp_paths:
        Path(tmp).unlink()


def main() -> int:
    source_dir, out_dir = Path(sys.argv[1]), Path(sys.argv[2])
    out_dir.mkdir(parents=True, exist_ok=True)
    for weight in sys.argv[3:]:
        build(source_dir, weight, out_dir / f"Roboto-{weight}.ttf")
    return 0


if __name__ == "__main__":
    sys.exit(main())
