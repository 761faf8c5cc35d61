#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

class PreferenceStore;

/// The level-1 marker, the unlock keys "Level2" to "Level8" and the start markers, in that order.
std::vector<std::string_view> progressKeys();
/// The progress keys that are not 0, space-separated in that order; a value other than 1 shows as KEY=VALUE, so a
/// stray write never hides in the list.
std::string progressLine(const std::function<int(std::string_view)>& valueOf);
/// The same of the store's keys.
std::string progressLine(const PreferenceStore& store);

}  // namespace hb
