#include "player/engine/engine_reply.h"

#include <cctype>

namespace Vornak::engine {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> parse_number(std::string_view text) {
    text = trim(text);
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The first word, upper-cased, and the rest without its blanks.
std::pair<std::string, std::string_view> split(std::string_view line) {
    line = trim(line);
    std::size_t end = 0;
    while (end < line.size() && !is_blank(line[end])) ++end;
    std::string word;
    for (std::size_t i = 0; i < end && i < 16; ++i) {
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
    }
    if (end > 16) word.clear();
    return {word, trim(line.substr(end))};
}

// The value of key="..." in an ABOUT answer; empty when it is not there.
std::string field(std::string_view line, std::string_view key) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = line.find(key, from);
        if (at == std::string_view::npos) return {};
        from = at + 1;
        // The key starts the line or follows a blank or a comma.
        if (at != 0 && !is_blank(line[at - 1]) && line[at - 1] != ',') continue;
        std::size_t i = at + key.size();
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i >= line.size() || line[i] != '"') continue;
        const std::size_t close = line.find('"', i + 1);
        if (close == std::string_view::npos) return std::string(line.substr(i + 1));
        return std::string(line.substr(i + 1, close - i - 1));
    }
}

}  // namespace

std::optional<cell_t> parse_cell(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = parse_number(text.substr(0, comma));
    const auto y = parse_number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return cell_t{*x, *y};
}

std::optional<about_t> parse_about(std::string_view line) {
    if (line.find("name=\"") == std::string_view::npos && line.find("name =") == std::string_view::npos) {
        return std::nullopt;
    }
    about_t about;
    about.name = field(line, "name");
    if (about.name.empty()) return std::nullopt;
    about.version = field(line, "version");
    about.author = field(line, "author");
    about.country = field(line, "country");
    return about;
}

reply_t classify_reply(std::string_view line) {
    reply_t reply;
    const auto [word, rest] = split(line);
    using kind_t = reply_t::kind_t;
    if (word == "OK") {
        reply.kind = kind_t::ok;
    } else if (word == "MESSAGE") {
        reply.kind = kind_t::message;
    } else if (word == "DEBUG") {
        reply.kind = kind_t::debug;
    } else if (word == "ERROR") {
        reply.kind = kind_t::error;
    } else if (word == "UNKNOWN") {
        reply.kind = kind_t::unknown;
    } else if (word == "SUGGEST") {
        reply.kind = kind_t::suggest;
        reply.cell = parse_cell(rest);
    } else if (const auto cell = parse_cell(line)) {
        reply.kind = kind_t::move;
        reply.cell = cell;
        return reply;
    } else if (parse_about(line)) {
        reply.kind = kind_t::about;
        reply.text = std::string(line);
        return reply;
    } else {
        reply.text = std::string(line);
        return reply;
    }
    reply.text = std::string(rest);
    return reply;
}

std::string shown_text(std::string_view text, std::size_t limit) {
    std::string shown;
    for (const char c : text.substr(0, limit)) shown += c >= ' ' && c <= '~' ? c : '?';
    if (text.size() > limit) shown += "...";
    return shown;
}

}  // namespace Vornak::engine
