// The friend picker's choice: pages, the 50-friend limit, select-all, and
// the send through the social network.
#include "friends/PeopleLayer.h"

#include "app/platform/UmengClient.h"
#include "engine/events/NotificationPayload.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/ui/CheckBox.h"
#include "friends/GiftLayer.h"
#include "friends/GiftRequest.h"
#include "friends/KeepAlive.h"
#include "friends/People.h"
#include "friends/PeopleLayout.h"
#include "server/SlotsKelvoClient.h"
#include "social/RequestDialogBuilder.h"
#include "state/Gift.h"

#include <algorithm>
#include <string>
#include <vector>

namespace slots_kelvo {

namespace {

// Buttons are null when their pictures are missing and in the all-sent view, so callers need not
// check.
void enable(engine::MenuItemImage* item, bool enabled) {
    if (item) {
        item->setEnabled(enabled);
    }
}

} // namespace

void PeopleLayer::updateList() {
    const engine::Vector<People*>& friends = ownerLayer->friendList;
    const int count = static_cast<int>(friends.size());
    // Pages count from 0: 16 friends give 16 / 8 - 1 = 1, 17 give 17 / 8 = 2, and an empty list
    // gives -1.
    const int lastPage = count % CELLS_PER_PAGE != 0 ? count / CELLS_PER_PAGE : count / CELLS_PER_PAGE - 1;
    // The lower bound is applied last, so the -1 of an empty list becomes 0. The upper bound
    // matters after a send: on page 2 of 17 friends, sending to one leaves 16 and the picker falls
    // back to page 1.
    currentPage = std::max(std::min(currentPage, lastPage), 0);
    enable(nextPageButton, currentPage < lastPage);
    enable(prevPageButton, currentPage > 0);
    for (int i = 0; i < static_cast<int>(friendCells.size()); ++i) {
        PeopleLayout* cell = friendCells.at(i);
        const int index = CELLS_PER_PAGE * currentPage + i;
        // Cell 3 on page 1 stands for friend 8 * 1 + 3 = 11. A cell past the end is hidden but
        // keeps its old friend pointer, so a hidden cell's friend must not be used.
        cell->setVisible(index < count);
        if (index < count) {
            cell->setUser(friends.at(index));
        }
    }
}

// Counts from the friends' own flags and not from the cells, since the cells show one page and the
// choice spans all of them. The boxes' ticks are read below, so after a page or choice change
// updateList() has to run first.
void PeopleLayer::updateCheckState(const engine::NotificationPayload&) {
    const engine::Vector<People*>& friends = ownerLayer->friendList;
    int chosen = 0;
    for (People* people : friends) {
        chosen += people->chosen ? 1 : 0;
    }
    enable(sendButton, chosen > 0);
    const bool full = chosen >= MAX_CHOSEN;
    // True also when the limit stops the choice short: 50 chosen of 60 friends count as all, so
    // the next press of the select-all box clears them.
    allSelected = full || chosen == static_cast<int>(friends.size());
    if (selectAllItem) {
        if (allSelected) {
            selectAllItem->selected();
        } else {
            selectAllItem->unselected();
        }
    }
    // At the limit only the chosen can change: no further friend can be ticked.
    for (PeopleLayout* cell : friendCells) {
        if (engine::CheckBox* box = cell->getChoiceBox()) {
            box->setEnabled(!full || box->isSelected());
        }
    }
}

void PeopleLayer::onSelectAll() {
    allSelected = !allSelected;
    int counted = 0;
    for (People* people : ownerLayer->friendList) {
        // The counter moves only while selecting, because && stops at a false allSelected. Of 60
        // friends the first 50 in list order are chosen and the rest cleared; when deselecting,
        // everyone is cleared.
        people->chosen = allSelected && ++counted <= MAX_CHOSEN;
    }
    updateList();
    updateCheckState(engine::NotificationPayload());
}

// Takes a copy of the chosen friends now and hands it to the callback, so ticks changed while the
// request is open don't alter who is reported as gifted.
void PeopleLayer::sendGift() {
    engine::Vector<People*> chosen;
    std::vector<std::string> recipients;
    for (People* people : ownerLayer->friendList) {
        if (people->chosen) {
            chosen.pushBack(people);
            recipients.push_back(people->uid);
        }
    }
    if (chosen.empty()) {
        return;
    }
    // The callback may run long after this method has returned; capturing this pointer keeps the
    // picker alive until then.
    std::shared_ptr<PeopleLayer> self = keepAlive(this);
    giftRequest(*giftToSend)
        ->setTo(recipients)
        ->setCallback([self, chosen](int error, const std::string&, const std::vector<std::string>&) {
            if (error == 0) {
                self->onSent(chosen);
            }
        })
        ->build()
        ->show();
}

void PeopleLayer::onSent(const engine::Vector<People*>& sent) {
    ValueVector ids;
    for (People* people : sent) {
        // This drops the list's hold on the friend, but `sent` still has its own, so the id can be
        // read on the next lines.
        ownerLayer->friendList.eraseObject(people);
        ids.push_back(Value(people->uid));
        ownerLayer->giftedIds.push_back(people->uid);
    }
    SlotsKelvoClient::getInstance()->appendGiftedFacebookIds(ids);
    if (ownerLayer->friendList.empty()) {
        showEmptyView();
    } else {
        // Refills the cells from the shortened list, which also corrects the page number, before
        // the buttons and boxes are worked out anew.
        updateList();
        updateCheckState(engine::NotificationPayload());
    }
    UmengClient::event("send_gift", giftToSend->typeName);
}

} // namespace slots_kelvo
