/*
 * Owns the single controller and the lifetime of the records it holds, and forwards device queries
 * and shutdown to the platform layer. The constructor loads the stored social id and gives the
 * free-coin client a callback into this object; the destructor withdraws that callback before it
 * releases the records.
 */
#include "state/SlotsController.h"

#include "app/platform/FreeCoinClient.h"
#include "app/platform/JavaBridge.h"
#include "app/platform/UmengClient.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Director.h"
#include "engine/storage/UserDefault.h"
#include "state/CommonConfig.h"
#include "state/Gift.h"
#include "state/LevelInfo.h"
#include "state/Me.h"
#include "state/SlotTheme.h"

namespace slots_kelvo {

namespace {

const char* const kFacebookIdKey = "fb_id";

SlotsController* instance = nullptr;

} // namespace

SlotsController* SlotsController::getInstance() {
    if (!instance) {
        instance = new SlotsController();
    }
    return instance;
}

void SlotsController::destroyInstance() {
    SlotsController* controller = instance;
    // Cleared before the release, so code run by the destructor cannot get the dying controller
    // from `getInstance`.
    instance = nullptr;
    engine::safeRelease(controller);
}

SlotsController::SlotsController()
    : facebookId(engine::UserDefault::getInstance()->getStringForKey(kFacebookIdKey)) {
    // The free-coin client sits below this layer: it reads the ads positions through this.
    FreeCoinClient::setAdsPositionLists([this](const std::string& position) {
        // The configuration is looked up at each call, so a position asked for before the first
        // configuration reply yields an empty list.
        return commonConfig ? commonConfig->getAdsPositionConfig(position) : std::vector<std::string>();
    });
}

SlotsController::~SlotsController() {
    // The callback captures `this` and reads `commonConfig`, so it must go before either does.
    FreeCoinClient::setAdsPositionLists(nullptr);
    // Each machine record also holds the reference it was created with.
    for (SlotTheme* theme : themes) {
        // This drops the creation reference while the list's own still keeps the record alive; the
        // `clear` below then drops the list's.
        theme->release();
    }
    themes.clear();
    engine::safeRelease(playerRecord);
    engine::safeRelease(commonConfig);
    engine::safeRelease(symbols);
    engine::safeRelease(tips);
    engine::safeRelease(shareItems);
}

Me* SlotsController::getMe() {
    // The caller gets no reference of its own and must retain the record to keep it beyond the
    // controller.
    return playerRecord;
}

CommonConfig* SlotsController::getConfig() {
    return commonConfig;
}

engine::Vector<SlotTheme*>& SlotsController::getThemes() {
    return themes;
}

std::string SlotsController::getFacebookId() {
    return facebookId;
}

void SlotsController::saveFacebookId(const std::string& id) {
    facebookId = id;
    engine::UserDefault::getInstance()->setStringForKey(kFacebookIdKey, id);
}

bool SlotsController::isIpad() {
    engine::Application* application = engine::Application::getInstance();
    // Without an application object the device counts as not an iPad, which makes `SlotTheme`
    // choose the phone archive.
    return application && application->isIpad();
}

std::string SlotsController::getDeviceId() {
    // A missing id and an empty one look the same to the caller.
    return get_device_id().value_or(std::string());
}

std::string SlotsController::getRegistrationId() {
    return get_registration_id().value_or(std::string());
}

void SlotsController::endGame() {
    UmengClient::end();
    engine::Director::getInstance()->end();
    end_game();
}

} // namespace slots_kelvo
