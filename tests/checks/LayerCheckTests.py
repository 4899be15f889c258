#!/usr/bin/env python3
"""Probes the layer check with one include of each forbidden kind, and with allowed ones.

Usage: LayerCheckTests.py --table BUILD/colony_layers.json --root SOURCE_TREE
The probes are checked as if they were files at the given paths of the real tree, against the real
layer table, so the table itself is what is proven.
"""

import argparse
import copy
import json
import os
import re
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "checks"))
import layer_check  # noqa: E402

TABLE = None
ROOT = None


def checker(data=None):
    return layer_check.Checker(layer_check.Table(data if data is not None else TABLE), ROOT)


class ForbiddenIncludes(unittest.TestCase):
    # (file the include is in, the include line, a part of the fault it must give)
    PROBES = [
        # a layer reaching up
        ("src/model/Probe.cpp", '#include "engine/ui/Button.h"', "may not use layer colony_engine_platform"),
        ("src/model/Probe.cpp", '#include "engine/render/Camera.h"', "may not use layer colony_engine_platform"),
        ("src/model/Probe.cpp", '#include "text/LanguagesManager.h"', "may not use layer colony_text"),
        ("src/model/Probe.cpp", '#include "session/Saver.h"', "may not use layer colony_session"),
        ("src/model/catalogue/Probe.cpp", '#include "ui/MapView.h"', "may not use layer colony_ui"),
        ("src/engine/core/Probe.cpp", '#include "model/Game.h"', "may not use layer colony_model"),
        ("src/engine/io/Probe.h", '#include "engine/render/Camera.h"', "may not use layer colony_engine_platform"),
        ("src/engine/render/Probe.cpp", '#include "engine/net/HttpClient.h"', "may not use layer colony_engine_net"),
        ("src/session/Probe.cpp", '#include "text/Languages.h"', "may not use layer colony_text"),
        ("src/text/Probe.cpp", '#include "audio/SoundService.h"', "may not use layer colony_audio"),
        ("src/session/Probe.cpp", '#include "mobile/CloudMerge.h"', "may not use layer colony_mobile"),
        ("src/audio/Probe.cpp", '#include "session/Saver.h"', "may not use layer colony_session"),
        ("src/mobile/Probe.cpp", '#include "ui/LeaderboardView.h"', "may not use layer colony_ui"),
        # views never include controllers
        ("src/ui/Probe.cpp", '#include "game/GameController.h"', "may not use layer colony_game"),
        ("src/ui/panels/Probe.h", '#  include "game/TurnMachine.h"', "may not use layer colony_game"),
        ("src/game/Probe.cpp", '#include "frontend/Menu.h"', "may not use layer colony_frontend"),
        ("src/frontend/Probe.cpp", '#include "diagnostics/BugReport.h"', "may not use layer colony_diagnostics"),
        ("src/engine/core/Probe.cpp", '#include "app/App.h"', "may not use layer colony"),
        # third-party headers outside the layer that links them
        ("src/model/Probe.cpp", "#include <SDL.h>", "only for layer colony_engine_platform, colony"),
        ("src/model/Probe.cpp", "#include <GLES3/gl3.h>", "only for layer colony_engine_platform"),
        ("src/model/Probe.cpp", "#include <EGL/egl.h>", "only for layer colony_engine_platform"),
        ("src/model/Probe.cpp", "#include <curl/curl.h>", "only for layer colony_engine_net"),
        ("src/session/Probe.cpp", "#include <openssl/rand.h>", "only for layer colony_engine"),
        ("src/text/Probe.cpp", "#include <nlohmann/json.hpp>", "only for layer colony_engine"),
        ("src/audio/Probe.cpp", "#include <SDL_mixer.h>", "only for layer colony_engine_platform"),
        ("src/engine/io/Probe.cpp", "#include <SDL.h>", "only for layer colony_engine_platform"),
        ("src/engine/render/Probe.cpp", "#include <curl/curl.h>", "only for layer colony_engine_net"),
        ("src/diagnostics/Probe.cpp", "#include <curl/curl.h>", "only for layer colony_engine_net"),
        ("src/model/Probe.cpp", "#include <glm/vec3.hpp>", "not colony_model"),
        ("src/model/Probe.cpp", "#include <boost/any.hpp>", "no layer declares"),
        ("src/model/Probe.cpp", '#include "SDL.h"', "only for layer colony_engine_platform"),
        # test code kept out of the game, and tests kept to their layer
        ("src/model/Probe.cpp", "#include <gtest/gtest.h>", "no layer declares"),
        ("src/model/Probe.cpp", '#include "support/LogRecorder.h"', "game code includes a test file"),
        ("tests/model/ProbeTests.cpp", '#include "engine/ui/Label.h"', "may not use layer colony_engine_platform"),
        ("tests/model/ProbeTests.cpp", '#include "engine/render/GlTestWindow.h"',
         "may not use layer colony_engine_platform"),
        ("tests/session/ProbeTests.cpp", "#include <openssl/evp.h>", "only for layer colony_engine"),
        # a folder no layer holds
        ("src/engine/widgets/Probe.cpp", "#include <vector>", "belongs to no layer"),
        ("src/controllers/Probe.cpp", "#include <vector>", "belongs to no layer"),
    ]

    def test_every_probe_is_refused(self):
        for rel, line, expected in self.PROBES:
            with self.subTest(file=rel, include=line):
                faults = checker().check_text(rel, "#pragma once\n\n" + line + "\n")
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(expected, faults[0])
                if "belongs to no layer" not in expected:
                    self.assertTrue(faults[0].startswith(rel + ":3: "), faults[0])

    def test_every_kind_of_fault_is_probed(self):
        # Each layer that links a library is probed from a layer that does not, and each layer is
        # probed reaching one above it.
        probed = set()
        for _, _, expected in self.PROBES:
            probed |= set(re.findall(r"layer (\w+)", expected))
        for layer in layer_check.Table(TABLE).layers[1:]:
            self.assertIn(layer.name, probed)


