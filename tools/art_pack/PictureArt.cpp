/*
 * Draws placeholder-style game art with cairo: interface pictures through drawPicture and reel
 * symbols through drawSymbol. A theme supplies one hue from its folder name, and hashes of picture
 * names or labels, or a symbol's index, vary the colour and shape, so the same input draws the
 * same picture. Both entry points create a surface, let the helpers add paths and set sources on
 * its context, and return the surface for the caller to destroy. Helpers share that context, so a
 * path or source left by one step is what the next fill or stroke uses.
 */
#include "PictureArt.h"

#include "Palette.h"
#include "TextFace.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

using Kind = PictureLook::Kind;
using State = PictureLook::State;

void setColour(cairo_t* cr, const Colour& colour, double alpha = 1.0) {
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, alpha);
}

// Adds a closed box to the current path without painting it or clearing what is there; drawFrame
// relies on this to combine two boxes. Cairo joins the four arcs with straight sides, and the new
// sub-path stops a line being drawn from an earlier point.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side so the corners cannot overlap. A bar 40 high
    // asks for 20, but its box is 38 high, so it gets 19 and fully round ends.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Sets the source only; the caller still has to fill or paint. The gradient runs from y = 0 to
// height in picture coordinates, not relative to the shape.
void verticalGradient(cairo_t* cr, double height, const Colour& top, const Colour& bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.red, top.green, top.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.red, bottom.green, bottom.blue);
    cairo_set_source(cr, gradient);
    // The context holds its own reference to the pattern, so this one can be released at once.
    cairo_pattern_destroy(gradient);
}

// A regular polygon or star of `points` corners around (x, y).
void polygon(cairo_t* cr, double x, double y, double radius, int points, bool star, double turn) {
    // A star alternates outer and inner corners: 4 points make 8 corners, with the odd ones at
    // 0.48 of the radius.
    const int corners = star ? points * 2 : points;
    for (int i = 0; i < corners; ++i) {
        // The quarter turn taken off puts the first corner straight above the centre when turn is
        // 0, since y grows downwards.
        const double angle = turn + i * 2 * M_PI / corners - M_PI / 2;
        const double r = star && i % 2 ? radius * 0.48 : radius;
        (i == 0 ? cairo_move_to : cairo_line_to)(cr, x + r * std::cos(angle), y + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

// Starts at the lower tip, curves up the left lobe to the notch at y - 0.35 r, then returns down
// the right lobe as a mirror image.
void heart(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x, y + r * 0.9);
    cairo_curve_to(cr, x - r * 1.3, y - r * 0.1, x - r * 0.6, y - r * 1.1, x, y - r * 0.35);
    cairo_curve_to(cr, x + r * 0.6, y - r * 1.1, x + r * 1.3, y - r * 0.1, x, y + r * 0.9);
    cairo_close_path(cr);
}

// Shape `shape` (0 to 9) centred on (x, y).
void shapePath(cairo_t* cr, int shape, double x, double y, double r) {
    // The remainder lets callers pass a running index: 12 draws shape 2, the triangle. Start with
    // an empty path, because the circle cases would otherwise be joined by a line to the current
    // point.
    switch (shape % 10) {
    case 0: cairo_arc(cr, x, y, r, 0, 2 * M_PI); break;
    case 1: polygon(cr, x, y, r * 1.1, 4, false, 0); break;
    case 2: polygon(cr, x, y, r * 1.1, 3, false, 0); break;
    case 3: polygon(cr, x, y, r, 6, false, M_PI / 6); break;
    case 4: heart(cr, x, y, r); break;
    case 5: polygon(cr, x, y, r, 5, false, 0); break;
    case 6: roundedRect(cr, x - r * 0.85, y - r * 0.85, r * 1.7, r * 1.7, r * 0.3); break;
    case 7: polygon(cr, x, y, r * 1.05, 8, false, M_PI / 8); break;
    case 8: polygon(cr, x, y, r * 1.15, 4, true, 0); break;
    default:
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        // The inner circle runs the opposite way, so the default winding rule leaves a hole and
        // the shape becomes a ring.
        cairo_arc_negative(cr, x, y, r * 0.5, 2 * M_PI, 0);
        break;
    }
}

// Sets a light-to-dark gradient as the source and leaves the filling to the caller. The span
// should match the shape's own top and height to show the whole gradient; beyond it cairo
// continues the end colours, which covers star points that stick out.
void glossyFill(cairo_t* cr, const Colour& base, double top, double height) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, top + height);
    const Colour light = lighter(base, 0.45);
    const Colour dark = darker(base, 0.3);
    cairo_pattern_add_color_stop_rgb(gradient, 0, light.red, light.green, light.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 0.5, base.red, base.green, base.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, dark.red, dark.green, dark.blue);
    cairo_set_source(cr, gradient);
    cairo_pattern_destroy(gradient);
}

