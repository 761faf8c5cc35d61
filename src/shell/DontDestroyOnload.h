#pragma once
#include "platform/core/TypeBuilder.h"

namespace hb {

/// Keeps its scene object through every later scene load. It looks for no earlier copy: each load of a scene that
/// carries one adds one more surviving object.
class DontDestroyOnload : public Behaviour {
    HB_COMPONENT(DontDestroyOnload)
public:
    static void describe(TypeBuilder<DontDestroyOnload>& t);
    void onCreate() override;
};

}  // namespace hb
