// What start-up and "build tree" do with a "backtree.bin" they cannot use,
// beyond the missing file of the first start (dialog_test.cpp): they never
// block on it and never destroy it. Runs in the dialog tests' temporary
// working directory.
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "ui/backtree_startup.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool is_tree(const fs::path& path) {
    try {
        Vornak::backtree_t tree;
        Vornak::load_backtree(path.string(), tree);
        return tree.level_count() == 2;
    } catch (...) {
        return false;
    }
}

void clean() {
    for (const char* name : {"backtree.bin", "backtree.bin.unreadable", "backtree.bin.unreadable-2", "other"})
        fs::remove_all(name);
}

const std::string notes = "my notes, not a tree\n";

struct tree_file_case {
    const char* what;
    std::function<void()> make;
    // What the player is told (part of the first box), with REAL standing
    // for the absolute path of other/notes.txt.
    std::string says;
    // Afterwards: "backtree.bin" is a fresh tree file, and what was there
    // before was kept as "backtree.bin.unreadable" (or "-2").
    bool saved;
    const char* kept_as;
    // What must hold of the old file or its target afterwards.
    std::function<bool()> untouched;
};

const std::vector<tree_file_case>& cases() {
    static const std::vector<tree_file_case> all = {
        {"damaged file", [] { std::ofstream("backtree.bin", std::ios::binary) << "not a tree"; },
         "\"backtree.bin\" in the folder", true, "backtree.bin.unreadable",
         [] { return read("backtree.bin.unreadable") == "not a tree"; }},
        {"damaged file, its first aside name taken",
         [] {
             std::ofstream("backtree.bin", std::ios::binary) << "not a tree";
             std::ofstream("backtree.bin.unreadable", std::ios::binary) << "older";
         },
         "It is kept as \"backtree.bin.unreadable-2\"", true, "backtree.bin.unreadable-2",
         [] { return read("backtree.bin.unreadable") == "older" && read("backtree.bin.unreadable-2") == "not a tree"; }},
        {"FIFO", [] { ASSERT_EQ(::mkfifo("backtree.bin", 0600), 0); }, "\"backtree.bin\" in the folder", false, nullptr,
         [] { return fs::is_fifo(fs::symlink_status("backtree.bin")); }},
        {"folder", [] { fs::create_directory("backtree.bin"); }, "is a folder, not a file", false, nullptr,
         [] { return fs::is_directory(fs::symlink_status("backtree.bin")); }},
        {"link to a file that is no tree",
         [] {
             fs::create_directory("other");
             std::ofstream("other/notes.txt", std::ios::binary) << notes;
             fs::create_symlink("other/notes.txt", "backtree.bin");
         },
         "a link to \"REAL\"", true, "backtree.bin.unreadable",
         [] {
             return read("other/notes.txt") == notes && fs::is_symlink(fs::symlink_status("backtree.bin.unreadable"));
         }},
        {"link to a FIFO",
         [] {
             fs::create_directory("other");
             ASSERT_EQ(::mkfifo("other/notes.txt", 0600), 0);
             fs::create_symlink("other/notes.txt", "backtree.bin");
         },
         "a link to \"REAL\", is a FIFO, not a file", false, nullptr,
         [] { return fs::is_fifo(fs::status("other/notes.txt")) && fs::is_symlink(fs::symlink_status("backtree.bin")); }},
        {"loop of links", [] { fs::create_symlink("backtree.bin", "backtree.bin"); }, "cannot be looked at: too many levels of symbolic links",
         false, nullptr, [] { return fs::is_symlink(fs::symlink_status("backtree.bin")); }},
    };
    return all;
}

