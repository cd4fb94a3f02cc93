/*
 * Turns a gift into a request builder in one call chain; the count is converted to text first, so
 * 3 is attached as "3".
 */
#include "friends/GiftRequest.h"

#include "core/Utils.h"
#include "social/RequestDialogBuilder.h"
#include "state/Gift.h"

namespace slots_kelvo {

vorn::facebook::RequestDialogBuilder* giftRequest(const Gift& gift) {
    return vorn::facebook::RequestDialogBuilder::create()
        ->setType(gift.objType)
        ->setActionType("send")
        ->setMessage(gift.desc)
        ->setObjectId(gift.objectId)
        ->setData("count", engine::Value(Utils::to_string(gift.objCount)));
}

} // namespace slots_kelvo
