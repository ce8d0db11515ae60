// The HUD's share of one play step and of its picture, in the play scene's
// order: every HUD object updated after the world's passes, the weapon ring
// and aim marker drawn under the camera after the world's layers, then the
// gauges, the weapon meter, the frame rate and the quick-slot bar in screen
// space. The pool counter is updated but never drawn. Objects a game does
// not have are skipped. The pipeline state around each draw is the scene's.
#pragma once

class WorldContext;

class HudPasses {
public:
    // HP, MP, experience, weapon meter, frame rate, pool counter, weapon
    // ring, aim marker, quick-slot bar.
    static void update(WorldContext& world);
    // Under the camera, alpha blending, the common list: the ring, then the
    // marker.
    static void drawInWorld(WorldContext& world);
    // Screen space, the common list, alpha blending and the mask shader:
    // HP, MP, experience, weapon meter, frame rate; then the bar, which sets
    // its own state.
    static void drawOnScreen(WorldContext& world);
};
