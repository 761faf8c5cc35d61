/*
 * Passes static calls on to the store last given to use(). Each forwarding call loads the pointer
 * once, so the null test and the call that follows see the same store even if another thread
 * switches it.
 */
#include "platform/store/Preferences.h"

#include "platform/store/PreferenceStore.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace hb {
namespace {

std::atomic<PreferenceStore*> currentStore{nullptr};
std::atomic<std::uint64_t> storesUsed{0};

}  // namespace

int Preferences::getInt(std::string_view key) {
    PreferenceStore* store = current();
    return store ? store->getInt(key) : 0;
}

void Preferences::setInt(std::string_view key, int value) {
    if (PreferenceStore* store = current()) store->setInt(key, value);
}

void Preferences::addInt(std::string_view key, int amount) {
    using Limits = std::numeric_limits<int>;
    // Added in 64 bits, where two ints can't overflow: 2147483647 + 1 gives 2147483648, which is
    // then stored as 2147483647.
    const std::int64_t sum = std::int64_t{getInt(key)} + amount;
    setInt(key, static_cast<int>(sum > Limits::max() ? Limits::max() : sum < Limits::min() ? Limits::min() : sum));
}

std::string Preferences::getText(std::string_view key) {
    PreferenceStore* store = current();
    return store ? store->getString(key) : std::string();
}

void Preferences::setText(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = current()) store->setString(key, value);
}

void Preferences::save() {}

std::uint64_t Preferences::changeCount() {
    return PreferenceStore::changesInAnyStore() + storesUsed.load(std::memory_order_acquire);
}

void Preferences::use(PreferenceStore* store) {
    currentStore.store(store, std::memory_order_release);
    // Grows after the pointer is set, so a thread that sees the new count also finds the new
    // store.
    storesUsed.fetch_add(1, std::memory_order_release);
}

PreferenceStore* Preferences::current() { return currentStore.load(std::memory_order_acquire); }

}  // namespace hb
