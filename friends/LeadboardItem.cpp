/*
 * Builds one leaderboard row and can later point it at another person without building it again.
 * The first pass copies the person's id, then adds rank, photo, texts, own-row mark and separator
 * as children; the later pass rewrites those children in place and leaves the rank alone. Both
 * passes look up the stored photo by the copied id, so the id has to be set first. A child whose
 * picture or font can't be loaded stays null, and the code that updates it checks for that.
 */
#include "friends/LeadboardItem.h"

#include "core/Utils.h"
#include "engine/base/CreateHelper.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "friends/AvatarPhoto.h"
#include "friends/People.h"
#include "state/SlotsController.h"

namespace slots_kelvo {

namespace {

const char* const kNumberFont = "ft_white.fnt";
const char* const kTextFont = "arial.ttf";
const char* const kOwnRow = "ic_leaderboard_selected_table.png";
const char* const kSeparator = "di_people.png";
const char* const kMedals[] = {"ic_leaderboard_rank1.png", "ic_leaderboard_rank2.png", "ic_leaderboard_rank3.png"};
constexpr float kTextSize = 42;
constexpr float kRankX = 120;
constexpr float kAvatarX = 280;
constexpr float kAvatarScale = 0.78125f;
constexpr float kNameX = 420;
// From the row's right edge: the caption ends here, the level starts here.
constexpr float kCaptionInset = 178;
constexpr float kLevelInset = 160;

} // namespace

LeadboardItem* LeadboardItem::create(People* people, float width, float height) {
    auto* row = new LeadboardItem();
    return engine::autoreleasedOrNull(row, row->init(people, width, height));
}

bool LeadboardItem::init(People* people, float width, float height) {
    if (!people || !engine::Layout::init()) {
        return false;
    }
    setContentSize(engine::Size(width, height));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    peopleId = people->uid;
    // The row already has its size here, so it still takes up its place in the list as a spacer.
    // Its child pointers all stay null, and the empty id is not compared with the player's own id
    // below.
    if (peopleId.empty()) {
        return true;
    }
    const float middle = height / 2;
    addRank(people->rank);
    avatarSprite = engine::Sprite::create(kDefaultAvatar);
    if (avatarSprite) {
        avatarSprite->setPosition(kAvatarX, middle);
        avatarSprite->setScale(kAvatarScale);
        addChild(avatarSprite);
    }
    nameLabel = engine::Label::createWithTTF(people->name, kTextFont, kTextSize);
    if (nameLabel) {
        nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        nameLabel->setPosition(kNameX, middle);
        addChild(nameLabel);
    }
    if (engine::Label* caption = engine::Label::createWithTTF("Level", kTextFont, kTextSize)) {
        caption->setAnchorPoint(engine::Vec2(1, 0.5f));
        // Anchored at its right end while the level is anchored at its left, so the gap between
        // them stays 18 whatever the number of digits: at width 1000 the caption ends at 822 and
        // the level starts at 840.
        caption->setPosition(width - kCaptionInset, middle);
        addChild(caption);
    }
    levelLabel = engine::Label::createWithBMFont(kNumberFont, Utils::to_string(people->level));
    if (levelLabel) {
        levelLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        levelLabel->setPosition(width - kLevelInset, middle);
        addChild(levelLabel);
    }
    showOwnRowMark(peopleId == SlotsController::getInstance()->getFacebookId());
    if (engine::Sprite* separator = engine::Sprite::create(kSeparator)) {
        separator->setAnchorPoint(engine::Vec2(0.5f, 0));
        separator->setPosition(width / 2, 0);
        addChild(separator);
    }
    setAvatar();
    return true;
}

// Reads the height from the content size, so the row must be sized before this is called.
void LeadboardItem::addRank(int rank) {
    const engine::Vec2 at(kRankX, getContentSize().height / 2);
    // Ranks 1 to 3 pick medals 0 to 2. Anything else, such as 4 or the record's default 0, is
    // written as a number and never reaches the array.
    if (rank >= 1 && rank <= 3) {
        rankBadge = engine::Sprite::create(kMedals[rank - 1]);
        if (rankBadge) {
            rankBadge->setPosition(at);
            addChild(rankBadge);
        }
        // Leaves even when the medal picture could not be made; such a row has neither badge nor
        // number.
        return;
    }
    rankLabel = engine::Label::createWithBMFont(kNumberFont, Utils::to_string(rank));
    if (rankLabel) {
        rankLabel->setPosition(at);
        addChild(rankLabel);
    }
}

// The mark is made the first time it is needed and afterwards just shown or hidden, so a row can
// hold a mark that is invisible. Hiding it on a row that never had one does nothing.
void LeadboardItem::showOwnRowMark(bool shown) {
    if (shown && !ownRowMark) {
        ownRowMark = engine::Sprite::create(kOwnRow);
        if (ownRowMark) {
            ownRowMark->setPosition(getContentSize().width / 2, getContentSize().height / 2);
            addChild(ownRowMark);
        }
    }
    if (ownRowMark) {
        ownRowMark->setVisible(shown);
    }
}

void LeadboardItem::setAvatar() { setAvatar(storedPhoto(peopleId)); }

void LeadboardItem::setAvatar(engine::Texture2D* texture) { showPhoto(avatarSprite, texture, PHOTO_WIDTH); }

engine::Texture2D* LeadboardItem::getTexture() const { return avatarSprite ? avatarSprite->getTexture() : nullptr; }

void LeadboardItem::setPeople(People* people) {
    if (!people) {
        return;
    }
    peopleId = people->uid;
    if (avatarSprite) {
        // Back to the default picture first: when the new person has no stored photo, setAvatar()
        // changes nothing and the previous person's photo would stay. The scale is reset with it,
        // because a photo is fitted to PHOTO_WIDTH instead.
        avatarSprite->setTexture(kDefaultAvatar);
        avatarSprite->setScale(kAvatarScale);
    }
    setAvatar();
    if (nameLabel) {
        nameLabel->setString(people->name);
    }
    if (levelLabel) {
        levelLabel->setString(Utils::to_string(people->level));
    }
    showOwnRowMark(peopleId == SlotsController::getInstance()->getFacebookId());
}

} // namespace slots_kelvo
