/*
 * Turns build.json into the ordered list of scenes, or into one error text. Loading reads the text
 * through a FolderSource and hands it to the parser, with the display name as label. Inside the
 * parser a bad value throws at its JSON place, and the catch blocks turn that into the returned
 * string, so callers get a variant instead of an exception for bad content.
 */
#include "platform/content/BuildList.h"

#include <nlohmann/json.hpp>

#include "platform/content/AssetSource.h"
#include "platform/content/JsonFields.h"

namespace hb {

std::variant<std::vector<BuildEntry>, std::string> loadBuildList(const std::filesystem::path& assetsDir) {
    const FolderSource source(assetsDir);
    const std::string label = source.displayName("build.json");
    std::string problem;
    const auto text = source.read("build.json", problem);
    if (!text) return label + ": " + problem;
    return parseBuildList(*text, label);
}

std::variant<std::vector<BuildEntry>, std::string> parseBuildList(std::string_view text, const std::string& label) {
    using nlohmann::json;
    using content::LoadError;
    const content::Where where{label, "", ""};
    try {
        const json doc = content::parseJson(text, where);
        // Checked before the lookup below, because operator[] on a const json needs the key to
        // exist.
        if (!doc.is_object() || !doc.contains("scenes"))
            throw LoadError(where, "a build list holds an object {\"scenes\": [...]}");
        const json& scenes = doc["scenes"];
        const auto listAt = where.at("scenes");
        if (!scenes.is_array()) throw LoadError(listAt, "\"scenes\" wants an array, found " + content::shortJson(scenes));
        std::vector<BuildEntry> list;
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const json& entry = scenes[i];
            const auto at = listAt.at(i);
            if (!entry.is_object()) throw LoadError(at, "an entry is {\"name\": ..., \"file\": ...}, found " + content::shortJson(entry));
            // Unknown keys are told before missing ones, so a misspelled "nmae" is reported by its
            // own name and not as a missing 'name'.
            for (const auto& [key, value] : entry.items())
                if (key != "name" && key != "file") throw LoadError(at.at(key), "unknown key '" + key + "'");
            for (const char* key : {"name", "file"})
                if (!entry.contains(key)) throw LoadError(at, std::string("missing '") + key + "'");
            BuildEntry e{content::stringFromJson(entry["name"], at.at("name"), "'name'"),
                         content::stringFromJson(entry["file"], at.at("file"), "'file'")};
            if (e.name.empty()) throw LoadError(at.at("name"), "'name' is empty");
            // Names must be unique, compared exactly; two entries may still share a file.
            for (const auto& earlier : list)
                if (earlier.name == e.name) throw LoadError(at.at("name"), "the scene '" + e.name + "' is listed twice");
            list.push_back(std::move(e));
        }
        return list;
    } catch (const LoadError& e) {
        return std::string(e.what());
    } catch (const json::exception& e) {
        // Wrapped in a LoadError only for its text, so library errors name the file the same way.
        return LoadError(where, content::exceptionText(e.what())).what();
    }
}

}  // namespace hb
