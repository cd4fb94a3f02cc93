/*
 * Shares a reward or an unlocked machine on Facebook. The share type selects an item with a title
 * and image, whose placeholders are filled from the parameter. The story then goes to the native
 * dialog if that can be presented, and to the web feed dialog otherwise. The callback gets an
 * error code on each path, with 0 counted as success for the web dialog, and it must hold a
 * function because it is called without a test.
 */
#include "state/SlotsController.h"

#include "app/platform/UmengClient.h"
#include "core/Utils.h"
#include "engine/base/Dictionary.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "social/Dialog.h"
#include "social/FeedDialogBuilder.h"
#include "social/GraphObject.h"
#include "social/OpenGraphAction.h"
#include "social/OpenGraphActionShareDialogParams.h"
#include "social/WebDialog.h"
#include "state/ShareItem.h"
#include "state/ShareParameter.h"

namespace slots_kelvo {

namespace {

const char* const kPlaceholder = "%s";

std::string counted(long long count, const char* unit) {
    return Utils::to_string(count) + unit;
}

// The reward of the share types other than "sopwheel" and "unlock".
std::string rewardText(const ShareParameter& parameter) {
    // Zero coins still count as a coin reward; a negative number means there is none. 500 coins
    // and 2 bombs read "500 coin(s) and 2 bomb(s)". Wilds and boosts are looked at only when there
    // are neither coins nor bombs, so the order of these tests decides what is named.
    if (parameter.coins >= 0) {
        std::string text = counted(parameter.coins, " coin(s)");
        if (parameter.bombs > 0) {
            text += " and " + counted(parameter.bombs, " bomb(s)");
        }
        return text;
    }
    if (parameter.bombs > 0) {
        return counted(parameter.bombs, " bomb(s)");
    }
    if (parameter.wilds > 0) {
        return counted(parameter.wilds, " wild(s)");
    }
    if (parameter.boost5 > 0) {
        return counted(parameter.boost5, " boost5(s)");
    }
    return std::string();
}

// The spell wheel names its spell itself and puts the count first.
int nameSpellWon(ShareParameter& parameter) {
    // Writes the name into the caller's parameter, where share() picks it up for the next
    // placeholder. Anything that is neither bombs nor wilds is taken as boosts, even with a count
    // of 0.
    if (parameter.bombs > 0) {
        parameter.name = "bomb(s)";
        return parameter.bombs;
    }
    if (parameter.wilds > 0) {
        parameter.name = "wild(s)";
        return parameter.wilds;
    }
    parameter.name = "boost5(s)";
    return parameter.boost5;
}

// Autoreleased parameters of the Open Graph story, for the native dialog.
vorn::facebook::OpenGraphActionShareDialogParams* storyParams(const ShareItem& item, const std::string& title,
                                                              const std::string& image) {
    vorn::facebook::GraphObject* story = vorn::facebook::GraphObject::createForPost();
    story->set("type", item.type);
    story->set("title", title);
    story->set("description", item.caption);
    story->set("image", image);
    vorn::facebook::OpenGraphAction* action = vorn::facebook::OpenGraphAction::create();
    // The same property name is used for the preview below, which is how the dialog finds the
    // story within the action.
    action->set(item.propertyName, story->getValue());
    vorn::facebook::OpenGraphActionShareDialogParams* params =
        vorn::facebook::OpenGraphActionShareDialogParams::create();
    params->setActionType(item.actionType);
    params->setPreviewPropertyName(item.propertyName);
    params->setAction(action);
    return params;
}

void showFeedDialog(const ShareItem& item, const std::string& title, const std::string& image,
                    const std::string& shareType, const std::function<void(int)>& callback) {
    vorn::facebook::FeedDialogBuilder::create()
        ->setName(title)
        ->setPicture(image)
        ->setDescription(item.caption)
        ->setCallback([callback, shareType](int error, const std::string&) {
            callback(error);
            UmengClient::event(error == 0 ? "share_web_success" : "share_web_failed", shareType);
        })
        ->build()
        ->show();
    // Counts the web dialog being shown; its outcome is counted separately in the callback above.
    UmengClient::event("share_web", shareType);
}

} // namespace

bool SlotsController::replaceStr(std::string& text, const std::string& from, const std::string& to) {
    // Only the first match is replaced, so successive calls with the same placeholder fill
    // successive places.
    const std::string::size_type at = text.find(from);
    if (at == std::string::npos) {
        return false;
    }
    text.replace(at, from.size(), to);
    return true;
}

void SlotsController::share(ShareParameter* parameter, const std::function<void(int)>& callback) {
    // `parameter` must not be null. A missing item list, an unknown type and an entry of another
    // class all end up as a null item, reported to the callback as error 1.
    auto* item = shareItems ? dynamic_cast<ShareItem*>(shareItems->objectForKey(parameter->type)) : nullptr;
    if (!item) {
        // On a later frame, as every social dialog that cannot be shown: the
        // screen that asked is still in the middle of its own call.
        engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([callback] { callback(1); });
        return;
    }
    std::string title = item->title;
    std::string image = item->image;
    if (parameter->type == "sopwheel") {
        // For three bombs, "%s %s" becomes "3 %s" here and "3 bomb(s)" once the name is filled in
        // below.
        replaceStr(title, kPlaceholder, Utils::to_string(nameSpellWon(*parameter)));
    } else if (parameter->type == "unlock") {
        // The key goes into the image address, so the title's first placeholder is still free for
        // the name.
        replaceStr(image, kPlaceholder, parameter->key);
    } else {
        // An empty reward text still removes the placeholder from the title.
        replaceStr(title, kPlaceholder, rewardText(*parameter));
    }
    if (!parameter->name.empty()) {
        replaceStr(title, kPlaceholder, parameter->name);
    }
    vorn::facebook::OpenGraphActionShareDialogParams* params = storyParams(*item, title, image);
    if (vorn::facebook::Dialog::canPresent(params)) {
        vorn::facebook::Dialog::present(params,
                                        [callback](vorn::facebook::GraphObject*, int error) { callback(error); });
    } else {
        showFeedDialog(*item, title, image, parameter->type, callback);
    }
}

} // namespace slots_kelvo
