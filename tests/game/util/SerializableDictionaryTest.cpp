// Tests of SerializableDictionary: insertion order, the key -> position index across adds, writes,
// removals, clears and loads, the error messages, CopyTo offsets and TryGetValue.
#include "game/util/SerializableDictionary.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Dict = SerializableDictionary<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;

// Entries go in through Add, so a repeated key throws here. Tests that need repeated keys write
// dict.list directly.
Dict MakeDict(const Entries& entries) {
    Dict dict;
    for (const auto& [key, value] : entries) {
        dict.Add(key, value);
    }
    return dict;
}

// Reads the public list rather than going through lookups, so the order and content are seen
// independently of the index. The entries become std::pair so that they compare with the literals
// in the tests.
Entries ListOf(const Dict& dict) {
    Entries entries;
    for (const auto& entry : dict.list) {
        entries.emplace_back(entry.Key, entry.Value);
    }
    return entries;
}

// Every key of the list must lead to exactly its own entry. operator[] hands back a reference into the
// list, so comparing addresses shows which position the index holds for the key.
void ExpectIndexMatchesList(const Dict& dict) {
    // This holds for distinct keys only. With {"k", 1}, {"k", 2} the lookup leads to position 1,
    // and the comparison at position 0 would fail.
    for (std::size_t position = 0; position < dict.list.size(); ++position) {
        const auto& entry = dict.list[position];
        SCOPED_TRACE("key " + entry.Key + " at position " + std::to_string(position));
        // The assertion leaves the helper when the key is missing, before operator[] would throw.
        // The calling test goes on after it.
        ASSERT_TRUE(dict.ContainsKey(entry.Key));
        EXPECT_EQ(&dict[entry.Key], &dict.list[position].Value);
    }
}

// TError cannot be deduced from the arguments, so each call names it. An error of an unrelated
// type is not caught here and leaves the helper, which fails the test too.
template <class TError>
void ExpectThrowsWithMessage(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "expected an error with message \"" << message << "\"";
    } catch (const TError& error) {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

const std::string keyNotFound = "The given key was not present in the dictionary.";
const std::string duplicateKey = "An element with the same key already exists in the dictionary.";

// Every generic form shares the one base.
static_assert(std::is_base_of_v<SerializableDictionaryBase, Dict>);
static_assert(std::is_base_of_v<SerializableDictionaryBase, SerializableDictionary<int, std::string>>);

} // namespace

TEST(SerializableDictionary, StartsEmptyAndWritable) {
    Dict dict;
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_FALSE(dict.IsReadOnly());
    EXPECT_FALSE(dict.ContainsKey("a"));
    EXPECT_TRUE(dict.Keys().empty());
    EXPECT_TRUE(dict.Values().empty());
    EXPECT_EQ(dict.begin(), dict.end());
}

