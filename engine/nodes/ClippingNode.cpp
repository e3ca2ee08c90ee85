/*
 * Clips a node's content by drawing a second node into the stencil first. visit keeps a fixed
 * order of renderer calls: mark with the stencil, draw the content against the marks, end. The
 * stencil is retained but is no child, so the lifecycle overrides pass the stage events on to it.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return autoreleased(new ClippingNode);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    // Retained before the old stencil is released, in case that one holds the last other reference
    // to it.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    // This node has already entered, so the new stencil is given the entry calls here.
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!stencil_ || !stencil_->isVisible()) {
        // Nothing marks the stencil: an inverted clip shows everything, a plain one nothing.
        if (!stencil_ || inverted_) Node::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = parentTransform * nodeToParentTransform();
    renderer.beginStencil(alphaThreshold_);
    stencil_->visit(renderer, world);
    renderer.beginStencilContent(inverted_);
    Node::visit(renderer, parentTransform);
    renderer.endStencil();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving reverses the order of entering: the stencil first, then the node itself.
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

}  // namespace engine
