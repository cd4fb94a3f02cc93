/*
 * Lets a test see which outcomes a purchase dialog is given, in order of arrival.
 */
#pragma once

#include "dialogs/PayDialogLayer.h"
#include "engine/base/CreateHelper.h"

#include <functional>
#include <vector>

// A purchase dialog that only writes down its outcomes (and tells `heard`).
class RecordingPayDialog : public slots_kelvo::PayDialogLayer {
public:
    static RecordingPayDialog* create() {
        auto* dialog = new RecordingPayDialog();
        return engine::autoreleasedOrNull(dialog, dialog->DialogLayer::init("", true));
    }
    void onPayResult(slots_kelvo::PAYCODE code) override {
        results.push_back(code);
        // `heard` may be left empty; when set, it runs after the code is already in `results`.
        if (heard) {
            heard(code);
        }
    }

    std::vector<int> results;
    std::function<void(int)> heard;
};
