#include "platform/app/GameSettings.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/app/Paths.h"
#include "platform/core/RegularFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Screen.h"
#include "platform/input/MouseLook.h"
#include "platform/render/RenderQuality.h"
#include "platform/ui/ActionKeys.h"

namespace hb {
namespace {
using nlohmann::json;

int actionIndex(std::string_view action) {
    for (std::size_t i = 0; i < GameSettings::kActions.size(); ++i)
        if (GameSettings::kActions[i].name == action) return static_cast<int>(i);
    return -1;
}

void readNumber(const json& j, const char* name, float low, float high, float& value, std::vector<std::string>& problems) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_number()) {
        problems.push_back(std::string(name) + " is not a number; using " + std::to_string(value));
        return;
    }
    const float v = it->get<float>();
    value = std::clamp(v, low, high);
    if (value != v) problems.push_back(std::string(name) + " out of range; using " + std::to_string(value));
}

void readFlag(const json& j, const char* name, bool& value, std::vector<std::string>& problems) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_boolean()) value = it->get<bool>();
    else problems.push_back(std::string(name) + " is not true or false; using " + (value ? "true" : "false"));
}
}  // namespace

const std::string& GameSettings::keyFor(std::string_view action) const {
    static const std::string none;
    const int i = actionIndex(action);
    return i < 0 ? none : keys[static_cast<std::size_t>(i)];
}

bool GameSettings::isKeyName(std::string_view key) {
    // Gamepad buttons ("pad:a") and window events ("focus-lost") share the key table but are not keys to bind.
    const auto lowered = [&] {
        std::string text(key);
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }();
    return !key.empty() && !lowered.starts_with("pad:") && lowered != "focus-lost";
}

bool GameSettings::bindKey(std::string_view action, std::string key) {
    const int i = actionIndex(action);
    if (i < 0 || !isKeyName(key)) return false;
    auto& mine = keys[static_cast<std::size_t>(i)];
    // Key names compare without case, as the input layer takes them.
    const auto same = [](const std::string& a, const std::string& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
    };
    for (auto& other : keys)
        if (&other != &mine && same(other, key)) other = mine;
    mine = std::move(key);
    return true;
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
    if (chosenFile().empty()) chosenFile() = defaultFile();
    return chosenFile();
}

void GameSettings::setCurrentFile(std::filesystem::path file) { chosenFile() = std::move(file); }

void GameSettings::apply() const {
    if (AudioSystem* audio = AudioSystem::current()) audio->device().setMasterVolume(masterVolume);
    MouseLook::degreesPerPixel = kBaseDegreesPerPixel * mouseSensitivity;
    MouseLook::invertY = invertLook;
    MouseLook::keyDegreesPerSecond = keyLookSpeed;
    Screen::fullScreen = fullscreen;
    Screen::frameRateCap = frameRateCap;
    RenderQuality::automaticScale = autoRenderScale;
    RenderQuality::scale = renderScale;
    RenderQuality::antiAliasing = antiAliasing;

    // Every action's buttons are taken from the defaults first, so two actions may trade keys.
    ActionKeys::reset();
    std::array<std::vector<std::string>, kActions.size()> buttons;
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        if (const auto* list = ActionKeys::buttonsFor(kActions[i].defaultKey)) buttons[i] = *list;
    }
    for (const Action& action : kActions) ActionKeys::bind(std::string(action.defaultKey), {});
    for (std::size_t i = 0; i < kActions.size(); ++i) ActionKeys::bind(keys[i], buttons[i]);
}

GameSettings GameSettings::load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    GameSettings s;
    const FileText read = readRegularFile(file);
    if (read.status == FileText::Status::Missing) return s;
    if (read.status != FileText::Status::Read) {
        problems.push_back(file.string() + " cannot be read (" + read.reason + "); using the defaults");
        return s;
    }

    std::optional<GameSettings> parsed = fromText(read.text, problems);
    if (parsed) return *parsed;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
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
    readNumber(j, "masterVolume", 0.0f, 1.0f, s.masterVolume, problems);
    readNumber(j, "mouseSensitivity", kMinSensitivity, kMaxSensitivity, s.mouseSensitivity, problems);
    readFlag(j, "invertLook", s.invertLook, problems);
    readNumber(j, "keyLookSpeed", kMinKeyLookSpeed, kMaxKeyLookSpeed, s.keyLookSpeed, problems);
    readFlag(j, "fullscreen", s.fullscreen, problems);
    if (auto it = j.find("frameRateCap"); it != j.end()) {
        const auto& choices = kFrameRateChoices;
        if (it->is_number_integer() && std::find(choices.begin(), choices.end(), it->get<int>()) != choices.end())
            s.frameRateCap = it->get<int>();
        else problems.push_back("frameRateCap is not 0 (auto), -1 (off), 30, 60, 120 or 144; using auto");
    }
    readFlag(j, "autoRenderScale", s.autoRenderScale, problems);
    readNumber(j, "renderScale", RenderQuality::kMinScale, 1.0f, s.renderScale, problems);
    readFlag(j, "antiAliasing", s.antiAliasing, problems);
    if (auto it = j.find("keys"); it != j.end()) {
        if (!it->is_object()) {
            problems.push_back("keys is not an object of action: key; using the default keys");
        } else {
            for (const auto& [action, key] : it->items()) {
                if (actionIndex(action) < 0) problems.push_back("keys: unknown action '" + action + "'");
                else if (!key.is_string() || !s.bindKey(action, key.get<std::string>()))
                    problems.push_back("keys: the key of '" + action + "' is not a key name");
            }
        }
    }
    return s;
}

bool GameSettings::save(const std::filesystem::path& linkedFile, std::string& error) const {
    // A settings.json that is a link (dotfiles kept in a repository) is written where it points, the link kept.
    const std::filesystem::path file = followLinks(linkedFile);
    json keysJson = json::object();
    for (std::size_t i = 0; i < kActions.size(); ++i) keysJson[std::string(kActions[i].name)] = keys[i];
    // Whole thousandths, so the file reads 0.8 and not the float's 0.800000011920929.
    const auto tidy = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    const json j = {{"masterVolume", tidy(masterVolume)},
                    {"mouseSensitivity", tidy(mouseSensitivity)},
                    {"invertLook", invertLook},
                    {"keyLookSpeed", tidy(keyLookSpeed)},
                    {"fullscreen", fullscreen},
                    {"frameRateCap", frameRateCap},
                    {"autoRenderScale", autoRenderScale},
                    {"renderScale", tidy(renderScale)},
                    {"antiAliasing", antiAliasing},
                    {"keys", keysJson}};
    FileReplacement out(file);
    out.write(j.dump(2) + '\n');
    return out.commit(error);
}

}  // namespace hb
