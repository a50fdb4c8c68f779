/*
 * Checks basINIRegistry, which keeps registry-style keys and text values in a SQLite store file
 * and reports through a message sink when a key cannot be opened or created or a value cannot be
 * written. The RegistryTest fixture works on its own TempStore and always addresses the local
 * machine root. CreationLog and RefusingStore wrap the same store through ForwardingStore, either
 * to watch key creation or to refuse chosen creations and writes. The tests cover path and name
 * spelling, how stored text reads back, nesting depth, one store file shared by two connections,
 * and Transaction groups that commit whole, roll back, nest and survive a dying process.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempStore.h"
#include "platform/ProgramInfo.h"
#include "settings/basINIRegistry.h"

namespace corvane {
namespace {

using testing::ForwardingStore;
using testing::OpenStore;
using testing::TempStore;

constexpr auto HKLM = HKEY_LOCAL_MACHINE;

// Fixture whose helpers pass HKLM to the registry of the test's own TempStore, so the tests share
// no keys or messages.
class RegistryTest : public ::testing::Test {
protected:
    void Key(std::string_view path) { store.registry.CreateRegKey(HKLM, path); }
    void Set(std::string_view path, std::string_view name, std::string_view text) {
        store.registry.SetRegValue(HKLM, path, name, text);
    }
    SettingValue Get(std::string_view path, std::string_view name) {
        return store.registry.GetRegValue(HKLM, path, name);
    }
    // Texts of the recorded messages, in the order they were shown.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const RecordedMessage& message : store.messages.messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    TempStore store;
};

// Records the levels created, so a test can see that keys come into being one by one.
class CreationLog : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    // Records the name before forwarding, so even a creation the store refuses is listed.
    StoreResult CreateSubKey(std::string_view parent, std::string_view name) override {
        created.emplace_back(name);
        return ForwardingStore::CreateSubKey(parent, name);
    }
    std::vector<std::string> created;
};

TEST_F(RegistryTest, CreateRegKeyCreatesEachMissingLevelInOrderAndNothingTheSecondTime) {
    Key("\\SOFTWARE");
    // The log forwards to the same store the fixture filled, so a registry built over it already
    // sees SOFTWARE.
    CreationLog log(*store.store);
    basINIRegistry registry(log, store.messages);

    registry.CreateRegKey(HKLM, "\\SOFTWARE\\Vek\\Corvane\\Prog7\\Phase3");
    // Only the four missing levels below SOFTWARE are created, top down.
    EXPECT_EQ(log.created, (std::vector<std::string>{"Vek", "Corvane", "Prog7", "Phase3"}));

    log.created.clear();
    // All levels now exist, so the second call creates nothing and reports nothing.
    registry.CreateRegKey(HKLM, "\\SOFTWARE\\Vek\\Corvane\\Prog7\\Phase3");
    EXPECT_TRUE(log.created.empty());
    EXPECT_TRUE(store.messages.messages.empty());
}

TEST_F(RegistryTest, SetRegValueNeverCreatesAKey) {
    Set("\\SOFTWARE\\Vek\\Missing", "Port", "1");

    // The message shows the path without its leading backslash, after a CR LF.
    EXPECT_FALSE(store.registry.RegKeyExists(HKLM, "\\SOFTWARE\\Vek\\Missing"));
    ASSERT_EQ(store.messages.messages.size(), 1u);
    const RecordedMessage& message = store.messages.messages[0];
    EXPECT_EQ(message.title, kProgramTitle);
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_EQ(message.text, "Unable to Open the Registry Path: \r\n[SOFTWARE\\Vek\\Missing]");
}

TEST_F(RegistryTest, MissingValueReadsAsEmptyWithoutMessageButMissingKeyIsReported) {
    Key("\\SOFTWARE\\Vek");
    const SettingValue missingValue = Get("\\SOFTWARE\\Vek", "Nothing");
    // A missing value reads as an empty SettingValue whose ToLong is 0; only a missing key raises
    // a message.
    EXPECT_TRUE(missingValue.IsEmpty());
    EXPECT_EQ(missingValue.ToLong(), 0);
    EXPECT_FALSE(store.registry.RegValueExists(HKLM, "\\SOFTWARE\\Vek", "Nothing"));
    EXPECT_TRUE(store.messages.messages.empty());

    EXPECT_TRUE(Get("\\SOFTWARE\\Nowhere", "Port").IsEmpty());
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Unable to Open the Registry Path: \r\n[SOFTWARE\\Nowhere]"}));
}

TEST_F(RegistryTest, StoredTextsReadBackWithoutLeadingSpacesAndUpToAZeroCharacter) {
    struct Case {
        std::string stored;
        std::string read;
    };
    // Leading spaces are dropped and trailing ones kept, and the text ends at the first zero
    // character: the five stored bytes of "ab\0cd" read as "ab". Even a text of only spaces reads
    // as an existing value, with empty text.
    const Case cases[] = {
        {"  12", "12"}, {"12  ", "12  "}, {"  1 2  ", "1 2  "}, {"   ", ""}, {std::string("ab\0cd", 5), "ab"},
        {"R", "R"},
    };
    Key("\\SOFTWARE");
    for (const Case& c : cases) {
        Set("\\SOFTWARE", "Value", c.stored);
        const SettingValue value = Get("\\SOFTWARE", "Value");
        EXPECT_FALSE(value.IsEmpty()) << c.stored;
        EXPECT_EQ(value.Text(), c.read) << "stored [" << c.stored << "]";
    }
}

TEST_F(RegistryTest, StoredEmptyTextExistsAndReadsAsEmptyText) {
    Key("\\SOFTWARE");
    // An empty text is a stored value: it exists and is not IsEmpty, unlike a missing one.
    Set("\\SOFTWARE", "Blank", "");
    EXPECT_TRUE(store.registry.RegValueExists(HKLM, "\\SOFTWARE", "Blank"));
    const SettingValue value = Get("\\SOFTWARE", "Blank");
    EXPECT_FALSE(value.IsEmpty());
    EXPECT_EQ(value.Text(), "");
}

TEST_F(RegistryTest, TextsUpTo2046CharactersReadWholeLongerOnesAsMissing) {
    Key("\\SOFTWARE");
    // 2046 characters read back whole. One more, and the read gives an empty value, even though
    // the value exists and no message is shown.
    const std::string longest(2046, 'x');
    Set("\\SOFTWARE", "Longest", longest);
    Set("\\SOFTWARE", "TooLong", longest + "x");

    EXPECT_EQ(Get("\\SOFTWARE", "Longest").Text(), longest);
    EXPECT_TRUE(Get("\\SOFTWARE", "TooLong").IsEmpty());
    EXPECT_TRUE(store.registry.RegValueExists(HKLM, "\\SOFTWARE", "TooLong"));
    EXPECT_TRUE(store.messages.messages.empty());
}

TEST_F(RegistryTest, PathSpellingsAndLetterCaseNameTheSameKeyAndValue) {
    // The key is created with a trailing backslash and written to without the leading one. Every
    // spelling in the loop, in any letter case and with or without either backslash, reaches the
    // same key, and the value name matches in any case too.
    Key("\\SOFTWARE\\Vek\\Corvane\\Prog3\\");
    Set("SOFTWARE\\Vek\\Corvane\\Prog3", "Flash", "1");
    for (const char* path : {"\\SOFTWARE\\Vek\\Corvane\\Prog3", "SOFTWARE\\Vek\\Corvane\\Prog3\\",
                             "\\software\\vek\\corvane\\prog3\\", "SOFTWARE\\VEK\\CORVANE\\PROG3"}) {
        EXPECT_TRUE(store.registry.RegKeyExists(HKLM, path)) << path;
        EXPECT_EQ(Get(path, "FLASH").Text(), "1") << path;
    }
    EXPECT_TRUE(store.messages.messages.empty());
}

TEST_F(RegistryTest, ReadsOfLongerAndShorterPathsAndNamesInTurnEachFindTheirOwnValue) {
    // Each read folds its path and name over those of the read before.
    Key("\\SOFTWARE\\Vek\\Corvane\\Prog10\\Phase8");
    Set("\\SOFTWARE\\Vek", "A", "short");
    Set("\\SOFTWARE\\Vek", "AB", "two");
    Set("\\SOFTWARE\\Vek\\Corvane\\Prog10\\Phase8", "A", "long");
    Set("\\SOFTWARE\\Vek\\Corvane\\Prog10\\Phase8", "AB", "long two");
    // Reads alternate between the long and the short path and between one- and two-letter names,
    // and the second round repeats them after the reads of the first.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Get("\\software\\vek\\corvane\\prog10\\phase8", "ab").Text(), "long two");
        EXPECT_EQ(Get("\\SOFTWARE\\VEK", "A").Text(), "short");
        EXPECT_EQ(Get("\\SOFTWARE\\Vek\\Corvane\\Prog10\\Phase8", "A").Text(), "long");
        EXPECT_EQ(Get("\\Software\\Vek", "Ab").Text(), "two");
        // The intermediate key Corvane holds no A, so a shorter path must not reach the value of a
        // longer one read earlier.
        EXPECT_FALSE(store.registry.RegValueExists(HKLM, "\\SOFTWARE\\Vek\\Corvane", "A"));
    }
    EXPECT_TRUE(store.messages.messages.empty());
}

TEST_F(RegistryTest, NamesKeepTheSpellingTheyWereFirstWrittenWith) {
    Key("\\SOFTWARE\\Vek");
    // Only Corvane is new here; SOFTWARE and Vek keep the spelling of the earlier call.
    Key("\\software\\VEK\\Corvane");
    Set("\\SOFTWARE\\Vek\\Corvane", "Ring1Order", "1234");
    // A second write in another letter case replaces the text of the single value and keeps the
    // name it was first written with.
    Set("\\SOFTWARE\\Vek\\Corvane", "RING1ORDER", "2143");

    // Store paths carry no leading backslash, and OpenKey answers with the stored spelling of each
    // level.
    EXPECT_EQ(store.store->OpenKey("software\\vek\\corvane").text, "SOFTWARE\\Vek\\Corvane");
    std::vector<StoredValue> values;
    ASSERT_TRUE(store.store->ListValues("SOFTWARE\\Vek\\Corvane", values).ok());
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "Ring1Order");
    EXPECT_EQ(values[0].text, "2143");
}

TEST_F(RegistryTest, KeysNestAtMost256LevelsAndTheLevelsBeforeAFailureStay) {
    std::string path256;
    // Builds k1\k2\...\k256: 256 levels without a leading backslash.
    for (int level = 1; level <= 256; ++level) {
        path256 += (level > 1 ? "\\k" : "k") + std::to_string(level);
    }
    Key(path256 + "\\k257");

    // Creation stops at level 257 and the 256 levels before it stay. The message names the refused
    // level and its parent path.
    EXPECT_TRUE(store.registry.RegKeyExists(HKLM, path256));
    EXPECT_FALSE(store.registry.RegKeyExists(HKLM, path256 + "\\k257"));
    EXPECT_EQ(
        MessageTexts(),
        (std::vector<std::string>{"Unable to Create the Registry Key [k257]\r\nFrom the Path:\r\n[" + path256 + "]"}));
}

// Refuses to create one named key level, or to write one named value.
class RefusingStore : public ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    StoreResult CreateSubKey(std::string_view parent, std::string_view name) override {
        // Compares the level name exactly, so only that spelling is refused.
        if (name == refusedKey) {
            return {StoreOutcome::Refused, "refused"};
        }
        return ForwardingStore::CreateSubKey(parent, name);
    }
    StoreResult WriteValue(std::string_view path, std::string_view name, std::string_view text) override {
        if (name == refusedValue) {
            return {StoreOutcome::Refused, "refused"};
        }
        return ForwardingStore::WriteValue(path, name, text);
    }
    std::string refusedKey;
    std::string refusedValue;
};

TEST_F(RegistryTest, FailedCreationAndFailedWriteAreReportedWithTheirPaths) {
    RefusingStore refusing(*store.store);
    basINIRegistry registry(refusing, store.messages);
    // Refusing SOFTWARE makes the very first level fail, so the message shows an empty parent
    // path. Clearing the refusal lets the second call create both levels.
    refusing.refusedKey = "SOFTWARE";
    registry.CreateRegKey(HKLM, "\\SOFTWARE\\Vek");
    refusing.refusedKey.clear();
    registry.CreateRegKey(HKLM, "\\SOFTWARE\\Vek");
    refusing.refusedValue = "Port";
    // The refused write is reported in its own wording, and the path is shown without its leading
    // and trailing backslashes.
    registry.SetRegValue(HKLM, "\\SOFTWARE\\Vek\\", "Port", "1");

    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                  "Unable to Create the Registry Key [SOFTWARE]\r\nFrom the Path:\r\n[]",
                                  "Unable to find a Key named [Port]\r\nIn the registry path: \r\n[SOFTWARE\\Vek]",
                              }));
    EXPECT_FALSE(registry.RegValueExists(HKLM, "\\SOFTWARE\\Vek", "Port"));
}

TEST_F(RegistryTest, OnlyTheLocalMachineRootHoldsKeys) {
    Key("\\SOFTWARE");
    EXPECT_TRUE(store.registry.RegKeyExists(HKLM, "\\SOFTWARE"));
    // Any other root value reads as holding no keys.
    EXPECT_FALSE(store.registry.RegKeyExists(0x80000001, "\\SOFTWARE"));
}

TEST_F(RegistryTest, AWriteThroughAnotherConnectionIsSeenByTheVeryNextRead) {
    Key("\\SOFTWARE\\Vek\\Corvane");
    Set("\\SOFTWARE\\Vek\\Corvane", "ColorMode", "3");
    // A second connection to the same file, with its own message sink.
    auto other = OpenStore(store.path);
    RecordingMessageSink otherMessages;
    basINIRegistry otherRegistry(*other, otherMessages);
    // The first connection reads the value before the other one changes it, so its next read must
    // show a change made after a value was already read.
    ASSERT_EQ(Get("\\SOFTWARE\\Vek\\Corvane", "ColorMode").Text(), "3");

    otherRegistry.SetRegValue(HKLM, "\\SOFTWARE\\Vek\\Corvane", "ColorMode", "2");
    EXPECT_EQ(Get("\\SOFTWARE\\Vek\\Corvane", "ColorMode").Text(), "2");
    otherRegistry.CreateRegKey(HKLM, "\\SOFTWARE\\Vek\\Corvane\\Preview");
    EXPECT_TRUE(store.registry.RegKeyExists(HKLM, "\\SOFTWARE\\Vek\\Corvane\\Preview"));
}

TEST_F(RegistryTest, SQLiteKeepsNoCountOfItsMemoryBehindTheStore) {
    // The store's first opening switches the counting off before SQLite starts; counting would
    // take a process-wide lock on every allocation of every read.
    Key("\\SOFTWARE\\Vek");
    Set("\\SOFTWARE\\Vek", "A", "1");
    ASSERT_EQ(Get("\\SOFTWARE\\Vek", "A").Text(), "1");
    // sqlite3_memory_used reports 0 when SQLite's memory statistics are off.
    EXPECT_EQ(sqlite3_memory_used(), 0);
}

class TransactionTest : public RegistryTest {
protected:
    // Every transaction test starts with A and B both holding "old" under SOFTWARE\Vek.
    void SetUp() override {
        Key("\\SOFTWARE\\Vek");
        Set("\\SOFTWARE\\Vek", "A", "old");
        Set("\\SOFTWARE\\Vek", "B", "old");
    }
    std::string ValuesAB() { return Get("\\SOFTWARE\\Vek", "A").Text() + "," + Get("\\SOFTWARE\\Vek", "B").Text(); }
};

TEST_F(TransactionTest, ACommittedGroupLandsWhole) {
    // Writes through the fixture's registry join the open group, and Commit returns true when
    // every one of them succeeded.
    basINIRegistry::Transaction transaction(store.registry);
    Set("\\SOFTWARE\\Vek", "A", "new");
    Set("\\SOFTWARE\\Vek", "B", "new");
    EXPECT_TRUE(transaction.Commit());
    EXPECT_EQ(ValuesAB(), "new,new");
}

TEST_F(TransactionTest, AGroupWithAFailedOperationLeavesTheOldValues) {
    {
        basINIRegistry::Transaction transaction(store.registry);
        Set("\\SOFTWARE\\Vek", "A", "new");
        Set("\\SOFTWARE\\Missing", "X", "new");
        Set("\\SOFTWARE\\Vek", "B", "new");
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_EQ(ValuesAB(), "old,old");
    EXPECT_EQ(store.messages.messages.size(), 1u);
}

TEST_F(TransactionTest, AReportingGroupTellsItsFirstFailureOnceWithItsNote) {
    {
        // A group given a note holds its messages. At its end it shows only the first failure, the
        // missing path rather than Gone, followed by a blank line and the note.
        basINIRegistry::Transaction transaction(store.registry, "Nothing of this Save was kept.");
        Set("\\SOFTWARE\\Vek", "A", "new");
        Set("\\SOFTWARE\\Missing", "X", "new");
        Set("\\SOFTWARE\\Gone", "Y", "new");
        Set("\\SOFTWARE\\Vek", "B", "new");
        EXPECT_TRUE(store.messages.messages.empty()) << "held until the group ends";
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_EQ(ValuesAB(), "old,old");
    ASSERT_EQ(store.messages.messages.size(), 1u);
    EXPECT_EQ(store.messages.messages[0].text,
              "Unable to Open the Registry Path: \r\n[SOFTWARE\\Missing]\r\n\r\nNothing of this Save was kept.");

    // Afterwards failures show one by one again.
    Set("\\SOFTWARE\\Missing", "X", "new");
    // Once the group is gone, a failure is shown straight away again.
    EXPECT_EQ(store.messages.messages.size(), 2u);
}

TEST_F(TransactionTest, AnInnerGroupRolledBackUndoesOnlyItsOwnWrites) {
    basINIRegistry::Transaction outer(store.registry);
    Set("\\SOFTWARE\\Vek", "A", "new");
    {
        // The inner group ends without Commit and rolls back B alone; A, written in the outer
        // group, lands with the outer Commit.
        basINIRegistry::Transaction inner(store.registry);
        Set("\\SOFTWARE\\Vek", "B", "new");
    }
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(ValuesAB(), "new,old");
}

TEST_F(TransactionTest, AProcessDyingInTheMiddleOfAGroupLeavesTheOldValues) {
    // The child writes A through its own connection inside a group and leaves through _exit, which
    // skips destructors, so the group is never ended. Exit code 0 means the write itself raised no
    // message.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto own = OpenStore(store.path);
        RecordingMessageSink messages;
        basINIRegistry registry(*own, messages);
        basINIRegistry::Transaction transaction(registry);
        registry.SetRegValue(HKLM, "\\SOFTWARE\\Vek", "A", "new");
        _exit(messages.messages.empty() ? 0 : 1);  // dies with the group open
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The parent goes on only if the child exited normally with 0. The old values then show that
    // the write in the open group was never kept.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ValuesAB(), "old,old");
}

}  // namespace
}  // namespace corvane
