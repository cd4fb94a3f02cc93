#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <set>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
class Texture2D;
} // namespace engine

namespace vorn {
namespace facebook {

// Downloads people's profile pictures into "facebook-images/<id>.png" in
// the writable folder and makes textures of stored ones. Screens ask for a
// download, wait for PhotoLoaderLoadedNotification with the id, then load
// the texture; a picture stored once is shown from its file on later runs.
//
// Ids must be decimal digits: any other text is refused before a path or an
// address is built from it. A picture is stored atomically and only when
// its download answered 200 within MAX_PICTURE_BYTES, so a failed download
// or write leaves the earlier file as it was; the event follows only a
// picture that was written. Engine thread only.
class PhotoLoader : public engine::Ref {
public:
    static constexpr size_t MAX_PICTURE_BYTES = 1024 * 1024;

    // The one loader, made on first use (which creates the picture folder);
    // never destroyed.
    static PhotoLoader* getInstance();

    // Where "<id>/picture?width=S&height=S" is asked for; the platform sets
    // it when it starts. A missing final "/" is added. Empty until set, and
    // no download is made then.
    static void setPictureBaseAddress(const std::string& address);
    static const std::string& getPictureBaseAddress();

    // Starts a download of the picture at `size` by `size` pixels, unless one
    // for the id is under way.
    void download(const std::string& id, int size);
    // The engine HTTP client's completion of a download.
    void httpCallback(engine::HttpClient* client, engine::HttpResponse* response);

    // A new autoreleased texture of the stored picture; nullptr when there
    // is none or it does not decode. Every call reads the file again.
    engine::Texture2D* loadTexture(const std::string& id);
    bool isPhotoExist(const std::string& id);

private:
    PhotoLoader();

    static std::string photoPath(const std::string& id);

    static PhotoLoader* _instance;
    std::set<std::string> _downloading;
};

} // namespace facebook
} // namespace vorn
