#pragma once
#include <string>
#include <string_view>

namespace hb {

/// Opens web addresses with the system's handler (xdg-open), started directly with the address as its one argument,
/// never through a shell. Only https addresses without spaces or control characters are opened. Game thread.
struct UrlOpener {
    /// Opens `address` and returns at once (the handler runs on its own). Returns false, with one line in the log,
    /// when the address is refused or no handler could be started; the caller simply goes on.
    static bool open(std::string_view address);
    /// Whether `address` is one we hand to the system: "https://" followed by a host, no spaces or control characters.
    static bool acceptable(std::string_view address);

    /// While recording (headless runs, tests), addresses are noted and nothing is started.
    static void setRecording(bool recording);
    static bool recording();
    /// The last address open() opened or recorded; "" when none since the last forget().
    static const std::string& lastOpened();
    /// Addresses opened or recorded since the last forget().
    static int openedCount();
    static void forget();

    /// The program open() starts; tests point it at a missing one. "xdg-open" unless changed.
    static void setHandler(std::string program);
};

}  // namespace hb
