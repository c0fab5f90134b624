// Answers kept or replayed.
#include "program/outside.h"

#include "program/script_text.h"

namespace program {

namespace {

/// A yes or no answer: the journal's while replaying, otherwise the
/// outside's, kept.
template <typename Ask>
bool answer(const AnswerSource& source, std::string_view kind, Ask&& ask) {
    if (source.player) {
        const auto read = source.player->take(kind);
        return read && read->text == "1";
    }
    const bool yes = ask();
    if (source.recorder) source.recorder->read(kind, yes ? "1" : "0");
    return yes;
}

}  // namespace

controls::DateTime OutsideClock::now() const {
    if (holding_) return held_;
    if (source_.player) {
        // After a read that parted from the journal the time stands still.
        if (const auto read = source_.player->take("clock"))
            if (const auto t = readClockText(read->text)) last_ = *t;
        return last_;
    }
    last_ = outside_.now();
    if (source_.recorder) source_.recorder->read("clock", clockLineText(last_));
    return last_;
}

bool OutsideDesktop::openUrl(const std::string& url) {
    // A replay opens no web page again.
    return answer(source_, "url", [&] { return outside_.openUrl(url); });
}

bool OutsideDesktop::helpWindowShown() const {
    return answer(source_, "help", [&] { return outside_.helpWindowShown(); });
}

std::optional<std::string> OutsideDesktop::readSmallFile(const std::string& path,
                                                         std::size_t maxBytes) {
    if (source_.player) {
        const auto read = source_.player->take("file");
        if (!read || !read->hasText) return std::nullopt;
        return read->text;
    }
    auto text = outside_.readSmallFile(path, maxBytes);
    if (source_.recorder) source_.recorder->read("file", text.value_or(""), text.has_value());
    return text;
}

std::string OutsideDesktop::filesFolderShown(const std::string& folder) {
    // A recording of format 1 kept no folder: its replay names this machine's.
    if (source_.player && source_.player->format() >= 2) {
        const auto read = source_.player->take("folder");
        return read ? read->text : folder;
    }
    if (source_.player) return outside_.filesFolderShown(folder);
    std::string shown = outside_.filesFolderShown(folder);
    if (source_.recorder) source_.recorder->read("folder", shown);
    return shown;
}

}  // namespace program
