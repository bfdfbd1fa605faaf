// The pack library: creation by stored type name, interfaces, letter case.
#include <gtest/gtest.h>

#include "test_types.h"

namespace {
using namespace Plinth;
using namespace sample;

// A second interface, and two classes registered under one name.
class tool_i : public packable_t {
public:
    virtual int kind() const = 0;
};

// Each class packs one attribute "value" under the type name "twin".
#define TWIN_CLASS(cls, base, body)                                                                      \
    class cls : public base {                                                                            \
    public:                                                                                              \
        int value = 0;                                                                                   \
        void pack(ipacker_t& p, bool with_type) const override {                                         \
            if (with_type && pack_type(p, *this)) return;                                                \
            pack_attribute(p, "value", value);                                                           \
        }                                                                                                \
        void unpack(const ipacker_t& p, bool with_type) override {                                       \
            if (with_type && unpack_type(p, *this)) return;                                              \
            unpack_attribute(p, "value", value);                                                         \
        }                                                                                                \
        packable_t* copy_to(void* where) const override { return where ? new (where) cls(*this) : nullptr; } \
        packable_t* clone() const override { return new cls(*this); }                                    \
        unsigned get_size() const override { return sizeof(*this); }                                    \
        body                                                                                             \
    };                                                                                                   \
    inline const char* plinth_type_name(type_tag<cls>) { return "twin"; }

// Shares the stored name "twin" with tool_twin, so the name alone cannot pick a class and the
// wanted interface has to decide. The whole body is one macro argument: a comma outside
// parentheses would split it.
TWIN_CLASS(shape_twin, shape_i, std::string describe() const override { return "twin shape " + std::to_string(value); }
           bool same(const shape_i& other) const override { return describe() == other.describe(); })
TWIN_CLASS(tool_twin, tool_i, int kind() const override { return 2; })

}  // namespace

namespace Plinth {
// Gives pointers to tool_i the stored type name "tool". A specialization must be declared before
// its first use, and in the template's own namespace or one enclosing it, hence the unnamed
// namespace is closed and reopened around it.
template <>
struct type_name_of<std::shared_ptr<tool_i>> {
    static const std::string& name() {
        static const std::string n = "tool";
        return n;
    }
};
}  // namespace Plinth

namespace {

class PackLibrary : public ::testing::Test {
protected:
    // Runs before each test on the one shared library, so the same classes are registered again
    // and again; the tests rely on repeats being harmless.
    void SetUp() override {
        register_shapes();
        pack_library::instance().add_class(shape_twin());
        tool_twin prototype;
        prototype.value = 41;  // members absent from the stored form keep the prototype's values
        pack_library::instance().add_class(prototype);
        // The order matters. This prototype holds 0, so if it came first, or replaced the earlier
        // one, the value 41 expected below would be lost.
        pack_library::instance().add_class(tool_twin());  // a second registration changes nothing
    }

    static wrapper_xml node(const std::string& text) { return wrapper_xml(parse_xml(text.data(), text.size())); }
};

// Both nodes are called "twin"; only the static type of the pointer passed in differs, and that
// selects shape_twin or tool_twin.
TEST_F(PackLibrary, CreatesTheClassThatImplementsTheWantedInterface) {
    std::shared_ptr<shape_i> shape;
    pack_library::instance().unpack_pointer(node("<twin value=\"3\"/>"), shape);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->describe(), "twin shape 3");

    std::shared_ptr<tool_i> tool;
    pack_library::instance().unpack_pointer(node("<twin/>"), tool);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->kind(), 2);
    // The node has no value attribute. A 0 here would mean that the object was default-made
    // instead of copied from the first registered prototype.
    EXPECT_EQ(dynamic_cast<tool_twin&>(*tool).value, 41);
    // One entry per class, shape_twin and tool_twin, however often SetUp has registered them.
    EXPECT_EQ(pack_library::instance().find_by_name("twin").size(), 2u);
}

TEST_F(PackLibrary, NamesCompareExactlyAndUnknownKeepsThePointer) {
    auto before = std::make_shared<circle_t>();
    std::shared_ptr<shape_i> shape = before;
    // The first two differ from the registered "circle" in letter case only; the third matches no
    // registered name in any case.
    for (const char* text : {"<Circle/>", "<CIRCLE/>", "<square/>"}) {
        try {
            pack_library::instance().unpack_pointer(node(text), shape);
            FAIL() << text;
        } catch (const exml_unknown_type& e) {
            // Cuts the element name out of the markup: "<Circle/>" has 9 characters, so substr(1,
            // 6) drops "<" and "/>" and leaves "Circle".
            EXPECT_EQ(std::string(e.what()), "unkonwn type: " + std::string(text).substr(1, std::string(text).size() - 3));
        }
        // Comparing shared pointers compares addresses, so the very same object must still be
        // held, not an equal one.
        EXPECT_EQ(shape, before);
    }
    std::shared_ptr<tool_i> tool;
    // "circle" is registered, but circle_t does not implement tool_i, so for this pointer the name
    // counts as unknown.
    EXPECT_THROW(pack_library::instance().unpack_pointer(node("<circle/>"), tool), exml_unknown_type);
}

