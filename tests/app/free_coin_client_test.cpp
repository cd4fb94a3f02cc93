#include "app/platform/FreeCoinClient.h"

#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

namespace {

using slots_kelvo::FreeCoinClient;

const char* const kHelper = "com/brontek/slots/kelvo/SlotsHelper";

int javaCalls(const char* counter) {
    return engine::JniHelper::callStaticIntMethod(kHelper, counter);
}

class FreeCoinClientTest : public ::testing::Test {
protected:
    void TearDown() override { FreeCoinClient::destroyInstance(); }
};

TEST_F(FreeCoinClientTest, starts_with_nothing_loaded_and_vungle_as_the_java_side_reports_it) {
    FreeCoinClient* client = FreeCoinClient::getInstance();
    EXPECT_EQ(FreeCoinClient::getInstance(), client);
    EXPECT_EQ(client->getApplovinLoadState(), FreeCoinClient::APPLOVIN_NOT_LOADED);
    EXPECT_FALSE(client->isVungleAdsPlayable());
}

TEST_F(FreeCoinClientTest, an_applovin_load_is_not_asked_again_while_one_is_loading) {
    const int before = javaCalls("applovinLoadCalls");
    FreeCoinClient* client = FreeCoinClient::getInstance();
    client->loadApplovinIncentivizedInterstitial();
    EXPECT_EQ(client->getApplovinLoadState(), FreeCoinClient::APPLOVIN_LOADING);
    client->loadApplovinIncentivizedInterstitial();
    EXPECT_EQ(javaCalls("applovinLoadCalls"), before + 1);

    FreeCoinClient::destroyInstance();
    FreeCoinClient* renewed = FreeCoinClient::getInstance();
    EXPECT_EQ(renewed->getApplovinLoadState(), FreeCoinClient::APPLOVIN_NOT_LOADED);
    renewed->loadApplovinIncentivizedInterstitial();
    EXPECT_EQ(javaCalls("applovinLoadCalls"), before + 2);
}

TEST_F(FreeCoinClientTest, vungle_set_up_is_asked_at_every_call) {
    const int before = javaCalls("vungleInitCalls");
    FreeCoinClient::getInstance()->initVungleAds();
    FreeCoinClient::getInstance()->initVungleAds();
    EXPECT_EQ(javaCalls("vungleInitCalls"), before + 2);
}

} // namespace
