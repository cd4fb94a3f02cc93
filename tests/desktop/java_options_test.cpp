/*
 * Checks how the data folder and the gate's URL become -D options for the JVM. The graph URL keeps
 * the gate's scheme, host and port and puts /graph/ in place of its path and query. Each option is
 * left out on its own when its input gives nothing to build it from.
 */
#include "desktop/JavaOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Options = std::vector<std::string>;

TEST(JavaOptions, the_java_side_keeps_its_files_with_the_game_and_finds_the_graph_beside_the_gate) {
    const struct {
        const char* dataFolder;
        const char* gateUrl;
        Options expected;
    } cases[] = {
        {"/tmp/d/", "http://127.0.0.1:3001/gate.json",
         {"-Dkelvo.data.dir=/tmp/d/", "-Dkelvo.graph.url=http://127.0.0.1:3001/graph/"}},
        {"/tmp/d/", "https://games.example/deep/gate.json?v=2",
         {"-Dkelvo.data.dir=/tmp/d/", "-Dkelvo.graph.url=https://games.example/graph/"}},
        {"/tmp/d/", "http://127.0.0.1:3001", {"-Dkelvo.data.dir=/tmp/d/", "-Dkelvo.graph.url=http://127.0.0.1:3001/graph/"}},
        // No host to reach: the Java side is told of no Graph and its requests fail as unreachable.
        {"/tmp/d/", "", {"-Dkelvo.data.dir=/tmp/d/"}},
        {"/tmp/d/", "127.0.0.1:3001/gate.json", {"-Dkelvo.data.dir=/tmp/d/"}},
        {"/tmp/d/", "file:///etc/gate.json", {"-Dkelvo.data.dir=/tmp/d/"}},
        {"/tmp/d/", "http:///gate.json", {"-Dkelvo.data.dir=/tmp/d/"}},
        {"", "http://h/gate.json", {"-Dkelvo.graph.url=http://h/graph/"}},
    };
    for (const auto& c : cases) {
        // Vectors compare in order, so the data folder must come before the graph URL.
        EXPECT_EQ(desktop::javaOptions(c.dataFolder, c.gateUrl), c.expected) << c.gateUrl;
    }
}

} // namespace
