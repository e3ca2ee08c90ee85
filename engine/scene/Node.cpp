/*
 * Implements the scene graph: ownership and order of children, transforms, inherited opacity and
 * colour, stage callbacks and drawing. A parent holds one reference to each child, and the order
 * of children_ is the drawing order. Opacity and colour are pushed down the tree when they change,
 * while transforms are computed again on each request. Actions and timers live in the director's
 * managers, keyed by the node, so entering resumes them, leaving pauses them and the destructor
 * must remove them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assert.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/time/Action.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace {
unsigned long long nextArrival() {
    // Shared by all nodes and counting from 1, so an arrival of 0 means the node was never
    // inserted under a parent.
    static unsigned long long counter = 0;
    return ++counter;
}
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node* Node::create() { return autoreleased(new Node); }

Node::Node() = default;

Node::~Node() {
    // Children may outlive us when others hold references; they only lose their parent.
    for (Node* child : children_) {
        // The child leaves the stage but is not cleaned up, so one that somebody else holds keeps
        // its actions and timers, paused.
        if (child->running_) child->onExit();
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // Asked first because getInstance() would create a new director for a node that outlives the
    // old one.
    if (Director::hasInstance()) {
        Director* director = Director::getInstance();
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

// --- hierarchy ---

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    ENGINE_ASSERT(child != nullptr, "addChild of a null node");
    if (!child) return;
    ENGINE_ASSERT(child->parent_ == nullptr, "child already has a parent");
    // The plain returns repeat the assertions, so the tree stays unchanged if an assertion does
    // not stop the program.
    if (child->parent_) return;
    ENGINE_ASSERT(child != this, "a node cannot be its own child");
    if (child == this) return;
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // The displayed values are settled before onEnter, so its callbacks already see them. 255 and
    // white are neutral: they leave the child's own values as they are.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Under a running parent the child gets both enter callbacks at once; otherwise it enters
    // together with the parent.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Adding z 0 to children with z 0, 0 and 5 puts the new one at index 2, after its equals and
// before the 5. The binary search needs children_ sorted, so the z-order of a node with a parent
// must change through here.
void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    // Stable: after every child with a z-order not above the new one.
    auto it = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(it, child);
}

// A node that is not a direct child gives children_.size(), which callers must test before using
// the index.
std::size_t Node::indexOfChild(const Node* child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    return it == children_.end() ? children_.size() : static_cast<std::size_t>(it - children_.begin());
}

void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and timers stay, paused by onExit, and go on when the node is
    // added to a running parent again.
    if (cleanup) child->cleanup();
    // onExit may have changed the children; find the child again.
    std::size_t at = indexOfChild(child);
    if (at < children_.size()) children_.erase(children_.begin() + static_cast<long>(at));
    // The parent link goes first, as others may still hold the child; the release may destroy it,
    // so it comes last.
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    std::size_t index = indexOfChild(child);
    if (index == children_.size()) return;
    detachChild(index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    ENGINE_ASSERT(tag != kInvalidTag, "removeChildByTag with the invalid tag");
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // This may drop the last reference, so callers must not touch the node afterwards unless they
    // hold one.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Looks at direct children only; with duplicate tags the first in drawing order wins.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    std::size_t index = indexOfChild(child);
    if (index == children_.size()) return;
    // The child keeps its parent, its reference and its running state, so no exit or enter
    // callbacks run. Erasing before inserting moves it behind its equals even when the z-order is
    // unchanged.
    children_.erase(children_.begin() + static_cast<long>(index));
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    // Without a parent the value is only stored; the addChild overload that takes just the child
    // uses it later.
    if (parent_)
        parent_->reorderChild(this, zOrder);
    else
        zOrder_ = zOrder;
}

// --- geometry ---

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}
void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

AffineTransform Node::nodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 translate = position_;
    // A node of 100x40 with a centred anchor and position (10, 10) then has its anchor at (60, 30)
    // in the parent.
    if (ignoreAnchorForPosition_) translate += anchor;
    float cosR = 1, sinR = 0;
    if (rotation_ != 0) {
        float radians = rotation_ * kPi / 180.0f;
        cosR = std::cos(radians);
        sinR = std::sin(radians);
    }
    // p' = translate + R(clockwise) · S · (p − anchor)
    AffineTransform t;
    // The matrix maps x' = a·x + c·y + tx and y' = b·x + d·y + ty. At 90 degrees and scale 1, a
    // and d are 0, b is -1 and c is 1, so (1, 0) goes to (0, -1): clockwise with y up.
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    // Chosen so that the anchor lands exactly on translate. With scale 2, no rotation, anchor x 50
    // and translate x 60, tx is -40, and 2 · 50 - 40 gives 60 again.
    t.tx = translate.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = translate.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

// Every call walks up to the root and inverts the result; for many points, keep one
// worldToNodeTransform() and apply that.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives (0, 0), the same as a touch on the node's lower-left corner.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    // Includes the node's own scale and rotation but not its children, which may reach outside it.
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance ---

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    std::uint8_t parentOpacity = 255;
    if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 64.
    displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
    // With cascading off the children are treated as if their parent were opaque, whatever this
    // node shows.
    std::uint8_t forChildren = cascadeOpacity_ ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(forChildren);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Setting the unchanged opacity again recomputes the whole subtree under the new flag.
    setOpacity(opacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    Color3B parentColor = Color3B::white();
    if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Works per channel like the opacity: 200 under a parent's 100 gives 78.
    displayedColor_ = Color3B(static_cast<std::uint8_t>(color_.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(color_.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(color_.b * parentColor.b / 255));
    Color3B forChildren = cascadeColor_ ? displayedColor_ : Color3B::white();
    for (Node* child : children_) child->updateDisplayedColor(forChildren);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    setColor(color_);
}

// --- life cycle ---

void Node::onEnter() {
    // Children may be added or removed by the callbacks; walk a snapshot and keep it alive.
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    // An earlier callback may have removed a child or already entered it; the two tests skip both
    // cases.
    for (Node* child : snapshot)
        if (child->parent_ == this && !child->running_) child->onEnter();
    for (Node* child : snapshot) child->release();
    // Set after the children have entered, so during their onEnter this node does not count as
    // running. Actions and timers added before this point start paused, and resume() sets them
    // going.
    running_ = true;
    resume();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    for (Node* child : snapshot) child->release();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onExitTransitionDidStart();
    for (Node* child : snapshot) child->release();
}

void Node::onExit() {
    // The reverse of onEnter: the node is paused and no longer running before its children exit,
    // so a child added by an exit callback is not entered.
    pause();
    running_ = false;
    std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot)
        if (child->parent_ == this && child->running_) child->onExit();
    for (Node* child : snapshot) child->release();
}

// Unlike the pause in onExit this is final: entering again does not bring the dropped actions and
// timers back.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : children_) child->cleanup();
}

// --- actions ---

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "runAction with a null action");
    if (!action) return nullptr;
    // An action given to a node off stage waits, paused, until onEnter resumes the node.
    Director::getInstance()->getActionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    // Most nodes run no action; those are answered without asking the manager.
    if (!actionElement_) return nullptr;
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}
int Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- scheduling ---

void Node::scheduleUpdate(int priority) {
    // The callback holds a bare pointer to this node, which is why the destructor has to
    // unschedule it.
    Director::getInstance()->getScheduler()->scheduleUpdate(
        this, priority, !running_ || paused_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, repeat, delay,
                                                      !running_ || paused_, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    // The wait is passed as the interval, with no repeats and no extra delay, so the single call
    // comes when the first interval ends.
    schedule(std::move(callback), delay, 0, 0.0f, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    // The flag also makes actions and timers added later start paused. It does not outlast
    // onEnter, which resumes the node.
    paused_ = true;
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // A hidden node hides its whole subtree, since its children are not visited either.
    if (!visible_) return;
    AffineTransform world = parentTransform * nodeToParentTransform();
    std::size_t i = 0;
    // Relies on children_ being sorted by z-order. Children with z -1, 0 and 3 give the order -1,
    // this node, 0, 3, so only negative ones are drawn behind it.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

// A plain node shows nothing itself and serves to group and place its children.
void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
