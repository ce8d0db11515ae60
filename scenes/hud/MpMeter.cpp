/*
 * Reads a character's MP in each update and rebuilds the gauge through the base class's counter
 * layout. The resource type, looked up once when the target is set, then picks the colours and the
 * first label glyph for both the opening and the steady picture. Unlike the HP gauge it has no
 * low-value warning, so it dims even when empty.
 */
#include "scenes/hud/MpMeter.h"

#include "characters/Character.h"
#include "scenes/hud/HudPictures.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"

namespace {

constexpr float kFlash = 0.6f;

// Folds every value outside the known types into kResourceTypeCount, which is also the index of
// the last row of kColours; that table therefore needs one row more than there are types.
uint32_t typeIndex(ResourceType type)
{
    const auto i = static_cast<uint32_t>(type);
    return i < kResourceTypeCount ? i : kResourceTypeCount;
}

} // namespace

// The first label glyph is not cut here, because it depends on the target's kind.
MpMeter::MpMeter()
{
    PictureSheet sheet;
    sheet.lookUp(HudPictures::kList, HudPictures::kFont);
    cutGlyph(sheet, separatorQuad, HudPictures::kSeparator);
    cutGlyph(sheet, labelQuad2, HudPictures::kLabel2);
}

MpMeter::~MpMeter() = default;

void MpMeter::setTarget(Object* object)
{
    StatusMeter::setTarget(object);
    // Everything tied to the old target is cleared before the early returns below, so none of it
    // can outlast a null target or one that is not a character.
    labelQuad1 = UiQuad{};
    resourceType = ResourceType::None;
    maximum = 0;
    value = 0;
    const auto* character = dynamic_cast<const Character*>(object);
    if (character == nullptr) {
        return;
    }
    value = character->status.mp;
    PictureSheet sheet;
    // Without the sheet the type stays None: the gauge still counts MP, but in grey and without
    // the first glyph.
    if (!sheet.lookUp(HudPictures::kList, HudPictures::kFont)) {
        return;
    }
    const WorldContext* world = WorldContext::instance;
    const CharacterRow* row = world && world->dataTables
                                  ? world->dataTables->getCharacterRow(static_cast<uint32_t>(character->kind))
                                  : nullptr;
    if (row != nullptr) {
        resourceType = row->resourceType;
    }
    const uint32_t type = typeIndex(resourceType);
    if (type < kResourceTypeCount) {
        cutGlyph(sheet, labelQuad1, HudPictures::kMpLabel1[type]);
    }
}

const StatusMeter::Colours& MpMeter::colours() const
{
    return kColours[typeIndex(resourceType)];
}

const UiQuad* MpMeter::firstLabel() const
{
    return typeIndex(resourceType) < kResourceTypeCount ? &labelQuad1 : nullptr;
}

void MpMeter::update()
{
    Object* object = beginUpdate();
    if (object == nullptr) {
        return;
    }
    bool changed = false;
    if (const auto* character = dynamic_cast<const Character*>(object)) {
        changed = readCounter(character->status.mp, character->status.mpMax, value, maximum);
    }
    if (state == State::Opening) {
        buildOpening();
    } else {
        buildSteady(changed);
    }
}

void MpMeter::draw()
{
    drawBatch();
}

void MpMeter::buildOpening()
{
    const uint32_t t = beginOpening();
    const GrowCurve curve = growCurve(t, value, maximum, kWidth, kHeight);
    addCounterLayout(colours(), firstLabel(), labelQuad2, separatorQuad, curve.shownValue, maximum,
                     openingShape(curve));
    upload();
    endOpeningIf(t, curve.done);
}

void MpMeter::buildSteady(bool changed)
{
    timer->advance();
    blink->update();
    if (changed) {
        restartFlash();
    }
    stepBrightness();
    // Overwritten every frame, so it falls back to 0 once the blink's alpha does.
    mask[3] = kFlash * blink->alpha();
    addCounterLayout(colours(), firstLabel(), labelQuad2, separatorQuad, value, maximum,
                     steadyShape(ratio(value, maximum)));
    upload();
}
