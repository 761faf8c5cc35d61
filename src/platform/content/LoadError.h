#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace hb::content {

/// A place in a scene or prefab file, for error texts: file, JSON pointer and the prefab instances it was reached
/// through.
struct Where {
    std::string file;
    std::string pointer;  // "" is the whole document
    std::string via;      // the prefab instances this file was reached through, innermost first; "" in a scene file

    /// The member `key` of this place ("~" and "/" escaped as JSON pointers want).
    Where at(std::string_view key) const;
    /// The element `index` of this place.
    Where at(std::size_t index) const;
    /// "FILE: POINTER" (or just FILE for the whole document).
    std::string text() const;
};

/// A file the loader rejects. The text reads "FILE: /json/pointer: what is wrong", and for a prefab
/// " (in prefab 'door.json' used at FILE: /objects/3)".
class LoadError : public std::runtime_error {
public:
    LoadError(const Where& where, const std::string& what);
};

}  // namespace hb::content
