/*
 * Declares the browser's version of MetaPage. The class holds no data of its own: handlers and
 * marks live in the source file's table and in the DOM, so several objects would share them.
 */
#pragma once

#include "meta_page.hpp"

namespace tessmoor::platform::web {

// The meta layer's reach into the DOM: markup in the body, document-wide
// listeners, and its passes over the elements others add.
class WebMetaPage : public MetaPage {
public:
    void appendToBody(std::string_view markup) override;
    void setBodyAttribute(std::string_view name, std::string_view value) override;
    void publishText(std::string_view name, std::string_view value) override;
    void setPageVariable(std::string_view name, std::string_view value) override;
    std::optional<std::string> fieldValue(std::string_view id) override;
    bool selectText(std::string_view id) override;
    bool automated() override;

    void onAttributeClick(std::string_view attribute, std::function<void(const ActionClick&)> handler) override;
    // Only a click on the element itself counts, not one on something inside it.
    void onBackdropClick(std::string_view id, std::function<void()> handler) override;
    void keepFieldKeys(std::string_view id, std::function<void()> onEnter) override;
    void keepTabKeys(std::string_view id) override;
    void onElementsChanged(std::function<void()> handler) override;

    // Covers canvases not yet marked, so it can be called again after each change to the page.
    void paintNewCanvases(
        const std::function<void(std::string_view paint, Image& picture, int width, int height)>& painter) override;
    void fillNewProgressBars() override;
    void augmentNewResults(const std::function<ResultsExtras(const ResultsText&)>& extras) override;
};

}  // namespace tessmoor::platform::web
