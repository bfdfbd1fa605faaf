// What the client reads of an engine's output: lines cut at LF, CR and
// CR LF with a bound on their length, and each line's meaning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/engine/engine_reply.h"
#include "player/engine/output_lines.h"

namespace Vornak::engine {
namespace {

std::vector<output_lines_t::line_t> lines_of(const std::vector<std::string>& chunks, std::size_t limit = 8) {
    output_lines_t lines(limit);
    for (const std::string& c : chunks) lines.feed(c);
    lines.finish();
    std::vector<output_lines_t::line_t> all;
    output_lines_t::line_t line;
    while (lines.next(line)) all.push_back(line);
    return all;
}

TEST(EngineTextTest, LinesEndAtAnyLineEndAndLongOnesAreCut) {
    struct case_t {
        std::vector<std::string> chunks;
        std::vector<std::string> texts;
        std::vector<bool> cut;
    };
    const case_t cases[] = {
        {{"OK\r\n7,7\n"}, {"OK", "7,7"}, {false, false}},
        // CR alone ends a line; CR LF split over two reads is one end.
        {{"a\rb\r", "\nc"}, {"a", "b", "c"}, {false, false, false}},
        // Empty lines are dropped.
        {{"\n\n\r\n\rx\n\n"}, {"x"}, {false}},
        // Beyond 8 bytes the rest of the line goes; the next line is whole.
        {{"0123456789abc", "def\nnext\n"}, {"01234567", "next"}, {true, false}},
        // A last line without its end is kept at the end of the stream.
        {{"8,8"}, {"8,8"}, {false}},
    };
    for (const case_t& c : cases) {
        const auto got = lines_of(c.chunks);
        ASSERT_EQ(got.size(), c.texts.size()) << c.chunks.front();
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.texts[i]);
            EXPECT_EQ(got[i].cut, c.cut[i]);
        }
    }
}

TEST(EngineTextTest, RepliesAreTold) {
    using kind_t = reply_t::kind_t;
    struct case_t {
        const char* line;
        kind_t kind;
        const char* text;
        std::optional<cell_t> cell;
    };
    const case_t cases[] = {
        {"OK", kind_t::ok, "", std::nullopt},
        {"ok - everything is good", kind_t::ok, "- everything is good", std::nullopt},
        {"10,10", kind_t::move, "", cell_t{10, 10}},
        {" 3 , 14 ", kind_t::move, "", cell_t{3, 14}},
        {"MESSAGE depth 6, score 10", kind_t::message, "depth 6, score 10", std::nullopt},
        {"debug x", kind_t::debug, "x", std::nullopt},
        {"ERROR unsupported size", kind_t::error, "unsupported size", std::nullopt},
        {"UNKNOWN what", kind_t::unknown, "what", std::nullopt},
        {"SUGGEST 4,5", kind_t::suggest, "4,5", cell_t{4, 5}},
        {R"(name="x", version="2")", kind_t::about, R"(name="x", version="2")", std::nullopt},
        // Not moves: a third number, a sign, too many digits, words.
        {"1,2,3", kind_t::other, "1,2,3", std::nullopt},
        {"-1,2", kind_t::other, "-1,2", std::nullopt},
        {"1234567890,1", kind_t::other, "1234567890,1", std::nullopt},
        {"hello there", kind_t::other, "hello there", std::nullopt},
    };
    for (const case_t& c : cases) {
        const reply_t r = classify_reply(c.line);
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.text, c.text) << c.line;
        EXPECT_EQ(r.cell, c.cell) << c.line;
    }
}

TEST(EngineTextTest, AboutFieldsAreRead) {
    const auto about = parse_about(R"(name="Rapfi 2024", version="1.0, beta", author="A, B", country="CN")");
    ASSERT_TRUE(about);
    EXPECT_EQ(about->name, "Rapfi 2024");
    EXPECT_EQ(about->version, "1.0, beta");
    EXPECT_EQ(about->author, "A, B");
    EXPECT_EQ(about->country, "CN");
    // "surname" is not "name"; an empty name is no answer.
    EXPECT_FALSE(parse_about(R"(surname="x")"));
    EXPECT_FALSE(parse_about(R"(name="")"));
    // An unclosed value runs to the end of the line.
    EXPECT_EQ(parse_about(R"(name="open)")->name, "open");
}

TEST(EngineTextTest, ShownTextIsOnePrintableLine) {
    EXPECT_EQ(shown_text("a\tb\x01\xff", 80), "a?b??");
    EXPECT_EQ(shown_text(std::string(100, 'z'), 5), "zzzzz...");
}

}  // namespace
}  // namespace Vornak::engine
