#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace slots_kelvo {

class Gift;
class LiveRoomInfo;

// One slot machine of the server's catalogue, with the package version that
// is installed on the device (kept per machine in the key-value store).
// The catalogue reader fills the catalogue fields right after `create`; the
// fields are read and written directly, except the tournament room.
class SlotTheme : public engine::Ref {
public:
    // Returns a new record for the tag holding one reference that belongs to
    // the caller; it is NOT autoreleased.
    static SlotTheme* create(const std::string& tag);
    ~SlotTheme() override;

    // The per-machine key of a stored setting: `name` followed by the unsigned
    // decimal text of the MurmurHash2 of the tag. Installed versions on the
    // device are stored under these keys, so the hash must never change.
    static std::string keyWithHash(const std::string& name, const std::string& tag);

    // Name of the machine's lobby picture; empty for the placeholder tags.
    std::string getKelvoBgStr() const;
    bool needDownload() const;
    bool needUpgrade() const;
    // Whether the package archive must be fetched again, rather than
    // unpacking one that was downloaded earlier.
    bool needGetZipFile() const;
    void saveZipFileVersion();
    void clearZipFileVersion();
    // Records `resVersion` as installed; never downgrades.
    void updateCurrentResVersion();
    // Forgets the installed package in the store; `installedVersion` keeps its value.
    void clearCurrentResVersion();
    // The tablet or phone archive location. Also called from the package
    // downloader's worker: it reads only the two locations, written once.
    std::string getPackageUrl() const;
    void setPackageUrl(const std::string& url, const std::string& hdUrl);

    // The tournament room the machine is played in, or null. The record holds
    // one reference to it, so the room stays valid while the machine is open.
    LiveRoomInfo* getLiveRoom() const { return liveRoom; }
    // Retains the new room (may be null) and releases the previous one.
    void setLiveRoom(LiveRoomInfo* room);

    // The free-spin gift the machine is entered with, or null. The record
    // holds one reference to it until the machine has used it (cleared or
    // replaced), so a gift that leaves the gift list meanwhile stays valid.
    Gift* getFreeSpinGift() const { return freeSpinGift; }
    // Retains the new gift (may be null) and releases the previous one.
    void setFreeSpinGift(Gift* gift);

    std::string title;
    std::string tag;
    std::string configUrl;
    int32_t unlockLevel = 0;
    int32_t index = -1;
    float resVersion = 0.0f;
    float installedVersion = 0.0f;
    bool openToAll = false;
    int64_t openToAllLeftTime = 0;
    int32_t extraXp = 0;
    std::string resUrl;
    std::string resHdUrl;

private:
    explicit SlotTheme(const std::string& tag);
    std::string storedVersionKey(const char* name) const;

    LiveRoomInfo* liveRoom = nullptr;
    Gift* freeSpinGift = nullptr;
};

} // namespace slots_kelvo
