#pragma once

// A respin of the mega wheel bought on the dev server, the short way: the
// server is told to owe it and the purchase is reported done, as the end of
// the store's road would. The store's road itself is tested with the
// dialogs. Header-only: the test programs that use it link the bonus and
// server libraries.

#include "bonus/wheels/WheelRespinDialog.h"
#include "engine/events/NotificationCenter.h"
#include "support/DevserverTestRoute.h"

#include <gtest/gtest.h>
#include <jansson.h>

inline void buyMegaWheelRespin() {
    ASSERT_EQ(askTestRoute("casino.testHandler.oweWheelRespin", json_pack("{s:s}", "wheel", "megawheel")), 200);
    engine::NotificationCenter::getInstance()->postNotification(slots_kelvo::WheelRespinDialog::MSG_RESPIN_PURCHASED_OK,
                                                                1);
}
