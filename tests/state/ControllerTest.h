#pragma once

#include "ControllerFixture.h"

#include "app/platform/FreeCoinClient.h"

// ControllerFixture that also forgets the rewarded-video client, which a
// configuration reply may start.
class ControllerTest : public ControllerFixture {
protected:
    void TearDown() override {
        ControllerFixture::TearDown();
        slots_kelvo::FreeCoinClient::destroyInstance();
    }
};
