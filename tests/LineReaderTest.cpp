// Dumps and scripts are read a line at a time with a bound on a line's length, so that a file
// without line ends cannot fill memory, and a failed read names the line it was reading.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ios>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "TempStore.h"
#include "platform/LineReader.h"
#include "settings/SettingsText.h"
#include "sim/SimulationScript.h"

namespace corvane {
namespace {

// Every case is built around this bound: a line of exactly kLimit bytes, not counting its line
// end, must be read, and one of kLimit + 1 refused.
constexpr std::size_t kLimit = LineReader::kMaxLineLength;

// A well-formed line of exactly `length` bytes, for a dump or for a script.
std::string DumpLine(std::size_t length) {
    // The opening quote, N, the closing quote, the equals sign and the value's opening quote make
    // five bytes and the final quote a sixth, so length - 6 x's give exactly `length` bytes;
    // DumpLine(10) is "N"="xxxx". `length` must be at least 6.
    std::string line = "\"N\"=\"";
    line.append(length - 6, 'x');
    return line + '"';
}
std::string ScriptLine(std::size_t length) {
    std::string line = "#";
    return line.append(length - 1, 'x');
}

struct LineLimitCase {
    const char* name;
    std::size_t length;   // of the long line, the second of three or the last
    bool last;            // the long line is the last one, without a line end
    const char* lineEnd;  // after the long line when it is not the last
    int refusedLine;      // 0 when the text is read
};

void PrintTo(const LineLimitCase& c, std::ostream* os) {
    *os << c.name << ": a line of " << c.length << " bytes" << (c.last ? " at the end" : "");
}

// Line 1 and the long line; when the long line is not last, a third line after it.
template <typename MakeLine>
std::string TextWithLongLine(const LineLimitCase& c, const std::string& first, MakeLine makeLine) {
    std::string text = first + "\n" + makeLine(c.length);
    return c.last ? text : text + c.lineEnd + makeLine(10) + "\n";
}

class LineLimitTest : public ::testing::TestWithParam<LineLimitCase> {};

TEST_P(LineLimitTest, ADumpLineOverTheLimitIsRefusedByItsNumberAndOneAtTheLimitIsRead) {
    const LineLimitCase& c = GetParam();
    std::istringstream in(TextWithLongLine(c, "[A]", DumpLine));
    const ParsedSettingsText parsed = ParseSettingsText(in);
    EXPECT_EQ(parsed.errorLine, c.refusedLine) << parsed.error;
    if (c.refusedLine == 0) {
        ASSERT_EQ(parsed.keys.size(), 1u);
        ASSERT_GE(parsed.keys[0].values.size(), 1u);
        EXPECT_EQ(parsed.keys[0].values[0].text.size(), c.length - 6);
    } else {
        EXPECT_NE(parsed.error.find("longer than 65536 bytes"), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.keys.empty());
    }
}

TEST_P(LineLimitTest, AScriptLineOverTheLimitIsRefusedByItsNumberAndOneAtTheLimitIsRead) {
    const LineLimitCase& c = GetParam();
    std::istringstream in(TextWithLongLine(c, "1 next", ScriptLine));
    const ParsedScript parsed = ParseSimulationScript(in);
    EXPECT_EQ(parsed.errorLine, c.refusedLine) << parsed.error;
    if (c.refusedLine == 0) {
        ASSERT_EQ(parsed.actions.size(), 1u);
        EXPECT_EQ(parsed.actions[0].kind, ScriptActionKind::Next);
    } else {
        EXPECT_NE(parsed.error.find("longer than 65536 bytes"), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.actions.empty());
    }
}

// The CrLf pairs show a carriage return before the line feed does not count toward the bound, the
// Last pairs that a final line without an end is held to it too, and FarOver that a line far past
// it is refused at the same number.
INSTANTIATE_TEST_SUITE_P(Lines, LineLimitTest,
                         ::testing::Values(LineLimitCase{"AtTheLimit", kLimit, false, "\n", 0},
                                           LineLimitCase{"OneOver", kLimit + 1, false, "\n", 2},
                                           LineLimitCase{"AtTheLimitWithCrLf", kLimit, false, "\r\n", 0},
                                           LineLimitCase{"OneOverWithCrLf", kLimit + 1, false, "\r\n", 2},
                                           LineLimitCase{"LastAtTheLimitWithoutEnd", kLimit, true, "", 0},
                                           LineLimitCase{"LastOneOverWithoutEnd", kLimit + 1, true, "", 2},
                                           LineLimitCase{"FarOver", 16 * kLimit, false, "\n", 2}),
                         [](const ::testing::TestParamInfo<LineLimitCase>& info) {
                             return std::string(info.param.name);
                         });

// An endless text without a line end, as /dev/zero gives, counting what it hands out.
class EndlessText : public std::streambuf {
public:
    std::size_t handedOut = 0;

protected:
    // Never reports an end: each call refills the buffer with 4096 x's and adds them to handedOut,
    // so the count shows how far a reader went.
    int_type underflow() override {
        std::fill(std::begin(chunk_), std::end(chunk_), 'x');
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        handedOut += sizeof chunk_;
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    char chunk_[4096];
};

TEST(LineReaderTest, ATextWithoutLineEndsIsRefusedAfterReadingLittleMoreThanOneLine) {
    const std::vector<std::function<int(std::istream&)>> parsers = {
        [](std::istream& in) { return ParseSettingsText(in).errorLine; },
        [](std::istream& in) { return ParseSimulationScript(in).errorLine; },
    };
    for (const auto& parse : parsers) {
        EndlessText endless;
        std::istream in(&endless);
        EXPECT_EQ(parse(in), 1);
        // The reader may look a little past the bound, but it stopped before a second line's worth
        // instead of reading on without end.
        EXPECT_LT(endless.handedOut, 2 * kLimit);
    }
}

// Hands out `text`, then fails as a disk read does.
class FailingText : public std::streambuf {
public:
    explicit FailingText(std::string text) : text_(std::move(text)) {}

protected:
    // The first call hands out all of text_, which must not be empty; the next throws, and
    // std::istream operations catch an exception from their buffer and set badbit.
    int_type underflow() override {
        if (!handedOut_) {
            handedOut_ = true;
            setg(text_.data(), text_.data(), text_.data() + text_.size());
            return traits_type::to_int_type(text_[0]);
        }
        throw std::ios_base::failure("read error");
    }

private:
    std::string text_;
    bool handedOut_ = false;
};

TEST(LineReaderTest, AReadThatFailsNamesTheLineItWasReading) {
    FailingText dump("[A]\n\"x\"=\"1\"\n\"y\"=");
    std::istream dumpIn(&dump);
    const ParsedSettingsText parsedDump = ParseSettingsText(dumpIn);
    EXPECT_EQ(parsedDump.errorLine, 3);
    EXPECT_EQ(parsedDump.error, "the file could not be read");
    EXPECT_TRUE(parsedDump.keys.empty());

    FailingText script("1 next\n2 next\n");
    std::istream scriptIn(&script);
    const ParsedScript parsedScript = ParseSimulationScript(scriptIn);
    EXPECT_EQ(parsedScript.errorLine, 3);
    EXPECT_EQ(parsedScript.error, "the file could not be read");
    EXPECT_TRUE(parsedScript.actions.empty());
}

TEST(LineReaderTest, AFolderOpenedAsAFileIsAReadErrorOnItsFirstLine) {
    testing::TempDir dir;
    std::ifstream folder(dir.File(""));
    ASSERT_TRUE(folder.is_open());
    EXPECT_EQ(ParseSettingsText(folder).errorLine, 1);

    std::ifstream again(dir.File(""));
    EXPECT_EQ(ParseSimulationScript(again).errorLine, 1);

    std::ifstream file;
    // OpenTextFile checks for a folder before opening, leaves the stream closed and gives a
    // message instead of a line number.
    EXPECT_EQ(OpenTextFile(dir.File(""), file), "it is a folder, not a file");
    EXPECT_FALSE(file.is_open());
}

TEST(LineReaderTest, AByteOrderMarkBeforeTheFirstLineIsPassedOverAndNowhereElse) {
    std::istringstream dump("\xEF\xBB\xBF[A]\r\n\"x\"=\"1\"\r\n");
    const ParsedSettingsText parsed = ParseSettingsText(dump);
    ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
    ASSERT_EQ(parsed.keys.size(), 1u);
    EXPECT_EQ(parsed.keys[0].path, "A");

    std::istringstream script(
        "\xEF\xBB\xBF"
        "1 next\n");
    const ParsedScript parsedScript = ParseSimulationScript(script);
    ASSERT_EQ(parsedScript.errorLine, 0) << parsedScript.error;
    EXPECT_EQ(parsedScript.actions.size(), 1u);

    std::istringstream later("[A]\n\xEF\xBB\xBF\"x\"=\"1\"\n");
    EXPECT_EQ(ParseSettingsText(later).errorLine, 2);
}

TEST(LineReaderTest, LinesComeWithTheirNumbersAndWithoutTheirEnds) {
    // CR LF and LF both end a line, an empty line keeps its number, a lone CR stays inside the
    // line, and a last line without an end is still returned.
    std::istringstream in("one\r\n\ntwo\rthree\nlast");
    LineReader reader(in);
    std::string line;
    std::vector<std::pair<int, std::string>> lines;
    while (reader.Next(line)) {
        lines.emplace_back(reader.LineNumber(), line);
    }
    EXPECT_EQ(lines, (std::vector<std::pair<int, std::string>>{{1, "one"}, {2, ""}, {3, "two\rthree"}, {4, "last"}}));
    EXPECT_EQ(reader.Problem(), "");
    EXPECT_FALSE(reader.Next(line));
}

}  // namespace
}  // namespace corvane
