#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hb::scenario {

/// One word of a script line; `quoted` when it was written in double quotes.
struct Token {
    std::string text;
    bool quoted = false;
};

/// Splits one script line into words. Words are separated by spaces or tabs; "double quotes" make one word of text
/// with spaces (inside them \" is a quote and \\ a backslash); a `#` at the start of a word, outside quotes, starts a
/// comment to the end of the line ("2/#0" is a path, not a comment). Returns false and sets `error` for an
/// unterminated quote.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error);

}  // namespace hb::scenario
