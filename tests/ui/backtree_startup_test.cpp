// What the player is told at start-up when "backtree.bin" cannot be used,
// beyond the missing file of the first start (dialog_test.cpp): a damaged
// file, and one that can be neither read nor written. Runs in the dialog
// tests' temporary working directory.
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "player/backtree.h"
#include "player/backtree_persistence.h"
#include "ui/backtree_startup.h"

namespace {

struct startup_case {
    const char* what;
    bool as_folder;  // "backtree.bin" is a folder: it can be neither read nor written
};

TEST(BacktreeAtStartUp, UnusableFileIsToldInPlainWordsThenTheTreeIsBuilt) {
    for (const startup_case& c : {startup_case{"damaged file", false}, startup_case{"a folder", true}}) {
        SCOPED_TRACE(c.what);
        // The process-wide tree is emptied so that start-up reads the file;
        // it is put back afterwards.
        std::vector<Vornak::backwins_t> kept;
        kept.swap(Vornak::the_backtree().levels);
        std::filesystem::remove_all("backtree.bin");
        if (c.as_folder)
            std::filesystem::create_directory("backtree.bin");
        else
            std::ofstream("backtree.bin", std::ios::binary) << "not a tree";

        std::vector<QString> texts;
        const auto previous = Platform::set_message_box_provider([&texts](const Platform::message_box_request& r) {
            texts.push_back(r.text);
            return static_cast<int>(Platform::id_ok);
        });
        EnsureBacktree(Platform::window_handle());
        Platform::set_message_box_provider(previous);

        EXPECT_EQ(Vornak::the_backtree().level_count(), 2u);
        ASSERT_EQ(texts.size(), c.as_folder ? 2u : 1u);
        const QString folder = QDir::toNativeSeparators(QDir::currentPath());
        EXPECT_TRUE(texts[0].startsWith("The computer player's pattern file \"backtree.bin\" in the folder \"" + folder +
                                        "\" could not be read. It is built now and saved there.\n\n"))
            << texts[0].toStdString();
        EXPECT_FALSE(texts[0].section("\n\n", 1).isEmpty()) << "the error's own text follows";
        if (c.as_folder) {
            EXPECT_TRUE(texts[1].startsWith("The computer player's pattern file could not be saved in the folder \"" +
                                            folder + "\"."))
                << texts[1].toStdString();
        } else {
            Vornak::backtree_t reread;  // the file was written anew
            Vornak::load_backtree("backtree.bin", reread);
            EXPECT_EQ(reread.level_count(), 2u);
        }

        Vornak::the_backtree().levels.swap(kept);
        std::filesystem::remove_all("backtree.bin");
        Vornak::save_backtree("backtree.bin", Vornak::the_backtree());
    }
}

}  // namespace
