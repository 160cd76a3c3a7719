// The command line of the game: every flag parses, bad values are refused with a reason.
#include <gtest/gtest.h>

#include "app/dressup/Options.h"

using namespace dressup;

// All values go through one call, so each must land in its own field without disturbing the
// others. Only --pictures-dir uses the joined form with an equals sign; the other values follow as
// separate arguments.
TEST(Options, EveryFlagParses) {
    Options o;
    std::string err;
    std::vector<std::string> args = {"--headless", "--script", "a.txt", "--data-dir", "/tmp/d", "--pictures-dir=/tmp/p",
                                     "--content", "c", "--seed", "42", "--lang", "zh", "--debug", "--screen", "800x600",
                                     "--dpi", "320", "--frames", "7", "--fps", "30"};
    ASSERT_EQ(ParseOptions(args, o, err), ParseResult::Run) << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.picturesDir, "/tmp/p");
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.lang, "zh");
    EXPECT_TRUE(o.debug);
    EXPECT_EQ(o.width(), 800);
    EXPECT_EQ(o.height(), 600);
    EXPECT_EQ(o.dpi, 320.0f);
    EXPECT_EQ(o.frames, 7);
    // dt() is the frame time derived from --fps: 30 frames a second gives 1/30 s, compared with a
    // tolerance because the float is rounded.
    EXPECT_FLOAT_EQ(o.dt(), 1.0f / 30);

    Options d;
    ASSERT_EQ(ParseOptions({}, d, err), ParseResult::Run);
    EXPECT_TRUE(d.debug);  // the desktop plays the simulated ads unless told otherwise
    EXPECT_EQ(d.width(), 1280);  // the window's size
    Options n;
    ASSERT_EQ(ParseOptions({"--no-debug"}, n, err), ParseResult::Run);
    EXPECT_FALSE(n.debug);
    // The flag is flipped after parsing and the width moves from 1280 to 1920, so a size not given
    // with --screen is worked out when width() is called, not fixed by ParseOptions.
    d.headless = true;
    EXPECT_EQ(d.width(), 1920);  // headless: the reference canvas
    EXPECT_EQ(ParseOptions({"--help"}, d, err), ParseResult::Help);
}

TEST(Options, LanguageCodesNamesAndLocalesAreAccepted) {
    for (const char* lang : {"10", "English", "chinesetraditional", "zh_TW.UTF-8", "en_GB", "de"}) {
        Options o;
        std::string err;
        EXPECT_EQ(ParseOptions({"--lang", lang}, o, err), ParseResult::Run) << lang << ": " << err;
        // The text is kept as typed: zh_TW.UTF-8 is accepted but not shortened or turned into a
        // code here.
        EXPECT_EQ(o.lang, lang);
    }
}

TEST(Options, BadArgumentsAreRefusedWithAReason) {
    // Each row pairs the arguments with a fragment that the error must contain. A lone --script is
    // refused with a message naming --headless, the flag EveryFlagParses passes along with it.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown argument"},
        {{"--headless", "--frames"}, "needs a value"},
        {{"--headless", "--frames", "-3"}, "--frames"},
        {{"--headless", "--frames", "3x"}, "--frames"},
        {{"--screen", "800"}, "--screen"},
        {{"--screen", "0x600"}, "--screen"},
        {{"--dpi", "nan"}, "--dpi"},
        {{"--fps", "0"}, "--fps"},
        {{"--seed", "-1"}, "--seed"},
        {{"--data-dir="}, "non-empty"},
        {{"--headless=yes"}, "takes no value"},
        {{"--script", "a.txt"}, "--headless"},
        {{"--lang", "xx"}, "known language code"},
        {{"--lang", "43"}, "known language code"},
        {{"--lang", "../../etc/passwd"}, "known language code"},
        {{"--lang", "en;rm"}, "known language code"},
        {{"--max-file-mb", "0"}, "--max-file-mb"},
    };
    for (const auto& [args, reason] : cases) {
        Options o;
        std::string err;
        EXPECT_EQ(ParseOptions(args, o, err), ParseResult::Error) << args[0];
        // Several rows begin with the same flag, so the error text is printed too, to tell them
        // apart.
        EXPECT_NE(err.find(reason), std::string::npos) << args[0] << ": " << err;
    }
}
