// Runs the desktop program as a person's script would and looks at what it
// leaves behind.

#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Empty (width 0) when the file is missing or is no PNG.
Picture readPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return picture;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return Picture();
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The different colours a picture shows.
size_t colourCount(const Picture& picture) {
    std::set<unsigned int> colours;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        colours.insert(static_cast<unsigned int>(picture.rgba[i] << 16 | picture.rgba[i + 1] << 8 |
                                                 picture.rgba[i + 2]));
    }
    return colours.size();
}

// The program's exit status. It starts a JVM, which handles its own
// SIGSEGVs and whose allocations LeakSanitizer would report, and whose
// java.io.tmpdir is a folder of the test's own, so no run touches the machine's.
int runProgram(const std::string& arguments, const std::string& environment = "") {
    static const TempFolder javaTemporaryFolder;
    const std::string command = environment + "JAVA_TOOL_OPTIONS='-Djava.io.tmpdir=" + javaTemporaryFolder.path() + "' " +
                                "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0 '" +
                                std::string(KELVO_DESKTOP_PROGRAM) + "' " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DesktopProgram, help_succeeds_and_a_bad_option_is_a_usage_error) {
    const struct {
        const char* arguments;
        int status;
    } cases[] = {
        {"--help", 0},
        {"--headless --frames 1 --bogus", 2},
        {"--headless --frames none", 2},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(runProgram(std::string(testCase.arguments) + " >/dev/null 2>&1"), testCase.status)
            << testCase.arguments;
    }
}

TEST(DesktopProgram, a_headless_run_saves_its_last_frame_at_the_window_size) {
    TempFolder folder;
    const std::string screenshot = folder.path() + "last frame.png";
    ASSERT_EQ(runProgram("--headless --frames 120 --data '" + folder.path() + "data' --screenshot '" + screenshot +
                         "'"),
              0);

    const Picture picture = readPng(screenshot);
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    // The loading screen: its drawn pictures, the bar and a tip.
    EXPECT_GT(colourCount(picture), 50u);
}

// A start-up choice of the drawing backend: what the run is given and what it must do.
struct RendererChoice {
    const char* name;
    const char* environment;
    const char* options;
    int status;
    const char* logLine;
};

// Runs the program in `mode` for the case and checks its exit status, its
// log line and that the choice is announced once; returns its last frame,
// which only a successful run saves.
Picture expectRendererChoice(const RendererChoice& c, const std::string& mode) {
    TempFolder folder;
    const std::string screenshot = folder.path() + "shot.png";
    const std::string log = folder.path() + "log";
    EXPECT_EQ(runProgram(std::string(c.options) + " " + mode + " --data '" + folder.path() + "data' --screenshot '" +
                             screenshot + "' 2>'" + log + "'",
                         c.environment),
              c.status);
    const std::string said = fileText(log);
    EXPECT_NE(said.find(c.logLine), std::string::npos) << said;
    EXPECT_EQ(said.find("[render] drawing"), said.rfind("[render] drawing")) << "one line: " << said;
    const Picture picture = readPng(screenshot);
    EXPECT_EQ(picture.width, c.status == 0 ? 1280 : 0);
    return picture;
}

// The drawing backend is chosen at start-up with one log line. Without a GL
// driver (no EGL vendor to be found) the automatic choice falls back on
// the software renderer, while asking for GL fails the run.
TEST(DesktopProgram, the_renderer_is_chosen_once_and_falls_back_without_gl) {
    const char* const noDriver = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json ";
    const RendererChoice cases[] = {
        {"software", "", "--renderer software", 0, "drawing with SDL's software renderer"},
        {"automatic without a driver", noDriver, "", 0, "drawing with SDL's software renderer"},
        {"gl without a driver", noDriver, "--renderer gl", 1, "no OpenGL ES offscreen"},
    };
    for (const RendererChoice& c : cases) {
        SCOPED_TRACE(c.name);
        expectRendererChoice(c, "--headless --frames 2");
    }
}

// A window on a display of the test's own: drawn with GL through SDL's
// context by default; without SDL's GL library (EGL) the automatic choice
// opens a plain window for the software renderer, while asking for GL fails
// the run.
TEST(DesktopProgram, a_window_draws_with_gl_and_falls_back_without_it) {
    VirtualDisplay display;
    ASSERT_TRUE(display.isRunning()) << display.failure();
    const char* const noEgl = "SDL_VIDEODRIVER=x11 SDL_VIDEO_EGL_DRIVER=/nonexistent/libEGL.so.1 ";
    const RendererChoice cases[] = {
        {"gl", "SDL_VIDEODRIVER=x11 ", "", 0, "[render] drawing with OpenGL ES"},
        {"automatic without egl", noEgl, "", 0, "drawing with SDL's software renderer"},
        {"gl without egl", noEgl, "--renderer gl", 1, "the window could not be opened"},
    };
    for (const RendererChoice& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t colours = colourCount(expectRendererChoice(c, "--frames 60"));
        EXPECT_EQ(colours > 50, c.status == 0) << colours << " colours";
    }
}

TEST(DesktopProgram, a_screenshot_that_cannot_be_written_fails_the_run) {
    TempFolder folder;
    EXPECT_NE(runProgram("--headless --frames 2 --data '" + folder.path() + "data' --screenshot '" + folder.path() +
                         "no/such/folder/shot.png'"),
              0);
}

} // namespace
