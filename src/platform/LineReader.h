#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// Reads a text one line at a time, never holding more than one line of at most kMaxLineLength
// bytes: a file without line ends (or /dev/zero) is refused at its first long line instead of
// filling memory. A line ends with a line feed, or at the end of the text; a carriage return
// before the line feed and a UTF-8 byte order mark at the start of the text are dropped.

namespace corvane {

class LineReader {
public:
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    explicit LineReader(std::istream& in);

    // The next line into `line`; false at the end of the text, and when the line numbered
    // LineNumber() is longer than kMaxLineLength or cannot be read (Problem() says which). Once
    // it is false, reading is over.
    bool Next(std::string& line);

    // The number of the line Next last gave or refused, counted from 1.
    int LineNumber() const { return number_; }

    // Why reading stopped before the end of the text; empty while it has not.
    const std::string& Problem() const { return problem_; }

private:
    bool Stop(std::string problem);

    std::istream& in_;
    std::vector<char> buffer_;
    int number_ = 0;
    std::string problem_;
    bool over_ = false;
};

// Opens `path` to be read as text: "" when `file` is open, else why it cannot be read (a folder
// would open, only to fail at the first read, so it is refused here as what it is).
std::string OpenTextFile(const std::string& path, std::ifstream& file);

}  // namespace corvane
