#pragma once

#include <cstddef>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;
class TexturePixels;

// The SDL copies of the engine's textures, uploaded once each and looked up
// by the Texture2D object. Each upload holds one reference to its texture,
// so a texture object is never reused under a stale upload; `dropUnused`
// lets go of those nobody else holds any more.
class TextureUploads {
public:
    // Uploads into `renderer`, which must outlive this cache.
    explicit TextureUploads(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureUploads();
    TextureUploads(const TextureUploads&) = delete;
    TextureUploads& operator=(const TextureUploads&) = delete;

    // The SDL texture showing `texture`'s pixels, uploaded now on first use
    // (again when its pixels were replaced); owned by the cache. nullptr
    // when the texture is null or has no pixels yet.
    SDL_Texture* find(Texture2D* texture);
    // Destroys the uploads whose texture only this cache still holds.
    void dropUnused();
    size_t getUploadCount() const { return _uploads.size(); }

private:
    struct Upload {
        SDL_Texture* sdlTexture;
        // Which pixels were uploaded; compared, never dereferenced.
        const TexturePixels* pixels;
    };
    void drop(Texture2D* texture, Upload& upload);

    SDL_Renderer* _renderer;
    std::unordered_map<Texture2D*, Upload> _uploads;
};

} // namespace engine
