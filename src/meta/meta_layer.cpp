/*
 * Forwards the game's calls to the controller that init makes; before that, calls that act do
 * nothing and queries give empty, zero or null, apart from the two debug calls, which need init
 * first.
 */
#include "meta_layer.hpp"

#include "meta/meta_controller.hpp"

namespace tessmoor::meta {

MetaLayer::MetaLayer() = default;
// Defined here, where MetaController is complete, as unique_ptr needs to destroy it.
MetaLayer::~MetaLayer() = default;

void MetaLayer::init(HostSpec host, MetaPorts ports) {
    // Taken before ports is moved; it refers to the caller's own object, so it stays usable
    // afterwards.
    LayerPorts& layer = ports.layer;
    controller_ = std::make_unique<MetaController>(std::move(host), std::move(ports));
    if (controller_->debug() && layer.publishDebug) layer.publishDebug(*this);
}

std::string MetaLayer::menuHtml() const { return controller_ ? controller_->menuHtml() : std::string(); }

void MetaLayer::points(double count) {
    if (controller_) controller_->points(count);
}

void MetaLayer::autoDaily() {
    if (controller_) controller_->autoDaily();
}

int MetaLayer::readyCount() const { return controller_ ? controller_->readyCount() : 0; }

const LookItem* MetaLayer::equipped(std::string_view slot) const {
    return controller_ ? controller_->equipped(slot) : nullptr;
}

void MetaLayer::sayHello(const std::string& game) {
    if (controller_) controller_->sayHello(game);
}

MetaDebugView MetaLayer::debugView() const { return controller_->debugView(); }

void MetaLayer::setNow(const std::string& day) { controller_->setNow(day); }

}  // namespace tessmoor::meta
