/*
 * Stands in for a page in memory: calls that write to it are stored in public containers, and
 * calls that read from it answer from values set beforehand. Event handlers are kept in one slot
 * each and run when press, pressBackdrop, pressEnterInField or changeElements is called. Canvases
 * and results screens are queued by hand and handled when the code under test makes its pass,
 * which must therefore come after the queueing.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake/recording_canvas.hpp"
#include "meta_page.hpp"

namespace tessmoor::platform::fake {

// A canvas waiting for its paint, as a page built from markup would hold it.
struct FakePaintCanvas {
    std::string paint;
    int width = 0;
    int height = 0;
    // Null until paintNewCanvases makes it. Being held by pointer, the image keeps its address
    // when its canvas moves to paintedCanvases.
    std::unique_ptr<RecordingImage> picture = {};
};

// A results screen waiting for its extras, and what it was given.
struct FakeResults {
    ResultsText text;
    // Empty means the next augmentNewResults still has to fill this screen.
    std::optional<ResultsExtras> given = {};
};

// The meta layer's page, its events fired and its passes fed by hand.
class FakeMetaPage : public MetaPage {
public:
    std::vector<std::string> body;  // markup appended to the body, in order
    std::map<std::string, std::string, std::less<>> bodyAttributes;
    std::map<std::string, std::string, std::less<>> pageVariables;
    std::map<std::string, std::string, std::less<>> published;
    std::vector<FakePaintCanvas> newCanvases;  // painted and emptied by the pass
    std::vector<FakePaintCanvas> paintedCanvases;
    int progressPasses = 0;
    std::vector<FakeResults> results;                        // augmented once each
    std::map<std::string, std::string, std::less<>> fields;  // text fields by id, with what they hold
    std::set<std::string> selectable;                        // elements whose text can be selected
    std::vector<std::string> selected;
    bool isAutomated = false;

    void appendToBody(std::string_view markup) override { body.emplace_back(markup); }
    void setBodyAttribute(std::string_view name, std::string_view value) override {
        bodyAttributes.insert_or_assign(std::string(name), std::string(value));
    }
    void publishText(std::string_view name, std::string_view value) override {
        published.insert_or_assign(std::string(name), std::string(value));
    }
    void setPageVariable(std::string_view name, std::string_view value) override {
        pageVariables.insert_or_assign(std::string(name), std::string(value));
    }
    std::optional<std::string> fieldValue(std::string_view id) override {
        const auto found = fields.find(id);
        // An id that is not in fields gives nullopt, while a field present but blank gives an
        // empty string.
        if (found == fields.end()) return std::nullopt;
        return found->second;
    }
    bool selectText(std::string_view id) override {
        // A refused id leaves selected untouched, so that list holds successful selections only.
        if (!selectable.contains(std::string(id))) return false;
        selected.emplace_back(id);
        return true;
    }
    bool automated() override { return isAutomated; }
    void onAttributeClick(std::string_view attribute, std::function<void(const ActionClick&)> handler) override {
        // There is a single slot, so a second registration replaces both the attribute and the
        // handler of the first.
        clickAttribute = attribute;
        click_ = std::move(handler);
    }
    void onBackdropClick(std::string_view id, std::function<void()> handler) override {
        backdropId = id;
        backdrop_ = std::move(handler);
    }
    void keepFieldKeys(std::string_view id, std::function<void()> onEnter) override {
        fieldKeysId = id;
        enter_ = std::move(onEnter);
    }
    void keepTabKeys(std::string_view id) override { tabKeysId = id; }
    void onElementsChanged(std::function<void()> handler) override { changed_ = std::move(handler); }

    void paintNewCanvases(const std::function<void(std::string_view, Image&, int, int)>& painter) override {
        for (FakePaintCanvas& canvas : newCanvases) {
            canvas.picture = std::make_unique<RecordingImage>(canvas.paint, canvas.width, canvas.height);
            painter(canvas.paint, *canvas.picture, canvas.width, canvas.height);
            // Moved only after the painter returns, because the painter is handed a view of this
            // canvas's paint and a reference to its picture.
            paintedCanvases.push_back(std::move(canvas));
        }
        // What is left here are moved-from shells; clearing them means the next pass sees only
        // canvases added since.
        newCanvases.clear();
    }
    void fillNewProgressBars() override { ++progressPasses; }
    void augmentNewResults(const std::function<ResultsExtras(const ResultsText&)>& extras) override {
        // A screen with extras is skipped, so repeated passes call extras once for each screen and
        // keep the first answer.
        for (FakeResults& screen : results)
            if (!screen.given) screen.given = extras(screen.text);
    }

    std::string clickAttribute;
    std::string backdropId;
    std::string fieldKeysId;
    std::string tabKeysId;

    // A press on a control carrying the action word.
    void press(std::string word, std::string arg = "", bool disabled = false) {
        // The disabled flag is passed on rather than stopping the press, so the handler decides
        // what a disabled control does. Without a registered handler the press does nothing.
        if (click_) click_({std::move(word), std::move(arg), disabled});
    }
    void pressBackdrop() {
        if (backdrop_) backdrop_();
    }
    void pressEnterInField() {
        if (enter_) enter_();
    }
    void changeElements() {
        if (changed_) changed_();
    }

private:
    std::function<void(const ActionClick&)> click_;
    std::function<void()> backdrop_;
    std::function<void()> enter_;
    std::function<void()> changed_;
};

}  // namespace tessmoor::platform::fake
