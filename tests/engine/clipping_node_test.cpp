#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::ClippingNode;
using engine::Director;
using engine::Node;

class ClippingNodeTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }
};

TEST_F(ClippingNodeTest, holds_its_stencil_and_reads_back_inversion_and_threshold) {
    Node* stencil = engine::DrawNode::create();
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_EQ(stencil->getReferenceCount(), 2u);
    EXPECT_EQ(stencil->getParent(), nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1);

    clip->setInverted(true);
    EXPECT_TRUE(clip->isInverted());
    struct Case {
        float given;
        float kept;
    };
    for (const Case& c : {Case{0.05f, 0.05f}, Case{-1, 0}, Case{3, 1}}) {
        clip->setAlphaThreshold(c.given);
        EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), c.kept) << c.given;
    }

    clip->setStencil(nullptr);
    EXPECT_EQ(stencil->getReferenceCount(), 1u);
}

TEST_F(ClippingNodeTest, the_stencil_enters_and_leaves_with_the_clipping_node) {
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60);
    Node* first = Node::create();
    ClippingNode* clip = ClippingNode::create(first);
    scene->addChild(clip);
    EXPECT_TRUE(first->isRunning());

    Node* second = Node::create();
    clip->setStencil(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());

    clip->removeFromParent();
    EXPECT_FALSE(second->isRunning());
}

} // namespace
