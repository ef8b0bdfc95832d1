// Pictures of the shipped scenes, drawn by the real window (offscreen) at a fixed frame time,
// checked for what a player must see in them rather than for exact pixels.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/FrontEnd.h"
#include "frontend/ViewCamera.h"
#include "game/GameSetup.h"
#include "platform/assets/Assets.h"
#include "platform/prefs/PrefsStore.h"
#include "support/DriverLeaks.h"
#include "support/TempDir.h"

namespace {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    Rgb At(int x, int y) const {  // from the top-left corner, as the file stores it
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The share of pixels in the box (clamped to the picture) that pass `test`.
    double Share(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0);
        x1 = std::min(x1, width), y1 = std::min(y1, height);
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) hits += test(At(x, y));
        return all ? static_cast<double>(hits) / all : 0.0;
    }
};

bool Sea(Rgb c) {
    return c.b > c.r + 40 && c.b >= c.g;
}
bool Grass(Rgb c) {
    return c.g > c.r + 15 && c.g > c.b + 15;
}
bool Sky(Rgb c) {
    return c.b > 180 && c.b > c.r + 20;
}
bool CapRed(Rgb c) {
    return c.r > 120 && c.g < c.r / 2 && c.b < c.r / 2;
}
bool CapViolet(Rgb c) {
    return c.b > c.g + 40 && c.r > c.g + 20;
}
bool White(Rgb c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

struct Shot {
    std::string scene;
    std::string view;  // "x y z yaw pitch [far]", or empty for the scene's own camera
    int width = 1280, height = 720;
    int frame = 10;
    bool introSeen = true;  // a first start shows the intro's card over everything
};

Picture Take(const Shot& shot) {
    const std::filesystem::path dir = MakeTempDir("isle-picture");
    const std::string file = (dir / "shot.png").string();
    setenv("ISLE_SCREENSHOT", file.c_str(), 1);
    setenv("ISLE_SCREENSHOT_FRAME", std::to_string(shot.frame).c_str(), 1);
    setenv("ISLE_SCREENSHOT_SIZE",
           (std::to_string(shot.width) + "x" + std::to_string(shot.height)).c_str(), 1);
    if (shot.view.empty())
        unsetenv("ISLE_SCREENSHOT_VIEW");
    else
        setenv("ISLE_SCREENSHOT_VIEW", shot.view.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    RunOptions options;
    options.scene = shot.scene;
    options.dataDir = (dir / "data").string();
    if (shot.introSeen) {
        std::filesystem::create_directories(options.dataDir);
        PrefsStore::Open(dir / "data" / PrefsStore::fileName)->SetString("Intro", "true");
    }
    Picture picture;
    int code = 0;
    {
        [[maybe_unused]] const DriverLeaksIgnored driverLeaks;
        code = FrontEnd::Run(options, [](World& world) { SetUpGame(world); });
    }
    EXPECT_EQ(code, 0);
    int channels = 0;
    if (unsigned char* data =
            stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3)) {
        picture.pixels.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(data);
    }
    std::filesystem::remove_all(dir);
    return picture;
}

// A picture of a scene of tests/frontend/fixtures/assets.
Picture TakeFixture(const Shot& shot) {
    const std::filesystem::path saved = Assets::Root();
    Assets::SetRoot(std::filesystem::path(ISLE_TEST_DIR) / "fixtures" / "assets");
    Picture picture = Take(shot);
    Assets::SetRoot(saved);
    return picture;
}

// The eye of a shot's view "x y z yaw pitch" (yaw 0 looks along +z, 90 along +x; pitch down).
ViewCamera Eye(glm::vec3 position, float yawDegrees, float pitchDegrees) {
    const float yaw = glm::radians(yawDegrees), pitch = glm::radians(pitchDegrees);
    ViewCamera eye;
    eye.position = position;
    eye.forward = {std::sin(yaw) * std::cos(pitch), -std::sin(pitch),
                   std::cos(yaw) * std::cos(pitch)};
    eye.up = {std::sin(yaw) * std::sin(pitch), std::cos(pitch), std::cos(yaw) * std::sin(pitch)};
    return eye;
}

// Where a world point shows in a picture taken from `camera`, in pixels from the top-left.
glm::ivec2 Project(const ViewCamera& camera, glm::vec3 point, int width, int height) {
    const glm::vec4 clip =
        camera.Projection(static_cast<float>(width) / static_cast<float>(height)) * camera.View() *
        glm::vec4(point, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x + 1.0f) * 0.5f * static_cast<float>(width)),
            static_cast<int>((1.0f - ndc.y) * 0.5f * static_cast<float>(height))};
}

}  // namespace

