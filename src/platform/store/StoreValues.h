#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace hb {

/// One stored value: an integer, or a text for the few keys that hold one.
using StoreValue = std::variant<int, std::string>;

/// Hashes keys as string_view so lookups by string_view never build a std::string.
struct StoreKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

/// Every key of a store with its value; find() takes a string_view without allocating.
using StoreValues = std::unordered_map<std::string, StoreValue, StoreKeyHash, std::equal_to<>>;

}  // namespace hb