TEST_F(PackLibrary, FailedUnpackLeavesThePointerAlone) {
    auto before = std::make_shared<circle_t>();
    std::shared_ptr<shape_i> shape = before;
    // The type is found here and the failure comes later, at a radius that is no number. The
    // pointer may therefore be assigned only after the new object has been read completely.
    EXPECT_THROW(pack_library::instance().unpack_pointer(node("<circle radius=\"-x\"/>"), shape), exml_unknown);
    EXPECT_EQ(shape, before);
}

TEST_F(PackLibrary, PolymorphicMembersRoundTripThroughBothForms) {
    std::vector<std::shared_ptr<tool_i>> tools = {std::make_shared<tool_twin>()};
    std::vector<std::shared_ptr<tool_i>> back;
    from_xml(to_xml(tools), back);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->kind(), 2);
    std::vector<char> image;
    to_bin(tools, image);
    // Emptied so that the result of the XML pass cannot satisfy the checks on the binary one.
    back.clear();
    from_bin(image, back);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->kind(), 2);
}

// A member node that kept the interface's own type name ("shape") names no
// class: the generic reading raises exml_unknown_type with the member's
// context, in both forms, and the pointer keeps its value.
TEST_F(PackLibrary, InterfaceNameIsAnUnknownTypeForTheGenericReading) {
    using shape_ptr = std::shared_ptr<shape_i>;
    const shape_ptr null_shape;
    // The image is built by hand because pack_param refuses a null pointer, so the ordinary way of
    // saving cannot produce a node with the interface's name.
    wrapper_bin_write writer;
    writer.set_type("doc", typeid(int*), nullptr);  // any non-built-in type
    packer_ptr child = writer.create_packer();
    child->set_type("shape", typeid(shape_ptr), &null_shape);
    // The reader looks the member up by this name; the type name set above is what it then fails
    // to resolve.
    child->set_name("main");
    writer.add_child(child);
    std::vector<char> image;
    writer.write_image(image);
    const wrapper_bin_read bin_root(image);
    const wrapper_xml xml_root = node("<doc>\n<shape name=\"main\"/></doc>");
    // The casts give both pointers one type; a braced list of two different pointer types would
    // not compile in this loop.
    for (const ipacker_t* root : {static_cast<const ipacker_t*>(&bin_root), static_cast<const ipacker_t*>(&xml_root)}) {
        const auto before = std::make_shared<circle_t>();
        shape_ptr shape = before;
        try {
            unpack_param(*root, "main", shape, true);
            ADD_FAILURE() << "read";
        } catch (const exml_unknown_type& e) {
            EXPECT_EQ(e.type_name(), "shape");
            // Only the member adds an entry; the root, which has no name, adds none.
            ASSERT_EQ(e.context().size(), 1u);
            EXPECT_EQ(e.context()[0].name, "main");
        }
        EXPECT_EQ(shape, before);
    }
}

// Writing a null polymorphic pointer would give such a node: refused.
TEST_F(PackLibrary, NullPolymorphicPointerIsNotWritten) {
    const std::shared_ptr<shape_i> none;
    wrapper_xml root;
    try {
        pack_param(root, "main", none);
        ADD_FAILURE() << "written";
    } catch (const exml_unknown& e) {
        EXPECT_EQ(e.message(), "null pointer: no object to store");
        ASSERT_EQ(e.context().size(), 1u);
        EXPECT_EQ(e.context()[0].name, "main");
    }
    // The refusal must come before the child is attached, or the document would keep a
    // half-written node.
    EXPECT_TRUE(root.node()->children().empty());
}

TEST(Packable, CopyToAndClone) {
    circle_t c;
    c.radius = 4;
    // With no memory given, nothing is constructed and null comes back.
    EXPECT_EQ(c.copy_to(nullptr), nullptr);
    // Placement new needs storage that is both large enough and suitably aligned; a plain byte
    // array guarantees only the size.
    alignas(circle_t) unsigned char memory[sizeof(circle_t)];
    packable_t* placed = c.copy_to(memory);
    EXPECT_EQ(to_xml(*static_cast<circle_t*>(placed)), to_xml(c));
    // The object lives in a local array, so it is ended by an explicit destructor call; delete
    // would try to free stack memory.
    placed->~packable_t();
    // The clone is a heap object that the caller must delete, which the unique_ptr does through
    // the base class.
    std::unique_ptr<packable_t> copy(c.clone());
    EXPECT_EQ(to_xml(*dynamic_cast<circle_t*>(copy.get())), to_xml(c));
}

}  // namespace
