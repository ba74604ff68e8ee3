"""Fails when a source folder includes one above it, naming the file and the include.

The program's code stands in floors: each folder may include its own files and those of the floors
it stands on, never one above it, so that no circle can close between them. Tests and benchmarks
stand outside the house and may include anything.
Usage: checkFloors.py SOURCE_DIR
"""

import pathlib
import re
import sys

# Each floor, from the ground up, with the floors below it that it may include.
FLOORS = {
    "text": [],
    "pages": ["text"],
    "course": ["pages", "text"],
    "check": ["course", "pages", "text"],
    "view": ["pages", "text"],
    "shell": ["view", "check", "course", "pages", "text"],
}
# bench-results/ is what the benchmarks write: courses converted from documentation, whose pages
# may show C sources of their own.
OUTSIDE = {"tests", "bench", "bench-results"}
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def source_folders(root):
    for folder in sorted(root.iterdir()):
        if not folder.is_dir() or folder.name.startswith(".") or folder.name in OUTSIDE:
            continue
        # A build folder holds generated sources of its own.
        if (folder / "CMakeCache.txt").exists():
            continue
        if any(f.suffix in SOURCE_SUFFIXES for f in folder.rglob("*")):
            yield folder


def problems(root):
    for folder in source_folders(root):
        floor = folder.name
        if floor not in FLOORS:
            yield f"{floor}/ holds sources but is not in the table of floors"
            continue
        allowed = {floor, *FLOORS[floor]}
        for source in sorted(folder.rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES:
                continue
            for included in INCLUDE.findall(source.read_text(errors="replace")):
                target = (source.parent / included).resolve()
                try:
                    target_floor = target.relative_to(root).parts[0]
                except ValueError:
                    yield f"{source.relative_to(root)}: includes \"{included}\", outside the code"
                    continue
                if target_floor not in allowed:
                    yield (
                        f"{source.relative_to(root)}: includes \"{included}\" from "
                        f"{target_floor}/, which is not below {floor}/ "
                        f"(it may use {', '.join(FLOORS[floor]) or 'nothing of ours'})"
                    )


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(problems(root))
    for problem in found:
        print(problem)
    print(f"{len(found)} breaches of the floors" if found else "Every floor stands on those below")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
