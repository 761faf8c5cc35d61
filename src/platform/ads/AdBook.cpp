/*
 * Keeps, for each ad unit, how its loads end and how many loads and shows it has had, with one
 * load time shared by all units. The accessors hold the mutex for their whole body and return
 * copies, so no caller keeps a reference into the table.
 */
#include "platform/ads/AdBook.h"

#include "platform/core/EngineContext.h"

namespace hb {
namespace {
// The enumerator is the array position, so AdUnit must run from 0 without gaps and stay below
// kAdUnitCount.
std::size_t index(AdUnit unit) { return static_cast<std::size_t>(unit); }
}  // namespace

AdBook& AdBook::get() { return EngineContext::current().part<AdBook>(); }

AdFill AdBook::fill(AdUnit unit) const {
    std::lock_guard lock(mutex_);
    return units_[index(unit)].fill;
}

void AdBook::setFill(AdUnit unit, AdFill fill) {
    std::lock_guard lock(mutex_);
    units_[index(unit)].fill = std::move(fill);
}

float AdBook::loadSeconds() const {
    std::lock_guard lock(mutex_);
    return loadSeconds_;
}

void AdBook::setLoadSeconds(float seconds) {
    std::lock_guard lock(mutex_);
    loadSeconds_ = seconds;
}

void AdBook::countLoad(AdUnit unit) {
    std::lock_guard lock(mutex_);
    ++units_[index(unit)].loads;
}

void AdBook::countShow(AdUnit unit) {
    std::lock_guard lock(mutex_);
    ++units_[index(unit)].shows;
}

int AdBook::loads(AdUnit unit) const {
    std::lock_guard lock(mutex_);
    return units_[index(unit)].loads;
}

int AdBook::shows(AdUnit unit) const {
    std::lock_guard lock(mutex_);
    return units_[index(unit)].shows;
}

void AdBook::reset() {
    std::lock_guard lock(mutex_);
    units_ = {};
    loadSeconds_ = kDefaultLoadSeconds;
}

}  // namespace hb
