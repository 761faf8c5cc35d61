#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/ui/ActionKeys.h"

namespace hb {

/// What the player reads when the settings file can't be written.
inline constexpr const char* kSettingsNotSaved = "Your settings are not being saved: the settings file can't be written.";

/// The settings screen's pages, in order.
enum class SettingPage { Controls, View, Sound, Display, Accessibility };
inline constexpr std::array<std::string_view, 5> kSettingPageNames{"Controls", "View", "Sound", "Display",
                                                                   "Accessibility"};

struct GameSettings;

/// One value of a choice setting and how the screen names it.
struct SettingChoice {
    int value;
    std::string_view label;
    /// Shown and kept, never stepped to by the player ("Custom": what hand changes to a preset's rows give).
    bool stepsPast = false;
};

/// How a number reads on the settings screen.
enum class SettingUnit { Percent, Degrees, DegreesPerSecond };

/// One setting: where it is kept, what it may be, how it shows and how it takes effect. Exactly one of number, flag,
/// choice and size points at the value in GameSettings.
struct SettingRow {
    std::string_view key;  // in settings.json
    SettingPage page;
    std::string_view label;
    /// The default: the number, 1 or 0 for a flag, a choice's value.
    double fallback = 0.0;
    /// A number's range and the screen's step.
    double low = 0.0, high = 1.0, step = 0.1;
    SettingUnit unit = SettingUnit::Percent;
    /// A choice's values in the screen's order.
    std::span<const SettingChoice> choices = {};
    /// The labels of a flag's off and on.
    std::array<std::string_view, 2> flagWords{"Off", "On"};
    /// A key that changes it too, shown beside it ("F11").
    std::string_view shortcut = "";
    float GameSettings::*number = nullptr;
    bool GameSettings::*flag = nullptr;
    int GameSettings::*choice = nullptr;
    /// A display mode from those the display offers (settings.json: "2560x1440", or "desktop" for its own).
    PixelSize GameSettings::*size = nullptr;
    /// Puts a value in effect at once (the row's part of GameSettings::apply).
    void (*apply)(double value) = nullptr;
    /// Keeps the settings that hang together so after set() changed this row (a preset and its rows).
    void (*afterSet)(GameSettings& s) = nullptr;

    double get(const GameSettings& s) const;
    /// Sets the value and what hangs on it: a preset its rows, a preset's row the preset.
    void set(GameSettings& s, double value) const;
    /// The next value up (direction 1) or down (-1): numbers by a step within the range, flags flipped, choices in
    /// turn and round again.
    double stepped(double value, int direction) const;
    /// The value as the settings screen shows it: "80%", "90", "On", "Auto".
    std::string shown(double value) const;
};

/// The player's own settings for this machine, kept in settings.json in the config folder (not in the save store:
/// they are not progress). Plain values, described row by row in rows(); applySettings puts them into effect.
struct GameSettings {
    /// Degrees of view turn per pixel of mouse motion at sensitivity 1.
    static constexpr float kBaseDegreesPerPixel = 0.12f;
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 5.0f;
    static constexpr int kFrameRateAuto = 0;
    static constexpr int kFrameRateOff = -1;
    /// The quality presets, and what the preset row shows once one of its rows was changed by hand.
    static constexpr int kQualityLow = 0, kQualityMedium = 1, kQualityHigh = 2, kQualityCustom = -1;

