/*
 * Pins how a language choice turns into a slot and how a slot turns into a speaker's name.
 * LocalizationManager maps the selected language to its position in lang, and GetName looks up the
 * characterName entry that carries this slot. A saved choice passes from one manager to another
 * through the bound PrefsStore, so those tests bind an in-memory store. Further tests cover the
 * languages' display names, the text colour as hex, and ValidateCharacterNames, which brings a
 * name list to two entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/authoring/CharacterNameValidation.h"
#include "dialogue/graph/DialogueCharacterSO.h"
#include "dialogue/graph/LocalizationManager.h"
#include "game/dialogue/DialogueTestSupport.h"
#include "platform/prefs/Prefs.h"

using namespace COLLOQUY;
using dialogue_test::TempAssets;

namespace {

using L = SystemLanguage;

struct SlotCase {
    std::vector<SystemLanguage> lang;
    SystemLanguage selected;
    int slot;
};

// The slot is the first index at which lang holds the selected language: with English, Polish,
// Polish and Polish selected it is 1. A language missing from the list, or an empty list, gives 0,
// so slot 0 doubles as the fallback.
TEST(LocalizationManager, SelectedLangIsThePositionOfTheSelectedLanguageElseSlotZero) {
    const std::vector<SlotCase> cases{
        {{}, L::Polish, 0},
        {{}, L::English, 0},
        {{L::English, L::Polish}, L::English, 0},
        {{L::English, L::Polish}, L::Polish, 1},
        {{L::English, L::Polish}, L::Russian, 0},
        {{L::English, L::Polish}, L::Afrikaans, 0},
        {{L::Polish, L::English}, L::English, 1},
        {{L::English, L::Polish, L::Polish}, L::Polish, 1},
        // A third language is slot 2, which LocalizationEnum has no member for.
        {{L::English, L::Polish, L::German}, L::German, 2},
        // Values past the named ones match by their number.
        {{L::English, static_cast<L>(57)}, static_cast<L>(57), 1},
    };
    for (const auto& c : cases) {
        LocalizationManager m;
        m.lang = c.lang;
        m.selectedLang = c.selected;
        EXPECT_EQ(static_cast<int>(m.SelectedLang()), c.slot) << SystemLanguageName(c.selected);
    }
}

class SavedLanguageTest : public ::testing::Test {
protected:
    // The store has to outlive its binding: it exists before BindPrefs receives the raw pointer,
    // and the destructor body unbinds it before the member is destroyed.
    SavedLanguageTest() : store(PrefsStore::OpenInMemory()) { BindPrefs(store.get()); }
    ~SavedLanguageTest() override { BindPrefs(nullptr); }
    std::unique_ptr<PrefsStore> store;
};

TEST_F(SavedLanguageTest, SaveStoresTheLanguageNumberAndLoadRestoresIt) {
    LocalizationManager m;
    m.SaveLocalization(L::Polish);
    EXPECT_EQ(m.selectedLang, L::Polish);
    // The default of -1 would show up here if nothing had been stored under the key.
    EXPECT_EQ(store->GetInt("SelectedLocalization", -1), 27);
    LocalizationManager later;
    later.LoadLocalization();
    EXPECT_EQ(later.selectedLang, L::Polish);
}

TEST_F(SavedLanguageTest, LoadWithoutAStoredChoiceSelectsAfrikaans) {
    LocalizationManager m;
    m.lang = {L::English, L::Polish};
    m.LoadLocalization();
    EXPECT_EQ(m.selectedLang, L::Afrikaans);
    // Afrikaans is not in lang, so the slot falls back to 0, which is English.
    EXPECT_EQ(m.SelectedLang(), LocalizationEnum::English);
    // A value of another kind under the key reads as no value.
    store->SetString("SelectedLocalization", "27");
    // Moves the selection away from Afrikaans first, so that the check below sees the effect of
    // this load and not what the earlier one left behind.
    m.selectedLang = L::Polish;
    m.LoadLocalization();
    EXPECT_EQ(m.selectedLang, L::Afrikaans);
}

TEST(LocalizationManager, LanguageNamesInTheirOwnTongue) {
    const LocalizationManager m;
    EXPECT_EQ(m.LocalizationLocalizationName(L::Hungarian), "Magyar nyelv");
    EXPECT_EQ(m.LocalizationLocalizationName(L::Polish), "Polski");
    EXPECT_EQ(m.LocalizationLocalizationName(L::English), "English");
    EXPECT_EQ(m.LocalizationLocalizationName(L::Afrikaans), "Afrikane");
    EXPECT_EQ(m.LocalizationLocalizationName(L::ChineseTraditional), "中国语 繁體字");
    // A Latin capital first, then Cyrillic letters.
    EXPECT_EQ(m.LocalizationLocalizationName(L::Russian), "P\xD1\x83сский язык");
    EXPECT_EQ(m.LocalizationLocalizationName(L::SerboCroatian), "C\xD1\x80пскохрватски");
    EXPECT_EQ(m.LocalizationLocalizationName(L::Ukrainian), "Y\xD0\xBA\xD1\x80аїнська мова");
    EXPECT_EQ(m.LocalizationLocalizationName(L::Unknown), "Unknown");
    // Numbers without a named language come back as decimal text, negative ones included.
    EXPECT_EQ(m.LocalizationLocalizationName(static_cast<L>(43)), "43");
    EXPECT_EQ(m.LocalizationLocalizationName(static_cast<L>(-1)), "-1");
}

TEST(DialogueCharacterSO, HexColorRoundsHalvesToEvenAndHoldsChannelsInRange) {
    struct Case {
        Color color;
        const char* hex;
    };
    // Alpha leaves no trace in the text, whatever the fourth value is. 0.8 × 255 = 204 gives CC,
    // while -0.3 and 1.7 are held to the range and end as 00 and FF.
    const std::vector<Case> cases{
        {{1.0f, 0.5f, 0.0f}, "#FF8000"},  // 127.5 goes to 128
        {{0.8f, 0.8f, 0.8f, 1.0f}, "#CCCCCC"},
        {{0x1.414142p-7f, 0x1.818182p-8f, 0.0f}, "#020200"},  // 2.5 to 2 and 1.5 to 2
        {{-0.3f, 1.7f, 1.0f, 0.0f}, "#00FFFF"},
        // 0.3 × 255 in single precision is exactly 76.5, which goes to 76.
        {{0.1f, 0.2f, 0.3f, 0.5f}, "#1A334C"},
    };
    for (const auto& c : cases) {
        DialogueCharacterSO speaker;
        speaker.textColor = c.color;
        EXPECT_EQ(speaker.HexColor(), c.hex);
    }
    EXPECT_EQ(DialogueCharacterSO().HexColor(), "#CCCCCC");
}

class CharacterNameTest : public ::testing::Test {
protected:
    CharacterNameTest() {
        speaker.characterName = {{LocalizationEnum::English, "Vera"},
                                 {LocalizationEnum::Polish, "Wiera"}};
    }
    TempAssets assets;
    DialogueCharacterSO speaker;
};

TEST_F(CharacterNameTest, GetNameFollowsTheLanguagesAsset) {
    assets.Write(
        "dialogue/Languages.json",
        R"({"type": "LocalizationManager", "lang": ["English", "Polish"], "selectedLang": "English"})");
    EXPECT_EQ(speaker.GetName(), "Vera");
    // GetName consults the shared asset on each call, so changing the loaded object in place is
    // enough to change the name.
    LocalizationManager::FindLanguages()->selectedLang = L::Polish;
    EXPECT_EQ(speaker.GetName(), "Wiera");
    LocalizationManager::FindLanguages()->selectedLang = L::Russian;
    EXPECT_EQ(speaker.GetName(), "Vera");
}

TEST_F(CharacterNameTest, GetNameWithoutALanguagesAssetSaysSo) {
    EXPECT_EQ(speaker.GetName(), "Can't find Localization Manager in scene");
    // A file under that name that is not language settings counts as none.
    assets.Write("dialogue/Languages.json", R"({"type": "DialogueCharacterSO"})");
    EXPECT_EQ(speaker.GetName(), "Can't find Localization Manager in scene");
}

TEST_F(CharacterNameTest, GetNameOfASlotWithoutEntryIsEmpty) {
    assets.Write(
        "dialogue/Languages.json",
        R"({"type": "LocalizationManager", "lang": ["English", "Polish"], "selectedLang": "Polish"})");
    // Takes away the Polish entry while Polish stays selected. Slot 1 then has no entry, and the
    // English name does not step in for it.
    speaker.characterName.pop_back();
    EXPECT_EQ(speaker.GetName(), "");
}

TEST(CharacterNameValidation, KeepsOneEntryPerSlot) {
    DialogueCharacterSO three;
    three.characterName = {{LocalizationEnum::English, "A"},
                           {LocalizationEnum::Polish, "B"},
                           {LocalizationEnum::English, "C"}};
    // Surplus entries are cut from the end: C goes because it is third, not because it repeats the
    // English slot.
    ValidateCharacterNames(three);
    ASSERT_EQ(three.characterName.size(), 2u);
    EXPECT_EQ(three.characterName[1].LanguageGenericType, "B");

    DialogueCharacterSO none;
    ValidateCharacterNames(none);
    ASSERT_EQ(none.characterName.size(), 2u);
    EXPECT_EQ(none.characterName[0].languageEnum, LocalizationEnum::English);
    EXPECT_EQ(none.characterName[1].languageEnum, LocalizationEnum::Polish);
    EXPECT_EQ(none.characterName[0].LanguageGenericType, "");
    EXPECT_EQ(none.characterName[1].LanguageGenericType, "");

    // An appended entry takes its position as its slot, whatever the entries before it say.
    DialogueCharacterSO one;
    one.characterName = {{LocalizationEnum::Polish, "Wiera"}};
    ValidateCharacterNames(one);
    ASSERT_EQ(one.characterName.size(), 2u);
    EXPECT_EQ(one.characterName[0].LanguageGenericType, "Wiera");
    EXPECT_EQ(one.characterName[1].languageEnum, LocalizationEnum::Polish);

    DialogueCharacterSO two;
    // Two entries already match the slot count, so both stay as they are even though they share
    // the Polish slot.
    two.characterName = {{LocalizationEnum::Polish, "X"}, {LocalizationEnum::Polish, "Y"}};
    ValidateCharacterNames(two);
    EXPECT_EQ(two.characterName[0].languageEnum, LocalizationEnum::Polish);
    EXPECT_EQ(two.characterName[1].LanguageGenericType, "Y");
}

}  // namespace
