/*
 * Hosts the option pages inside the title. It owns the pages' parent, lets it run the current page
 * once a step, and draws a shade and heading beneath that page. A failed setup and a normal end of
 * the pages take the same path back to the menu.
 */
#include "scenes/title/TitleOptionsScene.h"

#include "engine/graphics/Graphics.h"
#include "scenes/MenuKit.h"
#include "scenes/options/OptionScene.h"
#include "scenes/title/TitleMenuScene.h"
#include "scenes/title/TitlePictures.h"
#include "scenes/title/TitleReadyScene.h"

TitleOptionsScene::TitleOptionsScene() : options_(makeScene<SceneCommon::OptionSceneParent>())
{
    if (!options_ || !sheet_.lookUp(TitlePictures::kList, TitlePictures::kMenuImage)) {
        // No first page: the first update finds the pages ended.
        return;
    }
    MenuKit::startBlink(headingBlink_);
    options_->page.reset(makeScene<SceneCommon::OptionScene>(0u));
}

TitleOptionsScene::~TitleOptionsScene() = default;

SceneBase* TitleOptionsScene::chainChild() const
{
    // The chain goes on through the pages' parent, not straight to the page; null if the parent
    // was not made.
    return options_.get();
}

SceneBase* TitleOptionsScene::onUpdate(TitleScene* title)
{
    advanceFrame();
    // Checked first, so the pages get no update in the step the limit is reached.
    if (title != nullptr && title->idleLimitReached()) {
        return makeScene<TitleReadyScene>();
    }
    // A missing parent counts as ended.
    const bool running = options_ && options_->updateChild();
    headingBlink_.update();
    if (!running) {
        return makeScene<TitleMenuScene>(TitleMenuScene::kOptionsRow);
    }

    MenuKit::fillShade(shade_);

    float w = 0.0f;
    float h = 0.0f;
    MenuKit::screenSize(graphics, w, h);
    heading_.clear();
    // The cut is 76 wide and drawn at 4 times its size, 304, so taking off half of that, 152,
    // centres it.
    sheet_.addTopLeft(heading_.vertices, TitlePictures::kOptionsHeading, 4.0f, w / 2.0f - 152.0f, 16.0f,
                      headingBlink_.alpha());
    heading_.upload();
    return this;
}

void TitleOptionsScene::onDraw(TitleScene*)
{
    MenuKit::beginScreenDraw(graphics);
    MenuKit::drawBatch(graphics, shade_);
    MenuKit::drawBatch(graphics, heading_, TitlePictures::kList);
    // After a failed picture lookup the parent exists without a page, so both are tested.
    if (options_ && options_->page) {
        options_->page->onDraw(options_.get());
    }
}
