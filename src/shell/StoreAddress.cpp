/*
 * Builds the address in one pass: the host is checked first, then the fixed parts are joined, and
 * the id is appended byte by byte, escaped where needed.
 */
#include "shell/StoreAddress.h"

namespace hb {
namespace {
bool hostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool unreserved(char c) { return hostChar(c) || c == '_' || c == '~'; }
}  // namespace

std::string storePageAddress(std::string_view host, std::string_view path, std::string_view id) {
    if (host.empty() || host.front() == '.' || host.front() == '-') return {};
    for (const char c : host)
        if (!hostChar(c)) return {};
    constexpr char hex[] = "0123456789ABCDEF";
    std::string address = "https://" + std::string(host) + std::string(path) + "?id=";
    for (const char ch : id) {
        if (unreserved(ch)) {
            address += ch;
            continue;
        }
        // Without the cast a byte above 0x7F could be negative and index outside hex; a space,
        // 0x20, becomes %20.
        const auto c = static_cast<unsigned char>(ch);
        address += '%';
        address += hex[c >> 4];
        address += hex[c & 0xF];
    }
    return address;
}

}  // namespace hb
