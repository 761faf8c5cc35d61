#pragma once

namespace hb {

/// True when a window can be opened (a display is there). Asks the video driver once; cheap afterwards.
/// The one place that says "no display" before anything else (the sound card, the scenes) is touched.
bool displayAvailable();

}  // namespace hb