void drawButton(cairo_t* cr, const PictureLook& look, const Colour& base) {
    const double w = look.width, h = look.height;
    const double edge = std::max(2.0, std::min(w, h) * 0.06);
    Colour fill = base;
    if (look.state == State::HIGHLIGHTED) fill = lighter(base, 0.35);
    if (look.state == State::DISABLED) fill = grey(base);
    // A stroke is centred on its path, so insetting by half the edge keeps the border inside the
    // picture. At 200 x 80 the edge is 4.8 and the path starts at 2.4, so the border covers 0 to
    // 4.8.
    roundedRect(cr, edge / 2, edge / 2, w - edge, h - edge, h * 0.3);
    glossyFill(cr, fill, 0, h);
    // Preserving the path lets the outline below follow the same box.
    cairo_fill_preserve(cr);
    setColour(cr, look.state == State::HIGHLIGHTED ? Colour{1, 0.95, 0.6} : darker(fill, 0.5));
    cairo_set_line_width(cr, edge);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, look.state == State::DISABLED ? 0.6 : 1.0);
    drawCentredText(cr, look.label, w / 2, h / 2, h * 0.42, w * 0.86);
}

void drawBackground(cairo_t* cr, const PictureLook& look, const std::string& name, const Theme& theme) {
    const double w = look.width, h = look.height;
    const Colour base = hueColour(theme.hue, 0.32);
    verticalGradient(cr, h, lighter(base, 0.25), darker(base, 0.55));
    // Paint covers the whole surface, so a background has no transparent corners.
    cairo_paint(cr);
    // Soft rings spread by the name: each background has its own pattern.
    uint32_t seed = nameHash(name);
    for (int i = 0; i < 14; ++i) {
        // A linear congruential step makes the sequence repeatable for each name. The low bits of
        // such a generator repeat quickly, so the values below are taken after shifting them away.
        seed = seed * 1103515245u + 12345u;
        const double x = (seed >> 8) % 1000 / 1000.0 * w;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % 1000 / 1000.0 * h;
        // The radius runs from 0.05 to about 0.23 of the height: 30 to 137 pixels in a picture 600
        // high. Circles may run over the edges, where the surface clips them.
        const double r = (0.05 + (seed >> 20) % 100 / 100.0 * 0.18) * h;
        setColour(cr, hueColour(theme.hue + 0.08 * (i % 3), 0.6), 0.12);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    drawCentredText(cr, look.label, w / 2, h * 0.08, h * 0.05, w * 0.6);
}

void drawPanel(cairo_t* cr, const PictureLook& look, const Theme& theme) {
    const double w = look.width, h = look.height;
    // The outer stroke is twice this wide and centred one edge in, so it just reaches the border:
    // at 400 x 300 the edge is 7.5 and the stroke covers 0 to 15. The thin inner line sits at
    // 22.5, clear of it.
    const double edge = std::max(3.0, std::min(w, h) * 0.025);
    const Colour base = hueColour(theme.hue, 0.25);
    roundedRect(cr, edge, edge, w - 2 * edge, h - 2 * edge, std::min(w, h) * 0.08);
    verticalGradient(cr, h, lighter(base, 0.15), darker(base, 0.35));
    cairo_fill_preserve(cr);
    setColour(cr, hueColour(theme.hue + 0.1, 0.7));
    cairo_set_line_width(cr, edge * 2);
    cairo_stroke(cr);
    roundedRect(cr, edge * 3, edge * 3, w - 6 * edge, h - 6 * edge, std::min(w, h) * 0.06);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, edge * 0.6);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    drawCentredText(cr, look.label, w / 2, edge * 3 + std::min(h * 0.06, 36.0), std::min(h * 0.07, 40.0), w * 0.7);
}

