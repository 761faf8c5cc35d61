/*
 * Checks how one script line is cut into words by tokenize. The table compares the text of each
 * token and whether it was quoted, covering comments, whitespace, escapes and empty strings. A
 * separate test covers lines that must be refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ScenarioTokens.h"

namespace hb::scenario {
namespace {

// The two lists run in parallel: quoted[i] belongs to words[i].
struct Split {
    std::string line;
    std::vector<std::string> words;
    std::vector<bool> quoted;
};

class ScenarioTokens : public ::testing::TestWithParam<Split> {};

TEST_P(ScenarioTokens, splits_lines_into_words) {
    std::vector<Token> tokens;
    std::string error;
    ASSERT_TRUE(tokenize(GetParam().line, tokens, error)) << error;
    std::vector<std::string> words;
    std::vector<bool> quoted;
    for (const auto& t : tokens) {
        words.push_back(t.text);
        quoted.push_back(t.quoted);
    }
    EXPECT_EQ(words, GetParam().words);
    EXPECT_EQ(quoted, GetParam().quoted);
}

// A # starts a comment only at the start of a word outside quotes, so 2/#0 and "a # inside" stay
// whole. A trailing \r is dropped like other whitespace, which lets files with Windows line ends
// work. An empty pair of quotes still gives a word, which the quoted flag marks as intended.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioTokens,
    ::testing::ValuesIn(std::vector<Split>{
        {"", {}, {}},
        {"   # only a comment", {}, {}},
        {"frames 10", {"frames", "10"}, {false, false}},
        {"\tload  \"Scene 1st\"\r", {"load", "Scene 1st"}, {false, true}},
        {"expect log \"Chota Drwaza paucha hai\" # the small door", {"expect", "log", "Chota Drwaza paucha hai"},
         {false, false, true}},
        {"expect active 2/#0 true", {"expect", "active", "2/#0", "true"}, {false, false, false, false}},
        {"expect log \"a # inside\"", {"expect", "log", "a # inside"}, {false, false, true}},
        {R"(set-text k "say \"hi\" \\ back")", {"set-text", "k", R"(say "hi" \ back)"}, {false, false, true}},
        {"expect store-text GetReward == \"\"", {"expect", "store-text", "GetReward", "==", ""},
         {false, false, false, false, true}},
    }));

// A closing quote must end the word, so "Main"Menu is refused and not joined into one.
TEST(ScenarioTokens, rejects_an_open_quote_and_a_glued_word) {
    std::vector<Token> tokens;
    std::string error;
    EXPECT_FALSE(tokenize("load \"Main Menu", tokens, error));
    EXPECT_EQ(error, "unterminated quote");
    EXPECT_FALSE(tokenize("load \"Main\"Menu", tokens, error));
}

}  // namespace
}  // namespace hb::scenario
