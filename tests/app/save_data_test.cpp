/*
 * Checks how a save record is read from a store, written back and reset. Most tests put JSON text
 * under app::SAVE_KEY in a FakeStore, load it with app::loadSave, and compare the text
 * app::saveToJson makes of the result with a literal or with the text of an edited default save.
 * Comparing whole texts checks the values, the order of the fields and the absence of extra fields
 * together. Fields the record does not know are planted in several inputs, because they have to
 * survive loading, storing and resetting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/deep_json.hpp"
#include "fake/fake_store.hpp"
#include "save_data.hpp"

using namespace tessmoor;
using app::SaveData;
using platform::fake::FakeStore;

namespace {

// The adjacent raw literals join into one line of JSON, and tests compare it byte for byte. A new
// field, a changed default or a different field order in app::saveToJson needs the same edit here.
const std::string DEFAULT_TEXT =
    R"({"v":1,"stars":{},"best":{},"daily":{"last":"","wins":0,"streak":0,"best":{}},)"
    R"("played":0,"won":0,"matches":0,"theme":"ivory","settings":{"sound":true,"music":true,"dim":true}})";

// The store dies on return, so a test that looks at the stored items afterwards has to make its
// own FakeStore.
SaveData loadFrom(const std::string& stored) {
    FakeStore store;
    store.items[app::SAVE_KEY] = stored;
    return app::loadSave(store);
}

// The defaults with some fields changed.
SaveData defaultsWith(const std::function<void(SaveData&)>& change) {
    // A case names just the fields its input should change; every other field is thereby expected
    // at its default.
    SaveData save = app::defaultSave();
    change(save);
    return save;
}

}  // namespace

TEST(SaveData, FreshStoreGivesTheDefaults) {
    FakeStore store;
    const SaveData save = app::loadSave(store);
    EXPECT_EQ(save.theme, "ivory");
    EXPECT_TRUE(save.settings.sound);
    EXPECT_TRUE(save.settings.music);
    EXPECT_TRUE(save.settings.dim);
    EXPECT_EQ(starTotal(save.stars), 0);
    EXPECT_EQ(app::saveToJson(save), DEFAULT_TEXT);
    EXPECT_TRUE(store.items.empty()) << "the defaults are not written back on loading";
}

TEST(SaveData, MissingFieldsTakeTheirDefaultsInsideInnerRecordsToo) {
    // Both inner records are present but incomplete. Giving only music must leave sound and dim
    // true, and giving only streak must leave wins at 0.
    const SaveData save = loadFrom(R"({"settings":{"music":false},"daily":{"streak":4},"won":2})");
    EXPECT_TRUE(save.settings.sound);
    EXPECT_FALSE(save.settings.music);
    EXPECT_TRUE(save.settings.dim);
    EXPECT_EQ(save.daily.streak, 4);
    EXPECT_EQ(save.daily.wins, 0);
    EXPECT_EQ(save.daily.last, "");
    EXPECT_TRUE(save.daily.best.empty());
    EXPECT_EQ(save.won, 2);
    EXPECT_EQ(save.v, 1);
    EXPECT_EQ(save.theme, "ivory");
}

TEST(SaveData, FieldsOfOtherVersionsAreWrittenBackAfterTheKnownOnes) {
    const SaveData save = loadFrom(R"({"zeta":1,"settings":{"lang":"fi","music":false},"v":1,"alpha":[1,{"b":2}],)"
                                   R"("daily":{"note":"x","streak":2},"theme":"jade"})");
    // Known fields come out in their fixed order, whatever the input order. Unknown ones follow in
    // the order they were read, zeta before alpha, so they are not sorted by name. The same holds
    // one level down: note ends daily and lang ends settings.
    EXPECT_EQ(app::saveToJson(save),
              R"({"v":1,"stars":{},"best":{},"daily":{"last":"","wins":0,"streak":2,"best":{},"note":"x"},)"
              R"("played":0,"won":0,"matches":0,"theme":"jade",)"
              R"("settings":{"sound":true,"music":false,"dim":true,"lang":"fi"},"zeta":1,"alpha":[1,{"b":2}]})");
}

TEST(SaveData, TextsThatAreNotARecordGiveTheDefaults) {
    // The list mixes broken JSON, valid JSON that is not an object, a byte that is not valid
    // UTF-8, and text after a complete record. Two inputs hold a readable won of 1, which must not
    // be rescued from a bad text.
    for (const std::string stored : {"", "{", "not json", "[]", "[{}]", "5", "\"text\"", "null", "true", "{\"won\":1,}",
                                     "{\"theme\":\"\xff\"}", "{\"won\":1} {}"})
        EXPECT_EQ(app::saveToJson(loadFrom(stored)), DEFAULT_TEXT) << stored;
}

TEST(SaveData, ARecordNestedTooDeepGivesTheDefaults) {
    // The base record has won 2 and theme jade, so getting DEFAULT_TEXT shows that the whole
    // record is dropped, not just the field that is too deep.
    for (const std::string& deep : deep_json::tooDeepFieldValues())
        EXPECT_EQ(app::saveToJson(loadFrom(deep_json::withFirstField(R"({"won":2,"theme":"jade"})", "theme", deep))),
                  DEFAULT_TEXT)
            << deep.size();
}

TEST(SaveData, AValueOfTheWrongKindKeepsItsDefaultAndTheRestLoads) {
    struct Case {
        // An empty function body means that every value in the stored text is refused.
        const char* stored;
        std::function<void(SaveData&)> expected;
    };
    const Case cases[] = {
        {R"({"won":"x","matches":4})", [](SaveData& s) { s.matches = 4; }},
        {R"({"v":"1","played":-1,"won":9007199254740992,"matches":null})", [](SaveData&) {}},
        {R"({"v":2,"won":9007199254740991,"matches":12.0})",
         [](SaveData& s) {
             s.v = 2;
             // This is 2^53 - 1, the largest count accepted. The row above gives one more,
             // 9007199254740992, and gets the default 0.
             s.won = 9007199254740991;
             s.matches = 12;
         }},
        {R"({"won":2.5,"matches":1e300})", [](SaveData&) {}},
        {R"({"stars":[1]})", [](SaveData&) {}},
        {R"({"stars":{"abc":2,"99":3,"60":1,"-1":1,"07":2,"":1," 4":1,"0":1,"59":2}})",
         [](SaveData& s) {
             // Keys must be plain decimal level numbers from 0 to 59. "07", " 4", "-1", "abc" and
             // the empty key are dropped, and so are "60" and "99", just past the range and far
             // from it.
             s.stars = {{0, 1}, {59, 2}};
         }},
        {R"({"stars":{"1":7,"2":0,"3":2.5,"4":"3","5":3.0,"6":true}})",
         [](SaveData& s) {
             // Bad entries go one by one without spoiling the map. 7 and 0 are no valid star
             // counts, 2.5 is not whole, and "3" and true are not numbers, while 3.0 counts as 3.
             s.stars = {{5, 3}};
         }},
        {R"({"best":{"0":-4,"1":"fast","2":41.0,"3":1e300,"x":5,"10":7}})",
         [](SaveData& s) {
             s.best = {{2, 41}, {10, 7}};
         }},
        {R"({"daily":5,"best":"none"})", [](SaveData&) {}},
        {R"({"daily":{"last":7,"wins":2.0,"streak":null,"best":{"2024-05-01":88.5,"2024-05-02":90}}})",
         [](SaveData& s) {
             s.daily.wins = 2;
             // 88.5 is dropped but its neighbour stays. In the same record last and streak fall
             // back to their defaults, while 2.0 is read as 2 wins.
             s.daily.best = {{"2024-05-02", 90}};
         }},
        {R"({"daily":{"last":"2024-05-02","best":[90]}})", [](SaveData& s) { s.daily.last = "2024-05-02"; }},
        {R"({"settings":"off","theme":3})", [](SaveData&) {}},
        {R"({"settings":{"sound":0,"music":"false","dim":false}})", [](SaveData& s) { s.settings.dim = false; }},
    };
    // Both sides go through saveToJson, so a refused value that was kept as an unknown field and
    // written back would also fail the comparison.
    for (const Case& c : cases)
        EXPECT_EQ(app::saveToJson(loadFrom(c.stored)), app::saveToJson(defaultsWith(c.expected))) << c.stored;
}

TEST(SaveData, FailedReadGivesTheDefaultsAndFailedWriteKeepsTheStoredRecord) {
    FakeStore store;
    store.items[app::SAVE_KEY] = R"({"won":3})";
    store.failReads = true;
    EXPECT_EQ(app::saveToJson(app::loadSave(store)), DEFAULT_TEXT);

    store.failWrites = true;
    // The failed write must not throw, since nothing here catches it. The check below reads
    // store.items directly, so failReads may stay set.
    app::storeSave(store, defaultsWith([](SaveData& s) { s.won = 9; }));
    EXPECT_EQ(store.items[app::SAVE_KEY], R"({"won":3})");
}

TEST(SaveData, StoredRecordLoadsBackUnchanged) {
    FakeStore store;
    store.items[app::SAVE_KEY] = R"({"extra":true,"settings":{"lang":"fi"}})";
    SaveData save = app::loadSave(store);
    // Level 10 must be written after level 2: the keys are ordered as numbers, where sorting them
    // as text would put "10" first.
    save.stars = {{2, 3}, {10, 1}};
    save.best = {{2, 95}, {10, 300}};
    save.daily = {"2024-05-02", 5, 2, {{"2024-05-02", 410}}, {}};
    save.won = 7;
    save.matches = 480;
    save.theme = "jade";
    save.settings.sound = false;
    app::storeSave(store, save);

    const std::string stored = store.items[app::SAVE_KEY];
    EXPECT_EQ(stored, R"({"v":1,"stars":{"2":3,"10":1},"best":{"2":95,"10":300},)"
                      R"("daily":{"last":"2024-05-02","wins":5,"streak":2,"best":{"2024-05-02":410}},)"
                      R"("played":0,"won":7,"matches":480,"theme":"jade",)"
                      R"("settings":{"sound":false,"music":true,"dim":true,"lang":"fi"},"extra":true})");
    // Loading and saving once more must give the same text, so repeated sessions do not alter a
    // record.
    EXPECT_EQ(app::saveToJson(app::loadSave(store)), stored);
}

TEST(SaveData, ResetKeepsOnlyTheFieldsOfOtherVersions) {
    SaveData save =
        loadFrom(R"({"won":4,"stars":{"0":3},"theme":"jade","extra":1,"settings":{"dim":false,"lang":"fi"},)"
                 R"("daily":{"streak":3,"note":"x"}})");
    // The input has unknown fields at the top level, in settings and in daily. The reset works on
    // the save in place and must leave all three.
    app::resetToDefaults(save);
    EXPECT_EQ(app::saveToJson(save),
              R"({"v":1,"stars":{},"best":{},"daily":{"last":"","wins":0,"streak":0,"best":{},"note":"x"},)"
              R"("played":0,"won":0,"matches":0,"theme":"ivory",)"
              R"("settings":{"sound":true,"music":true,"dim":true,"lang":"fi"},"extra":1})");
}
