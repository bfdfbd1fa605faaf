// The generic packer readers through the sample drawing: the bytes are
// read as a binary image and as XML; a drawing that reads must survive the
// binary form exactly, and the XML form when its strings are plain.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "serialization/documents.h"
#include "tests/support/sample_drawing.h"

namespace Vornak::fuzz {

namespace {

void check_round_trips(const sample::drawing& doc) {
    try {
        std::vector<char> image;
        Plinth::to_bin(doc, image);
        sample::drawing again;
        Plinth::from_bin(image, again);
        if (!sample::equal(doc, again)) fault("a sample drawing reads back from its binary image changed");
    } catch (const Plinth::exml_base& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a sample drawing that was read does not go through the binary form");
    }
    if (!sample::xml_safe(doc)) return;
    try {
        const std::string text = Plinth::to_xml(doc);
        sample::drawing again;
        Plinth::from_xml(text, again);
        if (!sample::equal(doc, again)) fault("a sample drawing reads back from XML changed");
    } catch (const Plinth::exml_base& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a sample drawing that was read does not go through XML");
    }
}

}  // namespace

int read_sample_document(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    {
        sample::drawing doc;
        bool read = false;
        try {
            Plinth::from_bin(bytes, size, doc);
            read = true;
        } catch (const Plinth::exml_base& e) {
            (void)e.what();
        }
        if (read) check_round_trips(doc);
    }
    {
        sample::drawing doc;
        bool read = false;
        try {
            Plinth::from_xml(bytes, size, doc);
            read = true;
        } catch (const Plinth::exml_base& e) {
            (void)e.what();
        }
        if (read) check_round_trips(doc);
    }
    return 0;
}

}  // namespace Vornak::fuzz