// Runs `operation` aside, so that one blocked on a FIFO fails the test
// instead of hanging it: the FIFOs are then read until it ends, which frees
// a writer.
bool returns(const std::function<void()>& operation) {
    std::future<void> done = std::async(std::launch::async, operation);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        done.get();
        return true;
    }
    std::vector<int> readers;
    for (const char* fifo : {"backtree.bin", "other/notes.txt"})
        if (const int fd = ::open(fifo, O_RDONLY | O_NONBLOCK); fd >= 0) readers.push_back(fd);
    char buffer[4096];
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        for (const int fd : readers) (void)!::read(fd, buffer, sizeof buffer);
    for (const int fd : readers) ::close(fd);
    return false;
}

class TreeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process-wide tree is put back afterwards.
        kept.swap(Vornak::the_backtree().levels);
        previous = Platform::set_message_box_provider([this](const Platform::message_box_request& r) {
            texts.push_back(r.text);
            return static_cast<int>(Platform::id_ok);
        });
    }
    void TearDown() override {
        Platform::set_message_box_provider(previous);
        Vornak::the_backtree().levels.swap(kept);
        clean();
        Vornak::save_backtree("backtree.bin", Vornak::the_backtree());
    }

    void check(const tree_file_case& c, const char* operation) {
        const std::string real = fs::absolute("other/notes.txt").string();
        ASSERT_FALSE(texts.empty());
        std::string says = c.says;
        if (const std::size_t at = says.find("REAL"); at != std::string::npos) says.replace(at, 4, real);
        const std::string first = texts[0].toStdString();
        EXPECT_NE(first.find(says), std::string::npos) << first;
        EXPECT_NE(first.find(QDir::toNativeSeparators(QDir::currentPath()).toStdString()), std::string::npos)
            << "the folder is named: " << first;
        EXPECT_EQ(texts.size(), 1u) << operation;
        EXPECT_EQ(Vornak::the_backtree().level_count(), 2u);
        EXPECT_TRUE(c.untouched()) << "what was there is kept as it was";
        EXPECT_EQ(is_tree("backtree.bin"), c.saved);
        if (c.kept_as) {
            EXPECT_NE(first.find(std::string("It is kept as \"") + c.kept_as + "\""), std::string::npos) << first;
        } else {
            EXPECT_NE(first.find("It is left as it is"), std::string::npos) << first;
        }
    }

    std::vector<Vornak::backwins_t> kept;
    std::vector<QString> texts;
    Platform::message_box_provider previous;
};

TEST_F(TreeFileTest, StartUpNeverBlocksOnNorDestroysWhatItCannotRead) {
    for (const tree_file_case& c : cases()) {
        SCOPED_TRACE(c.what);
        clean();
        texts.clear();
        Vornak::the_backtree().levels.clear();
        c.make();
        ASSERT_TRUE(returns([] { EnsureBacktree(Platform::window_handle()); })) << "start-up blocked";
        check(c, "start-up");
    }
}

TEST_F(TreeFileTest, RebuildNeverBlocksOnNorDestroysWhatItCannotRead) {
    for (const tree_file_case& c : cases()) {
        SCOPED_TRACE(c.what);
        clean();
        texts.clear();
        c.make();
        QString note;
        ASSERT_TRUE(returns([&note] { note = RebuildBacktree(Platform::window_handle()); })) << "the rebuild blocked";
        check(c, "rebuild");
        EXPECT_EQ(note.contains("saved in"), c.saved) << note.toStdString();
    }
}

// A link whose file does not exist yet is a name to save under: the tree is
// made where it points, the link stays.
TEST_F(TreeFileTest, ALinkToNothingYetGetsTheTreeAtItsTarget) {
    clean();
    fs::create_directory("other");
    fs::create_symlink("other/tree.bin", "backtree.bin");
    Vornak::the_backtree().levels.clear();
    QString note;
    ASSERT_TRUE(returns([&note] { note = EnsureBacktree(Platform::window_handle()); }));
    // Missing is no trouble: no box, a sentence for the status line.
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(note.contains("were made and saved")) << note.toStdString();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status("backtree.bin")));
    EXPECT_TRUE(is_tree("other/tree.bin"));
}

}  // namespace