TEST(PictureTest, TheMenuShowsTheIslandOverTheSeaBehindItsButtons) {
    const Picture p = Take({"Menu", ""});
    ASSERT_EQ(p.width, 1280);
    EXPECT_GT(p.Share(0, 0, 1280, 120, Sky), 0.6);         // sky on top
    EXPECT_GT(p.Share(0, 600, 1280, 720, Sea), 0.8);       // the sea's band below
    EXPECT_GT(p.Share(0, 250, 1280, 360, Grass), 0.15);    // the island on the horizon
    EXPECT_GT(p.Share(460, 180, 820, 260, White), 0.015);  // the first button's caption
}

// The player's first view: the mushrooms and the pile on the path in front of the start, each
// in its own cap colour where it stands, grass around them, and at a phone's shape too.
TEST(PictureTest, TheIslandStartShowsTheMushroomsWhereTheyStand) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1560, 720)}) {
        SCOPED_TRACE(size.x);
        const Picture p = Take({"Island", "94 22.8 47 0 20", size.x, size.y});
        ViewCamera eye;
        eye.position = {94, 22.8f, 47};
        const float pitch = glm::radians(20.0f);
        eye.forward = {0, -std::sin(pitch), std::cos(pitch)};
        eye.up = {0, std::cos(pitch), std::sin(pitch)};
        for (glm::vec3 cap : {glm::vec3(93, 21.42f, 50), glm::vec3(95, 21.42f, 50)}) {
            const glm::ivec2 at = Project(eye, cap, size.x, size.y);
            EXPECT_GT(p.Share(at.x - 12, at.y - 12, at.x + 12, at.y + 12, CapRed), 0.3)
                << at.x << ", " << at.y;
        }
        EXPECT_GT(p.Share(0, size.y / 4, size.x, size.y / 2, Grass), 0.6);  // the meadow beyond
    }
}

// The violet of the final mushroom, shown on the arena's sign before the boss leaves the real one.
TEST(PictureTest, TheFinalMushroomIsVioletAndTheSeaMeetsTheShore) {
    const glm::vec3 from(127.5f, 22.8f, 54.5f), cap(127.5f, 21.65f, 58.5f);
    const Picture near = Take({"Island", "127.5 22.8 54.5 0 15"});
    ViewCamera eye;
    eye.position = from;
    const float pitch = glm::radians(15.0f);
    eye.forward = {0, -std::sin(pitch), std::cos(pitch)};
    eye.up = {0, std::cos(pitch), std::sin(pitch)};
    const glm::ivec2 at = Project(eye, cap, near.width, near.height);
    EXPECT_GT(near.Share(at.x - 12, at.y - 12, at.x + 12, at.y + 12, CapViolet), 0.3);

    // From the south beach out to sea: sand and foam near, open water toward the horizon.
    const Picture coast = Take({"Island", "95 21.5 -92 180 6 300"});
    EXPECT_GT(coast.Share(0, 310, 1280, 420, Sea), 0.6);
    EXPECT_GT(coast.Share(0, 0, 1280, 200, Sky), 0.6);
}

// From the east beach over the waves toward the boat's pier: near the beach the water is the
// waves' own mesh, deep and green-blue, not the pale haze behind a hole in the flat sea.
TEST(PictureTest, TheEastBeachLooksOutOverTheWaves) {
    auto deepWater = [](Rgb c) { return c.r < 80 && c.g > c.r + 40 && c.b > c.r + 50; };
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1560, 720)}) {
        SCOPED_TRACE(size.x);
        const Picture p = Take({"Island", "246 23 44 90 14", size.x, size.y});
        EXPECT_GT(p.Share(size.x * 3 / 5, 440, size.x, 490, deepWater), 0.8);
        EXPECT_GT(p.Share(0, 0, size.x, 150, Sky), 0.6);
    }
}

