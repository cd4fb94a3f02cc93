#pragma once

#include "engine/ui/Layout.h"

#include <string>

namespace engine {
class Label;
class Sprite;
class Texture2D;
} // namespace engine

namespace slots_kelvo {

class People;

// One row of the leaderboard: the rank (a medal for the first three, else
// the number), the photo, the name and the level, marked when it is the
// player's own row. An entry without a social id gives an empty spacer row.
// Engine thread only.
class LeadboardItem : public engine::Layout {
public:
    // Photos are shown this wide.
    static constexpr float PHOTO_WIDTH = 100;

    // An autoreleased row of that size for `people` (not held).
    static LeadboardItem* create(People* people, float width, float height);

    // The stored photo of the row's person, when there is one.
    void setAvatar();
    // `texture`, shown PHOTO_WIDTH wide; null is ignored.
    void setAvatar(engine::Texture2D* texture);
    engine::Texture2D* getTexture() const;
    // Shows another person: id, photo, name, level and own-row mark; the rank stays.
    void setPeople(People* people);

    const std::string& getPeopleId() const { return peopleId; }
    // Null where the row has none.
    engine::Sprite* getRankBadge() const { return rankBadge; }
    engine::Sprite* getOwnRowMark() const { return ownRowMark; }
    engine::Label* getRankLabel() const { return rankLabel; }
    engine::Sprite* getAvatarSprite() const { return avatarSprite; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }

    using engine::Layout::init;

private:
    LeadboardItem() = default;
    bool init(People* people, float width, float height);
    void addRank(int rank);
    void showOwnRowMark(bool shown);

    std::string peopleId;
    engine::Sprite* rankBadge = nullptr;
    engine::Sprite* ownRowMark = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Sprite* avatarSprite = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* levelLabel = nullptr;
};

} // namespace slots_kelvo
