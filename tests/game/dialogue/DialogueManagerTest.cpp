/*
 * Runs whole dialogues through the DialogueManager, with a rig that supplies a screen, a voice
 * source, a graph builder and a record of raised events. Starting picks a start node and follows
 * its link; lines and choices then wait for game time or a skip, and end nodes close, repeat, go
 * back or restart. The runner keeps the current and the previous node, and most expectations
 * follow from those two. A wait is carried on by frames, which last 1/60 s here, so durations are
 * checked by counting them. Tests that use random draws seed the shared generator themselves.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DialogueRunnerRig.h"
#include "dialogue/graph/NodeRecords.h"
#include "platform/assets/Assets.h"
#include "platform/core/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Cursor.h"
#include "support/LogCapture.h"

using namespace COLLOQUY;
using dialogue_test::DialogueRunnerRig;
using dialogue_test::GraphBuilder;
using Strings = std::vector<std::string>;

namespace {

class DialogueManagerTest : public ::testing::Test, public DialogueRunnerRig {
protected:
    // The time scale is global, so a test that stops time must not leave it stopped for the next
    // one, even if it fails halfway.
    void TearDown() override { Time::SetTimeScale(1.0f); }
};

// The value the generator gives after `draws` draws from a fresh seed.
uint32_t NthDrawAfterSeed(uint64_t seed, int draws) {
    // Reseeds the shared generator, so callers work out the values they expect first and seed
    // again before the code under test. With draws = 1 the first number is thrown away and the
    // second returned.
    Random::Seed(seed);
    for (int i = 0; i < draws; ++i) Random::Next();
    return Random::Next();
}

TEST_F(DialogueManagerTest, CreationPublishesTheRunnerAndFindsScreenAndVoice) {
    DialogueManager& r = MakeAll();
    EXPECT_EQ(DialogueManager::Instance().Get(), &r);
    EXPECT_EQ(r.dialogueUIManager.Get(), screen);
    EXPECT_EQ(r.audioSource.Get(), r.GetObject().GetComponent<AudioSource>());
}

TEST_F(DialogueManagerTest, AScreenMadeAfterTheRunnerIsFetchedAtStart) {
    DialogueManager& r = MakeRunner();
    // The runner looked for a screen when it was created and found none; starting a dialogue has
    // to look again.
    EXPECT_FALSE(r.dialogueUIManager);
    MakeScreen();
    b.Start("s");
    b.Line("l", "Hi.", 0);
    b.Link("s", "l");
    r.StartDialogue(&b.graph);
    EXPECT_EQ(r.dialogueUIManager.Get(), screen);
    EXPECT_EQ(Line(), "Hi.");
}

TEST_F(DialogueManagerTest, StartShowsTheFirstLineThenTheScreenThenRaisesStart) {
    DialogueManager& r = MakeAll();
    DialogueCharacterSO vera;
    vera.characterName = dialogue_test::Texts("Vera", "Wiera");
    vera.textColor = {1.0f, 0.5f, 0.0f};
    b.Start("s");
    b.Line("l", "Hello.", 0, &vera);
    b.Link("s", "l");
    // The listener runs inside StartDialogue, so it sees whether the screen was already visible
    // when the event was raised.
    r.StartDialogueEvent.AddListener(
        [this] { EXPECT_TRUE(canvas->ActiveSelf()) << "shown before the event"; });
    r.StartDialogue(&b.graph);
    EXPECT_EQ(r.dialogueContainer, &b.graph);
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_TRUE(skip->ActiveSelf());
    // The speaker's colour is written with six digits, without alpha; 0.5 becomes 80.
    EXPECT_EQ(screen->prefixText, "<color=#FF8000>Vera: </color>");
    EXPECT_EQ(Line(), "Hello.");
    EXPECT_EQ(events, Strings{"start"});
    // The parts are set on the screen at once, but the text box shows them joined together after a
    // frame.
    Frames();
    EXPECT_EQ(textBox->GetText(), "<color=#FF8000>Vera: </color>Hello.");
}

TEST_F(DialogueManagerTest, SelectedLanguageChoosesNameLineAndAnswersAtEachLookup) {
    DialogueManager& r = MakeAll();
    DialogueCharacterSO vera;
    vera.characterName = dialogue_test::Texts("Vera", "Wiera");
    b.Start("s");
    b.Choice("c", "Which?", 0, {{"e", "This"}});
    b.End("e");
    b.graph.DialogueChoiceNodeDatas[0].Character = &vera;
    b.Link("s", "c");
    languages.selectedLang = SystemLanguage::Polish;
    r.StartDialogue(&b.graph);
    EXPECT_EQ(screen->prefixText, "<color=#CCCCCC>Wiera: </color>");
    EXPECT_EQ(Line(), "Which? (pl)");
    // The question was shown in Polish, and the switch comes before the answers are built; they
    // must use the language selected at that moment.
    languages.selectedLang = SystemLanguage::English;
    r.SkipDialogue();
    EXPECT_EQ(AnswerLabels(), Strings{"This"});
    // A language the settings do not list reads slot 0.
    languages.selectedLang = SystemLanguage::Russian;
    // Without an argument the graph set earlier is used again.
    r.StartDialogue();
    EXPECT_EQ(Line(), "Which?");
}

TEST_F(DialogueManagerTest, OneStartNodeDrawsNothingAndReturnToStartAlwaysDraws) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("l", "Again.", 0);
    b.End("back", EndNodeType::ReturnToStart);
    b.Link("s", "l");
    b.Link("l", "back");
    // Both expected numbers are taken before the seeding below, because finding them disturbs the
    // generator.
    const uint32_t first = NthDrawAfterSeed(99, 0);
    const uint32_t second = NthDrawAfterSeed(99, 1);

    Random::Seed(99);
    r.StartDialogue(&b.graph);
    // If the next number is still the first of the seed, choosing among one start node used none.
    EXPECT_EQ(Random::Next(), first) << "the start drew a number";

    Random::Seed(99);
    r.SkipDialogue();  // on to ReturnToStart, one draw, back to the same line
    // The second number of the seed means exactly one was used on the way, although there is a
    // single start node to choose.
    EXPECT_EQ(Random::Next(), second);
    EXPECT_EQ(Line(), "Again.");
    EXPECT_EQ(events, Strings{"start"}) << "returning to the start raises nothing";
}

TEST_F(DialogueManagerTest, ThreeStartNodesAreDrawnAlike) {
    DialogueManager& r = MakeAll();
    for (const char* n : {"a", "b", "c"}) {
        b.Start(std::string("s") + n);
        // The line's text is its own letter, so its first character gives the counter to raise:
        // 'a' is 0, 'b' is 1, 'c' is 2.
        b.Line(n, n, 0);
        b.Link(std::string("s") + n, n);
    }
    r.SetupDialogue(&b.graph);
    Random::Seed(5);
    std::array<int, 3> counts{};
    for (int i = 0; i < 3000; ++i) {
        r.StartDialogue();
        ++counts[static_cast<size_t>(Line()[0] - 'a')];
    }
    for (int c : counts) {
        // 3000 starts over three nodes average 1000 each, and a tenth either way is allowed. The
        // fixed seed makes the counts the same on each run.
        EXPECT_GT(c, 900);
        EXPECT_LT(c, 1100);
    }
}

TEST_F(DialogueManagerTest, AnEndRightAfterTheStartLeavesTheScreenShownAndRaisesEndThenStart) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.End("e");
    b.Link("s", "e");
    // No line runs in this graph, so the old text shows that nothing wrote to the screen.
    screen->fullText = "from before";
    r.StartDialogue(&b.graph);
    // The end node is reached while the start is still being followed, so its event comes first
    // and hides the screen; the start then shows it and raises its own event.
    EXPECT_EQ(events, (Strings{"end", "start"}));
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_EQ(Line(), "from before");
}

TEST_F(DialogueManagerTest, AGraphWithoutStartNodesDoesNotStart) {
    DialogueManager& r = MakeAll();
    b.Line("l", "Orphan.", 0);
    r.StartDialogue(&b.graph);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_TRUE(events.empty());
    // The graph is taken over even though the start fails, so it is the one a later start without
    // an argument would use.
    EXPECT_EQ(r.dialogueContainer, &b.graph);
}

TEST_F(DialogueManagerTest, ALineWithDurationMovesOnAfterThatMuchGameTimeOnce) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("one", "One.", 0.5f);
    b.Line("two", "Two.", 0);
    b.Link("s", "one");
    b.Link("one", "two");
    r.StartDialogue(&b.graph);
    Frames(29);  // 29/60 s
    EXPECT_EQ(Line(), "One.");
    // 31/60 s is just past the half second, where 29/60 s was just short of it.
    Frames(2);
    EXPECT_EQ(Line(), "Two.");
    // Moving on makes the line that was left the previous one, which is what a GoBack end relies
    // on.
    EXPECT_EQ(r.lastDialogueNodeData, &b.graph.DialogueNodeDatas[0]);
}

TEST_F(DialogueManagerTest, TimeScaleZeroHoldsALine) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("one", "One.", 0.5f);
    b.Line("two", "Two.", 0);
    b.Link("s", "one");
    b.Link("one", "two");
    r.StartDialogue(&b.graph);
    Time::SetTimeScale(0.0f);
    // Two seconds of frames pass with no game time, so a half-second wait does not advance.
    Frames(120);
    EXPECT_EQ(Line(), "One.");
    Time::SetTimeScale(1.0f);
    // Nearly the full duration is still needed, which shows the paused frames did not count
    // towards it.
    Frames(31);
    EXPECT_EQ(Line(), "Two.");
}

TEST_F(DialogueManagerTest, DurationZeroHoldsUntilSkipped) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("one", "One.", 0);
    b.Line("two", "Two.", 0);
    b.Link("s", "one");
    b.Link("one", "two");
    r.StartDialogue(&b.graph);
    // Ten seconds are far beyond any short default wait; a duration of zero means the line stays
    // until skipped.
    Frames(600);
    EXPECT_EQ(Line(), "One.");
    r.SkipDialogue();
    EXPECT_EQ(Line(), "Two.");
}

TEST_F(DialogueManagerTest, SkipDuringTheWaitMovesOnOnceAndTheWaitDoesNotMoveAgain) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("one", "One.", 1.0f);
    b.Line("two", "Two.", 0);
    b.Line("three", "Three.", 0);
    b.Link("s", "one");
    b.Link("one", "two");
    b.Link("two", "three");
    r.StartDialogue(&b.graph);
    Frames(10);
    r.SkipDialogue();
    EXPECT_EQ(Line(), "Two.");
    // Two seconds cover the rest of the first line's wait. If it still acted, it would continue
    // from the current line and show "Three."
    Frames(120);
    EXPECT_EQ(Line(), "Two.");
}

TEST_F(DialogueManagerTest, ANegativeDurationMovesOnByItself) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("one", "One.", -1.0f);
    b.Line("two", "Two.", 0);
    b.Link("s", "one");
    b.Link("one", "two");
    r.StartDialogue(&b.graph);
    // The line is shown first even with a negative duration; the move waits for the next frame.
    EXPECT_EQ(Line(), "One.");
    Frames();
    EXPECT_EQ(Line(), "Two.");
}

TEST_F(DialogueManagerTest, AChoiceWithDurationZeroShowsItsAnswersOnALaterFrameAndFreesThePointer) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("l", "Look.", 0);
    b.Choice("c", "Pick one.", 0, {{"e", "First"}, {"e", "Second"}});
    b.End("e");
    b.Link("s", "l");
    b.Link("l", "c");
    r.StartDialogue(&b.graph);
    // Locked on purpose, so that the release further down can be credited to the answers
    // appearing.
    Cursor::SetLockState(CursorLockMode::Locked);
    // Reached from this frame's Tick, before the frame's routines run.
    r.SkipDialogueEvent.AddListener([&] { r.SkipDialogue(); });
    PressKey(Key::E);
    EXPECT_EQ(Line(), "Pick one.");
    // Even a zero wait is finished by a routine on a later frame, so on the frame of the key press
    // there are no answers, the skip button is visible and the pointer is locked.
    EXPECT_TRUE(Answers().empty());
    EXPECT_TRUE(skip->ActiveSelf());
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
    Frames();
    EXPECT_EQ(AnswerLabels(), (Strings{"First", "Second"}));
    EXPECT_FALSE(skip->ActiveSelf());
    EXPECT_FALSE(slider->GetObject().ActiveSelf());
    EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
    // The pointer state is shared between tests.
    Cursor::Reset();
}

TEST_F(DialogueManagerTest, AnswersStayUntilPickedAndLeadWhereTheirPortSays) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Choice("c", "Where to?", 0.5f, {{"left", "Left"}, {"right", ""}});
    b.Line("left", "Went left.", 0);
    b.Line("right", "Went right.", 0);
    b.Link("s", "c");
    // This link must not matter for the pick below, because an answer follows its own port.
    b.Link("left", "right");
    // The second answer has no text for the slot: its button shows an empty label.
    b.graph.DialogueChoiceNodeDatas[0].DialogueNodePorts[1].TextLanguage.clear();
    r.StartDialogue(&b.graph);
    // 20/60 s is below the half second and 40/60 s is above it, so the answers appear during the
    // second run.
    Frames(20);
    EXPECT_TRUE(Answers().empty());
    Frames(20);
    EXPECT_EQ(AnswerLabels(), (Strings{"Left", ""}));
    // A line would have moved on by now; a choice keeps waiting for an answer after its duration.
    Frames(600);
    EXPECT_EQ(Line(), "Where to?");
    EXPECT_EQ(Answers().size(), 2u);
    PressAnswer(1);
    EXPECT_EQ(Line(), "Went right.");
    EXPECT_TRUE(skip->ActiveSelf());
    // Old buttons leave during a frame, so they are counted after it.
    Frames();
    EXPECT_TRUE(Answers().empty()) << "a line removes the answers";
}

TEST_F(DialogueManagerTest, SkipOnAChoiceShowsItsAnswersAtOnceAndBuildsThemAgain) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Choice("c", "Well?", 5, {{"e", "Yes"}});
    b.End("e");
    b.Link("s", "c");
    r.StartDialogue(&b.graph);
    // The five-second wait has barely begun, so the answers come from the skip.
    r.SkipDialogue();
    EXPECT_EQ(AnswerLabels(), Strings{"Yes"});
    SceneObject* before = Answers()[0];
    r.SkipDialogue();
    Frames();
    // One button and not two: the rebuild removes the old set. The earlier pointer is compared by
    // address and not followed, as its object may be gone.
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_NE(Answers()[0], before);
}

TEST_F(DialogueManagerTest, GoBackTwiceAlternatesBetweenTheLastTwoLines) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("a", "A.", 0);
    b.Line("b", "B.", 0);
    b.End("back", EndNodeType::GoBack);
    b.Link("s", "a");
    b.Link("a", "b");
    b.Link("b", "back");
    r.StartDialogue(&b.graph);
    r.SkipDialogue();
    EXPECT_EQ(Line(), "B.");
    r.SkipDialogue();  // B -> GoBack: A again
    EXPECT_EQ(Line(), "A.");
    // Going back is an ordinary move: A becomes current and B, at index 1, becomes previous. The
    // next trip to B makes A previous again, so GoBack from there returns to A.
    EXPECT_EQ(r.lastDialogueNodeData, &b.graph.DialogueNodeDatas[1]);
    r.SkipDialogue();  // A -> B
    EXPECT_EQ(Line(), "B.");
    r.SkipDialogue();
    EXPECT_EQ(Line(), "A.");
}

TEST_F(DialogueManagerTest, RepeatRunsTheNodeThatLedThereAgain) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("a", "A.", 0);
    b.End("again", EndNodeType::Repeat);
    b.Link("s", "a");
    b.Link("a", "again");
    r.StartDialogue(&b.graph);
    r.SkipDialogue();
    EXPECT_EQ(Line(), "A.");
    EXPECT_EQ(r.currentDialogueNodeData, &b.graph.DialogueNodeDatas[0]);
    // Running A again from A makes it both the current and the previous node, so a GoBack would
    // also stay on it.
    EXPECT_EQ(r.lastDialogueNodeData, &b.graph.DialogueNodeDatas[0]);
}

TEST_F(DialogueManagerTest, RepeatAndGoBackBeforeAnyLineChangeNothing) {
    DialogueManager& r = MakeAll();
    // The runner keeps pointers into the graphs, so they outlive the loop.
    std::array<GraphBuilder, 2> graphs;
    for (size_t i = 0; i < graphs.size(); ++i) {
        const EndNodeType type = i == 0 ? EndNodeType::Repeat : EndNodeType::GoBack;
        GraphBuilder& g = graphs[i];
        g.Start("s");
        g.End("e", type);
        g.Link("s", "e");
        // Marks the screen, so any line or choice that ran would be noticed.
        screen->fullText = "kept";
        r.StartDialogue(&g.graph);
        EXPECT_EQ(Line(), "kept");
        // There is no current or previous node to return to yet, and these end types do nothing
        // then.
        EXPECT_EQ(r.currentDialogueNodeData, nullptr);
    }
}

TEST_F(DialogueManagerTest, EndHidesTheScreenAndKeepsEverythingElse) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("l", "Bye.", 0);
    b.End("e");
    b.Link("s", "l");
    b.Link("l", "e");
    r.StartDialogue(&b.graph);
    r.SkipDialogue();
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_EQ(events, (Strings{"start", "end"}));
    // The current node is kept after the end, and the skip below continues from it.
    EXPECT_EQ(r.currentDialogueNodeData, &b.graph.DialogueNodeDatas[0]);
    EXPECT_EQ(Line(), "Bye.");
    // Skipping after the end runs the step after the line again: another end, screen hidden.
    r.SkipDialogue();
    EXPECT_EQ(events, (Strings{"start", "end", "end"}));
    EXPECT_FALSE(canvas->ActiveSelf());
}

TEST_F(DialogueManagerTest, UnsupportedNodeKindsAndMissingTargetsChangeNothing) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    // One answer leads to a timer node, which the runner does not run, and the other to a GUID
    // that no node has.
    b.Choice("c", "Which way?", 0, {{"timer", "Timer"}, {"gone", "Nowhere"}});
    COLLOQUY::TimerChoiceNodeData timer;
    timer.NodeGuid = "timer";
    timer.TextType = dialogue_test::Texts("Hurry!", "Szybko!");
    b.graph.TimerChoiceNodeDatas.push_back(timer);
    b.Link("s", "c");
    r.StartDialogue(&b.graph);
    r.SkipDialogue();
    for (size_t answer : {0u, 1u}) {
        PressAnswer(answer);
        // Removed buttons would disappear during this frame, so the answers are checked after it.
        Frames();
        EXPECT_EQ(Line(), "Which way?");
        EXPECT_EQ(AnswerLabels(), (Strings{"Timer", "Nowhere"}));
        EXPECT_EQ(r.currentDialogueNodeData, &b.graph.DialogueChoiceNodeDatas[0]);
    }
}

TEST_F(DialogueManagerTest, TheSecondLinesVoiceStopsTheFirstAndAChoicesVoicePlaysOver) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("one", "One.", 0).AudioClips = {
        {LocalizationEnum::English, &AudioClip::Find("tone:200:5")}};
    b.Line("two", "Two.", 0).AudioClips = {
        {LocalizationEnum::English, &AudioClip::Find("tone:300:5")}};
    // No answers are needed, as only the voice matters here. The null Polish clip is not used,
    // because English is selected.
    b.Choice("c", "Three?", 1, {}).AudioClips = {
        {LocalizationEnum::English, &AudioClip::Find("tone:400:5")},
        {LocalizationEnum::Polish, nullptr}};
    // No link leads to this line; the test hands it to the runner directly at the end.
    b.Line("mute", "Quiet.", 0);
    b.Link("s", "one");
    b.Link("one", "two");
    b.Link("two", "c");
    r.StartDialogue(&b.graph);
    r.SkipDialogue();
    r.SkipDialogue();
    // The second line stops voice 1 before starting voice 2, while the choice starts voice 3 with
    // no stop before it, so voice 2 goes on underneath.
    EXPECT_EQ(voices, (Strings{"start 1 tone:200:5", "stop 1", "start 2 tone:300:5",
                               "start 3 tone:400:5"}));
    EXPECT_TRUE(r.audioSource->IsPlaying());
    // A line without a clip for the slot leaves what plays alone.
    r.CheckNodeType(&b.graph.DialogueNodeDatas[2]);
    EXPECT_EQ(voices.size(), 4u);
}

TEST_F(DialogueManagerTest, SkipKeyRaisesTheSkipEventWithNoDialogueOpen) {
    MakeAll();
    PressKey(Key::E);
    Frames(3);
    // Another key must add nothing, and holding on for a few frames after E must not raise the
    // event again.
    PressKey(Key::Q);
    EXPECT_EQ(events, Strings{"skip"});
}

TEST_F(DialogueManagerTest, ANewStartReplacesTheDialogueButNotItsPendingWait) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("old", "Old.", 0.5f);
    // Present so that a wait tied to the old graph would be visible as "After old."
    b.Line("after-old", "After old.", 0);
    b.Link("s", "old");
    b.Link("old", "after-old");
    GraphBuilder other;
    other.Start("s2");
    other.Line("new", "New.", 0);
    other.Line("after-new", "After new.", 0);
    other.Link("s2", "new");
    other.Link("new", "after-new");
    r.StartDialogue(&b.graph);
    // Ten of the thirty frames of the old wait are used up before the new dialogue starts.
    Frames(10);
    r.StartDialogue(&other.graph);
    EXPECT_EQ(Line(), "New.");
    EXPECT_EQ(events, (Strings{"start", "start"}));
    // The old wait ends and continues from the line pending now.
    Frames(30);
    // The new line has duration zero and would stay by itself; it is moved on by the old wait,
    // which acts on whatever node is current when it ends.
    EXPECT_EQ(Line(), "After new.");
}

TEST_F(DialogueManagerTest, AStartNodeReachedByALinkContinuesFromTheFirstStartNode) {
    DialogueManager& r = MakeAll();
    b.Start("s1");
    b.Start("s2");
    b.Line("first", "First.", 0);
    b.Line("loop", "Loop.", 0);
    b.Line("second", "Second.", 0);
    b.Link("s1", "first");
    b.Link("s2", "second");
    b.Link("first", "s2");
    r.StartDialogue(&b.graph);  // two starts: one draw
    // The draw may have picked either start, so the line under test is run directly to make it the
    // current node.
    r.CheckNodeType(&b.graph.DialogueNodeDatas[0]);
    r.SkipDialogue();  // first -> s2 -> continues from s1: First again
    EXPECT_EQ(Line(), "First.");
}

TEST_F(DialogueManagerTest, OtherStartsAndTheCountdown) {
    DialogueManager& r = MakeAll();
    b.Start("s");
    b.Line("l", "Hi.", 0);
    b.Link("s", "l");
    // Setting up stores the graph and does nothing visible: no screen and no event.
    r.SetupDialogue(&b.graph);
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_TRUE(events.empty());
    // The text is not used to choose a graph; the one set up above is started.
    r.StartDialogue(std::string("ignored id"));
    EXPECT_EQ(Line(), "Hi.");
    EXPECT_EQ(events, Strings{"start"});
    // Nothing starts the countdown: it only falls, and the slider is never set by it.
    slider->SetValue(0.25f);
    Frames(30);
    // 30 frames take away half a second from about zero, and nothing stops the fall there.
    EXPECT_LT(r.Timer, -0.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    r.Timer = 0.9f;
    Frames();
    // While the value is above zero the slider follows it, after the frame's 1/60 s has been
    // subtracted.
    EXPECT_NEAR(slider->Value(), 0.9f - 1.0f / 60, 1e-4);
}

}  // namespace

namespace {

// One looping graph: the name becomes part of the test's name, so it uses letters only, and the
// function fills the test's empty builder.
struct LoopCase {
    const char* name;
    std::function<void(GraphBuilder&)> build;
};

// Takes over the rig and the time scale reset from the other runner tests and adds the graph as a
// parameter.
class StartLoops : public DialogueManagerTest, public ::testing::WithParamInterface<LoopCase> {};

// Each graph returns to a start or end node before any line has run; followed blindly it would
// recurse until the stack overflows.
TEST_P(StartLoops, StopWithOneErrorAndShowNothing) {
    DialogueManager& r = MakeAll();
    GetParam().build(b);
    // Capturing begins after the rig is built, so the count covers the start alone.
    LogCapture log;
    r.StartDialogue(&b.graph);
    // Exactly one error: the loop is given up as a whole, without a report from each step it had
    // taken.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text(LogLevel::Error);
    EXPECT_NE(log.Text(LogLevel::Error).find("before any line or choice has run"),
              std::string::npos);
    // A failed start leaves no trace: the screen stays hidden and neither start nor end is raised.
    EXPECT_FALSE(canvas->ActiveSelf());
    EXPECT_TRUE(events.empty());

    // The runner itself is fine: a sound dialogue starts next.
    GraphBuilder sound;
    sound.Start("s");
    sound.Line("l", "Hello.", 0);
    sound.Link("s", "l");
    r.StartDialogue(&sound.graph);
    EXPECT_EQ(Line(), "Hello.");
    EXPECT_TRUE(canvas->ActiveSelf());
    EXPECT_EQ(events, (Strings{"start"}));
}

INSTANTIATE_TEST_SUITE_P(DialogueManagerTest, StartLoops,
                         ::testing::Values(LoopCase{"StartLinkedToItself",
                                                    [](GraphBuilder& g) {
                                                        g.Start("s");
                                                        g.Link("s", "s");
                                                    }},
                                           LoopCase{"StartToReturnToStart",
                                                    [](GraphBuilder& g) {
                                                        g.Start("s");
                                                        g.End("again", EndNodeType::ReturnToStart);
                                                        g.Link("s", "again");
                                                    }},
                                           LoopCase{"TwoStartsLinkedToEachOther",
                                                    [](GraphBuilder& g) {
                                                        // Either start may be drawn, and both lead back into
                                                        // the loop, so the result does not depend on the
                                                        // seed.
                                                        g.Start("s1");
                                                        g.Start("s2");
                                                        g.Link("s1", "s2");
                                                        g.Link("s2", "s1");
                                                    }}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) {
                             // Without this, GoogleTest would number the cases instead of naming
                             // them.
                             return std::string(info.param.name);
                         });

// The runner keeps what it runs: the graph and, through it, the speakers its lines name, even
// when the asset cache lets go of them (Assets::ClearCache, SetRoot) while a dialogue is shown.
TEST_F(DialogueManagerTest, ARunningGraphOutlivesTheAssetCache) {
    DialogueManager& r = MakeAll();
    dialogue_test::TempAssets assets;
    assets.Write("characters/Vera.json", R"({"type": "DialogueCharacterSO", "characterName": [
        {"languageEnum": "English", "LanguageGenericType": "Vera"},
        {"languageEnum": "Polish", "LanguageGenericType": "Wiera"}]})");
    // The lines name their speaker by file, so loading the graph brings in a second asset that
    // must also stay alive.
    assets.Write("dialogues/G.json", R"({"type": "DialogueContainerSO",
        "StartNodeDatas": [{"NodeGuid": "s"}],
        "DialogueNodeDatas": [
            {"NodeGuid": "one", "Character": "characters/Vera.json", "Duration": 0,
             "TextType": [{"languageEnum": "English", "LanguageGenericType": "One."}]},
            {"NodeGuid": "two", "Character": "characters/Vera.json", "Duration": 0,
             "TextType": [{"languageEnum": "English", "LanguageGenericType": "Two."}]}],
        "EndNodeDatas": [{"NodeGuid": "e", "EndNodeType": "GoBack"}],
        "NodeLinkDatas": [{"BaseNodeGuid": "s", "TargetNodeGuid": "one"},
                          {"BaseNodeGuid": "one", "TargetNodeGuid": "two"},
                          {"BaseNodeGuid": "two", "TargetNodeGuid": "e"}]})");
    r.StartDialogue(&Assets::Load<DialogueContainerSO>("dialogues/G.json"));
    // From here on the cache no longer keeps the graph or the speaker, so the steps below work on
    // what the runner itself holds.
    Assets::ClearCache();
    r.SkipDialogue();
    EXPECT_EQ(Line(), "Two.");
    // The name is read from the speaker at this step, so finding it shows that the character was
    // kept along with the graph.
    EXPECT_NE(screen->prefixText.find("Vera"), std::string::npos);
    r.SkipDialogue();  // GoBack: the line before, looked up in the held graph
    EXPECT_EQ(Line(), "One.");
}

}  // namespace