void drawFrame(cairo_t* cr, const PictureLook& look, const Theme& theme) {
    const double w = look.width, h = look.height;
    const double border = std::min(w, h) * 0.05;
    const Colour base = hueColour(theme.hue + 0.05, 0.45);
    roundedRect(cr, 0, 0, w, h, border * 1.5);
    roundedRect(cr, border, border, w - 2 * border, h - 2 * border, border);
    // Both boxes run in the same direction, so the default rule would fill the middle too. With
    // even-odd, the area inside both counts twice and stays transparent, leaving only the border:
    // 5 pixels wide at 200 x 100.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    glossyFill(cr, base, 0, h);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    roundedRect(cr, border * 0.5, border * 0.5, w - border, h - border, border * 1.2);
    cairo_stroke(cr);
}

void drawBar(cairo_t* cr, const PictureLook& look, const std::string& name, const Theme& theme) {
    const double w = look.width, h = look.height;
    roundedRect(cr, 1, 1, w - 2, h - 2, h / 2);
    // The name picks one of seven evenly spaced hues, counted from the theme's own.
    const Colour base = hueColour(theme.hue + (nameHash(name) % 7) / 7.0, 0.5);
    glossyFill(cr, base, 0, h);
    cairo_fill_preserve(cr);
    setColour(cr, darker(base, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawCard(cairo_t* cr, const PictureLook& look, const Colour& base) {
    const double w = look.width, h = look.height;
    roundedRect(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.1);
    // Disabling a card greys only its face; the border, shape and label keep their colour.
    setColour(cr, look.state == State::DISABLED ? grey(base) : Colour{0.97, 0.96, 0.92});
    cairo_fill_preserve(cr);
    setColour(cr, base);
    cairo_set_line_width(cr, std::min(w, h) * 0.05);
    cairo_stroke(cr);
    setColour(cr, base);
    // The shape follows the label while the colour comes from the picture's name, so cards with
    // equal labels share a shape even when their colours differ.
    shapePath(cr, static_cast<int>(nameHash(look.label) % 10), w / 2, h * 0.42, std::min(w, h) * 0.24);
    cairo_fill(cr);
    setColour(cr, darker(base, 0.2));
    drawCentredText(cr, look.label, w / 2, h * 0.82, std::min(w, h) * 0.14, w * 0.85);
}

void drawBadge(cairo_t* cr, const PictureLook& look, const std::string& name, const Colour& base) {
    const double w = look.width, h = look.height;
    const double r = std::min(w, h) * 0.42;
    const int shape = static_cast<int>(nameHash(name) % 10);
    shapePath(cr, shape, w / 2, h / 2, r);
    // The gradient spans the nominal circle around the shape, not the whole picture, so a small
    // shape still shows its full shading. The outline keeps the undimmed base colour even when
    // disabled.
    glossyFill(cr, look.state == State::DISABLED ? grey(base) : base, h / 2 - r, 2 * r);
    cairo_fill_preserve(cr);
    setColour(cr, darker(base, 0.5));
    cairo_set_line_width(cr, std::max(2.0, r * 0.08));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    drawCentredText(cr, look.label, w / 2, h / 2, std::min(h * 0.2, 48.0), w * 0.9);
}

} // namespace

Theme themeFor(const std::string& folderName) {
    // The remainder gives one of 360 hues from 0 up to 359/360, so a folder name keeps its hue
    // from run to run.
    return {folderName, (nameHash(folderName) % 360) / 360.0};
}

cairo_surface_t* drawPicture(const PictureLook& look, const std::string& name, const Theme& theme) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, look.width, look.height);
    cairo_t* cr = cairo_create(surface);
    // The name shifts the hue by 0 to 11 steps of 1/24, which keeps pictures within the half of
    // the wheel that starts at the theme's hue. Only buttons, cards and the badge group use this
    // base; the others work from the theme directly.
    const Colour base = hueColour(theme.hue + (nameHash(name) % 12) / 24.0, 0.5);
    switch (look.kind) {
    case Kind::BUTTON: drawButton(cr, look, base); break;
    case Kind::BACKGROUND: drawBackground(cr, look, name, theme); break;
    case Kind::PANEL: drawPanel(cr, look, theme); break;
    case Kind::FRAME: drawFrame(cr, look, theme); break;
    case Kind::BAR: drawBar(cr, look, name, theme); break;
    case Kind::CARD: drawCard(cr, look, base); break;
    case Kind::SYMBOL:
    case Kind::ICON:
    case Kind::BADGE: drawBadge(cr, look, name, base); break;
    }
    cairo_destroy(cr);
    return surface;
}

