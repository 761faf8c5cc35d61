// Scenario script lines: the tokenizer, and every word through the number, integer and flag readers the commands
// use (running the commands would only drive the engine).
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "tools/ScenarioCommand.h"
#include "tools/ScenarioTokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script = hb::fuzz::text(data, size);
    std::vector<hb::scenario::Token> tokens;
    std::string error;
    for (std::size_t start = 0; start <= script.size();) {
        const std::size_t end = std::min(script.find('\n', start), script.size());
        if (hb::scenario::tokenize(script.substr(start, end - start), tokens, error)) {
            std::vector<std::string> words;
            for (const auto& t : tokens) {
                words.push_back(t.text);
                hb::scenario::parseNumber(t.text);
                hb::scenario::parseInt(t.text);
                hb::scenario::parseBool(t.text);
            }
            if (!words.empty()) hb::scenario::parseVec3(words, 0);
        }
        start = end + 1;
    }
    return 0;
}
