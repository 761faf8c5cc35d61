/*
 * Forwards static preference calls to one process-wide PreferenceStore, set through use. While
 * none is set, reads give 0 or an empty string and writes are dropped. The pointer is not owned,
 * so the store must outlive its use here.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/store/PreferenceStore.h"

#include <atomic>

namespace hb {
namespace {

std::atomic<PreferenceStore*> currentStore{nullptr};

}  // namespace

int PlayerPrefs::GetInt(std::string_view key) {
    PreferenceStore* store = current();
    return store ? store->getInt(key) : 0;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PreferenceStore* store = current()) store->setInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key) {
    PreferenceStore* store = current();
    return store ? store->getString(key) : std::string();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = current()) store->setString(key, value);
}

// Nothing is left to flush: PreferenceStore writes a changed value when it is set.
void PlayerPrefs::Save() {}

// Release here pairs with acquire in current, so a thread that sees the pointer also sees the
// store fully built.
void PlayerPrefs::use(PreferenceStore* store) { currentStore.store(store, std::memory_order_release); }

PreferenceStore* PlayerPrefs::current() { return currentStore.load(std::memory_order_acquire); }

}  // namespace hb
