/*
 * Builds the places and messages of load errors; a place is copied and extended step by step as
 * the loaders go deeper.
 */
#include "platform/content/LoadError.h"

namespace hb::content {

Where Where::at(std::string_view key) const {
    Where w = *this;
    w.pointer += '/';
    // A key with a slash in it stays one step: "a/b~c" becomes "/a~1b~0c".
    for (char ch : key) {
        if (ch == '~') w.pointer += "~0";
        else if (ch == '/') w.pointer += "~1";
        else w.pointer += ch;
    }
    return w;
}

Where Where::at(std::size_t index) const {
    Where w = *this;
    w.pointer += '/';
    w.pointer += std::to_string(index);
    return w;
}

std::string Where::text() const { return pointer.empty() ? file : file + ": " + pointer; }

LoadError::LoadError(const Where& where, const std::string& what)
    : std::runtime_error(where.text() + ": " + what + (where.via.empty() ? "" : " (in " + where.via + ")")) {}

}  // namespace hb::content
