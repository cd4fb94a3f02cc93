// The machine mode of the loading screen: the configuration, the package,
// the free-spin gift, the resources and the tournament room, then the play scene.
#include "app/Loading.h"
#include "app/DialogLayer.h"
#include "app/LoadingReplies.h"
#include "app/ShellScreens.h"
#include "app/ThemeConfigDownload.h"
#include "app/ThemePackageDownloader.h"
#include "app/platform/UmengClient.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/network/CancellableTransfer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/EngineThreadQueue.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Workers.h"
#include "engine/storage/FileUtils.h"
#include "engine/textures/TextureCache.h"
#include "server/SlotsKelvoClient.h"
#include "state/Gift.h"
#include "state/LiveRoomInfo.h"
#include "state/MachineTag.h"
#include "state/SlotTheme.h"
#include "state/SlotsController.h"
#include "state/ValueMapLookup.h"

#include <curl/curl.h>

#include <algorithm>

namespace slots_kelvo {

namespace {

// Prepares one slot machine and then opens its play scene. A worker thread downloads the
// configuration and posts its results to the engine thread; there the package is fetched if
// needed, the free-spin gift collected and the resources queued. These steps run on their own
// callbacks and meet in onThemeProgress, which adds up their weights: a sum of 90 starts the room
// step, and 100 switches the scene. A step that never gets its weight therefore holds the machine
// back.
constexpr const char* kTag = "Loading";
constexpr int kConfigWeightMax = 10;
constexpr int kResWeightMax = 20;
constexpr int kPackageWeightMax = 50;
constexpr int kGiftWeight = 10;
constexpr int kLiveRoomWeight = 10;
// Configuration, resources, package and gift at their maxima: 10 + 20 + 50 + 10. The room's own
// weight comes only from the room step, so the sum stands at 90 once the other four are complete.
constexpr int kLiveRoomStep = 90;
constexpr const char* const kMachineSubfolders[] = {"/image", "/music", "/effect", "/fonts"};

// Whether `path` is a folder of a catalogue machine in the writable folder:
// the machine's own or one below it.
bool isMachineFolder(const std::string& path, const std::string& writablePath) {
    // rfind with position 0 tests the prefix only. The prefix has to end in a slash, so that what
    // is left starts with the tag: under "/w/", the path "/w/abc/image" leaves "abc/image" and the
    // tag "abc". With no further slash, the whole rest is the tag.
    if (path.rfind(writablePath, 0) != 0) {
        return false;
    }
    const std::string rest = path.substr(writablePath.size());
    return SlotsController::getInstance()->getThemeByTag(rest.substr(0, rest.find('/'))) != nullptr;
}

// The folders of the machine entered before leave the search paths, so that
// a machine entered again is searched first even when its folders were there;
// the other folders of the writable folder (the house ads') stay.
void dropMachineSearchPaths(engine::FileUtils* files, const std::string& writablePath) {
    // An empty prefix matches any path, so folders outside the writable one would be tested as
    // machine folders too.
    if (writablePath.empty()) {
        return;
    }
    std::vector<std::string> paths = files->getSearchPaths();
    paths.erase(std::remove_if(paths.begin(), paths.end(),
                               [&](const std::string& path) { return isMachineFolder(path, writablePath); }),
                paths.end());
    files->setSearchPaths(paths);
}

// Runs `step` on the layer at the start of a later frame, unless the layer is gone.
void postToLayer(const ThemeConfigDownload& download, std::function<void(Loading*)> step) {
    // Only a shortcut that saves a pointless post. The layer can still end between this test and
    // the posted step, so the step looks at lifeline again, on the engine thread.
    if (*download.layerEnded) {
        return;
    }
    download.engineThread->post([lifeline = download.lifeline, step = std::move(step)] {
        if (Loading* layer = *lifeline) {
            step(layer);
        }
    });
}

} // namespace

void Loading::loadTheme(SlotTheme* machine, int entryLobbyValue) {
    lobbyValue = entryLobbyValue;
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    onThemeProgress();
    if (!machine) {
        engine::log(kTag, "a machine loading needs a machine");
        return;
    }
    // Set before leaveForLobby is posted, because that method does nothing without a theme.
    theme = machine;
    if (!initDownloadDir(machine->tag)) {
        engine::log(kTag, "the machine tag \"%s\" cannot name a folder: back to the lobby", machine->tag.c_str());
        post(&Loading::leaveForLobby);
        return;
    }
    startThemeConfigDownload();
}

// False means that the tag was refused and storagePath was not set. A folder that cannot be
// created is only logged and still gives true.
bool Loading::initDownloadDir(const std::string& tag) {
    // The tag names its folder in the writable folder: never a path that leads elsewhere.
    if (!isPlainMachineTag(tag)) {
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string writablePath = files->getWritablePath();
    // Both the tag glued on below and the prefix test in isMachineFolder rely on this slash.
    if (!writablePath.empty() && writablePath.back() != '/') {
        writablePath += '/';
    }
    storagePath = writablePath + tag;
    // Has to come before the new paths are added: this machine is in the catalogue too, so its own
    // folders would be removed again.
    dropMachineSearchPaths(files, writablePath);
    files->addSearchPath(storagePath, true);
    for (const char* subfolder : kMachineSubfolders) {
        files->addSearchPath(storagePath + subfolder, true);
    }
    if (!files->isDirectoryExist(storagePath) && !files->createDirectory(storagePath)) {
        // The package download reports the folder it cannot write to.
        engine::log(kTag, "cannot create %s", storagePath.c_str());
    }
    return true;
}

// Whatever the worker needs is copied into the shared download object here, on the engine thread,
// so the worker does not have to read the layer. The closure shares ownership and keeps the object
// alive until the worker is done, even if the layer goes first.
void Loading::startThemeConfigDownload() {
    auto download = std::make_shared<ThemeConfigDownload>();
    download->url = theme->configUrl;
    download->engineThread = engine::Director::getInstance()->getScheduler()->getEngineThreadQueue();
    download->lifeline = lifeline;
    download->layerEnded = ended;
    // Not cancelled by the loading's own stop: only the end of the game ends it early.
    if (!engine::Workers::start("machine configuration", nullptr, [download](engine::WorkerToken& token) {
            loadThemeConfig(*download, token);
        })) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
    }
}

// Runs on the worker thread. It must not touch a Loading object directly; weights, text and errors
// go through postToLayer.
void Loading::loadThemeConfig(ThemeConfigDownload& download, engine::WorkerToken& token) {
    // The deleter frees the handle on each of the returns below.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        engine::log(kTag, "libcurl could not make a transfer for %s", download.url.c_str());
        postToLayer(download, [](Loading* layer) { layer->onError(THEME_PACKAGE_ERROR_NETWORK); });
        return;
    }
    char message[CURL_ERROR_SIZE] = "";
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, download.url.c_str());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);
    // The location comes from the server: never a local file or another protocol.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Loading::onThemeConfigDataReceived);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &download);
    // libcurl leaves its progress function uncalled unless this is switched off.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    // Adapts libcurl's integer counts to the double parameters of onThemeConfigProgress. It
    // captures nothing, which is what lets it convert to a plain function pointer.
    curl_xferinfo_callback progress = [](void* userData, curl_off_t expected, curl_off_t received,
                                         curl_off_t uploadExpected, curl_off_t uploadSent) {
        return onThemeConfigProgress(userData, static_cast<double>(expected), static_cast<double>(received),
                                     static_cast<double>(uploadExpected), static_cast<double>(uploadSent));
    };
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &download);
    // Keeps libcurl from using signals for its timeouts, which do not go well with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Together with the next option this gives up on a transfer that stays below 1 byte per second
    // for 5 seconds. A slow one that keeps moving has no time limit here.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 5L);
    // An error page is no configuration.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    const CURLcode code = engine::performCancellable(handle, &token);
    if (code != CURLE_OK) {
        engine::log(kTag, "configuration download %s failed: %s", download.url.c_str(),
                    message[0] ? message : curl_easy_strerror(code));
        postToLayer(download, [](Loading* layer) { layer->onError(THEME_PACKAGE_ERROR_NETWORK); });
        return;
    }
    // Only the transfer's end tells that the text is whole, with or without an announced length.
    if (download.lastWeight != kConfigWeightMax) {
        download.lastWeight = kConfigWeightMax;
        postToLayer(download, [](Loading* layer) {
            layer->themeConfigWeight = kConfigWeightMax;
            layer->onThemeProgress();
        });
    }
    // Posted after the weight, so the configuration is counted before its text is acted on. The
    // text is moved out because the worker has no more use for it.
    postToLayer(download, [text = std::move(download.text)](Loading* layer) { layer->onThemeConfigReceived(text); });
}

