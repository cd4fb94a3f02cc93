/*
 * Tracks which package version of a machine is installed and which archive was downloaded, and
 * compares both with the catalogue's `resVersion`. The two versions are stored separately under
 * keys hashed from the tag, so a downloaded archive can wait to be unpacked. The installed version
 * is read from the store once, at construction, and then kept in a field, while the downloaded
 * version is read from the store at each check.
 */
#include "state/SlotTheme.h"

#include "core/MurmurHash2.h"
#include "core/Utils.h"
#include "engine/storage/UserDefault.h"
#include "state/Gift.h"
#include "state/LiveRoomInfo.h"
#include "state/SlotsController.h"

#include <cstdlib>

namespace slots_kelvo {

namespace {

const char* const kCurrentVersionKey = "current-version-code";
const char* const kDownloadedVersionKey = "downloaded-version-code";

// A missing, empty or non-numeric stored text reads as version 0.
float storedVersion(const std::string& key) {
    return static_cast<float>(std::atof(engine::UserDefault::getInstance()->getStringForKey(key, "0").c_str()));
}

void storeVersion(const std::string& key, float version) {
    engine::UserDefault::getInstance()->setStringForKey(key, Utils::to_string(version));
}

} // namespace

SlotTheme* SlotTheme::create(const std::string& tag) {
    return new SlotTheme(tag);
}

SlotTheme::SlotTheme(const std::string& theTag) : tag(theTag) {
    // The key is hashed from `tag`, so the tag has to be set before this read.
    installedVersion = storedVersion(storedVersionKey(kCurrentVersionKey));
}

SlotTheme::~SlotTheme() {
    engine::safeRelease(liveRoom);
    engine::safeRelease(freeSpinGift);
}

std::string SlotTheme::keyWithHash(const std::string& name, const std::string& tag) {
    // The cast to unsigned keeps a minus sign out of the key; another seed or cast would lose
    // track of the packages already installed.
    return name + Utils::to_string(static_cast<unsigned int>(murmurHash2(tag.data(), tag.size(), 0)));
}

std::string SlotTheme::storedVersionKey(const char* name) const {
    return keyWithHash(name, tag);
}

std::string SlotTheme::getKelvoBgStr() const {
    if (tag == "cs" || tag == "china") {
        return std::string();
    }
    return "ic_" + tag + ".png";
}

bool SlotTheme::needDownload() const {
    // Version 0 stands for nothing installed or nothing offered. With 0 installed and 2 offered,
    // this and `needUpgrade` are both true; with 1 installed, only `needUpgrade` is.
    return installedVersion == 0.0f && resVersion != 0.0f;
}

bool SlotTheme::needUpgrade() const {
    return installedVersion < resVersion;
}

bool SlotTheme::needGetZipFile() const {
    // With 3 downloaded and 4 offered the archive is fetched again; with 4 downloaded it is
    // reused.
    return storedVersion(storedVersionKey(kDownloadedVersionKey)) < resVersion;
}

void SlotTheme::saveZipFileVersion() {
    storeVersion(storedVersionKey(kDownloadedVersionKey), resVersion);
}

void SlotTheme::clearZipFileVersion() {
    // A stored 0 makes `needGetZipFile` true for any positive `resVersion`.
    engine::UserDefault::getInstance()->setStringForKey(storedVersionKey(kDownloadedVersionKey), "0");
}

void SlotTheme::updateCurrentResVersion() {
    if (installedVersion >= resVersion) {
        return;
    }
    installedVersion = resVersion;
    storeVersion(storedVersionKey(kCurrentVersionKey), resVersion);
}

void SlotTheme::clearCurrentResVersion() {
    engine::UserDefault::getInstance()->setStringForKey(storedVersionKey(kCurrentVersionKey), "0");
}

std::string SlotTheme::getPackageUrl() const {
    return SlotsController::isIpad() ? resHdUrl : resUrl;
}

void SlotTheme::setPackageUrl(const std::string& url, const std::string& hdUrl) {
    resUrl = url;
    resHdUrl = hdUrl;
}

void SlotTheme::setLiveRoom(LiveRoomInfo* room) { engine::retainInto(liveRoom, room); }

void SlotTheme::setFreeSpinGift(Gift* gift) { engine::retainInto(freeSpinGift, gift); }

} // namespace slots_kelvo
