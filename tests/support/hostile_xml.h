// Hostile XML documents shared by the parser's tests and the game-file
// tests. Header-only.
#pragma once

#include <string>

namespace Vornak::testing {

// "Billion laughs": ten entities, each ten of the one before, so the last
// one, k, stands for 10^10 copies of "lol". The document's root element is
// `root`, and `body` (which uses &k; somewhere) follows the declarations.
inline std::string billion_laughs(const std::string& root, const std::string& body) {
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [\n<!ENTITY a \"lol\">\n";
    std::string prev = "a";
    for (char c = 'b'; c <= 'k'; ++c) {
        doc += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i) doc += "&" + prev + ";";
        doc += "\">\n";
        prev = std::string(1, c);
    }
    return doc + "]>\n" + body;
}

}  // namespace Vornak::testing
