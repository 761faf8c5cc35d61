/*
 * Cuts a script line into words in one pass, with i moving forward only. Each round skips a blank,
 * stops at a comment, or reads one quoted or plain word. The output list is emptied first, so a
 * caller can reuse it from line to line.
 */
#include "tools/ScenarioTokens.h"

namespace hb::scenario {
namespace {
// Carriage return counts as a blank, so a line ending in CRLF does not leave it on the last word.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Only a quote or a backslash can be escaped: \" gives a quote, while \n keeps its
                // backslash and stays two characters.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) token.text += line[i++];
                else token.text += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
            if (i < line.size() && !isSpace(line[i])) {
                error = "a quoted word must be followed by a space";
                return false;
            }
        } else {
            while (i < line.size() && !isSpace(line[i])) token.text += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

}  // namespace hb::scenario