// libcurl calls this once per chunk, without a terminating zero, so the length has to be passed to
// append. Returning anything but the full byte count would make it abort the transfer.
size_t Loading::onThemeConfigDataReceived(char* data, size_t size, size_t count, void* userData) {
    auto* download = static_cast<ThemeConfigDownload*>(userData);
    download->text.append(data, size * count);
    return size * count;
}

int Loading::onThemeConfigProgress(void* userData, double expected, double received, double, double) {
    auto* download = static_cast<ThemeConfigDownload*>(userData);
    // The expected size is 0 as long as no length is known, hence the guard. With 3000 of 8000
    // bytes, 37.5 is cut to 37 percent, and 37 * 10 / 100 gives a weight of 3.
    const int percentage = expected > 0 ? static_cast<int>(received / expected * 100) : 0;
    const int weight = std::min(percentage * kConfigWeightMax / 100, kConfigWeightMax);
    // Only a changed weight is posted, which spares the engine thread a job for each call.
    // Returning 0 lets the transfer go on; another value would generally end it.
    if (*download->layerEnded || weight == download->lastWeight) {
        return 0;
    }
    download->lastWeight = weight;
    postToLayer(*download, [weight](Loading* layer) {
        layer->themeConfigWeight = weight;
        layer->onThemeProgress();
    });
    return 0;
}

