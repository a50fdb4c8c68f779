// Text from the store, a file or the command line reaches terminals, logs and the trace with its
// control characters escaped: a stored line feed or escape sequence can never forge a line of
// its own or steer the terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "SimulationFixture.h"
#include "controls/TextBox.h"
#include "platform/PrintableText.h"
#include "platform/StreamMessageSink.h"
#include "settings/SettingsText.h"
#include "sim/TraceWriter.h"

namespace corvane {
namespace {

bool HoldsControlCharacters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7f;
    });
}

// text is the input to PrintableText, and shown is exactly what it must return.
struct PrintableCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const PrintableCase& c, std::ostream* os) {
    *os << c.name << ": shown " << c.shown;
}

class PrintableTextTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, ControlCharactersAreShownEscapedAndEverythingElseAsItIs) {
    EXPECT_EQ(PrintableText(GetParam().text), GetParam().shown);
}

// Carriage return, line feed and zero get short escapes, while tab and every other control byte
// get \x and two lowercase hex digits. Backslashes and UTF-8 pass unchanged. For example, the
// escape byte in "\x1b[31mred" becomes the four characters \x1b, and "[31mred" follows as it is.
INSTANTIATE_TEST_SUITE_P(Texts, PrintableTextTest,
                         ::testing::Values(PrintableCase{"LineEnds", "one\r\ntwo\n", "one\\r\\ntwo\\n"},
                                           PrintableCase{"Zero", std::string("a\0b", 3), "a\\0b"},
                                           PrintableCase{"Escape", "\x1b[31mred", "\\x1b[31mred"},
                                           PrintableCase{"Delete", "x\x7f", "x\\x7f"},
                                           PrintableCase{"TabAndOthers", "\t\x01\x1f", "\\x09\\x01\\x1f"},
                                           PrintableCase{"PlainTextAndBackslashes", "C:\\ \"q\" ~", "C:\\ \"q\" ~"},
                                           PrintableCase{"Utf8",
                                                         "Stra\xc3\x9f"
                                                         "e \xe2\x82\xac",
                                                         "Stra\xc3\x9f"
                                                         "e \xe2\x82\xac"}),
                         [](const ::testing::TestParamInfo<PrintableCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(QuotedTextTest, EveryByteSurvivesADumpLineAndItsImport) {
    // All 256 byte values, zero and line feed included, serve as the value name and, behind an
    // escape byte, as its text.
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    // Name and text must quote into one line with no control byte and no line feed, so the pair
    // survives as a single dump line.
    const std::string line = QuotedText(everyByte) + '=' + QuotedText("\x1b" + everyByte);
    EXPECT_FALSE(HoldsControlCharacters(line));
    EXPECT_EQ(line.find('\n'), std::string::npos);

    // The section header "[A]" and a closing line feed give the form ParseSettingsText reads. An
    // errorLine of 0 means it found no error.
    std::istringstream dump("[A]\n" + line + "\n");
    const ParsedSettingsText parsed = ParseSettingsText(dump);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    ASSERT_EQ(parsed.keys.size(), 1u);
    ASSERT_EQ(parsed.keys[0].values.size(), 1u);
    EXPECT_EQ(parsed.keys[0].values[0].name, everyByte);
    EXPECT_EQ(parsed.keys[0].values[0].text, "\x1b" + everyByte);
}

TEST(QuotedTextTest, AHexEscapeNeedsTwoHexDigits) {
    for (const char* value : {"\"\\x1\"", "\"\\x\"", "\"\\xg0\"", "\"\\x-1\"", "\"\\x+f\""}) {
        std::istringstream dump(std::string("[A]\n\"N\"=") + value + "\n");
        EXPECT_EQ(ParseSettingsText(dump).errorLine, 2) << value;
    }
    // Two digits in either case are accepted: \x41 gives 'A' and \x7F gives DEL.
    std::istringstream dump("[A]\n\"N\"=\"\\x41\\x7F\"\n");
    const ParsedSettingsText parsed = ParseSettingsText(dump);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    EXPECT_EQ(parsed.keys[0].values[0].text, "A\x7f");
}

TEST(StreamMessageSinkTest, AMessageKeepsItsOwnLineBreaksAndShowsEveryOtherControlCharacterEscaped) {
    std::ostringstream out;
    StreamMessageSink sink(out, "corvane: ");
    // The expected output shows the CRLF after "first" kept as a line feed, with no second prefix.
    // The bare line feed, escape, DEL and trailing carriage return print escaped, and one line
    // feed ends the message.
    sink.ShowMessage("Corvane", "first\r\nholds a\nb\x1b[2J\x7f\r", MessageIcon::Warning);
    EXPECT_EQ(out.str(), "corvane: first\nholds a\\nb\\x1b[2J\\x7f\\r\n");
}

TEST(TraceWriterTest, AValueWithControlCharactersStaysOnItsOwnTraceLine) {
    std::ostringstream out;
    // The clock always returns 0, so every line is stamped 0.000. Observing the form makes the
    // TextBox's SetText appear as a ui line.
    TraceWriter writer(out, *ParseTraceKinds("ui,message,relay"), [] { return 0; });
    Form form("frmTiming", "Timing");
    TextBox box(form, "txtYellowInterval(1)");
    form.AddObserver(writer);

    // Each payload hides a line feed followed by text shaped like a conflict line. The expected
    // output keeps each on one escaped line. The ui and message values are quoted, the relay text
    // is not, and the relay's trailing carriage return does not appear.
    box.SetText("4\n0.000 conflict 1 5\x1b[2J\x7f");
    writer.Message("a\nb\x1b");
    writer.RelayWritten("F0\n0.000 conflict 1 5\x1b\r");

    EXPECT_EQ(out.str(),
              "0.000 ui frmTiming.txtYellowInterval(1) text \"4\\n0.000 conflict 1 5\\x1b[2J\\x7f\"\n"
              "0.000 message \"a\\nb\\x1b\"\n"
              "0.000 relay F0\\n0.000 conflict 1 5\\x1b\n");
}

class StoredTextInTraceTest : public testing::SimulationTest {};

TEST_F(StoredTextInTraceTest, AnUnusableStoredTextIsQuotedEscapedInTheMessageLine) {
    Defaults();
    // Stores a value holding a line feed, a forged conflict line and a terminal escape sequence
    // under Prog3's Phase1 key.
    SetSetting("\\Prog3\\Phase1", "4", "4\n7.000 conflict 2 6\x1b[2J\x7f");
    Start("2026-12-07 07:00:00");
    RunTo(12.0);

    const std::vector<std::string> messages = Trace("message");
    ASSERT_EQ(messages.size(), 1u);
    // The message quotes the stored text, and the trace quotes the message.
    EXPECT_NE(messages[0].find("holds \\\"4\\\\n7.000 conflict 2 6\\\\x1b[2J\\\\x7f\\\""), std::string::npos)
        << messages[0];
    // The forged "7.000 conflict 2 6" text must never stand as a conflict line of its own.
    EXPECT_TRUE(Trace("conflict").empty());
    EXPECT_FALSE(HoldsControlCharacters(FullTrace()));
}

}  // namespace
}  // namespace corvane