// A tree standing behind the eye, out of the view, still shades the ground in front of it: the
// shadow's casters come from the shadow map's own box, not from what the camera sees.
TEST(PictureTest, ATreeBehindTheEyeShadesTheGroundInView) {
    auto shadedGrass = [](Rgb c) { return c.g > c.r + 10 && c.g > c.b + 10 && c.g < 100; };
    // Above the meadow south of the start, looking down and away from the sun, a tree at the
    // back (13.75, 21.27, −2.66): its shadow falls on the ground nearest the eye, at the foot of
    // the picture, and the grass farther off, above it, is in the sun.
    const Picture p = Take({"Island", "10.72 24.5 -5.98 222 55"});
    EXPECT_GT(p.Share(300, 590, 700, 710, shadedGrass), 0.6) << "the tree's shadow";
    EXPECT_GT(p.Share(280, 220, 980, 420, Grass), 0.9) << "sunlit grass beyond it";
    EXPECT_LT(p.Share(280, 220, 980, 420, shadedGrass), 0.05);
}

TEST(PictureTest, TheIntroCardCoversTheIslandOnAFirstStart) {
    const Picture p = Take({"Island", "", 1280, 720, 20, false});
    auto black = [](Rgb c) { return c.r + c.g + c.b < 30; };
    EXPECT_GT(p.Share(300, 150, 980, 300, black), 0.95);  // the card
    EXPECT_GT(p.Share(500, 330, 780, 390, White), 0.03);  // its title
    EXPECT_EQ(p.Share(0, 360, 1280, 720, Grass), 0.0);    // no island through it
    // nor the label standing on the signpost by the start
    EXPECT_GT(p.Share(900, 305, 1090, 350, black), 0.99);
    // nor the HUD's buttons and counter along the edges
    EXPECT_GT(p.Share(0, 0, 1280, 150, black), 0.99);
    EXPECT_GT(p.Share(0, 560, 1280, 720, black), 0.99);
}

// The titles roll their lines up a dark screen: at 0.67 s the first, large line has come up
// from the bottom edge into the lower third, and nothing of the world shows through.
TEST(PictureTest, TheTitlesRollTheirLinesUpADarkScreen) {
    const Picture p = Take({"StoryTitles", "", 1280, 720, 40});
    auto dark = [](Rgb c) { return c.r + c.g + c.b < 90; };
    auto ink = [](Rgb c) { return c.r > 200 && c.g > 190 && c.b > 150; };
    EXPECT_GT(p.Share(0, 0, 1280, 480, dark), 0.98);
    EXPECT_GT(p.Share(540, 520, 740, 620, ink), 0.05);
    EXPECT_EQ(p.Share(0, 0, 1280, 200, ink), 0.0);  // the later lines are still below
}

// Figures move their parts: the troll's club swings up from where it hung as its attack plays,
// and the walking Gribman under its red cap is on its way.
TEST(PictureTest, AFigureSwingsItsArmAsItsAttackPlays) {
    const Picture early = Take({"StoryFigures", "", 1280, 720, 10});
    const Picture late = Take({"StoryFigures", "", 1280, 720, 40});
    EXPECT_GT(early.Share(735, 200, 790, 290, Sky), 0.9);     // the arm still low
    EXPECT_LT(late.Share(735, 200, 790, 290, Sky), 0.6);      // the club raised into the sky
    EXPECT_GT(late.Share(400, 320, 540, 400, CapRed), 0.07);  // the cap, its lit top
}

// Enemies fight and fall where a player sees it: the troll's club drawn back overhead at the top
// of its wind-up, and the robed boss, standing as its death begins, lying down at its end
// (fixture scenes of every figure in one act: FightsAttack, FightsDeath).
TEST(PictureTest, AnEnemyWindsUpOverheadAndLiesDownWhenItDies) {
    const std::filesystem::path saved = Assets::Root();
    Assets::SetRoot(std::filesystem::path(ISLE_TEST_DIR) / "fixtures" / "assets");
    const Picture rest = Take({"FightsAttack", "", 1280, 720, 2});
    const Picture windUp = Take({"FightsAttack", "", 1280, 720, 36});
    const Picture falling = Take({"FightsDeath", "", 1280, 720, 2});
    const Picture dead = Take({"FightsDeath", "", 1280, 720, 36});
    Assets::SetRoot(saved);
    EXPECT_GT(rest.Share(35, 185, 90, 280, Sky), 0.9);
    EXPECT_LT(windUp.Share(35, 185, 90, 280, Sky), 0.75);    // the club up above the troll's head
    EXPECT_LT(falling.Share(770, 240, 840, 320, Sky), 0.6);  // the boss still on its feet
    EXPECT_GT(dead.Share(770, 240, 840, 320, Sky), 0.9);     // and then down on the ground
}

