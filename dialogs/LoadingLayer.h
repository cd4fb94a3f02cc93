#pragma once

#include "app/DialogLayer.h"

namespace slots_kelvo {

// The busy dialog screens put up while they wait for the server or a
// download: the spinner picture itself, turning once every 2 s, over the
// dimmed screen, without buttons. Its opener removes it by a tag of its own
// choosing; a closable one also goes on the back key.
class LoadingLayer : public DialogLayer {
public:
    // An autoreleased busy dialog, or null when its picture is missing.
    static LoadingLayer* create(bool closable);
    ~LoadingLayer() override = default;

    using DialogLayer::init;
    virtual bool init(bool closable);

private:
    LoadingLayer() = default;
};

} // namespace slots_kelvo
