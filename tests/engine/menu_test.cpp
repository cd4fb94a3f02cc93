/*
 * Drives menus with simulated touches and checks which item, layer or floor hears them. Callbacks
 * and listeners push their names into one shared log, so a test can compare both who acted and in
 * what order. A touch that no menu claims falls through to the floor where one has been laid. The
 * remaining tests look at item layout, at the image shown for each state and at how image items
 * are made from picture or frame names.
 */
#include "TouchLogScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::Event;
using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::Ref;
using engine::Scene;
using engine::Size;
using engine::Touch;
using engine::Vec2;

// The log, the scene and the input driver come from the base fixture; the helpers here build
// objects that write to that log.
class MenuTest : public TouchLogScene {
public:
    // A 100 x 100 item centred at `centre`, in menu coordinates.
    MenuItem* item(const std::string& name, Vec2 centre) {
        // The name is copied into the callback, because the callback runs long after this call has
        // returned.
        MenuItem* made = MenuItem::create([this, name](Ref*) { log.push_back(name); });
        made->setContentSize(Size(100, 100));
        made->setPosition(centre);
        return made;
    }

    // A dialog's dimming layer that takes every touch.
    engine::LayerColor* dialog(Node* parent) {
        engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 196));
        parent->addChild(layer);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Returning true claims the touch, and with swallowing on, no listener further down hears
        // it.
        listener->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("dialog");
            return true;
        };
        // The listener ranks by the layer's place in the scene, so a menu drawn over the layer
        // hears a touch first and the layer hears it before anything beneath.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        return layer;
    }
};

// A subclass through the virtual touch handlers, as menus of buttons in
// scrolling lists are made: it lets touches through and drops the press of
// a touch that is no tap.
class DragTolerantMenu : public Menu {
public:
    // The single reference from new goes to the autorelease pool, so the caller must add the menu
    // to a parent or retain it to keep it.
    static DragTolerantMenu* create(MenuItem* item) {
        auto* menu = new DragTolerantMenu();
        Vector items;
        items.pushBack(item);
        menu->initWithArray(items);
        // Without swallowing, listeners under the menu hear the touch as well, even when an item
        // has taken it.
        menu->getTouchListener()->setSwallowTouches(false);
        menu->autorelease();
        return menu;
    }
    // The selection must be dropped before the base handler runs, since that handler activates
    // whatever item is still selected. The base call is made for taps and drags alike, so the menu
    // finishes its handling of the touch in both cases.
    void onTouchEnded(Touch* touch, Event* event) override {
        if (!isTap(touch)) {
            dropSelectedItem();
        }
        Menu::onTouchEnded(touch, event);
    }

private:
    using Vector = engine::Vector<MenuItem*>;
};

// The menu's origin is the window's centre: (640, 360) by default.
constexpr float kCx = 640;
constexpr float kCy = 360;

