// The player's settings: window placement, display flags, draw interval,
// volumes and the pad button of each configurable logical button. Kept in
// "save/config.dat" as a 38-byte bit-packed record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class ConfigData {
public:
    static constexpr const char* kFileName = "save/config.dat";
    static constexpr size_t kRecordSize = 38;
    // Files this large are refused outright, as a signed 32-bit size would be.
    static constexpr uint64_t kMaxFileSize = 0x7FFFFFFFu;

    // The program's largest display size; the defaults of both size pairs.
    static constexpr uint32_t kDefaultScreenWidth = 1920;
    static constexpr uint32_t kDefaultScreenHeight = 1200;
    static constexpr uint32_t kDefaultClientWidth = 1920;
    static constexpr uint32_t kDefaultClientHeight = 1200;

    static constexpr size_t kPadButtonCount = 15;   // logical buttons 0-14
    static constexpr size_t kStoredButtonCount = 10; // 0-9 are configurable

    // The one instance; Game creates and deletes it.
    static ConfigData* instance;

    ConfigData();

    // False when the file is missing, unreadable or too short (fields
    // untouched); true otherwise, also when invalid contents were replaced
    // by the defaults.
    bool load();
    // True only when the whole record reached the file. The old file stays
    // whole when the write fails.
    bool save() const;

    // The rules of load on bytes already in memory: the size check, then the
    // record in the first 38 bytes (the rest is ignored).
    bool deserialize(const uint8_t* data, size_t size);
    void serialize(uint8_t (&out)[kRecordSize]) const;

    void setDefaults();
    void setDefaultButtons();

    // The mask itself when it is one of the 28 pad buttons (1 to 0x8000000),
    // else 0.
    static uint32_t validateButton(uint32_t mask);
    // 1-28 for a pad button mask (bit k gives k + 1), else 0.
    static uint32_t buttonToIndex(uint32_t mask);

    bool operator==(const ConfigData&) const = default;

    int32_t windowX;
    int32_t windowY;
    uint32_t screenWidth;
    uint32_t screenHeight;
    uint32_t clientWidth;
    uint32_t clientHeight;
    uint8_t maximized;
    uint8_t useOnPickUp;
    uint8_t fullscreen;
    uint8_t vsync;
    uint32_t drawInterval; // 0 every update, 1 every second, 2 every third
    uint8_t musicVolume;   // 0-100
    uint8_t effectVolume;  // 0-100
    uint32_t reservedFlag; // 0 or 1
    std::array<uint32_t, kPadButtonCount> padButtons;

private:
    static bool sizeAccepted(uint64_t size);
    void deserializeRecord(const uint8_t* record);
};
