/*
 * Checks how desktop::WindowEvents turns SDL events into touches, back-key presses and changes of
 * application state. The tests build SDL events by hand and pass them to handle(). What comes out
 * reaches the listeners that SetUp() puts on the Director's dispatcher, and they write it into
 * touchLog and keyLog in order of arrival. The effects of closing, minimising and resizing are
 * also read from the Director, isMinimised() and the counters of CountingApplication. The Director
 * is a singleton, so TearDown() destroys it to let the next test begin with a new one.
 */
#include "desktop/WindowEvents.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/InputView.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Director.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::KeyCode;
using engine::Vec2;

// Counts the pause and resume callbacks, so a test can tell one call from two. Constructing it is
// all a test does to have it called: it is passed to nobody.
struct CountingApplication : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    // Value-initialising the event leaves `which` at 0, so the press comes from an ordinary mouse
    // unless a test sets SDL_TOUCH_MOUSEID.
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    // A non-zero `repeat` marks a key-down that comes from holding the key, not from a new press.
    event.key.repeat = repeat;
    return event;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED `data1` and `data2` are the new width and height; the other
// events used here leave them 0.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// The game's layout on the default window: 1920 x 1080 design points shown
// at two thirds, so a frame pixel is 1.5 points and y turns upwards.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->setFrameSize(1280, 720);
        director->setDesignResolutionSize(1920, 1080, engine::ResolutionPolicy::FIXED_HEIGHT);

        engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch, so that its later phases come to this listener too.
        touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            record("began", touch);
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { record("moved", touch); };
        touches->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { record("ended", touch); };
        touches->onTouchCancelled = [this](engine::Touch* touch, engine::Event*) { record("cancelled", touch); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);

        engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode code, engine::Event*) { keyLog.push_back({code, true}); };
        keys->onKeyReleased = [this](KeyCode code, engine::Event*) { keyLog.push_back({code, false}); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }

    // The listeners' lambdas hold this fixture's `this`, so the director they were registered with
    // goes before the fixture does.
    void TearDown() override {
        Director::destroyInstance();
        engine::PoolManager::destroyInstance();
    }

    void record(const char* phase, engine::Touch* touch) { touchLog.push_back({phase, touch->getLocation()}); }

    struct TouchSeen {
        std::string phase;
        Vec2 at;
    };
    struct KeySeen {
        KeyCode code;
        bool pressed;
    };
    std::vector<TouchSeen> touchLog;
    std::vector<KeySeen> keyLog;
    // Made anew with each test's fixture, so a held button or a minimised state does not carry
    // over. It is constructed before SetUp() gives the director its sizes.
    desktop::WindowEvents events;
};

// The motions before the press and after the release must add nothing, which leaves three entries.
// The press at pixel (100, 700) lies 20 pixels above the bottom of the 720 high frame, so it shows
// at (100 x 1.5, 20 x 1.5) = (150, 30).
TEST_F(WindowEventsTest, a_left_button_drag_is_one_touch_at_design_points) {
    events.handle(mouseMotion(10, 10));
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 700));
    events.handle(mouseMotion(200, 600));
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, 640, 360));
    events.handle(mouseMotion(300, 300));

    const std::vector<TouchSeen> expected = {
        {"began", {150, 30}}, {"moved", {300, 180}}, {"ended", {960, 540}}};
    // The sizes must match before the loop, which indexes both lists.
    ASSERT_EQ(touchLog.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(touchLog[i].phase, expected[i].phase) << i;
        EXPECT_FLOAT_EQ(touchLog[i].at.x, expected[i].at.x) << i;
        EXPECT_FLOAT_EQ(touchLog[i].at.y, expected[i].at.y) << i;
    }
}

TEST_F(WindowEventsTest, other_buttons_and_touch_screen_mice_make_no_touches) {
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));
    events.handle(mouseMotion(120, 120));
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_RIGHT));
    SDL_Event fromTouchScreen = mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    // SDL gives this id to the mouse events it makes up from finger touches.
    fromTouchScreen.button.which = SDL_TOUCH_MOUSEID;
    events.handle(fromTouchScreen);

    EXPECT_TRUE(touchLog.empty());
    // Looks past the listener: the input view must hold no touch either.
    EXPECT_EQ(Director::getInstance()->getInputView()->getActiveTouchCount(), 0u);
}

// Six events leave four entries: the repeated Escape and the A key add none, and each of the two
// back keys gives a press and a release.
TEST_F(WindowEventsTest, escape_and_backspace_are_the_back_key_once_per_press) {
    events.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    events.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    events.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    events.handle(key(SDL_KEYDOWN, SDLK_a));
    events.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    events.handle(key(SDL_KEYUP, SDLK_BACKSPACE));

    ASSERT_EQ(keyLog.size(), 4u);
    const bool pressedAt[] = {true, false, true, false};
    for (size_t i = 0; i < keyLog.size(); ++i) {
        EXPECT_EQ(keyLog[i].code, KeyCode::KEY_BACK) << i;
        EXPECT_EQ(keyLog[i].pressed, pressedAt[i]) << i;
    }
}

TEST_F(WindowEventsTest, closing_the_window_or_quitting_ends_the_director) {
    // window() builds only window events, so the lambda makes the SDL_QUIT one in place.
    for (const SDL_Event& event : {window(SDL_WINDOWEVENT_CLOSE), [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             return quit;
         }()}) {
        ASSERT_FALSE(Director::getInstance()->isEnded());
        events.handle(event);
        EXPECT_TRUE(Director::getInstance()->isEnded());
        // The next getInstance() makes a director that has not ended; without this the second
        // event would meet one already ended by the first.
        Director::destroyInstance();
    }
}

TEST_F(WindowEventsTest, minimising_pauses_the_application_once_and_cancels_the_touch_down) {
    CountingApplication application;
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 700));
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // A second minimise without a restore between must not count as another pause.
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(events.isMinimised());
    EXPECT_EQ(application.backgrounds, 1);
    // The press gave "began" and the first minimise "cancelled"; the second minimise has no touch
    // left to cancel.
    ASSERT_EQ(touchLog.size(), 2u);
    EXPECT_EQ(touchLog[1].phase, "cancelled");
    // The release after the restore belongs to no touch.
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 700));
    EXPECT_EQ(touchLog.size(), 2u);

    events.handle(window(SDL_WINDOWEVENT_RESTORED));
    events.handle(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(events.isMinimised());
    EXPECT_EQ(application.foregrounds, 1);
    EXPECT_EQ(application.backgrounds, 1);
}

// At 1920 x 1080 the frame equals the design size, so one pixel is one point and the bottom edge,
// y 1080, becomes 0. With the old 1280 x 720 mapping the same press would land at (1440, -540).
TEST_F(WindowEventsTest, a_resized_window_maps_touches_to_its_new_size) {
    events.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080));
    EXPECT_EQ(Director::getInstance()->getDesignResolution().getFrameSize().width, 1920);
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 960, 1080));
    ASSERT_EQ(touchLog.size(), 1u);
    EXPECT_FLOAT_EQ(touchLog[0].at.x, 960);
    EXPECT_FLOAT_EQ(touchLog[0].at.y, 0);
}

} // namespace