// Only the press decides whether the menu takes part in a touch; after that the selection follows
// the finger. A press at x = 640 falls in the gap between 590 and 690, so it goes to the floor,
// and sliding onto "a" later activates nothing. A press on "a" that slides to x = 740 activates
// "b", the item under the finger when it lifts.
TEST_F(MenuTest, a_press_activates_the_item_under_the_finger_when_lifted) {
    struct Case {
        const char* name;
        std::vector<InputDriver::TouchStep> steps;
        std::vector<std::string> activated;
        bool aSelectedAtEnd;
    };
    // Item "a" spans x 490..590, "b" 690..790, both y 310..410.
    const Case cases[] = {
        {"tap", {{'d', 540, 360}, {'u', 540, 360}}, {"a"}, false},
        {"slide within the item", {{'d', 500, 320}, {'m', 580, 400}, {'u', 580, 400}}, {"a"}, false},
        {"drag off and release", {{'d', 540, 360}, {'m', 640, 360}, {'u', 640, 360}}, {}, false},
        {"drag off and back", {{'d', 540, 360}, {'m', 640, 360}, {'m', 545, 365}, {'u', 545, 365}}, {"a"}, false},
        {"drag onto the other item", {{'d', 540, 360}, {'m', 740, 360}, {'u', 740, 360}}, {"b"}, false},
        {"held", {{'d', 540, 360}, {'m', 545, 360}}, {}, true},
        {"cancelled", {{'d', 540, 360}, {'c', 540, 360}}, {}, false},
        {"begins between the items", {{'d', 640, 360}, {'m', 540, 360}, {'u', 540, 360}}, {"floor"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole log is compared for each case, so entries of the case before must be gone. A
        // floor also lies under the menu from here on, which is why an unclaimed press reads
        // "floor".
        startOver();
        MenuItem* a = item("a", Vec2(-100, 0));
        Menu* menu = Menu::create({a, item("b", Vec2(100, 0))});
        scene->addChild(menu);
        input.play(c.steps);
        EXPECT_EQ(log, c.activated);
        EXPECT_EQ(a->isSelected(), c.aSelectedAtEnd);
        // Only the "held" case ends on a move, with the finger still down. Cancelling ends that
        // touch before the next case presses again.
        if (c.steps.back().kind == 'm') {
            input.touchCancel(0, 0);
        }
    }
}

TEST_F(MenuTest, a_menu_claims_no_touch_when_the_item_or_the_menu_cannot_be_pressed) {
    struct Case {
        const char* name;
        // Runs once the tree is built and before the tap. The holder stands between scene and
        // menu, so a parent can be hidden without hiding the scene itself.
        std::function<void(Menu*, MenuItem*, Node* holder)> change;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"as built", [](Menu*, MenuItem*, Node*) {}, {"a"}},
        {"item disabled", [](Menu*, MenuItem* a, Node*) { a->setEnabled(false); }, {"floor"}},
        {"item hidden", [](Menu*, MenuItem* a, Node*) { a->setVisible(false); }, {"floor"}},
        {"menu disabled", [](Menu* m, MenuItem*, Node*) { m->setEnabled(false); }, {"floor"}},
        {"menu's parent hidden", [](Menu*, MenuItem*, Node* holder) { holder->setVisible(false); }, {"floor"}},
        {"menu not in the scene", [](Menu* m, MenuItem*, Node*) { m->removeFromParent(); }, {"floor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        MenuItem* a = item("a", Vec2(0, 0));
        Menu* menu = Menu::create({a});
        Node* holder = Node::create();
        scene->addChild(holder);
        holder->addChild(menu);
        c.change(menu, a, holder);
        // The item is centred on the menu's origin, so this tap would hit it if nothing had been
        // changed, as the first case shows.
        input.tap(kCx, kCy);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(MenuTest, a_dialogs_menu_hears_its_touches_before_the_dialogs_swallowing_layer) {
    struct Case {
        const char* name;
        bool menuIsChildOfDialog;
    };
    // Whether the menu is the layer's child or a sibling added after it, it stands above the layer
    // and must hear the touch first.
    for (const Case& c : {Case{"menu inside the dialog", true}, Case{"menu above the dialog", false}}) {
        SCOPED_TRACE(c.name);
        startOver();
        // A button of the covered screen, under the dialog.
        scene->addChild(Menu::create({item("under", Vec2(200, 0))}));
        Node* layer = dialog(scene);
        Menu* menu = Menu::create({item("ok", Vec2(0, 0))});
        (c.menuIsChildOfDialog ? layer : static_cast<Node*>(scene))->addChild(menu);

        input.tap(kCx, kCy);
        // This lands on "under", but the dialog's layer is above that menu and swallows the touch.
        // The log therefore reads "dialog" and not "under". The first tap adds no "dialog" entry,
        // since the menu took it before the layer.
        input.tap(kCx + 200, kCy);
        EXPECT_EQ(log, (std::vector<std::string>{"ok", "dialog"}));
    }
}

TEST_F(MenuTest, an_item_callback_may_remove_its_own_menu) {
    Node* layer = dialog(scene);
    Menu* menu = Menu::create();
    // The callback takes the layer out of the scene, and with it the menu and the item that are
    // still busy handling this very touch. Both have to survive until their handlers return.
    MenuItem* close = MenuItem::create([&](Ref*) {
        log.push_back("close");
        layer->removeFromParent();
    });
    close->setContentSize(Size(100, 100));
    menu->addChild(close);
    layer->addChild(menu);
    floor();

    input.tap(kCx, kCy);
    // A frame passes between the taps, so the second one meets the scene after the removal and any
    // work left for the frame. It must reach the floor, which shows that neither the menu nor the
    // layer still listens.
    input.stepFrames(1);
    input.tap(kCx, kCy);
    EXPECT_EQ(log, (std::vector<std::string>{"close", "floor"}));
}

TEST_F(MenuTest, aligning_stacks_the_items_around_the_menu_origin) {
    std::vector<MenuItem*> items;
    Menu* menu = Menu::create();
    for (float side : {10.0f, 20.0f, 30.0f}) {
        MenuItem* made = MenuItem::create();
        made->setContentSize(Size(side, side));
        menu->addChild(made);
        items.push_back(made);
    }
    // Heights 10, 20 and 30 with two gaps of 5 make 70, so the stack runs from 35 down to -35. The
    // centres are 35 - 5 = 30, then 20 - 10 = 10, then -5 - 15 = -20; the first item is on top.
    menu->alignItemsVertically(5);
    const float ys[] = {30, 10, -20};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->getPosition().x, 0) << i;
        EXPECT_FLOAT_EQ(items[i]->getPosition().y, ys[i]) << i;
    }
    // Scaling counts towards the space an item takes: its content width stays 20, but it fills 40.
    items[1]->setScale(2);
    // The row starts at -45, so the centres are -45 + 5 = -40, -30 + 20 = -10 and 15 + 15 = 30.
    menu->alignItemsHorizontally(5);
    // Widths 10, 40, 30: total 90.
    const float xs[] = {-40, -10, 30};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_FLOAT_EQ(items[i]->getPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(items[i]->getPosition().y, 0) << i;
    }
}

TEST_F(MenuTest, a_sprite_item_shows_the_image_of_its_state) {
    // The widths 80, 81 and 82 differ so that a failure message tells which image it is about.
    auto image = [](float width) {
        Node* node = Node::create();
        node->setContentSize(Size(width, 40));
        return node;
    };
    struct Case {
        const char* name;
        bool withSelected;
        bool withDisabled;
        bool enabled;
        bool selected;
        const char* shown;
    };
    const Case cases[] = {
        {"normal", true, true, true, false, "normal"},
        {"pressed", true, true, true, true, "selected"},
        {"pressed without a pressed image", false, true, true, true, "normal"},
        {"disabled", true, true, false, false, "disabled"},
        {"disabled without a disabled image", true, false, false, false, "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* normal = image(80);
        Node* selected = c.withSelected ? image(81) : nullptr;
        Node* disabled = c.withDisabled ? image(82) : nullptr;
        auto* made = engine::MenuItemSprite::create(normal, selected, disabled);
        ASSERT_NE(made, nullptr);
        made->setEnabled(c.enabled);
        if (c.selected) {
            made->selected();
        }
        // A std::string makes the comparisons below go by text; comparing the char pointers would
        // compare addresses.
        const std::string name = c.shown;
        Node* expected = name == "normal" ? normal : name == "selected" ? selected : disabled;
        // Each image present must be a child of the item, with only the expected one visible. A
        // missing pressed or disabled image falls back to the normal one.
        for (Node* shown : {normal, selected, disabled}) {
            if (shown) {
                EXPECT_EQ(shown->isVisible(), shown == expected) << shown->getContentSize().width;
                EXPECT_EQ(shown->getParent(), made);
            }
        }
        // The item's size follows the normal image, whichever image is showing.
        EXPECT_EQ(made->getContentSize().width, 80);
    }
    // An item cannot be made without its normal image.
    EXPECT_EQ(engine::MenuItemSprite::create(nullptr, image(1)), nullptr);
}

TEST_F(MenuTest, a_subclass_changes_the_touch_handling_through_the_virtual_handlers) {
    floor();
    MenuItem* wide = item("wide", Vec2(0, 0));
    wide->setContentSize(Size(200, 100));
    scene->addChild(DragTolerantMenu::create(wide));
    // A travel of 19 still counts as a tap, while 20 does not. The item reaches 100 to either side
    // of the centre, so both drags end on it and only the distance tells them apart.
    input.drag(Vec2(kCx, kCy), Vec2(kCx + 19, kCy));
    input.drag(Vec2(kCx, kCy), Vec2(kCx + 20, kCy));
    // The floor hears each touch begin too: the menu does not swallow.
    EXPECT_EQ(log, (std::vector<std::string>{"floor", "wide", "floor"}));
    // Nothing may stay pressed after the second drag, although its item was dropped instead of
    // activated.
    EXPECT_FALSE(wide->isSelected());
}

TEST_F(MenuTest, an_image_item_makes_its_sprites_from_picture_or_frame_names) {
    // Putting the texture into the cache under its name lets the item find its picture there.
    Director::getInstance()->getTextureCache()->addTexture(
        "close_nor.png", engine::Texture2D::create("close_nor.png", Size(64, 48)));
    engine::Texture2D* sheet = engine::Texture2D::create("sheet.png", Size(256, 256));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 30, 20)), "spin_nor");

    Director::getInstance()->getTextureCache()->addTexture(
        "close_hl.png", engine::Texture2D::create("close_hl.png", Size(64, 48)));
    auto* pictures = engine::MenuItemImage::create("close_nor.png", "close_hl.png", "", [this](Ref*) {
        log.push_back("close");
    });
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->getContentSize(), Size(64, 48));
    EXPECT_EQ(static_cast<engine::Sprite*>(pictures->getSelectedImage())->getPictureName(), "close_hl.png");
    EXPECT_EQ(pictures->getDisabledImage(), nullptr);

    // No frame called "spin_hl" was added, yet the item is made, since only the normal frame is
    // required.
    auto* frames = engine::MenuItemImage::createWithSpriteFrameNames("spin_nor", "spin_hl");
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->getContentSize(), Size(30, 20));
    EXPECT_EQ(engine::MenuItemImage::create("", "close_hl.png"), nullptr);

    scene->addChild(Menu::create({pictures}));
    // The 64 x 48 picture reaches 32 and 24 from the centre, so (30, 20) is just inside and would
    // miss a smaller item.
    input.tap(kCx + 30, kCy + 20);
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    // The frame cache is a shared instance, so it is dropped here to keep "spin_nor" out of later
    // tests.
    engine::SpriteFrameCache::destroyInstance();
}

