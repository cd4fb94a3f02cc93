/*
 * Feeds command lines to desktop::parseDesktopOptions and checks what comes back: the filled
 * DesktopOptions when it accepts them, or a reason when it refuses. The tests go through parse(),
 * which adds the program's name, and use new options and a new error text for each command line,
 * so nothing carries over between cases. Options that depend on each other, repeated options and
 * limits are covered by tables.
 */
#include "desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using desktop::DesktopOptions;

// The parser expects the program's name first, as main() gets it, so it is put in front here. The
// vector is taken by value: the insertion leaves the caller's table as it was.
bool parse(std::vector<const char*> arguments, DesktopOptions& options, std::string& error) {
    arguments.insert(arguments.begin(), "kelvo-slots");
    return desktop::parseDesktopOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(DesktopOptions, no_arguments_open_a_window_that_runs_until_the_game_ends) {
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_FALSE(options.headless);
    // 0 stands for no frame limit. It can only come from leaving the option out, since "--frames
    // 0" is refused further down.
    EXPECT_EQ(options.frames, 0u);
    EXPECT_TRUE(options.screenshotPath.empty());
    EXPECT_TRUE(options.serverUrl.empty());
    EXPECT_FALSE(options.placeholderArt.has_value()) << "the engine's own setting stays";
}

TEST(DesktopOptions, every_option_lands_in_its_field) {
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames", "120", "--screenshot", "/tmp/shot.png", "--server",
                       "http://127.0.0.1:3001/gate.json", "--data", "/tmp/data", "--resources", "/tmp/res",
                       "--no-placeholder-art"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    // The field is an optional, and an empty one does not equal false. This therefore also shows
    // that the option was noted, not merely left unset.
    EXPECT_EQ(options.placeholderArt, false);
    EXPECT_EQ(options.frames, 120u);
    EXPECT_EQ(options.screenshotPath, "/tmp/shot.png");
    EXPECT_EQ(options.serverUrl, "http://127.0.0.1:3001/gate.json");
    EXPECT_EQ(options.dataPath, "/tmp/data");
    EXPECT_EQ(options.resourceRoot, "/tmp/res");
    EXPECT_FALSE(options.help);
}

TEST(DesktopOptions, the_automatic_player_takes_its_spins_machine_and_pace) {
    DesktopOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--autoplay", "50", "--machine", "vegas", "--pace", "2.5"}, options, error))
        << error;
    EXPECT_TRUE(options.autoplay());
    EXPECT_EQ(options.autoplaySpins, 50);
    EXPECT_EQ(options.machineTag, "vegas");
    // 2.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(options.pace, 2.5);
}

TEST(DesktopOptions, the_frame_pace_follows_the_mode) {
    // A pace that is given wins over the mode. Without one, a window runs at 1 even with the
    // automatic player, a headless run at 0, and a headless automatic run at AUTOPLAY_PACE.
    // "--autoplay 0" still counts as asking for the player, so the choice cannot rest on the
    // number of spins being above 0.
    const struct {
        std::vector<const char*> arguments;
        double pace;
    } cases[] = {
        {{}, 1},
        {{"--autoplay", "5"}, 1},
        {{"--headless"}, 0},
        {{"--headless", "--pace", "1"}, 1},
        {{"--headless", "--pace", "7"}, 7},
        {{"--headless", "--autoplay", "0"}, DesktopOptions::AUTOPLAY_PACE},
        {{"--headless", "--autoplay", "5", "--pace", "3"}, 3},
    };
    for (const auto& testCase : cases) {
        DesktopOptions options;
        std::string error;
        ASSERT_TRUE(parse(testCase.arguments, options, error)) << error;
        EXPECT_EQ(options.framePace(), testCase.pace) << testCase.arguments.size() << " arguments";
    }
}

TEST(DesktopOptions, the_last_placeholder_art_option_given_holds) {
    // Later options overwrite earlier ones in both directions, also with another option in
    // between. Giving both is no error.
    const struct {
        std::vector<const char*> arguments;
        bool on;
    } cases[] = {
        {{"--placeholder-art"}, true},
        {{"--no-placeholder-art"}, false},
        {{"--placeholder-art", "--no-placeholder-art"}, false},
        {{"--no-placeholder-art", "--headless", "--placeholder-art"}, true},
    };
    for (const auto& testCase : cases) {
        DesktopOptions options;
        std::string error;
        ASSERT_TRUE(parse(testCase.arguments, options, error)) << error;
        EXPECT_EQ(options.placeholderArt, testCase.on) << testCase.arguments.size() << " arguments";
    }
}

TEST(DesktopOptions, the_renderer_is_chosen_by_name_and_otherwise_automatic) {
    // AUTOMATIC is reached only by leaving the option out: its name is among the refused values
    // below. A repeated option takes its last value, here "software" after "gl".
    const struct {
        std::vector<const char*> arguments;
        engine::RenderBackend backend;
    } cases[] = {
        {{}, engine::RenderBackend::AUTOMATIC},
        {{"--renderer", "gl"}, engine::RenderBackend::GL},
        {{"--renderer", "software"}, engine::RenderBackend::SOFTWARE},
        {{"--renderer", "gl", "--renderer", "software"}, engine::RenderBackend::SOFTWARE},
    };
    for (const auto& testCase : cases) {
        DesktopOptions options;
        std::string error;
        ASSERT_TRUE(parse(testCase.arguments, options, error)) << error;
        EXPECT_EQ(options.renderer, testCase.backend) << engine::renderBackendName(testCase.backend);
    }
}

TEST(DesktopOptions, help_is_asked_by_either_spelling) {
    for (const char* spelling : {"--help", "-h"}) {
        DesktopOptions options;
        std::string error;
        ASSERT_TRUE(parse({spelling}, options, error)) << spelling;
        EXPECT_TRUE(options.help) << spelling;
    }
}

TEST(DesktopOptions, malformed_arguments_are_refused_with_a_reason) {
    // Besides missing values and unknown words, the table holds numbers with a tail ("12x"), a
    // count too large for 64 bits, and values just past a limit: a pace of 1001 and 1000001 spins.
    // "nan" and "inf" are there because common number parsers accept them. Two options are refused
    // for lack of a partner: "--pace" needs "--headless" and "--machine" needs "--autoplay", and
    // the reason has to name that partner.
    const struct {
        std::vector<const char*> arguments;
        const char* reasonMentions;
    } cases[] = {
        {{"--frames"}, "--frames"},
        {{"--frames", "many"}, "many"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "-5"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--screenshot"}, "--screenshot"},
        {{"--server", ""}, "--server"},
        {{"--data"}, "--data"},
        {{"--resources"}, "--resources"},
        {{"--window"}, "--window"},
        {{"--headless", "extra"}, "extra"},
        {{"--headless", "--pace"}, "--pace"},
        {{"--headless", "--pace", "0"}, "'0'"},
        {{"--headless", "--pace", "-2"}, "'-2'"},
        {{"--headless", "--pace", "fast"}, "fast"},
        {{"--headless", "--pace", "nan"}, "nan"},
        {{"--headless", "--pace", "inf"}, "inf"},
        {{"--headless", "--pace", "1001"}, "1001"},
        {{"--pace", "2"}, "--headless"},
        {{"--autoplay"}, "--autoplay"},
        {{"--autoplay", "-1"}, "-1"},
        {{"--autoplay", "ten"}, "ten"},
        {{"--autoplay", "1000001"}, "1000001"},
        {{"--machine", "oz"}, "--autoplay"},
        {{"--autoplay", "3", "--machine", ""}, "--machine"},
        {{"--renderer"}, "--renderer"},
        {{"--renderer", "vulkan"}, "vulkan"},
        {{"--renderer", "automatic"}, "automatic"},
    };
    for (const auto& testCase : cases) {
        DesktopOptions options;
        std::string error;
        EXPECT_FALSE(parse(testCase.arguments, options, error)) << testCase.arguments[0];
        // Only a part of the reason is looked for, so its wording may change as long as it still
        // names the option or value at fault. The quotes in "'0'" keep a zero elsewhere in the
        // text from matching.
        EXPECT_NE(error.find(testCase.reasonMentions), std::string::npos) << error;
    }
}

} // namespace