TEST(SerializableDictionary, AddKeepsInsertionOrderNotKeyOrder) {
    // A const dictionary, so the lookups and lists below also have to work without write access.
    // The keys are out of alphabetical order, so a sorted result (a, b, c) would differ from the
    // expected c, a, b.
    const Dict dict = MakeDict({{"c", 3}, {"a", 1}, {"b", 2}});

    EXPECT_EQ(dict.Count(), 3);
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(dict.Values(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ListOf(dict), (Entries{{"c", 3}, {"a", 1}, {"b", 2}}));
    EXPECT_EQ(dict["a"], 1);
    EXPECT_EQ(dict["b"], 2);
    EXPECT_EQ(dict["c"], 3);
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, AddOfAPairAddsItsKeyAndValue) {
    Dict dict;
    dict.Add(Dict::Pair("a", 1));
    dict.Add(Dict::Pair("b", 2));

    EXPECT_EQ(ListOf(dict), (Entries{{"a", 1}, {"b", 2}}));
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, RemoveByKeyReindexesTheEntriesThatMovedUp) {
    struct Case {
        const char* name;
        Entries initial;
        std::string removed;
        bool expectedResult = false;
        Entries expectedList;
    };
    // The removed position decides how many entries shift: removing "b" of three moves "c" from 2
    // to 1, removing "a" moves both others, and removing "c" moves none. The two rows without a
    // match leave expectedResult at its default, false.
    const std::vector<Case> cases = {
        {.name = "middle",
         .initial = {{"a", 1}, {"b", 2}, {"c", 3}},
         .removed = "b",
         .expectedResult = true,
         .expectedList = {{"a", 1}, {"c", 3}}},
        {.name = "first",
         .initial = {{"a", 1}, {"b", 2}, {"c", 3}},
         .removed = "a",
         .expectedResult = true,
         .expectedList = {{"b", 2}, {"c", 3}}},
        {.name = "last",
         .initial = {{"a", 1}, {"b", 2}, {"c", 3}},
         .removed = "c",
         .expectedResult = true,
         .expectedList = {{"a", 1}, {"b", 2}}},
        {.name = "only", .initial = {{"a", 1}}, .removed = "a", .expectedResult = true, .expectedList = {}},
        {.name = "absent",
         .initial = {{"a", 1}, {"b", 2}},
         .removed = "z",
         .expectedList = {{"a", 1}, {"b", 2}}},
        {.name = "from empty", .initial = {}, .removed = "a", .expectedList = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dict dict = MakeDict(c.initial);

        EXPECT_EQ(dict.Remove(c.removed), c.expectedResult);

        EXPECT_EQ(ListOf(dict), c.expectedList);
        EXPECT_EQ(dict.Count(), static_cast<int>(c.expectedList.size()));
        // ExpectIndexMatchesList visits only keys still in the list, so an index entry left behind
        // for the removed key would show up here and not there.
        EXPECT_FALSE(dict.ContainsKey(c.removed));
        ExpectIndexMatchesList(dict);
        for (const auto& [key, value] : c.expectedList) {
            EXPECT_EQ(dict[key], value);
        }
    }
}

TEST(SerializableDictionary, RemoveOfMiddleEntryLeavesTheNextOneAtPositionOne) {
    Dict dict = MakeDict({{"a", 1}, {"b", 2}, {"c", 3}});
    ASSERT_TRUE(dict.Remove("b"));

    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"a", "c"}));
    // "c" was at position 2 before the removal. Equal addresses show that the index followed it to
    // 1, which comparing values alone would not tell apart from a separate copy.
    EXPECT_EQ(&dict["c"], &dict.list[1].Value);
    ExpectThrowsWithMessage<std::out_of_range>([&] { (void)dict["b"]; }, keyNotFound);
}

TEST(SerializableDictionary, AddAfterRemoveAppendsAtTheNewCount) {
    // A stale count or a missed re-index would make the re-added key collide with "c".
    Dict dict = MakeDict({{"a", 1}, {"b", 2}, {"c", 3}});
    ASSERT_TRUE(dict.Remove("a"));
    // "b" and "c" now hold positions 0 and 1, so the new entry belongs at 2. Its value 10 differs
    // from the old 1, so a lookup that still led to the old entry would be noticed.
    dict.Add("a", 10);

    EXPECT_EQ(ListOf(dict), (Entries{{"b", 2}, {"c", 3}, {"a", 10}}));
    EXPECT_EQ(dict["a"], 10);
    EXPECT_EQ(dict["c"], 3);
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, RemoveOfAPairIgnoresItsValue) {
    Dict dict = MakeDict({{"a", 1}, {"b", 2}});

    // The stored value is 1, not 99, and the entry still goes. In the next call the value 2 does
    // exist, under "b", but the key "z" does not, so nothing is removed.
    EXPECT_TRUE(dict.Remove(Dict::Pair("a", 99)));
    EXPECT_FALSE(dict.Remove(Dict::Pair("z", 2)));

    EXPECT_EQ(ListOf(dict), (Entries{{"b", 2}}));
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, SetOfAnExistingKeyReplacesTheValueInPlace) {
    Dict dict = MakeDict({{"a", 1}, {"b", 2}, {"c", 3}});
    dict.Set("b", 20);

    EXPECT_EQ(ListOf(dict), (Entries{{"a", 1}, {"b", 20}, {"c", 3}}));
    EXPECT_EQ(dict["b"], 20);
    // The entry must stay at position 1: a Set that removed and appended would give the same value
    // but move "b" behind "c".
    EXPECT_EQ(&dict["b"], &dict.list[1].Value);
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, SetOfANewKeyAppends) {
    Dict dict = MakeDict({{"a", 1}, {"b", 2}});
    dict.Set("c", 3);

    EXPECT_EQ(ListOf(dict), (Entries{{"a", 1}, {"b", 2}, {"c", 3}}));
    EXPECT_EQ(dict["c"], 3);
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, AddOfAPresentKeyFailsAndKeepsTheOldValue) {
    Dict dict = MakeDict({{"a", 1}, {"b", 2}});

    // Both forms of Add must refuse before they change anything. The checks after them would show
    // a second entry, an overwritten value or an index moved to a position that was never filled.
    ExpectThrowsWithMessage<std::invalid_argument>([&] { dict.Add("a", 5); }, duplicateKey);
    ExpectThrowsWithMessage<std::invalid_argument>([&] { dict.Add(Dict::Pair("b", 6)); }, duplicateKey);

    EXPECT_EQ(ListOf(dict), (Entries{{"a", 1}, {"b", 2}}));
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, ReadOfAMissingKeyFails) {
    const Dict empty;
    const Dict filled = MakeDict({{"a", 1}});

    ExpectThrowsWithMessage<std::out_of_range>([&] { (void)empty["a"]; }, keyNotFound);
    // Keys compare exactly, so "A" does not find "a".
    ExpectThrowsWithMessage<std::out_of_range>([&] { (void)filled["A"]; }, keyNotFound);
}