class AllowedIncludes(unittest.TestCase):
    ALLOWED = [
        ("src/engine/render/Probe.cpp", "#include <SDL.h>"),
        ("src/engine/render/Probe.cpp", '#include "engine/core/Log.h"'),
        ("src/engine/ui/tween/Probe.cpp", '#include "engine/ui/RectTransform.h"'),
        ("src/engine/io/Probe.cpp", "#include <nlohmann/json.hpp>"),
        ("src/engine/crypto/Probe.cpp", "#include <openssl/evp.h>"),
        ("src/engine/core/Probe.cpp", "#include <sys/stat.h>"),
        ("src/model/Probe.cpp", '#include "engine/io/Json.h"'),
        ("src/model/conditions/Probe.cpp", '#include "model/Map.h"'),
        ("src/model/Probe.cpp", "#include <string_view>"),
        ("src/text/Probe.cpp", '#include "engine/ui/Label.h"'),
        ("src/session/Probe.cpp", '#include "model/Game.h"'),
        ("src/session/Probe.cpp", '#include "engine/crypto/Aes256Cbc.h"'),
        ("src/ui/Probe.cpp", '#include "text/LanguagesManager.h"'),
        ("src/ui/Probe.cpp", "#include <glm/vec3.hpp>"),
        ("src/game/Probe.cpp", '#include "ui/MapView.h"'),
        ("src/game/Probe.cpp", '#include "session/Saver.h"'),
        ("src/diagnostics/Probe.cpp", '#include "engine/net/HttpClient.h"'),
        ("src/app/Probe.cpp", '#include "game/GameController.h"'),
        ("src/app/Probe.cpp", "#include <SDL.h>"),
        ("tests/model/ProbeTests.cpp", "#include <gtest/gtest.h>"),
        ("tests/model/ProbeTests.cpp", '#include "support/LogRecorder.h"'),
        ("tests/session/ProbeTests.cpp", '#include "model/ModelTestSupport.h"'),
        ("tests/engine/ui/layout/ProbeTests.cpp", '#include "engine/ui/UiTestSupport.h"'),
        ("bench/ProbeBench.cpp", "#include <benchmark/benchmark.h>"),
        ("tools/golden/Probe.cpp", '#include "session/Saver.h"'),
        ("src/engine/ui/text/Probe.cpp", "#include FT_FREETYPE_H"),
    ]

    def test_allowed_includes_pass(self):
        for rel, line in self.ALLOWED:
            with self.subTest(file=rel, include=line):
                self.assertEqual(checker().check_text(rel, line + "\n"), [])

    def test_an_exception_lets_its_one_include_through(self):
        data = copy.deepcopy(TABLE)
        data["exceptions"] = [{"file": "src/session/Probe.cpp", "include": "openssl/rand.h"}]
        check = checker(data)
        self.assertEqual(check.check_text("src/session/Probe.cpp", "#include <openssl/rand.h>\n"), [])
        self.assertEqual(len(check.check_text("src/session/Probe.cpp", "#include <openssl/evp.h>\n")), 1)
        self.assertEqual(len(check.check_text("src/session/Other.cpp", "#include <openssl/rand.h>\n")), 1)


class TheTable(unittest.TestCase):
    def test_a_layer_may_only_use_layers_declared_before_it(self):
        data = copy.deepcopy(TABLE)
        model = next(layer for layer in data["layers"] if layer["name"] == "colony_model")
        model["uses"].append("colony_ui")
        model["uses"].append("colony_nowhere")
        problems = layer_check.Table(data).problems
        self.assertIn("layer colony_model uses colony_ui, which is declared after it", problems)
        self.assertIn("layer colony_model uses colony_nowhere, which is not a layer", problems)

    def test_the_declared_table_is_sound(self):
        self.assertEqual(layer_check.Table(TABLE).problems, [])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True)
    parser.add_argument("--root", required=True)
    args, rest = parser.parse_known_args()
    with open(args.table, encoding="utf-8") as f:
        TABLE = json.load(f)
    ROOT = args.root
    unittest.main(argv=[sys.argv[0]] + rest)
