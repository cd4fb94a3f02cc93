/*
 * Fetches pictures over HTTP, stores each in a file named after the person's id, and makes
 * textures from those files. download and httpCallback are the two halves of a transfer: the id
 * travels as the request's tag and stays in _downloading until the response arrives. Only a stored
 * file leads to an event; a refusal or failure is at most logged, so the caller gets no signal of
 * it. loadTexture works from the file alone and needs no download in the same run.
 */
#include "social/PhotoLoader.h"

#include "social/PhotoLoaderEvent.h"
#include "social/utils/FileUtils.h"
#include "social/utils/GraphIds.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/images/Image.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/runtime/Director.h"
#include "engine/textures/Texture2D.h"

namespace vorn {
namespace facebook {

namespace {

const char* const kTag = "PhotoLoader";
const char* const kFolder = "facebook-images";

// A function-local static, so the address can be set before the loader exists.
std::string& pictureBaseAddress() {
    static std::string address;
    return address;
}

bool acceptId(const std::string& id) {
    if (utils::GraphIds::isUserId(id)) {
        return true;
    }
    engine::log(kTag, "refused a picture id that is not decimal digits");
    return false;
}

} // namespace

PhotoLoader* PhotoLoader::_instance = nullptr;

PhotoLoader* PhotoLoader::getInstance() {
    if (!_instance) {
        _instance = new PhotoLoader();
    }
    return _instance;
}

PhotoLoader::PhotoLoader() {
    if (!utils::FileUtils::isFileExist(utils::FileUtils::getDocumentPath(kFolder))) {
        utils::FileUtils::createDirectory(kFolder);
    }
}

void PhotoLoader::setPictureBaseAddress(const std::string& address) {
    // "a/b" becomes "a/b/", while empty stays empty because download takes an empty address to
    // mean that none is set.
    pictureBaseAddress() = address.empty() || address.back() == '/' ? address : address + "/";
}

const std::string& PhotoLoader::getPictureBaseAddress() {
    return pictureBaseAddress();
}

std::string PhotoLoader::photoPath(const std::string& id) {
    return utils::FileUtils::getDocumentPath(std::string(kFolder) + "/" + id + ".png");
}

void PhotoLoader::download(const std::string& id, int size) {
    // The size plays no part in this check: while id 42 is loading at 50 pixels, a call for it at
    // 200 is dropped.
    if (!acceptId(id) || _downloading.count(id)) {
        return;
    }
    if (pictureBaseAddress().empty()) {
        engine::log(kTag, "no picture address is set: no download");
        return;
    }
    _downloading.insert(id);
    const std::string side = std::to_string(size);
    const std::string url = pictureBaseAddress() + id + "/picture?width=" + side + "&height=" + side;
    engine::log(kTag, "PhotoLoader::download url:%s", url.c_str());
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(id);
    // Capturing the bare pointer relies on the loader never being destroyed.
    request->setResponseCallback(
        [this](engine::HttpClient* client, engine::HttpResponse* response) { httpCallback(client, response); });
    engine::HttpClient::getInstance()->send(request);
}

void PhotoLoader::httpCallback(engine::HttpClient*, engine::HttpResponse* response) {
    const std::string id = response->getHttpRequest()->getTag();
    // Comes before the early returns, so that an id whose download failed can be asked for again.
    _downloading.erase(id);
    if (response->getResponseCode() != 200) {
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    // The limit itself is allowed: 1048576 bytes pass, one more is refused.
    if (body.size() > MAX_PICTURE_BYTES) {
        engine::log(kTag, "picture of %s refused: %zu bytes is over %zu", id.c_str(), body.size(), MAX_PICTURE_BYTES);
        return;
    }
    if (!utils::FileUtils::createFile(body.data(), body.size(), photoPath(id))) {
        engine::log(kTag, "picture of %s not stored", id.c_str());
        return;
    }
    // The event lives on the stack, so listeners must copy the uid and not keep the event.
    PhotoLoaderEvent event(PhotoLoaderLoadedNotification, id);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

engine::Texture2D* PhotoLoader::loadTexture(const std::string& id) {
    if (!isPhotoExist(id)) {
        return nullptr;
    }
    const std::string path = photoPath(id);
    engine::Image image;
    if (!image.initWithImageFile(path)) {
        return nullptr;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(path, image.getPixels());
    if (texture) {
        engine::log(kTag, "===loadTexture succeed:uuid:%s", id.c_str());
    }
    return texture;
}

bool PhotoLoader::isPhotoExist(const std::string& id) {
    // The order matters: the id is checked before it becomes part of a path.
    return acceptId(id) && utils::FileUtils::isFileExist(photoPath(id));
}

} // namespace facebook
} // namespace vorn
