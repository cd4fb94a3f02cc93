#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace slots_kelvo {

class Ads;

// The pictures of the house ads and of the out-of-coins offer, kept between
// runs in the writable folder's "ads/" under the name `Ads::fileName`
// (the decimal MurmurHash2 of the picture's URL + ".png"), so that an offer
// whose picture is stored costs no download, whichever screen fetched it.
//
// The folder is private to the app (mode 0700) and is searched after every
// other search path, so a downloaded picture never hides one of the app's or
// of a machine's. A picture is written under a temporary name and renamed
// once whole: a file of the picture's name is always a complete download.
// Engine thread only.
class OfferPictures {
public:
    static constexpr const char* FOLDER_NAME = "ads/";
    static constexpr mode_t FOLDER_MODE = 0700;

    enum class Result {
        // The picture is stored at the path handed to the callback.
        STORED,
        // It arrived but could not be written; nothing was stored.
        NOT_WRITTEN,
        // No complete reply with status 200 arrived; nothing was stored.
        NOT_DOWNLOADED,
    };
    // Called once on the engine thread, with the path the picture is (or
    // would have been) stored at.
    using Callback = std::function<void(Result result, const std::string& path)>;

    OfferPictures() = delete;

    // The folder's full path, ending with "/": the writable folder + "ads/".
    static std::string folderPath();
    // Makes the folder when it is missing, with exactly FOLDER_MODE and
    // without changing the process's file-mode mask, tightens an existing
    // one to it, and moves it to the end of the engine's search paths (added
    // when absent). Returns the folder's path, or the empty text when the
    // folder cannot be made (logged).
    static std::string prepareFolder();
    // Where the picture of `ad` is stored.
    static std::string pathOf(const Ads& ad);
    // Whether a file is stored there.
    static bool isStored(const Ads& ad);
    // Fetches `ad.imageUrl` with the engine's HTTP client and stores the
    // picture at pathOf(ad); `done` tells the outcome. The request is tagged
    // with that path. The caller guards `done` against running after the
    // screen that asked is gone.
    static void download(const Ads& ad, Callback done);
    // Records that the picture of `ad` is on the device at `path`
    // (`downloaded`, `filePath`) and lists it as a loose file of the asset
    // index, so that it is shown by its name.
    static void adopt(Ads& ad, const std::string& path);
    // Removes a stored picture that turned out not to be one (a page served
    // in its place), so that the next showing fetches it again.
    static void forget(Ads& ad);
};

} // namespace slots_kelvo
