// "Save Text" and "&Fonts" of the main window.
#include "app/TextCommands.h"
#include "platform/memory/MemoryControls.h"
#include "platform/memory/MemoryRichTextView.h"
#include "platform/memory/MemorySettingsStore.h"
#include "platform/memory/ScriptedFileDialogs.h"
#include "platform/memory/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace parlox;
using app::TextCommands;
using platform::Centring;

namespace {

// Reads the file whole in binary, so line ends reach the test as written; a file that cannot be
// opened gives an empty string.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Each rig has its own folder in the temp directory, named from the rig's address; it is emptied
// at start and removed at the end, so tests never see each other's files.
struct TextCommandsRig {
    TextCommandsRig() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~TextCommandsRig() { std::filesystem::remove_all(folder); }
    // Scripts the save dialog's next answer so that the chosen name lies in the rig's folder.
    void chooseName(const std::string& name) {
        dialogs.saveAnswer = {1, {name}, folder.string() + "/", false};
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("parlox-text-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    platform::MemoryWindowFrame mainWindow;
    platform::ScriptedFileDialogs dialogs;
    platform::ScriptedMessageBoxes boxes;
    platform::MemorySettingsStore settings;
    state::FontSettings fonts;
    // Declared after every object it takes, since members are built in declaration order.
    TextCommands commands{mainWindow, dialogs, boxes, settings, fonts};
    platform::MemoryRichTextView view;
};

// A null view and an empty view both show the NothingToSave box, and the save dialog is never
// opened.
TEST(SaveText, WithoutTextToSaveItSaysSoAndAsksNothing) {
    TextCommandsRig rig;
    rig.commands.saveText(nullptr);
    rig.commands.saveText(&rig.view);
    EXPECT_EQ(rig.boxes.shown, std::vector<std::string>(2, TextCommands::NothingToSave));
    EXPECT_TRUE(rig.dialogs.saveAsked.empty());
}

TEST(SaveText, TxtIsAlwaysAddedAndEveryLineEndsWithLf) {
    TextCommandsRig rig;
    rig.view.insertText("first line\r\nsecond\nthird", {});

    // The dialog's default answer cancels, so nothing is written; the dialog still belongs to the
    // main window and is centred over it.
    rig.commands.saveText(&rig.view); // cancelled
    EXPECT_TRUE(std::filesystem::is_empty(rig.folder));
    ASSERT_EQ(rig.dialogs.saveAsked.size(), 1u);
    EXPECT_EQ(rig.dialogs.saveAsked[0].owner, &rig.mainWindow);
    EXPECT_EQ(rig.dialogs.saveAsked[0].centring, Centring::OverOwner);

    rig.chooseName("log");
    rig.commands.saveText(&rig.view);
    // CRLF and LF both become LF, and the last line gains one; ".txt" is always added, so
    // "log.txt" becomes "log.txt.txt".
    EXPECT_EQ(contentsOf(rig.folder / "log.txt"), "first line\nsecond\nthird\n");
    rig.chooseName("log.txt");
    rig.commands.saveText(&rig.view);
    EXPECT_TRUE(std::filesystem::exists(rig.folder / "log.txt.txt"));
    EXPECT_TRUE(rig.boxes.shown.empty());

    // The chosen folder does not exist, so the write fails.
    rig.dialogs.saveAnswer = {1, {"log"}, (rig.folder / "missing").string() + "/", false};
    rig.commands.saveText(&rig.view);
    ASSERT_EQ(rig.boxes.shown.size(), 1u) << "a file that cannot be written is told";
}

// The default font answer cancels: only "Verdana" is offered, centred on screen, and no setting is
// written. The chosen size of 115 tenths rounds to 12 points, stored as "12".
TEST(Fonts, TheChosenFontIsStoredAndCancelChangesNothing) {
    TextCommandsRig rig;
    rig.commands.chooseFont();
    EXPECT_EQ(rig.dialogs.fontsOffered, std::vector<std::string>{"Verdana"});
    EXPECT_EQ(rig.dialogs.fontAsked.at(0).centring, Centring::OnScreen);
    EXPECT_EQ(rig.settings.read("fonts", "font", "unset"), "unset");

    rig.dialogs.fontAnswer.name = "DejaVu Sans";
    rig.dialogs.fontAnswer.cancelled = false;
    rig.dialogs.fontAnswer.size = platform::wholePoints(115);
    rig.dialogs.fontAnswer.bold = true;
    rig.dialogs.fontAnswer.italic = true;
    rig.commands.chooseFont();
    EXPECT_EQ(rig.settings.read("fonts", "font", ""), "DejaVu Sans");
    EXPECT_EQ(rig.settings.read("fonts", "size", ""), "12");
    EXPECT_EQ(rig.settings.read("fonts", "bold", ""), "True");
    EXPECT_EQ(rig.settings.read("fonts", "underline", ""), "False");
    EXPECT_EQ(rig.fonts.fontName, "DejaVu Sans");
    EXPECT_EQ(rig.fonts.pointSize(), 12);
}

// Pairs of tenths of a point and whole points: 104 gives 10 and 106 gives 11, while halves go to
// the even neighbour, so 105 gives 10, 115 gives 12, 125 gives 12 and 135 gives 14.
TEST(Fonts, SizesAreRoundedToWholePointsHalvesToEven) {
    const std::vector<std::pair<int, int>> cases{{100, 10}, {104, 10}, {105, 10}, {106, 11},
                                                 {115, 12}, {125, 12}, {135, 14}, {5, 0}};
    for (auto [tenths, points] : cases)
        EXPECT_EQ(platform::wholePoints(tenths), points) << tenths;
}

} // namespace