TEST(SerializableDictionary, ClearEmptiesAndAllowsReusingOldKeys) {
    Dict dict = MakeDict({{"a", 1}, {"b", 2}});
    dict.Clear();

    EXPECT_EQ(dict.Count(), 0);
    EXPECT_TRUE(dict.list.empty());
    EXPECT_FALSE(dict.ContainsKey("a"));
    EXPECT_FALSE(dict.ContainsKey("b"));

    // "b" was at position 1 before the clear and must now be at 0. An index that outlived the list
    // would either refuse the key as a duplicate or lead past the end of the one-entry list.
    dict.Add("b", 7);
    EXPECT_EQ(ListOf(dict), (Entries{{"b", 7}}));
    EXPECT_FALSE(dict.ContainsKey("a"));
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, ClearOfALoadedListBeforeAnyReadForgetsItsKeys) {
    Dict dict;
    // Writing the list directly bypasses Add, as a load does. No lookup happens between the load
    // and Clear, so this covers the state where the loaded keys have not been asked for yet; Clear
    // must not let them come back later.
    dict.list = {{"a", 1}, {"b", 2}};
    dict.OnAfterDeserialize();
    dict.Clear();

    EXPECT_EQ(dict.Count(), 0);
    EXPECT_FALSE(dict.ContainsKey("a"));
    // This would throw if "a" still counted as present.
    dict.Add("a", 3);
    EXPECT_EQ(dict["a"], 3);
}

TEST(SerializableDictionary, LoadedListIsIndexedOnFirstUse) {
    struct Case {
        const char* name;
        Entries loaded;
        Entries expectedLookups;
    };
    const std::vector<Case> cases = {
        {.name = "distinct keys",
         .loaded = {{"x", 1}, {"y", 2}, {"z", 3}},
         .expectedLookups = {{"x", 1}, {"y", 2}, {"z", 3}}},
        {.name = "empty", .loaded = {}, .expectedLookups = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The dictionary is used before the load so that a kept index would show the old keys.
        Dict dict = MakeDict({{"old", 9}});
        // The lookup makes sure the index is in use for the old content before the list changes
        // underneath it.
        ASSERT_TRUE(dict.ContainsKey("old"));

        // The list is replaced without the dictionary taking part, so OnAfterDeserialize is the
        // only notice it gets that its index no longer fits.
        dict.list.clear();
        for (const auto& [key, value] : c.loaded) {
            dict.list.emplace_back(key, value);
        }
        dict.OnAfterDeserialize();

        // The first lookup after the load asks for a key that is gone, so an index kept from
        // before would answer true.
        EXPECT_FALSE(dict.ContainsKey("old"));
        EXPECT_EQ(dict.Count(), static_cast<int>(c.loaded.size()));
        for (const auto& [key, value] : c.expectedLookups) {
            EXPECT_EQ(dict[key], value);
        }
        ExpectIndexMatchesList(dict);
    }
}

TEST(SerializableDictionary, ListAssignedToAFreshDictionaryNeedsNoLoadCall) {
    Dict dict;
    // Nothing has been looked up yet, so there is no earlier index to be out of date, and the
    // first read has to find "b" from the list as it stands.
    dict.list = {{"a", 1}, {"b", 2}};

    EXPECT_EQ(dict["b"], 2);
    ExpectIndexMatchesList(dict);
}

TEST(SerializableDictionary, LoadedListWithARepeatedKeyReadsTheLaterEntry) {
    Dict dict;
    // Add refuses repeated keys, so they can only arrive through the list itself. Both entries
    // stay and are counted, while lookups lead to the one at position 1.
    dict.list = {{"k", 1}, {"k", 2}};
    dict.OnAfterDeserialize();

    EXPECT_EQ(dict.Count(), 2);
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"k", "k"}));
    EXPECT_EQ(dict["k"], 2);
    EXPECT_EQ(&dict["k"], &dict.list[1].Value);
    // Starts at 0, which is neither stored value, so the 2 must come from the call.
    int value = 0;
    EXPECT_TRUE(dict.TryGetValue("k", value));
    EXPECT_EQ(value, 2);
}

