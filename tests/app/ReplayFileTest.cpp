// Reading a replay back: a recording cut short by a kill keeps its whole frames; a damaged file
// is refused with the line that is wrong.
#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"
#include "app/Replay.h"

namespace {

// Loads small hand-written replays and checks what the player keeps or refuses. A test joins this
// header to a body, writes the result to a temporary file and loads it. The header also carries an
// empty value and an unknown key, and neither may stop the load.
const char* kHeader =
    "sniper-replay 1\nbuild abc\ncontent 0123\nseed 42\nwindow 800 600\nscene All_Evns\nsdk-profile \n"
    "overlays window\nstore fresh\nfuture-key whatever\nstart\n";

// The unnamed stream is destroyed at the end of its statement, so the file is flushed and closed
// before the path is returned. Cases share one file name, hence the truncation.
std::filesystem::path Write(const std::filesystem::path& dir, const std::string& text) {
    const auto file = dir / "r.replay";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
}

}  // namespace

TEST(ReplayFile, KeepsTheHeaderAndTheWholeFramesOfACutRecording) {
    const auto dir = testing_support::MakeTempDir("replay-file");
    // An "f" line closes a frame, and the events before it belong to that frame. The first body
    // has two such lines and gives 2. In the third, "f 0.01" would parse as a number but lacks its
    // newline, so it may be a cut-off longer number and only 1 frame counts.
    struct Case {
        const char* body;
        long frames;
    } cases[] = {
        {"b 1 Fire\nf 0.0166666675\na -3 Mouse X\nf 0.02\n", 2},
        {"f 0.0166666675\ns 1 00ff 0000abcd:00000001\nb 1 Fire\n", 1},  // the killed frame's events
        {"f 0.0166666675\nf 0.01", 1},                                  // a frame line cut short
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const app::ReplayPlayer p = app::ReplayPlayer::Load(Write(dir, std::string(kHeader) + c.body));
        EXPECT_EQ(p.frameCount(), c.frames);
        EXPECT_EQ(p.header().seed, 42u);
        EXPECT_EQ(p.header().width, 800);
        EXPECT_EQ(p.header().height, 600);
        EXPECT_EQ(p.header().scene, "All_Evns");
        EXPECT_TRUE(p.header().overlays);
        EXPECT_TRUE(p.header().freshStore);
    }
    std::filesystem::remove_all(dir);
}

TEST(ReplayFile, RefusesADamagedFileNamingTheLine) {
    const auto dir = testing_support::MakeTempDir("replay-bad");
    struct Case {
        std::string text, says;
    } cases[] = {
        {"not a replay\n", ":1: not a replay"},
        {"sniper-replay 1\nseed 1\n", "no \"start\" line"},
        {"sniper-replay 1\nwindow 12\nstart\n", ":2: expected \"window WIDTH HEIGHT\""},
        {std::string(kHeader) + "f fast\n", ":12: expected \"f SECONDS\""},
        {std::string(kHeader) + "s 1 00\n", ":12: a checksum before the first frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            app::ReplayPlayer::Load(Write(dir, c.text));
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}
