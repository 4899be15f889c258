#!/usr/bin/env python3
"""Checks every include in src/, tests/, bench/ and tools/ against the layer table.

Usage: layer_check.py --table BUILD/colony_layers.json --root SOURCE_TREE

The table is written by CMake from the colony_layer entries in src/CMakeLists.txt: each layer's
folders under src/, the layers it may use (declared before it) and the third-party headers it may
include. A file may include
  - headers of its own layer and of every layer its layer uses, directly or through another;
  - C++, C and POSIX headers;
  - the third-party headers its own layer declares (a layer that merely uses the one linking a
    library does not get its headers: the model reaches OpenSSL only through engine/crypto).
Tests under tests/<folder> follow the rules of the layer of src/<folder> and may also include the
shared test support (tests/support) and the test frameworks; bench/ and the programs under tools/
follow the game executable's rules. Prints one line per fault and exits 1 if there is any.
"""

import argparse
import json
import os
import re
import sys

# The C++ standard library (C++20), its C headers, and what POSIX and the toolchain provide.
STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
condition_variable coroutine deque exception execution filesystem format forward_list fstream
functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
stdexcept stop_token streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef
cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h
stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h
unistd.h fcntl.h dirent.h dlfcn.h pthread.h spawn.h poll.h sched.h termios.h pwd.h grp.h
cxxabi.h unwind.h execinfo.h
""".split())
STANDARD_FOLDERS = ("sys/", "sanitizer/", "netinet/", "arpa/")
# What test and benchmark files may include besides their layer's headers.
TEST_HEADERS = ("gtest/", "gmock/", "benchmark/", "httplib.h", "stb/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Layer:
    def __init__(self, entry, index):
        self.name = entry["name"]
        self.dirs = entry["dirs"]
        self.uses = entry["uses"]
        self.headers = entry["headers"]
        self.index = index
        self.reachable = set()  # every layer it may use, filled by Table


class Table:
    """The layers, their folders and what each may reach."""

    def __init__(self, data):
        self.layers = [Layer(entry, i) for i, entry in enumerate(data["layers"])]
        self.by_name = {layer.name: layer for layer in self.layers}
        self.problems = []
        for layer in self.layers:
            for used in layer.uses:
                other = self.by_name.get(used)
                if other is None:
                    self.problems.append(f"layer {layer.name} uses {used}, which is not a layer")
                elif other.index >= layer.index:
                    self.problems.append(f"layer {layer.name} uses {used}, which is declared after it")
                else:
                    layer.reachable |= {used} | other.reachable
        self.folders = sorted(((d.rstrip("/"), layer) for layer in self.layers for d in layer.dirs),
                              key=lambda item: -len(item[0]))
        self.app = self.layers[-1]
        # (file, include) pairs let through while the file is reworked (colony_layer_exception).
        self.exceptions = {(e["file"], e["include"]) for e in data.get("exceptions", [])}

    @staticmethod
    def load(path):
        with open(path, encoding="utf-8") as f:
            return Table(json.load(f))

    def layer_of_folder(self, rel):
        """The layer whose folder holds `rel` (a path under src/ or tests/), or None."""
        for folder, layer in self.folders:
            if rel == folder or rel.startswith(folder + "/"):
                return layer
        return None


def header_allowed(name, patterns):
    return any(name.startswith(p) if p.endswith("/") else name == p for p in patterns)


class Checker:
    def __init__(self, table, root):
        self.table = table
        self.root = root
        self.exceptions_used = set()

    def exists(self, rel):
        return os.path.isfile(os.path.join(self.root, rel))

    def owner(self, rel):
        """(layer, is_test) of a file given by its path from the root; layer None when it has none."""
        top, _, rest = rel.partition("/")
        if top == "src":
            return self.table.layer_of_folder(rest), False
        if top == "tests":
            if rest.startswith("support/"):
                return self.table.layers[0], True
            return self.table.layer_of_folder(rest), True
        if top in ("bench", "tools"):
            return self.table.app, True
        return None, False

    def resolve(self, rel, quoted, name):
        """The file an include names, as a path from the root, or None for a header from outside.
        A name under a layer's folder is taken as that layer's even before the file exists."""
        if quoted:
            local = os.path.normpath(os.path.join(os.path.dirname(rel), name))
            if not local.startswith("..") and self.exists(local):
                return local
        in_tests, in_src = "tests/" + name, "src/" + name
        order = (in_tests, in_src) if rel.startswith(("tests/", "bench/")) else (in_src, in_tests)
        for candidate in order:
            if self.exists(candidate):
                return candidate
        if self.table.layer_of_folder(name) is not None:
            return in_src
        return None

    def check_text(self, rel, text):
        """Every fault of one file (its path from the root and its contents)."""
        layer, is_test = self.owner(rel)
        if layer is None:
            return [f"{rel}: belongs to no layer (add its folder to the DIRS of one in src/CMakeLists.txt)"]
        faults = []
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue  # includes through a macro (FT_FREETYPE_H) name a header included just before
            quoted, name = match.group(1) == '"', match.group(2).strip()
            spelled = f'"{name}"' if quoted else f"<{name}>"
            where = f"{rel}:{number}: {spelled}"
            target = self.resolve(rel, quoted, name)
            if target is not None:
                fault = self.check_project(layer, is_test, target)
            else:
                fault = self.check_outside(layer, is_test, name)
            if fault and (rel, name) in self.table.exceptions:
                self.exceptions_used.add((rel, name))
            elif fault:
                faults.append(f"{where}: {fault}")
        return faults

    def check_project(self, layer, is_test, target):
        target_layer, target_is_test = self.owner(target)
        if target_is_test and not is_test:
            return "game code includes a test file"
        if target_layer is None:
            return f"{target} belongs to no layer"
        if target_layer is layer or target_layer.name in layer.reachable:
            return None
        return f"layer {layer.name} may not use layer {target_layer.name} (uses: {', '.join(layer.uses) or 'none'})"

    def check_outside(self, layer, is_test, name):
        if name in STANDARD_HEADERS or name.startswith(STANDARD_FOLDERS):
            return None
        if header_allowed(name, layer.headers) or (is_test and header_allowed(name, TEST_HEADERS)):
            return None
        declared = [other.name for other in self.table.layers if header_allowed(name, other.headers)]
        if declared:
            return f"third-party header only for layer {', '.join(declared)}, not {layer.name}"
        return f"header from outside that no layer declares (layer {layer.name} may include: " \
               f"{' '.join(layer.headers) or 'none'})"

    def files(self):
        for top in ("src", "tests", "bench", "tools"):
            for folder, dirs, names in os.walk(os.path.join(self.root, top)):
                dirs[:] = sorted(d for d in dirs if not (top == "tests" and d == "fixtures"))
                for name in sorted(names):
                    if name.endswith((".cpp", ".h")):
                        yield os.path.relpath(os.path.join(folder, name), self.root)

    def check_tree(self):
        faults = list(self.table.problems)
        for rel in self.files():
            with open(os.path.join(self.root, rel), encoding="utf-8", errors="replace") as f:
                faults += self.check_text(rel, f.read())
        return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", required=True, help="colony_layers.json from the build folder")
    parser.add_argument("--root", required=True, help="the source tree")
    args = parser.parse_args(argv)
    checker = Checker(Table.load(args.table), args.root)
    faults = checker.check_tree()
    for file, include in sorted(checker.table.exceptions - checker.exceptions_used):
        print(f"note: {file} no longer needs its exception for <{include}>: remove its "
              "colony_layer_exception from src/CMakeLists.txt")
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} include(s) go the wrong way")
        return 1
    print(f"layer check: {sum(1 for _ in checker.files())} files keep to their layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
