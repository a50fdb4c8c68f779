/*
 * Reads lines into a fixed buffer with istream::getline and turns each stream state into a line,
 * the end of the text, or a recorded problem. Once Stop or the last line sets over_, every later
 * Next returns false.
 */
#include "platform/LineReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace corvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string TooLong() {
    return "the line is longer than " + std::to_string(LineReader::kMaxLineLength) + " bytes";
}

}  // namespace

// Room for the longest line, its carriage return and the terminating zero getline writes.
LineReader::LineReader(std::istream& in) : in_(in), buffer_(kMaxLineLength + 2) {}

bool LineReader::Next(std::string& line) {
    if (over_) {
        return false;
    }
    ++number_;
    in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()), '\n');
    const bool ended = in_.eof();
    std::size_t length = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) {
        return Stop("the file could not be read");
    }
    if (in_.fail() && !ended) {  // the buffer filled before the line feed
        return Stop(TooLong());
    }
    if (!ended) {
        --length;  // the line feed, counted but not stored
    } else if (length == 0) {
        return Stop({});
    }
    over_ = ended;
    std::string_view text(buffer_.data(), length);
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    if (number_ == 1 && text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // Checked after the carriage return and mark are dropped, so a line of exactly kMaxLineLength
    // bytes followed by "\r" passes.
    if (text.size() > kMaxLineLength) {
        return Stop(TooLong());
    }
    line.assign(text);
    return true;
}

bool LineReader::Stop(std::string problem) {
    over_ = true;
    problem_ = std::move(problem);
    return false;
}

std::string OpenTextFile(const std::string& path, std::ifstream& file) {
    std::error_code error;
    // The error_code form does not throw, so a path whose check fails is simply tried by the open
    // below.
    if (std::filesystem::is_directory(path, error)) {
        return "it is a folder, not a file";
    }
    file.open(path, std::ios::binary);
    if (!file) {
        return std::strerror(errno);
    }
    return {};
}

}  // namespace corvane
