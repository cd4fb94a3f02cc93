#pragma once

namespace engine {

// A developer setting for looking at a screen before its art exists. Off,
// a picture that no file or sprite frame provides makes no sprite, image
// menu item or image widget (their `create` gives null, with one log line),
// so screens skip what they cannot show and lay out from real picture
// sizes. On, such a picture still makes a sprite that keeps its name and
// has no texture, and the renderer draws it as a labelled box of its size.
//
// Off by default; the environment variable KELVO_PLACEHOLDER_ART set to
// "1" turns it on when it is first read. Engine thread only.
bool isPlaceholderArtOn();
// The side of the square a placeholder sprite is made with, so that it can
// be laid out and touched like a picture; a sprite that lost its picture
// keeps no size, and the renderer draws its box at this side.
constexpr float PLACEHOLDER_ART_SIDE = 100;
void setPlaceholderArt(bool on);

} // namespace engine
