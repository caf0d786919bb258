#include "fake/fake_page.hpp"

namespace tessmoor::platform::fake {

Image& FakePage::canvas(std::string_view id) { return canvasNamed(id); }

RecordingImage& FakePage::canvasNamed(std::string_view id) {
    auto found = canvases_.find(id);
    if (found == canvases_.end())
        found = canvases_.emplace(std::string(id), std::make_unique<RecordingImage>(std::string(id))).first;
    return *found->second;
}

std::unique_ptr<Image> FakePage::createImage(int width, int height) {
    auto image = std::make_unique<RecordingImage>("image" + std::to_string(createdImages.size()), width, height);
    createdImages.push_back(image.get());
    return image;
}

void FakePage::addClass(std::string_view id, std::string_view className) {
    const auto found = elements.find(id);
    if (found != elements.end()) found->second.emplace(className);
}

void FakePage::removeElement(std::string_view id) {
    const auto found = elements.find(id);
    if (found != elements.end()) elements.erase(found);
}

void FakePage::resizeTo(double width, double height) {
    window = {width, height};
    for (const auto& handler : resizeHandlers_) handler();
}

}  // namespace tessmoor::platform::fake