    // Controls
    float mouseSensitivity;  // multiplies the base mouse-look speed
    bool invertLook;         // mouse up looks down
    bool padInvertY;         // stick up looks down
    float padLookSpeed;      // degrees a second, stick fully pushed
    float padDeadZone;       // stick travel read as centred
    float keyLookSpeed;      // degrees a second the look keys turn the view on foot
    int runMode;             // 0 hold the run key, 1 it toggles
    // View
    float fieldOfView;       // on foot, vertical degrees
    float carFieldOfView;    // in the car
    float chaseDistance;     // share of the chase camera's distance
    bool cameraMotion;       // the chase camera lags and looks ahead round curves
    bool bestRunGhost;       // a see-through car and figure follow the level's best run
    // Sound
    float masterVolume;      // 0 silent .. 1 full: every sound
    float musicVolume;       // 0 .. 1 under the master: the music alone
    float ambienceVolume;    // 0 .. 1 under the master: the street and room beds alone
    float effectsVolume;     // 0 .. 1 under the master: the world's sounds (the engine, the siren)
    float interfaceVolume;   // 0 .. 1 under the master: the buttons' click, the menus' and panels' sounds
    bool muteUnfocused;      // silence while the window is in the background
    // Display
    int windowMode;          // a WindowMode: in a window, borderless full screen or exclusive full screen
    PixelSize resolution;    // exclusive full screen's display mode; 0x0 the display's own
    bool vsync;              // frames wait for the display's refresh
    /// The window's frame-rate cap: kFrameRateAuto (the game's own target, 60), kFrameRateOff (none), or a rate.
    int frameRateCap;
    int qualityPreset;       // kQualityLow..kQualityHigh set the four rows below it; kQualityCustom once one changes
    bool shadows;            // the sun's shadow map
    int lampCount;           // the most lamps that light one mesh
    float renderScaleFloor;  // the automatic render scale goes no lower
    int minimapEvery;        // frames between two pictures of the minimap (and the other camera pictures)
    bool autoRenderScale;    // the renderer picks the share of the window the world is drawn at, to hold 60 fps
    float renderScale;       // the share used when autoRenderScale is off
    bool antiAliasing;       // smoothed edges (FXAA)
    bool frameCounter;       // frames a second and milliseconds on screen
    // Accessibility
    float uiScale;           // multiplies every canvas's scale, held to fit the window
    bool captions;           // the sounds that matter to play, written at the screen's edge they came from
    float captionSize;       // the captions' text size, a share of the usual
    bool highContrast;       // every text white on a black plate
    /// The keys and pad buttons of every action.
    Bindings bindings;

    /// Every row's default.
    GameSettings();
    bool operator==(const GameSettings&) const = default;

    /// Every setting but the bindings, in the settings screen's order.
    static std::span<const SettingRow> rows();
    /// The row of a settings.json key, or nullptr.
    static const SettingRow* row(std::string_view key);

    /// The keyboard key bound to `action`, or "" for an unknown action.
    const std::string& keyFor(std::string_view action) const;
    /// Binds a keyboard key to `action`; an action that had the same key takes the old key in exchange, so no key
    /// ever does two things. False for an unknown action or what isKeyName refuses.
    bool bindKey(std::string_view action, std::string key);
    /// A keyboard key's name: not empty, no gamepad button ("pad:a") and not the window's "focus-lost".
    static bool isKeyName(std::string_view key);

    /// Puts every row into effect at once, and the bindings. Game thread.
    void apply() const;

    /// configDir()/settings.json.
    static std::filesystem::path defaultFile();
    /// The file this run keeps its settings in: defaultFile() unless the host chose another (a script's run keeps
    /// them in its temporary folder, away from the player's). Game thread.
    static const std::filesystem::path& currentFile();
    static void setCurrentFile(std::filesystem::path file);
    /// Reads `file`. A missing file gives the defaults quietly; a pipe or folder in its place is never opened for
    /// a blocking read, it gives the defaults with a problem line. A file that is not valid JSON is set aside under a new
    /// name (FILE.bad-<seconds>) and the defaults are used; a value of the wrong kind keeps its default, a number out
    /// of range is clamped, a choice not offered keeps its default. Each such problem adds a line to `problems`.
    static GameSettings load(const std::filesystem::path& file, std::vector<std::string>& problems);
    /// The settings in the text of a settings file, each odd value reported in `problems`; nothing when the text is
    /// not a JSON object at all.
    static std::optional<GameSettings> fromText(std::string_view text, std::vector<std::string>& problems);
    /// The text of a settings file holding these settings.
    std::string toText() const;
    /// Writes `file` whole (a new file renamed over the old, so a crash never leaves half a file), creating its folder;
    /// through a symlink, the file it points to is replaced and the link stays.
    /// Returns false with `error` set when it could not.
    bool save(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace hb