void Loading::onThemeConfigReceived(const std::string& text) {
    if (!theme || !SlotsController::getInstance()->parseThemeConfig(theme, text)) {
        onError(THEME_PACKAGE_ERROR_NETWORK);
        return;
    }
    // With nothing to fetch, the machine goes straight to the step that follows a finished package
    // download.
    if (!theme->needDownload() && !theme->needUpgrade()) {
        onSuccess();
        return;
    }
    initAssetManager(theme);
}

void Loading::initAssetManager(SlotTheme* machine) {
    // A configuration that arrives after the connection ended starts nothing
    // behind the connection-lost dialog.
    if (loadingStopped) {
        engine::log(kTag, "the loading has stopped: the package of \"%s\" is not downloaded", machine->tag.c_str());
        return;
    }
    // The downloader is made once and kept, so a further call only hands it the machine. The
    // delegate is set before update(), because progress and success come back through it.
    if (!downloader) {
        downloader = new ThemePackageDownloader(machine, storagePath.c_str());
        downloader->setDelegate(this);
        downloader->setConnectionTimeout(PACKAGE_CONNECTION_TIMEOUT);
    } else {
        downloader->setTheme(machine);
    }
    downloader->update();
}

void Loading::onProgress(int percent) {
    if (theme && (theme->needDownload() || theme->needUpgrade())) {
        // Tests the weight left by the previous report. One percent still gives 1 * 50 / 100 = 0,
        // so the clock is set anew until the weight reaches 1, at 2 percent.
        if (packageWeight == 0) {
            downloadStartTime = Utils::nowInMilli();
            downloadingLabel->setVisible(true);
        } else if (packageWeight == kPackageWeightMax) {
            endDownloadTiming();
        }
    }
    // 45 percent gives 45 * 50 / 100 = 22. The clamp keeps a percentage outside 0 to 100 from
    // upsetting the sum that starts the later steps.
    packageWeight = std::clamp(percent * kPackageWeightMax / 100, 0, kPackageWeightMax);
    onThemeProgress();
}

// The label's visibility doubles as the sign that a timing is running. onProgress and onSuccess
// can both end it, and the second call finds the label hidden and sends no second event.
void Loading::endDownloadTiming() {
    if (!downloadingLabel->isVisible()) {
        return;
    }
    const int elapsed = Utils::nowInMilli() - downloadStartTime;
    UmengClient::event("download_theme_time", std::to_string(elapsed));
    downloadingLabel->setVisible(false);
}

