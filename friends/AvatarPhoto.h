#pragma once

#include <string>

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

namespace slots_kelvo {

// The picture of a person: "ic_fb_default.png" until a photo is stored.
constexpr const char* kDefaultAvatar = "ic_fb_default.png";
// The size profile photos are asked for, in pixels.
constexpr int kPhotoSize = 128;

// Social ids come from servers and other players: only a user id of decimal
// digits reaches the picture loader, whose files and addresses it names.
// The stored photo of `uid` as a new texture; null when there is none.
engine::Texture2D* storedPhoto(const std::string& uid);
// Starts the download of the photo of `uid` at kPhotoSize.
void fetchPhoto(const std::string& uid);

// `avatar` shows the whole of `texture`, scaled to `width` points wide.
// Nothing when either is null or the texture has no width.
void showPhoto(engine::Sprite* avatar, engine::Texture2D* texture, float width);
// `avatar` shows kDefaultAvatar again, unscaled, `size` by `size` points;
// nothing when it is null.
void showDefaultAvatar(engine::Sprite* avatar, float size);

} // namespace slots_kelvo