TEST_F(MenuTest, an_image_item_needs_its_normal_picture_and_leaves_out_missing_others_with_one_line_each) {
    Director::getInstance()->getTextureCache()->addTexture(
        "ok_nor.png", engine::Texture2D::create("ok_nor.png", Size(64, 48)));
    struct Case {
        const char* name;
        const char* normal;
        const char* selected;
        const char* disabled;
        bool made;
        // The number of newlines expected on stderr, one for each named picture that is not found.
        // An empty name means no picture is wanted and logs nothing.
        int lines;
    };
    const Case cases[] = {
        {"normal missing", "nowhere_nor.png", "ok_nor.png", "", false, 1},
        {"selected missing", "ok_nor.png", "nowhere_hl.png", "", true, 1},
        {"selected and disabled missing", "ok_nor.png", "nowhere_hl.png", "nowhere_off.png", true, 2},
        {"all there", "ok_nor.png", "ok_nor.png", "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        engine::MenuItemImage* made = engine::MenuItemImage::create(c.normal, c.selected, c.disabled);
        // Reading the text also ends the capture, which must happen before the next case starts
        // another, as GoogleTest allows one at a time.
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), c.lines) << logged;
        ASSERT_EQ(made != nullptr, c.made);
        if (made) {
            EXPECT_EQ(made->getContentSize(), Size(64, 48));
            // The selected image exists only where its name is the one registered picture; the
            // other names used for it are missing.
            EXPECT_EQ(made->getSelectedImage() != nullptr, std::string(c.selected) == "ok_nor.png");
            EXPECT_EQ(made->getDisabledImage(), nullptr);
        }
    }
    EXPECT_EQ(engine::MenuItemImage::createWithSpriteFrameNames("nowhere_frame", ""), nullptr);
}