void Loading::onSuccess() {
    if (isLobby || !theme) {
        return;
    }
    // May give the gift weight without reporting it; the onThemeProgress call below then counts
    // gift and package together.
    collectFreeSpinGift();
    // A package unzipped from an earlier archive reports no percentage at all.
    endDownloadTiming();
    packageWeight = kPackageWeightMax;
    onThemeProgress();

    const LocalResources resources = readLocalRes({theme->tag, "playcom"});
    // Needed before the loads are queued, because onThemeLocalResLoaded divides by it.
    themeResTotal = resources.counted();
    loadThemeImage(resources.images, resources.armatures);
    loadThemePlist(resources.sheets, resources.textures);
    preloadAudio(resources.music, resources.effects);
    // Nothing to count: the resources are all in.
    if (themeResTotal == 0) {
        themeResWeight = kResWeightMax;
        onThemeProgress();
    }
}

// Without a gift, or with a local one, the step is complete at once. Otherwise the weight has to
// wait for the reply in onCollectGift, and the play scene waits with it.
void Loading::collectFreeSpinGift() {
    Gift* gift = theme->getFreeSpinGift();
    if (!gift || gift->localGift) {
        giftWeight = kGiftWeight;
        return;
    }
    // The server knows the gift by the low 32 bits of its id.
    SlotsKelvoClient::getInstance()->collectGift(static_cast<uint32_t>(gift->id));
}

void Loading::loadThemeImage(const std::vector<std::string>& images, const std::vector<std::string>& armatures) {
    queueImages(images, armatures, &Loading::onThemeLocalResLoaded);
}

void Loading::loadThemePlist(const std::vector<std::string>& sheets, const std::vector<std::string>& textures) {
    queueSheets(sheets, textures, &Loading::onThemeLocalResLoaded);
}

void Loading::onThemeLocalResLoaded() {
    ++themeResLoaded;
    // Cut to a whole number: 3 of 8 resources give 7.5, so 7. Neighbouring loads can give the same
    // weight, which onThemeProgress then ignores.
    themeResWeight = static_cast<int>(static_cast<float>(themeResLoaded) / static_cast<float>(themeResTotal) *
                                      static_cast<float>(kResWeightMax));
    onThemeProgress();
}

void Loading::onThemeProgress() {
    if (loadingStopped || exiting || isLobby) {
        return;
    }
    const int sum = themeConfigWeight + themeResWeight + packageWeight + giftWeight + liveRoomWeight;
    // Besides saving redraws, this keeps a repeated report of 90 or 100 from entering the room or
    // switching the scene twice.
    if (sum == themeProgress) {
        return;
    }
    // Stored before enterLiveRoom, which can call back into this method. Without a room the inner
    // call sees 100 and posts the switch; storing 90 after that would overwrite the newer value.
    themeProgress = sum;
    post(&Loading::showThemeProgress);
    if (sum == kLiveRoomStep) {
        enterLiveRoom();
    } else if (sum == 100) {
        // Posted so that the scene is not replaced while callbacks of this layer are still on the
        // stack.
        post(&Loading::switchToPlayScene);
    }
}

void Loading::showThemeProgress() {
    updateProgress(themeProgress);
}

// A room already joined needs only its current state. Otherwise the join comes first and
// onJoinRoom asks for the state; in both cases the weight is given when a reply has been handled.
void Loading::enterLiveRoom() {
    LiveRoomInfo* room = theme->getLiveRoom();
    if (!room) {
        liveRoomWeight = kLiveRoomWeight;
        onThemeProgress();
    } else if (room->joined) {
        SlotsKelvoClient::getInstance()->getRoomInformation();
    } else {
        SlotsKelvoClient::getInstance()->joinRoom(room->id);
    }
}

void Loading::switchToPlayScene() {
    const auto& factory = shellScreens().playScene;
    engine::Scene* play = factory ? factory(theme, lobbyValue) : nullptr;
    if (!play) {
        engine::log(kTag, "the play scene of \"%s\" could not be built", theme ? theme->tag.c_str() : "");
        return;
    }
    engine::Director::getInstance()->replaceScene(play);
}

void Loading::leaveForLobby() {
    if (loadingStopped || !theme) {
        return;
    }
    // The same two lists that onSuccess reads. A list added there has to be dropped here as well.
    unloadResource(theme->tag);
    unloadResource("playcom");
    goToLobby(lobbyValue, nullptr, PENDING_ACTION_NONE);
}

