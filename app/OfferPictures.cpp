#include "app/OfferPictures.h"

#include "app/AssetLoader.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "state/Ads.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace slots_kelvo {

namespace {

const char* const kLogTag = "OfferPictures";
constexpr long kHttpOk = 200;

// Makes the folder or accepts the one there; false when neither works.
bool makePrivateFolder(const std::string& folder) {
    // mkdir does not want the trailing slash of a folder path.
    const std::string path = folder.substr(0, folder.size() - 1);
    if (::mkdir(path.c_str(), OfferPictures::FOLDER_MODE) != 0 && errno != EEXIST) {
        engine::log(kLogTag, "cannot make %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        engine::log(kLogTag, "%s is not a folder", path.c_str());
        return false;
    }
    // The mask may have taken bits off the new folder, and an older one may
    // be open to others: chmod sets the mode exactly, whatever the mask.
    if ((info.st_mode & 07777) != OfferPictures::FOLDER_MODE &&
        ::chmod(path.c_str(), OfferPictures::FOLDER_MODE) != 0) {
        engine::log(kLogTag, "cannot make %s private: %s", path.c_str(), std::strerror(errno));
    }
    return true;
}

// Searched last, whatever was added since the folder was last prepared.
void searchLast(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.erase(std::remove(paths.begin(), paths.end(), folder), paths.end());
    paths.push_back(folder);
    files->setSearchPaths(paths);
}

} // namespace

std::string OfferPictures::folderPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + FOLDER_NAME;
}

std::string OfferPictures::prepareFolder() {
    const std::string folder = folderPath();
    if (!makePrivateFolder(folder)) {
        return std::string();
    }
    searchLast(folder);
    return folder;
}

std::string OfferPictures::pathOf(const Ads& ad) { return folderPath() + ad.fileName; }

bool OfferPictures::isStored(const Ads& ad) { return engine::FileUtils::getInstance()->isFileExist(pathOf(ad)); }

void OfferPictures::download(const Ads& ad, Callback done) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(ad.imageUrl);
    request->setTag(pathOf(ad));
    request->setResponseCallback([done](engine::HttpClient*, engine::HttpResponse* response) {
        const std::string& path = response->getHttpRequest()->getTag();
        // A status of 200 on a cut-off transfer is no picture.
        if (response->getResponseCode() != kHttpOk || !response->isSucceed()) {
            engine::log(kLogTag, "no picture from %s: status %ld %s", response->getHttpRequest()->getUrl().c_str(),
                        response->getResponseCode(), response->getErrorBuffer().c_str());
            done(Result::NOT_DOWNLOADED, path);
            return;
        }
        const std::vector<char>& body = response->getResponseData();
        const bool written = engine::writeFileAtomically(path, body.data(), body.size());
        done(written ? Result::STORED : Result::NOT_WRITTEN, path);
    });
    engine::HttpClient::getInstance()->send(request);
}

void OfferPictures::adopt(Ads& ad, const std::string& path) {
    ad.downloaded = true;
    ad.filePath = path;
    AssetLoader::getInstance()->addImage(ad.fileName);
}

void OfferPictures::forget(Ads& ad) {
    engine::FileUtils::getInstance()->removeFile(pathOf(ad));
    ad.downloaded = false;
    ad.filePath.clear();
}

} // namespace slots_kelvo
