#!/usr/bin/env python3
"""The documents' indexes stay whole: every page of docs/ is listed in docs/README.md, every
benchmark program and C# benchmark class is described in bench/README.md, and every relative link
or picture of README.md, docs/ and bench/README.md names a file that exists; the pictures of the
game in docs/images/ are golden frames of the game's tests as they stand (a renewed golden is
copied there too).

  docs_index_test.py SOURCE_DIR
"""
import glob
import os
import re
import sys


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    root = sys.argv[1]
    failures = []
    index = read(os.path.join(root, "docs", "README.md"))
    pages = sorted(os.path.basename(p) for p in glob.glob(os.path.join(root, "docs", "*.md")))
    for page in pages:
        if page != "README.md" and "](%s)" % page not in index:
            failures.append("docs/README.md does not list docs/%s" % page)

    benches = read(os.path.join(root, "bench", "README.md"))
    programs = 0
    for listing in sorted(glob.glob(os.path.join(root, "bench", "*", "CMakeLists.txt"))):
        for name in re.findall(r"talmar_benchmark\((\w+)", read(listing)):
            programs += 1
            if "**`%s`**" % name not in benches:
                failures.append("bench/README.md does not describe %s (%s)" % (name, os.path.relpath(listing, root)))
    classes = 0
    for source in sorted(glob.glob(os.path.join(root, "bench", "**", "*.cs"), recursive=True)):
        text = read(source)
        for name in re.findall(r"\[GameBenchmark[^\]]*\]\s*(?:public\s+)?(?:static\s+)?class\s+(\w+)", text):
            classes += 1
            if "`%s`" % name not in benches:
                failures.append("bench/README.md does not name the benchmark class %s (%s)" % (name, os.path.relpath(source, root)))
    if programs < 10 or classes < 5:
        failures.append("the benchmarks were not found (%d programs, %d classes)" % (programs, classes))

    documents = [os.path.join(root, "README.md"), os.path.join(root, "bench", "README.md")]
    documents += glob.glob(os.path.join(root, "docs", "*.md"))
    links = 0
    for document in sorted(documents):
        for target in re.findall(r"\]\(([^)\s]+)\)", read(document)):
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            links += 1
            path = os.path.normpath(os.path.join(os.path.dirname(document), target.split("#")[0]))
            if not os.path.exists(path):
                failures.append("%s links to %s, which does not exist" % (os.path.relpath(document, root), target))

    goldens = {}
    for golden in glob.glob(os.path.join(root, "Tests", "PlayerGame", "Golden", "*.png")):
        with open(golden, "rb") as f:
            goldens[f.read()] = golden
    pictures = sorted(glob.glob(os.path.join(root, "docs", "images", "*.png")))
    for picture in pictures:
        with open(picture, "rb") as f:
            if f.read() not in goldens:
                failures.append("%s is no golden frame of Tests/PlayerGame/Golden/ (renew it from the golden it shows)"
                                % os.path.relpath(picture, root))
    if not pictures or not goldens:
        failures.append("no pictures in docs/images/ or no goldens in Tests/PlayerGame/Golden/")

    for failure in failures:
        print("FAILED: " + failure)
    if failures:
        return 1
    print("docs: %d pages indexed, %d benchmark programs and %d classes described, %d links resolve, "
          "%d pictures are goldens" % (len(pages) - 1, programs, classes, links, len(pictures)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