// A flashlight pointing down lights its spot on the ground; the same ground out of its cone
// has only the sun. A spark hanging in the air glows over the ground behind it.
TEST(PictureTest, AFlashlightLightsItsSpotAndSparksGlow) {
    const Picture p = TakeFixture({"Lamp", ""});
    ViewCamera eye;
    eye.position = {0, 6, -6};
    eye.forward = glm::normalize(glm::vec3(0, -1, 1));
    eye.up = glm::normalize(glm::vec3(0, 1, 1));
    auto brightness = [&](glm::vec3 at) {
        const glm::ivec2 px = Project(eye, at, p.width, p.height);
        const Rgb c = p.At(px.x, px.y);
        return c.r + c.g + c.b;
    };
    EXPECT_GT(brightness({-3, 0.1f, 0}), brightness({3, 0.1f, 0}) + 90);
    const glm::ivec2 sparks = Project(eye, {0, 2.5f, 3}, p.width, p.height);
    const Rgb glow = p.At(sparks.x, sparks.y);
    EXPECT_GT(glow.r, 230);
    EXPECT_GT(glow.r, glow.b + 60);  // warm
}

// What glows gives off its own light: an ember under a roof's shadow is as bright as one in the
// sun, where a plain ball of the same colour is plainly darker in the shade (fixture: Embers).
TEST(PictureTest, AnEmberIsAsBrightInShadeAsInTheSun) {
    // From the sun's side, so the plain balls show their lit faces.
    const Picture p = TakeFixture({"Embers", "0 2.5 7 180 10"});
    const ViewCamera eye = Eye({0, 2.5f, 7}, 180, 10);
    // The mean brightness of a small box round where a point shows.
    auto brightness = [&](glm::vec3 at) {
        const glm::ivec2 px = Project(eye, at, p.width, p.height);
        int sum = 0, count = 0;
        for (int y = px.y - 4; y <= px.y + 4; ++y)
            for (int x = px.x - 4; x <= px.x + 4; ++x, ++count) {
                const Rgb c = p.At(x, y);
                sum += c.r + c.g + c.b;
            }
        return sum / count;
    };
    const int emberSun = brightness({-1, 0.6f, 0}), emberShade = brightness({1, 0.6f, 0});
    const int ballSun = brightness({-5, 0.6f, 0}), ballShade = brightness({5, 0.6f, 0});
    EXPECT_GT(ballSun, ballShade + 60) << "the roof's shadow falls on the balls at x > 0";
    EXPECT_NEAR(emberShade, emberSun, 12);
    EXPECT_GT(emberShade, ballSun) << "brighter than lit paint";
}

// Off the far shore the sea's tint deepens evenly on past the end of the bank's underwater
// slope (x 328.5): no line where the shallow band stops, and still deep water beyond it.
TEST(PictureTest, TheSeaDeepensEvenlyPastTheEndOfAShoresSlope) {
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1560, 720)}) {
        SCOPED_TRACE(size.x);
        const Picture p = Take({"Island", "318 30 30 90 40", size.x, size.y});
        const ViewCamera eye = Eye({318, 30, 30}, 90, 40);
        const int shallow = Project(eye, {331, 18.5f, 30}, size.x, size.y).y;
        const int deep = Project(eye, {323, 18.5f, 30}, size.x, size.y).y;
        ASSERT_LT(shallow + 64, deep);
        // The mean green of 16-pixel bands of rows across the middle of the picture (the
        // ripples' noise averaged out), from the shallow side out.
        std::vector<double> green;
        for (int y = shallow; y + 16 <= deep; y += 16) {
            double sum = 0;
            int count = 0;
            for (int yy = y; yy < y + 16; ++yy)
                for (int x = size.x * 3 / 10; x < size.x * 7 / 10; x += 2, ++count)
                    sum += p.At(x, yy).g;
            green.push_back(sum / count);
        }
        for (size_t i = 0; i + 1 < green.size(); ++i)
            EXPECT_LT(std::abs(green[i] - green[i + 1]), 12.0) << "a step at band " << i;
        EXPECT_GT(green.front(), green.back() + 20.0) << "shallow near the shore, deep beyond";
    }
}