TEST(SerializableDictionary, SavedListLoadsIntoAnEqualDictionary) {
    Dict saved = MakeDict({{"b", 2}, {"a", 1}, {"c", 3}});
    // The list starts as b, a, c. Removing "a" moves "c" from 2 to 1, and the Set below rewrites
    // "b" at 0, so the saved list has to carry a removal and an overwrite as well as plain adds.
    ASSERT_TRUE(saved.Remove("a"));
    saved.Set("b", 20);
    saved.OnBeforeSerialize();

    Dict loaded;
    // Only the list travels. The loaded dictionary has to work out its positions from it, without
    // help from the saved one.
    loaded.list = saved.list;
    loaded.OnAfterDeserialize();

    EXPECT_EQ(ListOf(loaded), (Entries{{"b", 20}, {"c", 3}}));
    EXPECT_EQ(loaded["b"], 20);
    EXPECT_EQ(loaded["c"], 3);
    EXPECT_FALSE(loaded.ContainsKey("a"));
    ExpectIndexMatchesList(loaded);
}

TEST(SerializableDictionary, ContainsLooksAtTheKeyOnly) {
    const Dict dict = MakeDict({{"a", 1}});

    EXPECT_TRUE(dict.Contains(Dict::Pair("a", 1)));
    // The stored value is 1, so this pair differs from the entry and is still reported as
    // contained.
    EXPECT_TRUE(dict.Contains(Dict::Pair("a", 2)));
    EXPECT_FALSE(dict.Contains(Dict::Pair("b", 1)));
}

TEST(SerializableDictionary, KeysAndValuesAreSnapshots) {
    Dict dict = MakeDict({{"a", 1}});
    const auto keys = dict.Keys();
    const auto values = dict.Values();

    // One write changes the number of entries and the other a value in place, so both kinds of
    // change would show in the lists taken above if they followed the dictionary.
    dict.Add("b", 2);
    dict.Set("a", 10);

    EXPECT_EQ(keys, (std::vector<std::string>{"a"}));
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_EQ(dict.Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dict.Values(), (std::vector<int>{10, 2}));
}

