#pragma once
#include <string>
#include <string_view>

namespace hb {

/// The secure address of an app store page: "https://HOST" + path + "?id=" + value, the value percent-encoded (a
/// developer name may hold spaces). Returns "" when `host` is not a plain host name (letters, digits, '.', '-'),
/// so a mistyped setting can never smuggle a path or a second query into the address.
std::string storePageAddress(std::string_view host, std::string_view path, std::string_view id);

/// The two store page paths.
inline constexpr std::string_view kStoreDetailsPath = "/store/apps/details";
inline constexpr std::string_view kStoreDeveloperPath = "/store/apps/developer";

}  // namespace hb
