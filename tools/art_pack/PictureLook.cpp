/*
 * Turns a picture's file name into a PictureLook by plain text matching, without opening the
 * picture. lookFor drops the extension, lets takeState cut a state suffix off the stem, and picks
 * the kind from the uncut name. The cut stem then gives the label and the default size. All the
 * helpers are pure, so the same name and size give the same look.
 */
#include "PictureLook.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace art {

namespace {

using Kind = PictureLook::Kind;
using State = PictureLook::State;

struct Size {
    int width;
    int height;
};

// The sizes the looks take when the manifest gives none.
constexpr Size kScreenSize{1920, 1080};
constexpr Size kButtonSize{240, 96};
constexpr Size kCheckBoxSize{84, 84};
constexpr Size kPanelSize{960, 600};
constexpr Size kDialogSize{1100, 720};
constexpr Size kIconSize{160, 160};
constexpr Size kBarSize{600, 40};
constexpr Size kReelFrameSize{1318, 700};
constexpr Size kCardSize{180, 250};
constexpr Size kSymbolSize{253, 220};

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than `end`.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Removes a state suffix from `stem` and says which state it named.
bool takeState(std::string& stem, State& state) {
    static const std::vector<std::pair<std::string, State>> suffixes = {
        {"_nor", State::NORMAL},        {"_up", State::NORMAL},     {"_on", State::HIGHLIGHTED},
        {"_hl", State::HIGHLIGHTED},    {"_down", State::HIGHLIGHTED}, {"_sel", State::HIGHLIGHTED},
        {"_dis", State::DISABLED},      {"_off", State::DISABLED},  {"_unsel", State::DISABLED},
    };
    // At most one suffix is cut, the first that matches. Each begins with an underscore, so
    // "_unsel" is not taken for "_sel". With no match `state` keeps the caller's value.
    for (const auto& [suffix, named] : suffixes) {
        if (endsWith(stem, suffix)) {
            stem.erase(stem.size() - suffix.size());
            state = named;
            return true;
        }
    }
    return false;
}

std::string words(std::string stem) {
    // Only one prefix goes: "bt_max_bet" becomes "max bet". The prefixes include their underscore,
    // so "bt_" does not match a "btn_" name.
    for (const char* prefix : {"bt_", "but_", "btn_", "ic_", "bg_", "s_"}) {
        if (startsWith(stem, prefix)) {
            stem.erase(0, std::string(prefix).size());
            break;
        }
    }
    std::replace(stem.begin(), stem.end(), '_', ' ');
    return stem;
}

// The first match wins, so the order of the tests is part of the rule. `stem` still has its state
// suffix here: "card_on" is stateful and becomes a BUTTON before the card test is reached, and a
// ".jpg" is a BACKGROUND only if no earlier test claims it. A name that matches nothing is a
// BADGE.
Kind kindFor(const std::string& stem, bool jpeg, bool stateful) {
    if (startsWith(stem, "s_")) return Kind::SYMBOL;
    if (stem == "case" || endsWith(stem, "_frame") || endsWith(stem, "_edge")) return Kind::FRAME;
    if (contains(stem, "prg") || contains(stem, "progress") || contains(stem, "_bar")) return Kind::BAR;
    if (startsWith(stem, "bt_") || startsWith(stem, "but_") || contains(stem, "btn") || stateful) return Kind::BUTTON;
    if (jpeg) return Kind::BACKGROUND;
    if (contains(stem, "card")) return Kind::CARD;
    // Pay-table pages are panels the machine's pays are read from, not icons.
    if (startsWith(stem, "bg") || endsWith(stem, "_bg") || contains(stem, "banner") || contains(stem, "paytable_p"))
        return Kind::PANEL;
    if (startsWith(stem, "ic_")) return Kind::ICON;
    return Kind::BADGE;
}

Size sizeFor(Kind kind, const std::string& stem) {
    switch (kind) {
    case Kind::SYMBOL: return kSymbolSize;
    case Kind::FRAME: return stem == "case" ? kReelFrameSize : kPanelSize;
    case Kind::BAR: return kBarSize;
    case Kind::BUTTON:
        // The kind alone does not settle the size: names with "check" or "share" take the square
        // 84 by 84, other buttons 240 by 96.
        return contains(stem, "check") || contains(stem, "share") ? kCheckBoxSize : kButtonSize;
    case Kind::BACKGROUND: return kScreenSize;
    case Kind::CARD: return kCardSize;
    case Kind::PANEL: return contains(stem, "dlg") ? kDialogSize : kPanelSize;
    case Kind::ICON:
    case Kind::BADGE: return kIconSize;
    }
    return kIconSize;
}

} // namespace

PictureLook lookFor(const std::string& name, int width, int height) {
    // A name without a dot is kept whole, since substr then gets npos as its length.
    std::string stem = name.substr(0, name.rfind('.'));
    const bool jpeg = endsWith(name, ".jpg");
    PictureLook look;
    const bool stateful = takeState(stem, look.state);
    // The extension is cut from `name` again because takeState has already shortened `stem`. For
    // "bt_spin_dis.png" this sees "bt_spin_dis" and gives BUTTON, while the label becomes "spin"
    // and the state DISABLED.
    look.kind = kindFor(name.substr(0, name.rfind('.')), jpeg, stateful);
    look.label = words(stem);
    const Size size = sizeFor(look.kind, stem);
    // Width and height are replaced separately: an icon asked for with width 300 and height 0
    // comes out 300 by 160.
    look.width = width > 0 ? width : size.width;
    look.height = height > 0 ? height : size.height;
    return look;
}

} // namespace art
