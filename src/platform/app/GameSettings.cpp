#include "platform/app/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/app/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Captions.h"
#include "platform/core/Screen.h"
#include "platform/core/PlayerView.h"
#include "platform/input/MouseLook.h"
#include "platform/input/PadLook.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/ActionKeys.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FrameCounter.h"
#include "platform/ui/Text.h"

namespace hb {
namespace {
using nlohmann::json;

constexpr SettingChoice kFrameRates[]{{GameSettings::kFrameRateAuto, "Auto"}, {30, "30 fps"}, {60, "60 fps"},
                                      {120, "120 fps"}, {144, "144 fps"}, {GameSettings::kFrameRateOff, "Off"}};
constexpr SettingChoice kRunModes[]{{0, "Hold"}, {1, "Toggle"}};
constexpr SettingChoice kWindowModes[]{{static_cast<int>(WindowMode::Windowed), "Window"},
                                       {static_cast<int>(WindowMode::Borderless), "Borderless"},
                                       {static_cast<int>(WindowMode::Exclusive), "Exclusive"}};
constexpr SettingChoice kLampCounts[]{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
constexpr SettingChoice kPictureRates[]{{2, "Every 2nd frame"}, {4, "Every 4th frame"}, {8, "Every 8th frame"}};

using S = GameSettings;
using P = SettingPage;

constexpr SettingChoice kPresets[]{{S::kQualityLow, "Low"}, {S::kQualityMedium, "Medium"}, {S::kQualityHigh, "High"},
                                   {S::kQualityCustom, "Custom", true}};

/// What each quality preset sets. Medium is what the rows default to.
struct QualityPreset {
    int preset;
    bool shadows;
    int lamps;
    float scaleFloor;
    int pictureEvery;
};
constexpr QualityPreset kQualityPresets[]{{S::kQualityLow, false, 2, RenderQuality::kMinScale, 8},
                                          {S::kQualityMedium, true, 4, RenderQuality::kMinScale, 4},
                                          {S::kQualityHigh, true, 4, 0.5f, 2}};

void takePreset(S& s) {
    for (const QualityPreset& q : kQualityPresets)
        if (q.preset == s.qualityPreset) {
            s.shadows = q.shadows;
            s.lampCount = q.lamps;
            s.renderScaleFloor = q.scaleFloor;
            s.minimapEvery = q.pictureEvery;
        }
}

/// The preset the rows are at, or custom.
void matchPreset(S& s) {
    s.qualityPreset = S::kQualityCustom;
    for (const QualityPreset& q : kQualityPresets)
        if (q.shadows == s.shadows && q.lamps == s.lampCount && std::abs(q.scaleFloor - s.renderScaleFloor) < 1e-3f &&
            q.pictureEvery == s.minimapEvery)
            s.qualityPreset = q.preset;
}

/// A display mode as one number, so a row can step through them: width * kSizeCode + height, 0 for the display's own.
constexpr int kSizeCode = 100000;
constexpr int kSmallestSide = 320, kLargestSide = 16384;
double sizeCode(PixelSize p) { return static_cast<double>(p.width) * kSizeCode + p.height; }
PixelSize sizeOf(double code) {
    const auto c = static_cast<long long>(code);
    return {static_cast<int>(c / kSizeCode), static_cast<int>(c % kSizeCode)};
}

// The settings screen shows the rows of each page in this order.
/// One of the player's volumes, the others as they are.
void setVolume(float Volumes::*part, double v) {
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    Volumes volumes = audio->volumes();
    volumes.*part = static_cast<float>(v);
    audio->setVolumes(volumes);
}

constexpr SettingRow kRows[]{
    {.key = "mouseSensitivity", .page = P::Controls, .label = "Mouse speed", .fallback = 1.0,
     .low = S::kMinSensitivity, .high = S::kMaxSensitivity, .number = &S::mouseSensitivity,
     .apply = [](double v) { MouseLook::degreesPerPixel = S::kBaseDegreesPerPixel * static_cast<float>(v); }},
    {.key = "invertLook", .page = P::Controls, .label = "Invert mouse look", .flag = &S::invertLook,
     .apply = [](double v) { MouseLook::invertY = v != 0.0; }},
    {.key = "padInvertY", .page = P::Controls, .label = "Invert pad look", .flag = &S::padInvertY,
     .apply = [](double v) { PadLook::invertY = v != 0.0; }},
    {.key = "padLookSpeed", .page = P::Controls, .label = "Pad look speed", .fallback = 180.0, .low = 60.0,
     .high = 360.0, .step = 20.0, .unit = SettingUnit::DegreesPerSecond, .number = &S::padLookSpeed,
     .apply = [](double v) { PadLook::degreesPerSecond = static_cast<float>(v); }},
    {.key = "padDeadZone", .page = P::Controls, .label = "Pad dead zone", .fallback = 0.15, .low = 0.05, .high = 0.5,
     .step = 0.05, .number = &S::padDeadZone, .apply = [](double v) { PadLook::deadZone = static_cast<float>(v); }},
    {.key = "keyLookSpeed", .page = P::Controls, .label = "Key look speed", .fallback = 100.0, .low = 20.0,
     .high = 400.0, .step = 20.0, .unit = SettingUnit::DegreesPerSecond, .number = &S::keyLookSpeed,
     .apply = [](double v) { MouseLook::keyDegreesPerSecond = static_cast<float>(v); }},
    {.key = "runMode", .page = P::Controls, .label = "Run", .choices = kRunModes, .choice = &S::runMode,
     .apply = [](double v) { PadLook::runToggles = v != 0.0; }},

    {.key = "fieldOfView", .page = P::View, .label = "Field of view on foot", .fallback = 65.0, .low = 60.0,
     .high = 110.0, .step = 5.0, .unit = SettingUnit::Degrees, .number = &S::fieldOfView,
     .apply = [](double v) { PlayerView::footFieldOfView = static_cast<float>(v); }},
    {.key = "carFieldOfView", .page = P::View, .label = "Field of view in the car", .fallback = 60.0, .low = 60.0,
     .high = 110.0, .step = 5.0, .unit = SettingUnit::Degrees, .number = &S::carFieldOfView,
     .apply = [](double v) { PlayerView::carFieldOfView = static_cast<float>(v); }},
    {.key = "chaseDistance", .page = P::View, .label = "Chase camera distance", .fallback = 1.0, .low = 0.7,
     .high = 1.5, .step = 0.1, .number = &S::chaseDistance,
     .apply = [](double v) { PlayerView::chaseDistance = static_cast<float>(v); }},
    {.key = "cameraMotion", .page = P::View, .label = "Camera motion", .fallback = 1.0, .flag = &S::cameraMotion,
     .apply = [](double v) { PlayerView::cameraMotion = v != 0.0; }},
    {.key = "bestRunGhost", .page = P::View, .label = "Ghost of the best run", .flag = &S::bestRunGhost,
     .apply = [](double v) { PlayerView::bestRunGhost = v != 0.0; }},

    {.key = "masterVolume", .page = P::Sound, .label = "Master volume", .fallback = 1.0, .low = 0.0, .high = 1.0,
     .number = &S::masterVolume, .apply = [](double v) { setVolume(&Volumes::master, v); }},
    {.key = "musicVolume", .page = P::Sound, .label = "Music volume", .fallback = 0.8, .low = 0.0, .high = 1.0,
     .number = &S::musicVolume, .apply = [](double v) { setVolume(&Volumes::music, v); }},
    {.key = "ambienceVolume", .page = P::Sound, .label = "Ambience volume", .fallback = 1.0, .low = 0.0, .high = 1.0,
     .number = &S::ambienceVolume, .apply = [](double v) { setVolume(&Volumes::ambience, v); }},
    {.key = "effectsVolume", .page = P::Sound, .label = "Effects volume", .fallback = 1.0, .low = 0.0, .high = 1.0,
     .number = &S::effectsVolume, .apply = [](double v) { setVolume(&Volumes::effects, v); }},
    {.key = "interfaceVolume", .page = P::Sound, .label = "Interface volume", .fallback = 1.0, .low = 0.0,
     .high = 1.0, .number = &S::interfaceVolume, .apply = [](double v) { setVolume(&Volumes::interface, v); }},
    {.key = "muteUnfocused", .page = P::Sound, .label = "Mute in the background", .flag = &S::muteUnfocused,
     .apply = [](double v) {
         AudioSystem::muteWhenUnfocused = v != 0.0;
         if (AudioSystem* audio = AudioSystem::current()) audio->setVolumes(audio->volumes());
     }},

    // The window mode is what the window is: F11 and --fullscreen change it too.
    {.key = "windowMode", .page = P::Display, .label = "Window mode", .choices = kWindowModes, .shortcut = "F11",
     .choice = &S::windowMode,
     .apply = [](double v) {
         Screen::windowMode = static_cast<WindowMode>(static_cast<int>(v));
         if (Screen::fullScreen()) Screen::fullScreenMode = Screen::windowMode;
     }},
    {.key = "resolution", .page = P::Display, .label = "Exclusive resolution", .size = &S::resolution,
     .apply = [](double v) { Screen::exclusiveSize = sizeOf(v); }},
    {.key = "vsync", .page = P::Display, .label = "Vsync", .fallback = 1.0, .flag = &S::vsync,
     .apply = [](double v) { Screen::vsync = v != 0.0; }},
    {.key = "frameRateCap", .page = P::Display, .label = "Frame rate", .fallback = S::kFrameRateAuto,
     .choices = kFrameRates, .choice = &S::frameRateCap,
     .apply = [](double v) { Screen::frameRateCap = static_cast<int>(v); }},
    // The preset comes before its rows: a file's own values for them win over the preset's.
    {.key = "qualityPreset", .page = P::Display, .label = "Quality", .fallback = S::kQualityMedium,
     .choices = kPresets, .choice = &S::qualityPreset, .afterSet = takePreset},
    {.key = "shadows", .page = P::Display, .label = "Shadows", .fallback = 1.0, .flag = &S::shadows,
     .apply = [](double v) { RenderQuality::shadows = v != 0.0; }, .afterSet = matchPreset},
    {.key = "lampCount", .page = P::Display, .label = "Lamps per surface", .fallback = 4.0, .choices = kLampCounts,
     .choice = &S::lampCount, .apply = [](double v) { RenderQuality::lamps = static_cast<int>(v); },
     .afterSet = matchPreset},
    {.key = "renderScaleFloor", .page = P::Display, .label = "Lowest render scale", .fallback = RenderQuality::kMinScale,
     .low = RenderQuality::kMinScale, .high = 1.0, .step = 0.05, .number = &S::renderScaleFloor,
     .apply = [](double v) { RenderQuality::scaleFloor = static_cast<float>(v); }, .afterSet = matchPreset},
    {.key = "minimapEvery", .page = P::Display, .label = "Minimap refresh", .fallback = 4.0, .choices = kPictureRates,
     .choice = &S::minimapEvery, .apply = [](double v) { RenderQuality::pictureEvery = static_cast<int>(v); },
     .afterSet = matchPreset},
    {.key = "autoRenderScale", .page = P::Display, .label = "Render scale", .fallback = 1.0,
     .flagWords = {"Fixed", "Auto"}, .flag = &S::autoRenderScale,
     .apply = [](double v) { RenderQuality::automaticScale = v != 0.0; }},
    {.key = "renderScale", .page = P::Display, .label = "Fixed render scale", .fallback = 1.0,
     .low = RenderQuality::kMinScale, .high = 1.0, .step = 0.05, .number = &S::renderScale,
     .apply = [](double v) { RenderQuality::scale = static_cast<float>(v); }},
    {.key = "antiAliasing", .page = P::Display, .label = "Anti-aliasing", .fallback = 1.0, .flag = &S::antiAliasing,
     .apply = [](double v) { RenderQuality::antiAliasing = v != 0.0; }},
    {.key = "frameCounter", .page = P::Display, .label = "Frame counter", .flag = &S::frameCounter,
     .apply = [](double v) { FrameCounter::shown = v != 0.0; }},

    {.key = "uiScale", .page = P::Accessibility, .label = "UI scale", .fallback = 1.0, .low = 0.8, .high = 1.5,
     .number = &S::uiScale, .apply = [](double v) { Canvas::playerScale = static_cast<float>(v); }},
    {.key = "captions", .page = P::Accessibility, .label = "Sound captions", .flag = &S::captions,
     .apply = [](double v) { Captions::shown = v != 0.0; }},
    {.key = "captionSize", .page = P::Accessibility, .label = "Caption text size", .fallback = 1.0, .low = 0.8,
     .high = 2.0, .number = &S::captionSize, .apply = [](double v) { Captions::textSize = static_cast<float>(v); }},
    {.key = "highContrast", .page = P::Accessibility, .label = "High-contrast text", .flag = &S::highContrast,
     .apply = [](double v) { Text::highContrast = v != 0.0; }},
};

/// Whole thousandths, so the file reads 0.8 and not the float's 0.800000011920929.
double tidy(double v) { return std::round(v * 1000.0) / 1000.0; }

/// The value `j` holds for `row`, or nothing with the problem told.
std::optional<double> readValue(const SettingRow& row, const json& j, std::vector<std::string>& problems) {
    const std::string key(row.key);
    const std::string fallback = row.shown(row.fallback);
    if (row.flag) {
        if (j.is_boolean()) return j.get<bool>() ? 1.0 : 0.0;
        problems.push_back(key + " is not true or false; using " + (row.fallback != 0.0 ? "true" : "false"));
        return std::nullopt;
    }
    if (row.size) {
        if (j == "desktop") return 0.0;
        int w = 0, h = 0;
        char end = 0;
        if (j.is_string() && std::sscanf(j.get<std::string>().c_str(), "%dx%d%c", &w, &h, &end) == 2 &&
            w >= kSmallestSide && h >= kSmallestSide && w <= kLargestSide && h <= kLargestSide)
            return sizeCode({w, h});
        problems.push_back(key + " is not WIDTHxHEIGHT (as \"1920x1080\") or \"desktop\"; using " + fallback);
        return std::nullopt;
    }
    if (row.choice) {
        if (j.is_number_integer())
            for (const SettingChoice& c : row.choices)
                if (c.value == j.get<int>()) return c.value;
        std::string offered;
        for (const SettingChoice& c : row.choices)
            offered += (offered.empty() ? "" : ", ") + std::to_string(c.value) + " (" + std::string(c.label) + ")";
        problems.push_back(key + " is not one of " + offered + "; using " + fallback);
        return std::nullopt;
    }
    if (!j.is_number()) {
        problems.push_back(key + " is not a number; using " + fallback);
        return std::nullopt;
    }
    const double v = j.get<double>();
    // The limits are floats: a file's 0.1 is not below a low of 0.1f.
    constexpr double kSlack = 1e-6;
    if (v >= row.low - kSlack && v <= row.high + kSlack) return std::clamp(v, row.low, row.high);
    const double kept = std::clamp(v, row.low, row.high);
    problems.push_back(key + " out of range; using " + row.shown(kept));
    return kept;
}

json valueJson(const SettingRow& row, double v) {
    if (row.flag) return v != 0.0;
    if (row.size) {
        const PixelSize p = sizeOf(v);
        return p.width > 0 ? std::to_string(p.width) + "x" + std::to_string(p.height) : "desktop";
    }
    if (row.choice) return static_cast<int>(v);
    return tidy(v);
}

/// The bindings' slots as settings.json keeps them: keys, second keys and pad buttons each an object of action: name.
constexpr std::array<std::pair<const char*, BindSlot>, 3> kBindingObjects{
    {{"keys", BindSlot::Key}, {"secondKeys", BindSlot::SecondKey}, {"padButtons", BindSlot::Pad}}};

void readBindings(const json& j, Bindings& bindings, std::vector<std::string>& problems) {
    for (const auto& [name, slot] : kBindingObjects) {
        auto it = j.find(name);
        if (it == j.end()) continue;
        const std::string what(name);
        if (!it->is_object()) {
            problems.push_back(what + " is not an object of action: key; using the defaults");
            continue;
        }
        for (const auto& [action, key] : it->items()) {
            if (Bindings::indexOf(action) < 0) problems.push_back(what + ": unknown action '" + action + "'");
            else if (!key.is_string() || !bindings.bind(action, slot, key.get<std::string>()).bound)
                problems.push_back(what + ": the key of '" + action + "' is not a " +
                                   (slot == BindSlot::Pad ? "pad button" : "key name"));
        }
    }
}

}  // namespace

double SettingRow::get(const GameSettings& s) const {
    if (number) return static_cast<double>(s.*number);
    if (flag) return s.*flag ? 1.0 : 0.0;
    if (size) return sizeCode(s.*size);
    return static_cast<double>(s.*choice);
}

void SettingRow::set(GameSettings& s, double value) const {
    if (number) s.*number = static_cast<float>(value);
    else if (flag) s.*flag = value != 0.0;
    else if (size) s.*size = sizeOf(value);
    else s.*choice = static_cast<int>(value);
    if (afterSet) afterSet(s);
}

double SettingRow::stepped(double value, int direction) const {
    if (flag) return value != 0.0 ? 0.0 : 1.0;
    if (choice || size) {
        // The display's own mode, then the modes it offers.
        std::vector<int> values;
        if (size) {
            values.push_back(0);
            for (const PixelSize& p : Screen::displayModes.ref()) values.push_back(static_cast<int>(sizeCode(p)));
        } else {
            for (const SettingChoice& c : choices)
                if (!c.stepsPast) values.push_back(c.value);
        }
        const auto n = static_cast<int>(values.size());
        // From a value not in turn (custom, a mode this display lacks) Up goes to the first and Down to the last.
        int at = direction > 0 ? -1 : n;
        for (int i = 0; i < n; ++i)
            if (values[static_cast<std::size_t>(i)] == static_cast<int>(value)) at = i;
        return values[static_cast<std::size_t>(((at + direction) % n + n) % n)];
    }
    // Kept on whole steps from the bottom of the range, so repeated presses never drift.
    const double steps = std::round((value - low) / step) + direction;
    return std::clamp(tidy(low + steps * step), low, high);
}

std::string SettingRow::shown(double value) const {
    if (flag) return std::string(flagWords[value != 0.0 ? 1 : 0]);
    if (size) {
        const PixelSize p = sizeOf(value);
        return p.width > 0 ? std::to_string(p.width) + " x " + std::to_string(p.height) : "Desktop";
    }
    if (choice) {
        for (const SettingChoice& c : choices)
            if (c.value == static_cast<int>(value)) return std::string(c.label);
        return std::to_string(static_cast<int>(value));
    }
    const long whole = std::lround(unit == SettingUnit::Percent ? value * 100.0 : value);
    switch (unit) {
        case SettingUnit::Percent: return std::to_string(whole) + "%";
        case SettingUnit::Degrees: return std::to_string(whole) + " deg";
        case SettingUnit::DegreesPerSecond: return std::to_string(whole) + " deg/s";
    }
    return std::to_string(whole);
}

GameSettings::GameSettings() {
    for (const SettingRow& r : rows()) r.set(*this, r.fallback);
}

std::span<const SettingRow> GameSettings::rows() { return kRows; }

const SettingRow* GameSettings::row(std::string_view key) {
    for (const SettingRow& r : rows())
        if (r.key == key) return &r;
    return nullptr;
}

const std::string& GameSettings::keyFor(std::string_view action) const { return bindings.of(action, BindSlot::Key); }

bool GameSettings::isKeyName(std::string_view key) {
    // Gamepad buttons ("pad:a") and window events ("focus-lost") share the key table but are not keys to bind.
    const auto lowered = [&] {
        std::string text(key);
        // tolower() is undefined for negative values, which a plain char can hold, hence the cast.
        // Lowering first means "PAD:A" is refused too.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }();
    return !key.empty() && !lowered.starts_with("pad:") && lowered != "focus-lost";
}

bool GameSettings::bindKey(std::string_view action, std::string key) {
    return isKeyName(key) && bindings.bind(action, BindSlot::Key, std::move(key)).bound;
}

std::filesystem::path GameSettings::defaultFile() {
    const std::filesystem::path folder = configDir();
    return folder.empty() ? folder : folder / "settings.json";
}

namespace {
std::filesystem::path& chosenFile() {
    static std::filesystem::path file;
    return file;
}
}  // namespace

const std::filesystem::path& GameSettings::currentFile() {
    // An empty path means none chosen, so setting an empty one brings back the default at the next
    // call.
    if (chosenFile().empty()) chosenFile() = defaultFile();
    return chosenFile();
}

void GameSettings::setCurrentFile(std::filesystem::path file) { chosenFile() = std::move(file); }

void GameSettings::apply() const {
    for (const SettingRow& r : rows())
        if (r.apply) r.apply(r.get(*this));
    ActionKeys::use(bindings);
}

GameSettings GameSettings::load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    GameSettings s;
    const FileText read = readRegularFile(file);
    // No file is the normal first run, so it is not reported as a problem.
    if (read.status == FileText::Status::Missing) return s;
    if (read.status != FileText::Status::Read) {
        problems.push_back(file.string() + " cannot be read (" + read.reason + "); using the defaults");
        return s;
    }

    // Empty only when the text as a whole is not a JSON object; single bad values are dealt with
    // inside fromText().
    std::optional<GameSettings> parsed = fromText(read.text, problems);
    if (parsed) return *parsed;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    // Moved aside because a later save() to this path would overwrite a file the player may want
    // to repair. The seconds in the name keep successive bad files apart.
    auto aside = file;
    aside += ".bad-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    problems.push_back(file.string() + " is not a settings file; " +
                       (ec ? "it could not be moved aside (" + ec.message() + ")" : "kept as " + aside.string()) +
                       "; using the defaults");
    return s;
}

std::optional<GameSettings> GameSettings::fromText(std::string_view text, std::vector<std::string>& problems) {
    GameSettings s;
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    for (const SettingRow& r : rows()) {
        auto it = j.find(r.key);
        if (it == j.end()) continue;
        if (const auto v = readValue(r, *it, problems)) r.set(s, *v);
    }
    // Files from before the window modes said only full screen or not, which was borderless.
    const auto old = j.find("fullscreen");
    if (old != j.end() && !j.contains("windowMode")) {
        if (old->is_boolean())
            s.windowMode = static_cast<int>(old->get<bool>() ? WindowMode::Borderless : WindowMode::Windowed);
        else
            problems.push_back("fullscreen is not true or false; using a window");
    }
    readBindings(j, s.bindings, problems);
    return s;
}

std::string GameSettings::toText() const {
    json j = json::object();
    for (const SettingRow& r : rows()) j[std::string(r.key)] = valueJson(r, r.get(*this));
    for (const auto& [name, slot] : kBindingObjects) {
        json& object = j[name] = json::object();
        for (std::size_t i = 0; i < kPlayerActions.size(); ++i)
            object[std::string(kPlayerActions[i].name)] = bindings.slots[i][static_cast<std::size_t>(slot)];
    }
    return j.dump(2) + "\n";
}

bool GameSettings::save(const std::filesystem::path& linkedFile, std::string& error) const {
    // A settings.json that is a link (dotfiles kept in a repository) is written where it points, the link kept.
    const std::filesystem::path file = followLinks(linkedFile);
    FileReplacement out(file);
    out.write(toText());
    return out.commit(error);
}

}  // namespace hb
