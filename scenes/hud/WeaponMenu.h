// The weapon ring over the player. For now it keeps only what the player's
// weapon code hands it and asks of it: a request to show the ring this
// frame, and the selected ring position, which is the current weapon code.
#pragma once

#include <cstdint>

class WeaponMenu {
public:
    // No position selected.
    static constexpr uint32_t kNoSelection = 8;

    WeaponMenu() = default;
    virtual ~WeaponMenu() = default;
    WeaponMenu(const WeaponMenu&) = delete;
    WeaponMenu& operator=(const WeaponMenu&) = delete;

    // Asks for the ring on the next update.
    void show() { showRequested_ = true; }
    uint32_t getSelected() const { return selected_; }
    void setSelected(uint32_t index) { selected_ = index; }

private:
    bool showRequested_ = false;
    uint32_t selected_ = kNoSelection;
};
