#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

/// What the player reads when the settings file can't be written.
inline constexpr const char* kSettingsNotSaved = "Your settings are not being saved: the settings file can't be written.";

/// The player's own settings for this machine, kept in settings.json in the config folder (not in the save store:
/// they are not progress). Plain values; applySettings puts them into effect.
struct GameSettings {
    /// An action the player can move to another key, with the key it has out of the box.
    struct Action {
        std::string_view name;        // "door", "loot", "pick", "drop", "pause"
        std::string_view defaultKey;  // an SDL key name: "E", "Escape"
    };
    static constexpr std::array<Action, 5> kActions{{
        {"door", "E"}, {"loot", "F"}, {"pick", "Q"}, {"drop", "G"}, {"pause", "Escape"}}};

    /// Degrees of view turn per pixel of mouse motion at sensitivity 1.
    static constexpr float kBaseDegreesPerPixel = 0.12f;
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 5.0f;

    /// 0 silent .. 1 full.
    float masterVolume = 1.0f;
    /// Multiplies the base mouse-look speed, kMinSensitivity .. kMaxSensitivity.
    float mouseSensitivity = 1.0f;
    /// Mouse up looks down.
    bool invertLook = false;
    /// Degrees per second the arrow keys turn the view on foot, kMinKeyLookSpeed .. kMaxKeyLookSpeed.
    float keyLookSpeed = 100.0f;
    static constexpr float kMinKeyLookSpeed = 20.0f;
    static constexpr float kMaxKeyLookSpeed = 400.0f;
    bool fullscreen = false;
    /// The renderer picks the share of the window the world is drawn at, to hold 60 frames a second.
    bool autoRenderScale = true;
    /// The share used when autoRenderScale is off: RenderQuality::kMinScale .. 1.
    float renderScale = 1.0f;
    /// Smoothed edges (FXAA).
    bool antiAliasing = true;
    /// The window's frame-rate cap: kFrameRateAuto (the game's own target, 60), kFrameRateOff (none), or frames per
    /// second from kFrameRateChoices.
    int frameRateCap = kFrameRateAuto;
    static constexpr int kFrameRateAuto = 0;
    static constexpr int kFrameRateOff = -1;
    /// The caps the settings panel steps through, in order.
    static constexpr std::array<int, 6> kFrameRateChoices{kFrameRateAuto, 30, 60, 120, 144, kFrameRateOff};
    /// The key of each action, in kActions order.
    std::array<std::string, kActions.size()> keys{"E", "F", "Q", "G", "Escape"};

    /// The key bound to `action`, or "" for an unknown action.
    const std::string& keyFor(std::string_view action) const;
    /// Binds `key` to `action`; an action that had the same key takes the old key of `action` in exchange, so no
    /// key ever ends up doing two things. False for an unknown action or what isKeyName refuses.
    bool bindKey(std::string_view action, std::string key);
    /// A keyboard key's name: not empty, no gamepad button ("pad:a") and not the window's "focus-lost".
    static bool isKeyName(std::string_view key);

    bool operator==(const GameSettings&) const = default;

    /// Puts the settings into effect at once: the sound card's master volume (playing sounds too), the mouse-look
    /// and key-look speed and direction, fullscreen, the render scale and anti-aliasing, the frame-rate cap, and the action keys (the other keys and the gamepad keep their defaults).
    /// Game thread.
    void apply() const;

    /// configDir()/settings.json.
    static std::filesystem::path defaultFile();
    /// The file this run keeps its settings in: defaultFile() unless the host chose another (a script's run keeps
    /// them in its temporary folder, away from the player's). Game thread.
    static const std::filesystem::path& currentFile();
    static void setCurrentFile(std::filesystem::path file);
    /// Reads `file`. A missing file gives the defaults quietly; a pipe or folder in its place is never opened for
    /// a blocking read, it gives the defaults with a problem line. A file that is not valid JSON is set aside under a new
    /// name (FILE.bad-<seconds>) and the defaults are used; a value of the wrong kind or out of range is replaced by
    /// its default or clamped. Each such problem adds a line to `problems`.
    static GameSettings load(const std::filesystem::path& file, std::vector<std::string>& problems);
    /// The settings in the text of a settings file, each odd value reported in `problems`; nothing when the text is
    /// not a JSON object at all.
    static std::optional<GameSettings> fromText(std::string_view text, std::vector<std::string>& problems);
    /// Writes `file` whole (a new file renamed over the old, so a crash never leaves half a file), creating its folder;
    /// through a symlink, the file it points to is replaced and the link stays.
    /// Returns false with `error` set when it could not.
    bool save(const std::filesystem::path& file, std::string& error) const;
};

}  // namespace hb
