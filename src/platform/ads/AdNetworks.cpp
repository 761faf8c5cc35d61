/*
 * Holds the run's two ad networks behind one mutex. Callers get shared pointers, so a network they
 * have fetched stays alive even if `use` replaces it meanwhile, and the pointers are never null.
 */
#include "platform/ads/AdNetworks.h"

#include <mutex>

#include "platform/ads/NullAdNetworks.h"

namespace hb {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<LumenNetwork> lumen = std::make_shared<NullLumen>();
    std::shared_ptr<PrismNetwork> prism = std::make_shared<NullPrism>();
};

Installed& installed() {
    static Installed i;
    return i;
}

}  // namespace

std::shared_ptr<LumenNetwork> AdNetworks::lumen() {
    auto& i = installed();
    std::lock_guard lock(i.mutex);
    return i.lumen;
}

std::shared_ptr<PrismNetwork> AdNetworks::prism() {
    auto& i = installed();
    std::lock_guard lock(i.mutex);
    return i.prism;
}

void AdNetworks::use(std::shared_ptr<LumenNetwork> lumen, std::shared_ptr<PrismNetwork> prism) {
    auto& i = installed();
    std::lock_guard lock(i.mutex);
    // The replaced network may be destroyed right here, under the lock, so its destructor must not
    // call back into `AdNetworks`.
    i.lumen = lumen ? std::move(lumen) : std::make_shared<NullLumen>();
    i.prism = prism ? std::move(prism) : std::make_shared<NullPrism>();
}

}  // namespace hb