cairo_surface_t* drawSymbol(const std::string& symbol, int index, int width, int height, const Theme& theme) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const double w = width, h = height;
    const double r = std::min(w, h) * 0.34;
    // The special symbols keep one look on every machine, so a player knows them anywhere.
    int shape = index;
    // Steps of 0.13 set neighbouring indexes apart in hue; index 8 adds 1.04, which hueColour
    // wraps to 0.04.
    Colour base = hueColour(theme.hue + index * 0.13, 0.5);
    std::string label = symbol;
    // This tests only the start of the name, so any name beginning with "Wild" other than "Wild"
    // and "Wild2" takes the third look, "WILD x3".
    if (symbol.rfind("Wild", 0) == 0) {
        shape = 8;
        base = symbol == "Wild" ? Colour{0.95, 0.75, 0.1} : symbol == "Wild2" ? Colour{0.95, 0.45, 0.1}
                                                                              : Colour{0.85, 0.2, 0.2};
        label = symbol == "Wild" ? "WILD" : symbol == "Wild2" ? "WILD x2" : "WILD x3";
    } else if (symbol == "Scatter") {
        shape = 7;
        base = {0.2, 0.6, 0.95};
        label = "FREE";
    } else if (symbol == "Bonus") {
        shape = 6;
        base = {0.7, 0.2, 0.85};
        label = "BONUS";
    } else if (symbol == "Exp") {
        shape = 0;
        base = {0.3, 0.8, 0.35};
        label = "EXP";
    }
    roundedRect(cr, 4, 4, w - 8, h - 8, 18);
    // A dark plate at 35% opacity sits behind the shape, so whatever lies under the symbol still
    // shows through. Filling it also clears the path, which shapePath needs.
    setColour(cr, darker(base, 0.7), 0.35);
    cairo_fill(cr);
    // Centring above the middle leaves room for the label. At 200 x 200 the centre is at y = 86
    // with radius 68, so the nominal circle spans 18 to 154 and the label is placed at 172.
    shapePath(cr, shape, w / 2, h * 0.43, r);
    glossyFill(cr, base, h * 0.43 - r, 2 * r);
    cairo_fill_preserve(cr);
    setColour(cr, darker(base, 0.55));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    drawCentredText(cr, label, w / 2, h * 0.86, h * 0.15, w * 0.9);
    cairo_destroy(cr);
    return surface;
}

} // namespace art