TEST(SerializableDictionary, CopyToWritesEntriesFromTheOffset) {
    // Picks the check for a case: TooSmall expects std::invalid_argument with a fixed message,
    // OutOfRange expects std::out_of_range, and Copied expects no error.
    enum class Outcome { Copied, TooSmall, OutOfRange };
    struct Case {
        const char* name;
        std::size_t arraySize;
        int arrayIndex;
        Outcome outcome;
        Entries expectedArray;
    };
    // Fills the target before each copy. The dictionary holds neither "-" nor -1, so a slot still
    // blank was not written.
    const std::pair<std::string, int> blank{"-", -1};
    // With two entries a copy fits when arrayIndex + 2 <= arraySize: offset 2 fits in 4 slots (2 +
    // 2 = 4) but not in 3. An offset beyond the end, 3 in an array of 2, counts as too small, and
    // only a negative one is out of range.
    const std::vector<Case> cases = {
        {.name = "exact fit at 0",
         .arraySize = 2,
         .arrayIndex = 0,
         .outcome = Outcome::Copied,
         .expectedArray = {{"b", 2}, {"a", 1}}},
        {.name = "room on both sides",
         .arraySize = 5,
         .arrayIndex = 2,
         .outcome = Outcome::Copied,
         .expectedArray = {blank, blank, {"b", 2}, {"a", 1}, blank}},
        {.name = "exact fit at the end",
         .arraySize = 4,
         .arrayIndex = 2,
         .outcome = Outcome::Copied,
         .expectedArray = {blank, blank, {"b", 2}, {"a", 1}}},
        {.name = "one short",
         .arraySize = 3,
         .arrayIndex = 2,
         .outcome = Outcome::TooSmall,
         .expectedArray = {blank, blank, blank}},
        {.name = "array too small",
         .arraySize = 1,
         .arrayIndex = 0,
         .outcome = Outcome::TooSmall,
         .expectedArray = {blank}},
        {.name = "offset past the end",
         .arraySize = 2,
         .arrayIndex = 3,
         .outcome = Outcome::TooSmall,
         .expectedArray = {blank, blank}},
        {.name = "negative offset",
         .arraySize = 3,
         .arrayIndex = -1,
         .outcome = Outcome::OutOfRange,
         .expectedArray = {blank, blank, blank}},
    };
    const Dict dict = MakeDict({{"b", 2}, {"a", 1}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entries array(c.arraySize, blank);
        switch (c.outcome) {
        case Outcome::Copied:
            dict.CopyTo(array, c.arrayIndex);
            break;
        case Outcome::TooSmall:
            // The message is just the name of the offending argument.
            ExpectThrowsWithMessage<std::invalid_argument>([&] { dict.CopyTo(array, c.arrayIndex); },
                                                           "arrayIndex");
            break;
        case Outcome::OutOfRange:
            EXPECT_THROW(dict.CopyTo(array, c.arrayIndex), std::out_of_range);
            break;
        }
        // Checked after failures too: in "one short" slot 2 has room for the first entry, yet it
        // must stay blank, so the size has to be checked before any write.
        EXPECT_EQ(array, c.expectedArray);
    }
}

TEST(SerializableDictionary, CopyToOfAnEmptyDictionaryWritesNothing) {
    const Dict dict;
    const std::pair<std::string, int> blank{"-", -1};
    // With nothing to copy even -1 is accepted, although a filled dictionary refuses it. The
    // offset 1 is the end of the one-slot array.
    for (const int arrayIndex : {0, 1, -1}) {
        SCOPED_TRACE(arrayIndex);
        Entries array(1, blank);
        EXPECT_NO_THROW(dict.CopyTo(array, arrayIndex));
        EXPECT_EQ(array, (Entries{blank}));
    }
}

TEST(SerializableDictionary, TryGetValueGivesTheValueOrTheEmptyValue) {
    // The key is an int and the value a string here, the reverse of Dict, so the lookup is tested
    // with another pair of types.
    SerializableDictionary<int, std::string> names;
    names.Add(7, "seven");
    names.Add(3, "three");

    struct Case {
        int key;
        bool expectedFound = false;
        std::string expectedValue{};
    };
    const std::vector<Case> cases = {{.key = 7, .expectedFound = true, .expectedValue = "seven"},
                                     {.key = 3, .expectedFound = true, .expectedValue = "three"},
                                     {.key = 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The old text makes a miss visible: for key 5 the call must return false and also
        // overwrite "stale" with the empty string, so callers cannot rely on a preset default
        // surviving.
        std::string value = "stale";
        EXPECT_EQ(names.TryGetValue(c.key, value), c.expectedFound);
        EXPECT_EQ(value, c.expectedValue);
    }

    Dict numbers = MakeDict({{"a", 4}});
    int number = 42;
    EXPECT_FALSE(numbers.TryGetValue("b", number));
    // The same rule for a number: a miss replaces the 42 with 0.
    EXPECT_EQ(number, 0);
}

TEST(SerializableDictionary, EnumeratesEntriesInListOrder) {
    Dict dict = MakeDict({{"c", 3}, {"a", 1}, {"b", 2}});
    // From c, a, b the removal leaves a, b; setting "d" appends it, and setting "a" overwrites in
    // place. Iteration must therefore give a 10, b 2, d 4.
    ASSERT_TRUE(dict.Remove("c"));
    dict.Set("d", 4);
    dict.Set("a", 10);

    Entries seen;
    for (const auto& entry : dict) {
        seen.emplace_back(entry.Key, entry.Value);
    }
    EXPECT_EQ(seen, (Entries{{"a", 10}, {"b", 2}, {"d", 4}}));
}

TEST(SerializableKeyValuePair, SetValueReplacesOnlyTheValue) {
    SerializableKeyValuePair<std::string, int> pair("a", 1);
    // Taken before the change, so it must keep 1 if the pairs own their values separately.
    const auto copy = pair;
    pair.SetValue(5);

    EXPECT_EQ(pair.Key, "a");
    EXPECT_EQ(pair.Value, 5);
    EXPECT_EQ(copy.Value, 1);
}
