/*
 * Checks how a video clip is loaded from a JSON file or from a "card:" name, what it then tells of
 * its length, frames and card, and which error a malformed one gives. The fixture puts four images
 * into a temporary assets folder, and the tests write their JSON beside them before asking
 * VideoClip::Find for it. Failures are compared by file, by place inside the JSON and by a piece
 * of the reason. The last test goes below the clip, to the reader of PNG headers.
 */
#include <gtest/gtest.h>

#include "PngBytes.h"
#include "TempAssets.h"
#include "platform/core/ContentError.h"
#include "platform/media/PngInfo.h"
#include "platform/media/VideoClip.h"

namespace {

class VideoClipTest : public ::testing::Test {
protected:
    VideoClipTest() {
        // Written before any clip is loaded: a clip naming an image that is not there fails, as
        // the "/frames/1" case below shows.
        for (const char* f : {"video/a.png", "video/b.png", "video/c.png", "video/d.png"})
            assets.Write(f, PngHeader(64, 32));
    }
    // The error loading `name` gives, or a failure when it loads.
    ContentError ErrorOf(const std::string& name) {
        try {
            VideoClip::Find(name);
        } catch (const ContentException& e) {
            return e.error;
        }
        // Reached only when nothing was thrown. ADD_FAILURE does not leave the function, so the
        // caller still gets an empty error to compare.
        ADD_FAILURE() << name << " loaded";
        return {};
    }
    TempAssets assets;
};

TEST_F(VideoClipTest, FramesAreSpreadOverTheLengthAndTheLastIsHeld) {
    assets.Write(
        "video/walk.json",
        R"({"frameRate": 2, "frames": ["video/a.png", "video/b.png", "video/c.png", "video/d.png"]})");
    const VideoClip& clip = VideoClip::Find("video/walk.json");
    // Four frames at 2 a second: 4 / 2 = 2 s.
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
    EXPECT_FALSE(clip.IsCard());
    EXPECT_EQ(clip.Frames()[1], "video/b.png");
    // Each frame lasts 0.5 s, and a frame begins exactly on its boundary: 0.49 is still frame 0,
    // 0.5 is frame 1. Past the end, at 5.0, the index stays at 3 and does not wrap or run out of
    // the list.
    EXPECT_EQ(clip.FrameAt(0.0), 0);
    EXPECT_EQ(clip.FrameAt(0.49), 0);
    EXPECT_EQ(clip.FrameAt(0.5), 1);
    EXPECT_EQ(clip.FrameAt(1.99), 3);
    EXPECT_EQ(clip.FrameAt(5.0), 3);

    assets.Write("video/slow.json",
                 R"({"length": 8, "frameRate": 2, "frames": ["video/a.png", "video/b.png"]})");
    EXPECT_FLOAT_EQ(VideoClip::Find("video/slow.json").Length(), 8.0f)
        << "a given length wins over the frame rate";
    // Two frames over 8 s last 4 s each, so 4.0 is the first moment of frame 1.
    EXPECT_EQ(VideoClip::Find("video/slow.json").FrameAt(4.0), 1);
}

TEST_F(VideoClipTest, CardsFromAFileOrByName) {
    assets.Write(
        "video/intro.json",
        R"({"length": 38.1, "card": {"text": "Остров", "background": [0, 0, 0.5], "textColor": [1, 1, 0, 0.5]}})");
    const VideoClip& file = VideoClip::Find("video/intro.json");
    EXPECT_TRUE(file.IsCard());
    EXPECT_FLOAT_EQ(file.Length(), 38.1f);
    EXPECT_EQ(file.CardText(), "Остров");
    // A colour of three numbers gets alpha 1; the fourth number of the text colour is its alpha.
    EXPECT_EQ(file.CardBackground(), (Color{0, 0, 0.5f, 1}));
    EXPECT_EQ(file.CardTextColor(), (Color{1, 1, 0, 0.5f}));

    // Only the first colon after the length separates; later ones belong to the text.
    const VideoClip& named = VideoClip::Find("card:12.5:Hello: world");
    EXPECT_FLOAT_EQ(named.Length(), 12.5f);
    EXPECT_EQ(named.CardText(), "Hello: world");
    // Compares addresses: the same length and text give the same clip object, whether it is asked
    // for by name or by Card.
    EXPECT_EQ(&VideoClip::Card(12.5f, "Hello: world"), &named);
    EXPECT_EQ(VideoClip::Card(3).CardText(), "");
}

TEST_F(VideoClipTest, BadClipsNameTheFileAndPlace) {
    // Longer than the 24 bytes that hold a PNG's signature and size, so it is refused for its
    // content.
    assets.Write("video/notpng.png", std::string("GIF89a and more bytes to be long enough"));
    // The place is a JSON pointer and must match exactly, empty meaning the whole document; the
    // reason need only contain the given piece.
    struct Case {
        const char* json;
        const char* place;
        const char* reason;
    };
    // The last row lacks "length" as well, which pins that an unknown key is reported ahead of a
    // missing one.
    const Case cases[] = {
        {R"({"frameRate": 2, "frames": ["video/a.png", "video/gone.png"]})", "/frames/1",
         "assets/video/gone.png"},
        {R"({"frameRate": 2, "frames": ["video/notpng.png"]})", "/frames/0", "not a PNG image"},
        {R"({"frameRate": 2, "frames": ["../outside.png"]})", "/frames/0",
         "leaves the assets folder"},
        {R"({"frames": ["video/a.png"]})", "", "needs \"frameRate\" or \"length\""},
        {R"({"frameRate": 2, "frames": []})", "/frames", "list of image paths"},
        {R"({"length": 2})", "", "either \"frames\" or \"card\""},
        {R"({"length": 2, "card": {}, "frames": ["video/a.png"]})", "",
         "either \"frames\" or \"card\""},
        {R"({"card": {"text": "x"}})", "/length", "needs its length"},
        {R"({"length": 1, "card": {"colour": [1, 1, 1]}})", "/card/colour", "unknown card key"},
        {R"({"length": 1, "card": {"background": [1, 1]}})", "/card/background",
         "expected a colour"},
        {R"({"length": -1, "card": {}})", "/length", "positive"},
        {R"({"lenght": 1, "card": {}})", "/lenght", "unknown video clip key"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "video/bad" + std::to_string(i) + ".json";
        assets.Write(name, std::string(cases[i].json));
        const ContentError e = ErrorOf(name);
        EXPECT_EQ(e.file, "assets/" + name) << cases[i].json;
        EXPECT_EQ(e.place, cases[i].place) << cases[i].json;
        EXPECT_NE(e.reason.find(cases[i].reason), std::string::npos)
            << cases[i].json << " → " << e.ToString();
    }
    EXPECT_EQ(ErrorOf("video/missing.json").file, "assets/video/missing.json");
    // A card has no file, so the error carries the whole name instead. Missing, unreadable, zero
    // and negative lengths are all refused.
    for (const char* card : {"card:", "card:x", "card:0", "card:-2:text"})
        EXPECT_EQ(ErrorOf(card).file, card);
}

TEST(PngInfo, ReadsTheSizeFromTheHeader) {
    TempAssets assets;
    assets.Write("p.png", PngHeader(640, 480));
    const PngInfo info = PngInfo::Read(assets.Root() / "p.png");
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
    auto cut = PngHeader(1, 1);
    // A PNG holds its width in bytes 16 to 19 and its height in bytes 20 to 23, so 20 bytes end
    // just before the height.
    cut.resize(20);
    assets.Write("short.png", cut);
    EXPECT_THROW(PngInfo::Read(assets.Root() / "short.png"), ContentException);
    // One zero side is enough to refuse the image, though the other is valid.
    assets.Write("zero.png", PngHeader(0, 5));
    EXPECT_THROW(PngInfo::Read(assets.Root() / "zero.png"), ContentException);
}

}  // namespace