void Loading::listenToThemeEvents() {
    listen("collectGiftCB", &Loading::onCollectGift);
    listen("getRoomInformationCB", &Loading::onGetRoomInformation);
    listen("joinRoomCB", &Loading::onJoinRoom);
}

void Loading::onCollectGift(engine::EventCustom* event) {
    Gift* gift = theme ? theme->getFreeSpinGift() : nullptr;
    // Ignores a reply that comes after the step is done. After a refusal the theme has no gift any
    // more, so a second reply ends here too.
    if (!gift || giftWeight == kGiftWeight) {
        return;
    }
    if (replyCode(event) == 200) {
        SlotsController::getInstance()->removeGift(gift);
        onGiftStepDone();
        return;
    }
    // Not collected: the machine opens without it, and the gift stays in the list for later.
    engine::log(kTag, "the free-spin gift was not collected: entering \"%s\" without it", theme->tag.c_str());
    theme->setFreeSpinGift(nullptr);
    // The player is told, and the machine opens once the message is closed.
    const auto& factory = shellScreens().giftRefusedDlg;
    // The closure goes through lifeline because the dialog is shown on the parent and may outlive
    // this layer. Until it runs, the gift weight is missing and the sum cannot reach 90.
    DialogLayer* message = factory ? factory([lifeline = lifeline] {
        if (Loading* layer = *lifeline) {
            layer->onGiftStepDone();
        }
    })
                                   : nullptr;
    if (!message || !getParent()) {
        engine::log(kTag, "the refused gift cannot be told: the machine opens at once");
        onGiftStepDone();
        return;
    }
    showDialogOnParent(message, DIALOG_Z, -1);
}

// Gives the weight once, however often the step is reported as done.
void Loading::onGiftStepDone() {
    if (giftWeight == kGiftWeight) {
        return;
    }
    giftWeight = kGiftWeight;
    onThemeProgress();
}

void Loading::onJoinRoom(engine::EventCustom* event) {
    LiveRoomInfo* room = theme ? theme->getLiveRoom() : nullptr;
    if (!room) {
        return;
    }
    const int code = replyCode(event);
    if (code == 200 || code == 511) {
        // Remembered in the room itself, so enterLiveRoom skips the join next time. The weight is
        // not given yet: onGetRoomInformation does that.
        room->joined = true;
        room->liveState = 1;
        SlotsKelvoClient::getInstance()->getRoomInformation();
    } else if (code == 513) {
        // This code does not send the player back: the machine opens without the room's
        // information being asked for.
        room->liveState = 3;
        liveRoomWeight = kLiveRoomWeight;
        onThemeProgress();
    } else {
        // A room that cannot be joined (full, among others) cannot be played.
        engine::log(kTag, "the room of \"%s\" refused the join (code %d): back to the lobby", theme->tag.c_str(), code);
        leaveForLobby();
    }
}

void Loading::onGetRoomInformation(engine::EventCustom* event) {
    LiveRoomInfo* room = theme ? theme->getLiveRoom() : nullptr;
    if (!room) {
        return;
    }
    if (replyCode(event) == 200) {
        const ValueMap& reply = replyMap(event);
        LiveRoomInfo::parseRoomInfo(valueForKey(reply, "room").asValueMap(), room, true);
        LiveRoomInfo::parseRoomPlayerInfo(valueForKey(reply, "users").asValueVector(), room);
        room->liveState = 1;
        // Registered only once the room and its players have been filled in from the reply.
        SlotsKelvoClient::getInstance()->registerBalanceRoomListener();
    } else {
        room->liveState = 3;
    }
    // Given on failure too: the machine still opens, with the room marked by state 3.
    liveRoomWeight = kLiveRoomWeight;
    onThemeProgress();
}

void Loading::onRetryDownload(const engine::NotificationPayload&) {
    if (isLobby || !downloader) {
        return;
    }
    // Takes the package's share out of the sum and lets onProgress start a new timing. The
    // configuration keeps its weight and is not fetched again; the existing downloader simply runs
    // once more.
    packageWeight = 0;
    onThemeProgress();
    downloader->update();
}

} // namespace slots_kelvo
