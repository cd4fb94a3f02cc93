#pragma once

namespace slots_kelvo {

// The object type code of gifts, shop objects and rewards. The server's old
// boost code 10003 is read as OBJTYPE_BOOST5 wherever a gift is read.
enum OBJTYPE : int {
    OBJTYPE_SYSTEM_GIFT = 0, // coins
    OBJTYPE_FREE_SPIN = 10000,
    OBJTYPE_COIN = 10001,
    OBJTYPE_BOMB = 10002,
    OBJTYPE_BOOST5 = 10004,
    OBJTYPE_WILD = 10009,
};

} // namespace slots_kelvo