// An item is pressable only where every clipping ancestor of its menu shows it.
TEST_F(MenuTest, an_item_hidden_by_a_clipping_ancestor_takes_no_touch_there) {
    // The item covers (0, 0)-(100, 100) on screen; each container shows only
    // its left half, x < 50 (the inverted one hides its right half).
    const auto rectStencil = [](float x0, float x1) {
        // The stencil spans y -50..150, well past the item's 0..100, so only its x range decides
        // what shows.
        engine::DrawNode* stencil = engine::DrawNode::create();
        stencil->drawSolidRect({x0, -50}, {x1, 150}, engine::Color4F::WHITE);
        return stencil;
    };
    const struct {
        const char* name;
        std::function<Node*()> container;
    } cases[] = {
        {"clipping node", [&] { return static_cast<Node*>(engine::ClippingNode::create(rectStencil(-50, 50))); }},
        {"inverted clipping node",
         [&] {
             engine::ClippingNode* overlay = engine::ClippingNode::create(rectStencil(50, 150));
             // Inverting shows what lies outside the stencil, so a stencil over x 50..150 leaves
             // the left half visible.
             overlay->setInverted(true);
             return static_cast<Node*>(overlay);
         }},
        {"clipping panel",
         [] {
             engine::Layout* panel = engine::Layout::create();
             panel->setContentSize(Size(50, 100));
             panel->setClippingEnabled(true);
             return static_cast<Node*>(panel);
         }},
        {"scroll view",
         [] {
             engine::ScrollView* view = engine::ScrollView::create();
             view->setContentSize(Size(50, 100));
             // With its own touch handling off, the view cannot take the taps, and only its
             // clipping is tested.
             view->setTouchEnabled(false);
             return static_cast<Node*>(view);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No floor is laid in this test, so a refused tap leaves no entry at all.
        scene->removeAllChildren();
        log.clear();
        Node* container = c.container();
        scene->addChild(container);
        MenuItem* button = item("button", Vec2(50, 50));
        Menu* menu = Menu::create({button});
        // A menu's origin is the window's centre by default; moving it to the corner makes the
        // item's position a screen position.
        menu->setPosition(0, 0);
        container->addChild(menu);
        input.tap(25, 50);
        // Both taps are within the item's bounds, but x = 75 is in the clipped half, so the log
        // holds a single "button".
        input.tap(75, 50);
        EXPECT_EQ(log, std::vector<std::string>{"button"});
    }
}

} // namespace
