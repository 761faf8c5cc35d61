/*
 * Asks for its own object to be kept as soon as it is created.
 */
#include "shell/DontDestroyOnload.h"

#include "platform/core/SceneObject.h"

namespace hb {

void DontDestroyOnload::describe(TypeBuilder<DontDestroyOnload>&) {}
HB_REGISTER(DontDestroyOnload);

void DontDestroyOnload::onCreate() { SceneObject::keepAcrossLoads(&object()); }

}  // namespace hb
