#pragma once
#include <cstddef>
#include <cstdint>

namespace hb {

/// FNV-1a, 64 bits: what the caches key their files by and check them with. Not for anything an attacker picks.
struct Fnv1a {
    std::uint64_t value = 1469598103934665603ull;
    void add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    /// A value's bytes, padding and all: for types without any.
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
    /// Several values, one after the other: a struct field by field, its padding left out.
    template <class... T>
    void addEach(const T&... v) {
        (add(v), ...);
    }
};

}  // namespace hb
