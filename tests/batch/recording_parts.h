// A recording taken apart into its starting state, its journal's lines and
// its count of iterations, and put together again with a fresh checksum: the
// tests change a journal so that only the journal differs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/recording.h"

namespace testsupport {

/// A recording taken apart: its starting state, its journal's lines and its
/// count of iterations; put together again with a fresh checksum.
struct Taken {
    std::string start;
    std::vector<std::string> lines;
    long long iterations = 0;

    explicit Taken(const std::string& recording) {
        const std::size_t at = recording.find("\nstart ") + 7;
        const std::size_t startAt = recording.find('\n', at) + 1;
        const std::size_t size = std::stoul(recording.substr(at, startAt - at - 1));
        start = recording.substr(startAt, size);
        std::string journal = recording.substr(startAt + size + std::string("journal\n").size());
        for (std::size_t p = 0; p < journal.size();) {
            const std::size_t end = journal.find('\n', p);
            lines.push_back(journal.substr(p, end - p));
            p = end + 1;
        }
        iterations = std::stoll(recording.substr(recording.find("\niterations ") + 12));
    }
    std::string text() const {
        std::string journal;
        for (const std::string& l : lines)
            journal += l + "\n";
        return program::recordingFileText(start, journal, iterations);
    }
    /// The first line holding `what`.
    std::string& line(const std::string& what) {
        for (std::string& l : lines)
            if (l.find(what) != std::string::npos) return l;
        ADD_FAILURE() << "the journal has no line with " << what;
        return lines.back();
    }
};

}  // namespace testsupport
