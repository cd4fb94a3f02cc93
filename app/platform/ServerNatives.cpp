// The Java side's requests to the game-server client, called by
// com.brontek.slots.kelvo.SlotsHelper on any Java thread and carried out on
// the engine thread.
#include "app/platform/EngineThreadHandOver.h"
#include "engine/jni/JniHelper.h"
#include "server/SlotsKelvoClient.h"

#include <jni.h>

#include <string>
#include <utility>

using slots_kelvo::SlotsKelvoClient;

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_disconnect(JNIEnv*, jclass) {
    slots_kelvo::handToEngineThread([] {
        SlotsKelvoClient* client = SlotsKelvoClient::getInstance();
        if (client->isConnected()) {
            client->disconnect();
        }
    });
}

extern "C" JNIEXPORT void JNICALL Java_com_brontek_slots_kelvo_SlotsHelper_updateRegistrationId(JNIEnv*, jclass,
                                                                                               jstring id) {
    std::string registrationId = engine::JniHelper::jstring2string(id);
    slots_kelvo::handToEngineThread([registrationId = std::move(registrationId)] {
        SlotsKelvoClient::getInstance()->updateRegistrationInfo("android", registrationId);
    });
}
