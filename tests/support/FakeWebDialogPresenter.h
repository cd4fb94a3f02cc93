#pragma once

#include "social/WebDialog.h"
#include "social/WebDialogImpl.h"

#include "engine/base/Value.h"

#include <memory>
#include <string>
#include <vector>

// Stands in for the platform's presenter of web dialogs: keeps what each
// shown dialog would present and its completion, for the test to call.
class FakeWebDialogPresenter : public vorn::facebook::WebDialogImpl {
public:
    struct Shown {
        std::string dialog;
        engine::ValueMap params;
        vorn::facebook::WebDialog::Callback complete;
    };
    using ShownList = std::shared_ptr<std::vector<Shown>>;

    explicit FakeWebDialogPresenter(ShownList shown) : _shown(std::move(shown)) {}
    void show(vorn::facebook::WebDialog* dialog) override {
        _shown->push_back({dialog->getDialog(), dialog->getParams(), dialog->getCallback()});
    }

    // Dialogs constructed from now on are presented into `shown`.
    static void plugIn(const ShownList& shown) {
        vorn::facebook::WebDialog::setPlatform([shown] { return std::make_unique<FakeWebDialogPresenter>(shown); });
    }
    // Completes every dialog still waiting with `error`, then unplugs.
    static void finish(const ShownList& shown, int error) {
        engine::ValueMap nothing;
        for (const Shown& dialog : *shown) {
            vorn::facebook::WebDialog::Callback complete = dialog.complete;
            complete(error, nothing);
        }
        vorn::facebook::WebDialog::setPlatform(nullptr);
    }

private:
    ShownList _shown;
};
