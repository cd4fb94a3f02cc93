#pragma once

namespace vorn {
namespace facebook {
class RequestDialogBuilder;
} // namespace facebook
} // namespace vorn

namespace slots_kelvo {

class Gift;

// The app request that sends `gift` to friends: its kind, the "send" action,
// its description as the message, its kind's object id and its count. The
// caller adds the recipients and the callback. Autoreleased.
vorn::facebook::RequestDialogBuilder* giftRequest(const Gift& gift);

} // namespace slots_kelvo
