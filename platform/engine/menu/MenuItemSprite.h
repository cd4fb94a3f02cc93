#pragma once

#include "engine/menu/MenuItem.h"

namespace engine {

// A menu item that shows one of three nodes by its state: the selected node
// while pressed, the disabled node while disabled, the normal node
// otherwise (also when the node for the state is missing). The nodes become
// the item's children, anchored at its lower-left corner; the item takes
// the normal node's content size.
class MenuItemSprite : public MenuItem {
public:
    // Returns an autoreleased item, or nullptr without a normal node.
    // `selected` and `disabled` may be null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }

    // Each setter replaces the node (removing the old one) and updates what shows.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);

    // Children of the item; the tree holds them.
    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

} // namespace engine
