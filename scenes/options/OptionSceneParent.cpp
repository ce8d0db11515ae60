#include "scenes/options/OptionSceneParent.h"

#include "scenes/SceneSwitch.h"
#include "scenes/options/OptionSceneChild.h"

namespace SceneCommon {

OptionSceneParent::OptionSceneParent() = default;

OptionSceneParent::~OptionSceneParent()
{
    // A page may still write its setting back as it goes.
    page.reset();
}

SceneBase* OptionSceneParent::chainChild() const
{
    return page.get();
}

bool OptionSceneParent::updateChild()
{
    return SceneSwitch::keepOrEnd(this, &page);
}

} // namespace SceneCommon
