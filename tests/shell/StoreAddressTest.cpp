#include <gtest/gtest.h>

#include "shell/StoreAddress.h"

namespace hb {
namespace {

struct AddressCase {
    const char* host;
    std::string_view path;
    const char* id;
    const char* expected;
};

class StoreAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(StoreAddressTest, builds_a_secure_address_or_refuses_the_host) {
    const auto& c = GetParam();
    EXPECT_EQ(storePageAddress(c.host, c.path, c.id), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoreAddressTest,
    ::testing::Values(
        AddressCase{"play.google.com", kStoreDetailsPath, "io.housebreak.game",
                    "https://play.google.com/store/apps/details?id=io.housebreak.game"},
        AddressCase{"play.google.com", kStoreDeveloperPath, "Housebreak Games",
                    "https://play.google.com/store/apps/developer?id=Housebreak%20Games"},
        // Query syntax inside a value stays inside the value.
        AddressCase{"store.example", kStoreDetailsPath, "a&b=c#d?", "https://store.example/store/apps/details?id=a%26b%3Dc%23d%3F"},
        AddressCase{"store.example", kStoreDetailsPath, "\xC3\xA9", "https://store.example/store/apps/details?id=%C3%A9"},
        AddressCase{"store.example", kStoreDetailsPath, "", "https://store.example/store/apps/details?id="},
        // A host that would move the path or add a user, a port trick or a second address is refused.
        AddressCase{"", kStoreDetailsPath, "x", ""},
        AddressCase{"evil.example/x?", kStoreDetailsPath, "x", ""},
        AddressCase{"user@evil.example", kStoreDetailsPath, "x", ""},
        AddressCase{"a b", kStoreDetailsPath, "x", ""},
        AddressCase{"-rf", kStoreDetailsPath, "x", ""},
        AddressCase{".example", kStoreDetailsPath, "x", ""}));

}  // namespace
}  // namespace hb
